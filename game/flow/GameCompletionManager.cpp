/*
 * Turns the stored completion flags into the state of the map selection. awake selects the common
 * salt and finds the buttons and labels; start then reads the four flags under that salt and opens
 * or greys each button. The flags land in static members, so they outlast this object until the
 * next start replaces them.
 */
#include "game/flow/GameCompletionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/Progress.h"

namespace {
engine::ResetOnTest resetCompletion([] {
  GameCompletionManager::map1won = GameCompletionManager::map2won = 0;
  GameCompletionManager::map3won = GameCompletionManager::map4won = 0;
});

// The button and its label, on the object itself or, for a button drawn with a label child,
// just below it.
void takeButton(const char* name, engine::Ref<engine::Button>& button,
                engine::Ref<engine::Text>& text) {
  engine::GameObject* obj = engine::find(name);
  // Without the named object both references keep whatever they held.
  if (!obj) return;
  button = obj->getComponent<engine::Button>();
  text = obj->getComponentInChildren<engine::Text>(true);
}

void unlock(engine::Button* button, engine::Text* text, bool open) {
  // The button component is switched, not its object, so the label of a locked map can still show
  // in grey.
  if (button) button->setEnabled(open);
  if (text) text->color = open ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1);
}
}  // namespace

void GameCompletionManager::describe(engine::Fields& f) {
  f("map2", map2);
  f("map3", map3);
  f("map4", map4);
  f("map1value", map1value);
  f("map2value", map2value);
  f("map3value", map3value);
  f("map4value", map4value);
  f("continued", continued);
  f("map2text", map2text);
  f("map3text", map3text);
  f("map4text", map4text);
}

void GameCompletionManager::awake() {
  progress::useCommonSalt();
  takeButton("map2", map2, map2text);
  takeButton("map3", map3, map3text);
  takeButton("map4", map4, map4text);
  if (engine::GameObject* obj = engine::find("continued"))
    continued = obj->getComponent<engine::Text>();
}

void GameCompletionManager::start() {
  map1won = campaign::readFlag(1, map1value);
  map2won = campaign::readFlag(2, map2value);
  map3won = campaign::readFlag(3, map3value);
  map4won = campaign::readFlag(4, map4value);

  // Each button depends on one flag only: flags 1, 1, 0, 0 open maps 2 and 3 and leave map 4 grey.
  unlock(map2.get(), map2text.get(), map1won == 1);
  unlock(map3.get(), map3text.get(), map2won == 1);
  unlock(map4.get(), map4text.get(), map3won == 1);
  if (continued) continued->setEnabled(map4won == 1);
}

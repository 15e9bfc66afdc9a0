#pragma once
// The map selection's unlock buttons: map 1 is always open, each later map opens once the one
// before it is beaten, and "continued" shows once the whole campaign is.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameCompletionManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameCompletionManager)

  // The flags as the last start of a map selection read them; the score label reads them too.
  static inline int map1won = 0;
  static inline int map2won = 0;
  static inline int map3won = 0;
  static inline int map4won = 0;

  engine::Ref<engine::Button> map2;
  engine::Ref<engine::Button> map3;
  engine::Ref<engine::Button> map4;
  // Defaults of the flags missing from the store.
  int map1value = 0;
  int map2value = 0;
  int map3value = 0;
  int map4value = 0;
  engine::Ref<engine::Text> continued;
  engine::Ref<engine::Text> map2text;
  engine::Ref<engine::Text> map3text;
  engine::Ref<engine::Text> map4text;

  void describe(engine::Fields& f) override;
  void awake() override;
  void start() override;
};

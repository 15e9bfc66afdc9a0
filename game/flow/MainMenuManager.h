#pragma once
// The main menu (build index 0): prepares the stored progress when the game starts, applies
// the sound setting, builds the backdrop of the last level's style and runs the menu's
// buttons. Quitting from the menu stores the selection and commits the cloud save.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelSelectionSO.h"

class MainMenuManager : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuManager)

  std::shared_ptr<::LevelSelectionSO> levelSelectionSO;
  engine::Ref<engine::GameObject> audioOnIcon;
  engine::Ref<engine::GameObject> audioOffIcon;
  engine::Ref<engine::GameObject> noNetworkIcon;
  // One backdrop per level style, in the style's order.
  std::vector<engine::Ref<engine::GameObject>> environments;
  int lvlCount = 0;
  engine::Ref<engine::GameObject> content;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<MainMenuManager>& ops);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // Quitting from the menu stores the selection and commits the cloud save.
  void onApplicationQuit() override;
  void update() override;

  // Once the menu scene has loaded: sound, selection and the backdrop.
  void OnLevelFinishedLoading(engine::Scene& scene);

  void SelectLevel(int value);
  void ComingSoon();
  void LoadScene();
  void AudioToggle(int val);
  void CheckForUpdates(std::string url);
  void Quit();
  void SaveDefault();
  void ClearSaves();

  // How many level templates the menu offers.
  int levelCount() const;
};

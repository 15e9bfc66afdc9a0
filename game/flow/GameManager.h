#pragma once
// The level run manager of the gameplay scene and the game state every subsystem shares.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/flow/LevelSelectionSO.h"
#include "game/player/PlayerSelectionSO.h"

class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager)

  // Game state carried from run to run through the encrypted store.
  static inline int score = 0;
  static inline int highScore = 0;
  static inline int lives = 0;
  static inline int missilesAmount = 0;
  static inline int sheildAmount = 0;
  static inline int specialAmount = 0;
  static inline int currentLevel = 0;
  static inline int currentPlayer = 0;
  // The manager of the loaded gameplay scene; set once its scene has loaded, never cleared.
  static inline engine::Ref<GameManager> i;

  // Entries of notifications this manager switches on.
  static constexpr int kBossWarning = 0;
  static constexpr int kRespawnNotice = 1;
  static constexpr int kLifeRewardNotice = 2;
  static constexpr int kMaxLives = 6;

  std::shared_ptr<engine::AudioMixerSnapshot> paused;
  std::shared_ptr<engine::AudioMixerSnapshot> unpaused;
  bool OnPause = false;
  bool isLevelComplete = false;
  engine::Ref<engine::AudioSource> clickSound;
  engine::Event onHeliDead;
  engine::Event onHighscore;
  engine::Ref<engine::Transform> playerParent;
  engine::Ref<engine::Transform> playerSpawn;
  engine::Ref<engine::GameObject> getLifeUI;
  engine::Ref<engine::GameObject> EndStats;
  engine::Ref<engine::GameObject> noNetworkIcon;
  int deaths = 0;
  int kills = 0;
  std::vector<engine::Ref<engine::GameObject>> powerupsContainer;
  engine::Ref<engine::Image> giftSlider;
  int maxScore = 250000;
  std::shared_ptr<::LevelSelectionSO> LevelSelectionSO;
  std::shared_ptr<::PlayerSelectionSO> PlayerSelectionSO;
  engine::Ref<engine::GameObject> audioOnIcon;
  engine::Ref<engine::GameObject> audioOffIcon;
  engine::Ref<engine::GameObject> helipad;
  engine::Ref<engine::GameObject> boss;
  std::vector<engine::Ref<engine::GameObject>> notifications;
  int lifeAdCount = 0;
  int lvlCount = 0;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<GameManager>& ops);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  // Once the gameplay scene has loaded: the store, the progress, the level and the helicopter.
  void OnLevelFinishedLoading(engine::Scene& scene);
  void Respawn(bool isRespawn);
  void InitUI();
  void Reward();
  void UnlockHighscore();
  void Pause();
  void Lowpass();
  void AudioToggle(int val);
  void ClickPlay();
  void Restart();
  void Quit();
  void LoadMainScene();
  void LoadNextScene();
  void JoyReset();
  void Save();
  void Load();

  // Switches on one entry of notifications, when the scene has it.
  void ShowNotification(int index);

 private:
  // onHighscore is raised in the first frame of a run and whenever highScore changes, so an
  // achievement that could not be reported earlier gets another chance.
  bool highScoreSeen_ = false;
  int seenHighScore_ = 0;
};

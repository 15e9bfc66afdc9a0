#pragma once
// The game-services manager. Only the achievement calls the helicopter and the combo make live
// here so far; the manager itself comes with the services work.
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

class GPGManager : public engine::Behaviour {
  ENGINE_COMPONENT(GPGManager)

  static inline engine::Ref<GPGManager> i;

  void awake() override { i = this; }
  void IncrementAchievement(std::string achievementId) { (void)achievementId; }
  void UnlockAchievement(const std::string& achievementId) { (void)achievementId; }
};

inline engine::ResetOnTest resetGPGManagerStatics([] { GPGManager::i.reset(); });

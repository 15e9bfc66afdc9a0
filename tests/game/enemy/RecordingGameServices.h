#pragma once
// A game-services SDK that only records the achievement calls it gets, signed in or not, and
// a manager that uses it, so the tests see which identifiers reach the services.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/GameServicesSdk.h"
#include "engine/services/Services.h"
#include "game/services/GPGManager.h"

namespace level_testing {

class RecordingGameServices final : public engine::services::GameServicesSdk {
 public:
  struct Call {
    std::string kind;  // "unlock" or "increment"
    std::string id;
    double amount;
  };
  class User final : public engine::services::LocalUser {
   public:
    bool signedIn = true;
    bool authenticated() const override { return signedIn; }
    void authenticate(std::function<void(bool)> callback) override { callback(signedIn); }
    std::string id() const override { return "player"; }
    std::string userName() const override { return "Player"; }
  };

  std::vector<Call>* calls = nullptr;
  User* user = nullptr;

  void activate() override {}
  engine::services::LocalUser& localUser() override { return *user; }
  engine::services::SavedGameClient* savedGame() override { return nullptr; }
  void loadScores(const std::string&, engine::services::LeaderboardStart, int,
                  engine::services::LeaderboardCollection, engine::services::LeaderboardTimeSpan,
                  ScoresCallback) override {}
  void reportScore(int64_t, const std::string&, ResultCallback) override {}
  void showLeaderboardUI(const std::string&) override {}
  void reportProgress(const std::string& id, double percent, ResultCallback) override {
    calls->push_back({"unlock", id, percent});
  }
  void incrementAchievement(const std::string& id, int steps, ResultCallback) override {
    calls->push_back({"increment", id, static_cast<double>(steps)});
  }
  void showAchievementsUI() override {}
};

// Installs the recorder and a manager that is never brought to life (no sign-in, no start
// step), as the menu leaves it for the gameplay scene.
class RecordedServices {
 public:
  explicit RecordedServices(engine::World& world) {
    auto sdk = std::make_unique<RecordingGameServices>();
    sdk->calls = &calls;
    sdk->user = &user;
    engine::services::installGameServices(std::move(sdk));
    auto& obj = world.createUnborn("GPGManager");
    GPGManager::i = &obj.addComponent<GPGManager>();
  }
  ~RecordedServices() { engine::services::installGameServices(nullptr); }
  RecordedServices(const RecordedServices&) = delete;

  std::vector<RecordingGameServices::Call> calls;
  RecordingGameServices::User user;
};

}  // namespace level_testing

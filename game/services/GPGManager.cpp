#include "game/services/GPGManager.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/services/Services.h"
#include "engine/storage/Config.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/NumberText.h"
#include "game/flow/GameManager.h"

using engine::EncryptedPrefs;
using namespace engine::services;

namespace {
engine::ResetOnTest resetManager([] { GPGManager::i.reset(); });

// The cloud content's members in their order, with the value used when the store lacks one.
constexpr std::pair<const char*, int> kCloudMembers[] = {
    {"Lives", 3},   {"Score", 0},        {"Missiles", 50},     {"Sheilds", 1},
    {"Special", 1}, {"CurrentLevel", 0}, {"CurrentPlayer", 0},
};

// The saved game is named after the save-slot salt: one configuration value for both.
std::string savedGameName() { return engine::Config::text("store.saveSlotSalt"); }

// Taken afresh for every step: a request chain never outlives the SDK that answers it.
SavedGameClient* savedGames() { return gameServices().savedGame(); }
}  // namespace

void GPGManager::describe(engine::Fields& f) {
  f("msg", msg);
  f("leaderboardID", leaderboardID);
}

void GPGManager::operations(engine::Operations<GPGManager>& ops) {
  ops("Login", &GPGManager::Login);
  ops("GetScore", &GPGManager::GetScore);
  ops("ReportScore", &GPGManager::ReportScore);
  ops("ShowLeaderboard", &GPGManager::ShowLeaderboard);
  ops("ShowAchievementsUI", &GPGManager::ShowAchievementsUI);
  ops("UnlockAchievement", &GPGManager::UnlockAchievement);
  ops("IncrementAchievement", &GPGManager::IncrementAchievement);
  ops("LoadGameFromCloud", &GPGManager::LoadGameFromCloud);
  ops("SaveGameToCloud", &GPGManager::SaveGameToCloud);
}

void GPGManager::awake() {
  // Gameplay scenes report achievements and scores through the manager the menu created, so
  // it outlives the menu scene; the manager of a later menu visit takes over from it.
  if (i && i.get() != this) engine::destroy(i->gameObject());
  engine::World::get().dontDestroyOnLoad(gameObject());
  i = this;
  if (leaderboardID.empty()) leaderboardID = engine::Config::text("gameServices.leaderboardID");
  gameServices().activate();
  Login();
}

// The larger of the stored best score and the leaderboard's. The leaderboard answers later
// (GetScore gives 0 now); its answer raises the best score then, see GetScore.
void GPGManager::start() {
  int stored = EncryptedPrefs::getInt("HighScore", GameManager::highScore);
  int board = GetScore();
  GameManager::highScore = stored > board ? stored : GetScore();
}

void GPGManager::writeMsg(const char* text) {
  if (msg) msg->text = text;
}

void GPGManager::Login() {
  auto& user = gameServices().localUser();
  if (user.authenticated()) return;
  user.authenticate([self = engine::Ref<GPGManager>(this)](bool success) {
    if (self) self->writeMsg(success ? "Logged in!" : "Login failed!");
  });
}

int GPGManager::GetScore() {
  auto holder = std::make_shared<int>(0);
  gameServices().loadScores(leaderboardID, LeaderboardStart::PlayerCentered, 1,
                            LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime,
                            [holder](const LeaderboardScoreData& data) {
                              if (!data.valid || !data.playerScore) return;
                              auto score = engine::parseInt(data.playerScore->formattedValue);
                              if (!score) return;
                              *holder = *score;
                              // A later answer keeps the larger best score, and stores it so that
                              // the next level's load of the stored progress does not take it back.
                              if (*score > GameManager::highScore) GameManager::highScore = *score;
                              if (*score > EncryptedPrefs::getInt("HighScore", 0))
                                EncryptedPrefs::setInt("HighScore", *score);
                            });
  return *holder;
}

void GPGManager::ReportScore() {
  gameServices().reportScore(
      static_cast<int64_t>(GameManager::highScore), leaderboardID,
      [self = engine::Ref<GPGManager>(this)](bool success) {
        if (self) self->writeMsg(success ? "Scores updated!" : "Scores failed to update!");
      });
}

void GPGManager::ShowLeaderboard() { gameServices().showLeaderboardUI(leaderboardID); }

void GPGManager::ShowAchievementsUI() {
  if (gameServices().localUser().authenticated())
    gameServices().showAchievementsUI();
  else
    engine::log::info("User not authenticated");
}

void GPGManager::UnlockAchievement(const std::string& achievementId) {
  if (!gameServices().localUser().authenticated()) {
    engine::log::info("User not authenticated");
    return;
  }
  gameServices().reportProgress(achievementId, 100.0, [](bool success) {
    engine::log::info(success ? "Achievement unlocked!" : "Failed to unlock achievement.");
  });
}

void GPGManager::IncrementAchievement(const std::string& achievementId) {
  if (!gameServices().localUser().authenticated()) {
    engine::log::info("User not authenticated");
    return;
  }
  gameServices().incrementAchievement(achievementId, 1, [](bool success) {
    engine::log::info(success ? "Achievement progressed!" : "Failed to report progress.");
  });
}

// Both cloud requests open the saved game themselves; then runs with the client once the open
// has succeeded, or the failure line is logged. The answers may come after the menu (or, at
// quit, the whole scene graph) is gone, so the chain needs only the store and the SDK.
static void openSavedGame(const char* failureText,
                          std::function<void(SavedGameClient&, const SavedGameMetadata&)> then) {
  auto* client = savedGames();
  if (!client) return;
  client->openWithAutomaticConflictResolution(
      savedGameName(), DataSource::ReadCacheOrNetwork,
      ConflictResolutionStrategy::UseLongestPlaytime,
      [failureText, then = std::move(then)](SavedGameRequestStatus status,
                                            const SavedGameMetadata& game) {
        if (!succeeded(status)) {
          engine::log::info(failureText);
          return;
        }
        if (auto* client = savedGames()) then(*client, game);
      });
}

void GPGManager::LoadGameFromCloud() {
  openSavedGame("Failed to open saved game for reading",
                [](SavedGameClient& client, const SavedGameMetadata& game) {
                  client.readBinaryData(
                      game, [](SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
                        if (!succeeded(status)) {
                          engine::log::info("Failed to load data from cloud");
                          return;
                        }
                        if (LoadPlayerPrefsFromJson(std::string(data.begin(), data.end())))
                          engine::log::info("Data successfully loaded from cloud");
                      });
                });
}

void GPGManager::SaveGameToCloud() {
  openSavedGame("Failed to open saved game for writing", [](SavedGameClient& client,
                                                            const SavedGameMetadata& game) {
    const std::string content = PlayerPrefsToJson();
    client.commitUpdate(game, SavedGameMetadataUpdate::empty(),
                        std::vector<uint8_t>(content.begin(), content.end()),
                        [](SavedGameRequestStatus status, const SavedGameMetadata&) {
                          engine::log::info(succeeded(status) ? "Data successfully saved to cloud"
                                                              : "Failed to save data to cloud");
                        });
  });
}

std::string GPGManager::PlayerPrefsToJson() {
  std::vector<std::pair<std::string, int>> members;
  for (auto [key, def] : kCloudMembers) members.emplace_back(key, EncryptedPrefs::getInt(key, def));
  return engine::intMapToJson(members);
}

bool GPGManager::LoadPlayerPrefsFromJson(const std::string& json) {
  auto cloud = engine::intMapFromJson(json);
  if (!cloud) return false;
  for (const auto& [key, unused] : kCloudMembers) {
    auto member = cloud.value->find(key);
    if (member == cloud.value->end() || !member->second) return false;
    if (EncryptedPrefs::getInt(key, 0) < *member->second)
      EncryptedPrefs::setInt(key, *member->second);
  }
  EncryptedPrefs::save();
  return true;
}

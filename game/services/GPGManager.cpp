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

// The cloud content's members in their order, with the value used when the store lacks one
// and the game-state static that mirrors the stored key.
struct CloudMember {
  const char* key;
  int contentDefault;
  int* mirror;
};
const CloudMember kCloudMembers[] = {
    {"Lives", 3, &GameManager::lives},
    {"Score", 0, &GameManager::score},
    {"Missiles", 50, &GameManager::missilesAmount},
    {"Sheilds", 1, &GameManager::sheildAmount},
    {"Special", 1, &GameManager::specialAmount},
    {"CurrentLevel", 0, &GameManager::currentLevel},
    {"CurrentPlayer", 0, &GameManager::currentPlayer},
};

// What this process knows of the cloud copy.
struct CloudState {
  // The cloud copy has been read into the store in this run. Until then a commit would
  // replace progress it has never seen, so a commit reads and merges it first.
  bool read = false;
  // Requests the SDK refused because the sign-in had not been answered yet; they go out
  // again once it succeeds. An SDK that holds such requests never fills this.
  std::vector<std::function<void()>> waitingForSignIn;
};
CloudState cloud;

engine::ResetOnTest resetManager([] {
  GPGManager::i.reset();
  cloud = {};
});

bool signedIn() { return gameServices().localUser().authenticated(); }

// For an answer that failed because the player was not signed in when it was asked: again
// now if the sign-in has come through meanwhile, else when it does.
void againAfterSignIn(std::function<void()> retry) {
  if (signedIn())
    retry();
  else
    cloud.waitingForSignIn.push_back(std::move(retry));
}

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
    auto waiting = std::move(cloud.waitingForSignIn);
    cloud.waitingForSignIn.clear();
    if (success)
      for (auto& retry : waiting) retry();
  });
}

int GPGManager::GetScore() {
  auto holder = std::make_shared<int>(0);
  const bool beforeSignIn = !signedIn();
  gameServices().loadScores(leaderboardID, LeaderboardStart::PlayerCentered, 1,
                            LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime,
                            [holder, beforeSignIn](const LeaderboardScoreData& data) {
                              if (!data.valid && beforeSignIn)
                                againAfterSignIn([] {
                                  if (GPGManager::i) GPGManager::i->GetScore();
                                });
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
static void openSavedGame(const char* failureText, std::function<void()> retry,
                          std::function<void(SavedGameClient&, const SavedGameMetadata&)> then) {
  auto* client = savedGames();
  if (!client) return;
  const bool beforeSignIn = !signedIn();
  client->openWithAutomaticConflictResolution(
      savedGameName(), DataSource::ReadCacheOrNetwork,
      ConflictResolutionStrategy::UseLongestPlaytime,
      [failureText, beforeSignIn, retry = std::move(retry), then = std::move(then)](
          SavedGameRequestStatus status, const SavedGameMetadata& game) {
        if (!succeeded(status)) {
          engine::log::info(failureText);
          if (status == SavedGameRequestStatus::AuthenticationError && beforeSignIn)
            againAfterSignIn(retry);
          return;
        }
        if (auto* client = savedGames()) then(*client, game);
      });
}

// Reads the opened saved game and merges it into the store; then runs afterwards, whether
// the read succeeded or not.
static void readAndMerge(SavedGameClient& client, const SavedGameMetadata& game,
                         std::function<void()> then) {
  client.readBinaryData(game, [then = std::move(then)](SavedGameRequestStatus status,
                                                       const std::vector<uint8_t>& data) {
    if (!succeeded(status)) {
      engine::log::info("Failed to load data from cloud");
    } else {
      cloud.read = true;
      if (GPGManager::LoadPlayerPrefsFromJson(std::string(data.begin(), data.end())))
        engine::log::info("Data successfully loaded from cloud");
    }
    if (then) then();
  });
}

// The cloud requests need no manager: a commit asked for at quit outlives the scene graph.
static void loadFromCloud() {
  openSavedGame("Failed to open saved game for reading", loadFromCloud,
                [](SavedGameClient& client, const SavedGameMetadata& game) {
                  readAndMerge(client, game, nullptr);
                });
}

static void saveToCloud() {
  auto commit = [](SavedGameClient& client, const SavedGameMetadata& game) {
    const std::string content = GPGManager::PlayerPrefsToJson();
    client.commitUpdate(game, SavedGameMetadataUpdate::empty(),
                        std::vector<uint8_t>(content.begin(), content.end()),
                        [](SavedGameRequestStatus status, const SavedGameMetadata&) {
                          engine::log::info(succeeded(status) ? "Data successfully saved to cloud"
                                                              : "Failed to save data to cloud");
                        });
  };
  openSavedGame("Failed to open saved game for writing", saveToCloud,
                [commit](SavedGameClient& client, const SavedGameMetadata& game) {
                  if (cloud.read) return commit(client, game);
                  // A quit before the start's load has landed (or after it failed) would put this
                  // device's defaults over the account's progress: take the cloud's larger values
                  // first.
                  readAndMerge(client, game, [commit, game] {
                    if (auto* client = savedGames()) commit(*client, game);
                  });
                });
}

void GPGManager::LoadGameFromCloud() { loadFromCloud(); }

void GPGManager::SaveGameToCloud() { saveToCloud(); }

std::string GPGManager::PlayerPrefsToJson() {
  std::vector<std::pair<std::string, int>> members;
  for (const auto& member : kCloudMembers)
    members.emplace_back(member.key, EncryptedPrefs::getInt(member.key, member.contentDefault));
  return engine::intMapToJson(members);
}

bool GPGManager::LoadPlayerPrefsFromJson(const std::string& json) {
  auto content = engine::intMapFromJson(json);
  if (!content) return false;
  for (const auto& member : kCloudMembers) {
    auto value = content.value->find(member.key);
    if (value == content.value->end() || !value->second) return false;
    const int larger = *value->second;
    if (EncryptedPrefs::getInt(member.key, 0) >= larger) continue;
    EncryptedPrefs::setInt(member.key, larger);
    // Statics read before the answer came (the menu's level and helicopter, a level already
    // running) would otherwise be saved back over the merged value.
    if (*member.mirror < larger) *member.mirror = larger;
  }
  EncryptedPrefs::save();
  return true;
}

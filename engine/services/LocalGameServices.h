#pragma once
// The game-services SDK's desktop stand-in: one local player account kept in
// <dataDir>/cloud/ with its achievements, leaderboard scores and saved games. Like the phone's
// SDK it answers later, from a thread of its own, through the main loop; it reads and writes
// its files on that thread. Its screens (achievements, leaderboard) are overlays that close
// by themselves.
//
// Files (JSON, each replaced atomically):
//   cloud/account.json       the local player
//   cloud/achievements.json  {"format":1,"achievements":{ID:{"steps":N,"unlocked":B}}}
//   cloud/leaderboards.json  {"format":1,"scores":{ID:N}}
//   cloud/saves/NAME.json    one saved game: metadata and the content as hex text
// A file that cannot be read is reported in the log and the request fails; it is never
// overwritten, except that a commit sets an unreadable saved game aside (NAME.json.corrupt-T)
// before writing the new one.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/services/GameServicesSdk.h"
#include "engine/services/Overlay.h"
#include "engine/services/SdkWorker.h"

namespace engine::services {

struct LocalGameServicesSettings {
  // The files go to <dataDir>/cloud/. Empty: nothing is written, the account lives in memory.
  std::filesystem::path dataDir;
  // The player declines to sign in: authentication fails.
  bool signedOut = false;
  // The services cannot be reached: sign-in and every request fail.
  bool offline = false;
  // False: the platform offers no saved games (no saved-game client).
  bool savedGames = true;
  // Requests made while a sign-in is under way wait for its answer, as a phone's SDK queues
  // them. False: they are answered as if signed out, as some platforms do.
  bool holdRequestsDuringSignIn = true;
  std::chrono::milliseconds latency{400};
  // How long the achievements and leaderboard screens stay up.
  std::chrono::milliseconds screenDuration{4000};
  // Total steps of each incremental achievement; any other identifier is a plain one.
  std::map<std::string, int> achievementSteps;
  std::string playerName = "Player";
  // Null: the wall clock.
  std::shared_ptr<const SdkClock> clock;

  // From the game's settings file: "gameServices.signedIn" (false: the player declines),
  // "gameServices.offline", "gameServices.savedGames", "gameServices.latencySeconds",
  // "gameServices.screenSeconds", "gameServices.playerName"; absent keys keep the defaults.
  // The steps of incremental achievements are the caller's to fill in.
  static LocalGameServicesSettings fromConfig(std::filesystem::path dataDir);
};

class LocalGameServices final : public GameServicesSdk, public OverlaySource {
 public:
  explicit LocalGameServices(LocalGameServicesSettings settings = {});
  // Joins the answer thread. Requests not answered yet are dropped; nothing is delivered
  // afterwards, even what was already handed to the main loop.
  ~LocalGameServices() override;
  LocalGameServices(const LocalGameServices&) = delete;
  LocalGameServices& operator=(const LocalGameServices&) = delete;

  void activate() override;
  LocalUser& localUser() override;
  SavedGameClient* savedGame() override;
  void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                  LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                  ScoresCallback callback) override;
  void reportScore(int64_t score, const std::string& leaderboardId,
                   ResultCallback callback) override;
  void showLeaderboardUI(const std::string& leaderboardId) override;
  void reportProgress(const std::string& achievementId, double percent,
                      ResultCallback callback) override;
  void incrementAchievement(const std::string& achievementId, int steps,
                            ResultCallback callback) override;
  void showAchievementsUI() override;

  std::optional<Overlay> currentOverlay() const override;

  // Requests made from now on see the new value.
  void setOffline(bool offline);
  void setSignedOut(bool signedOut);
  // Blocks until every answer due by the clock has been handed to the main loop.
  void settle() { worker_.settle(); }
  size_t pendingAnswers() const { return worker_.pending(); }

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  SdkWorker worker_;
  std::unique_ptr<LocalUser> user_;
  std::unique_ptr<SavedGameClient> savedGames_;
};

}  // namespace engine::services

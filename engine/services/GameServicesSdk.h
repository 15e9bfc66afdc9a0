#pragma once
// The game-services SDK as the game uses it: activating the platform, the local user
// (signed-in test, authenticate), the leaderboard (load the player's score, report a score,
// its screen), achievements (report progress, increment, their screen) and the saved-game
// client (open with automatic conflict resolution, read, commit).
//
// Every call is made from the main loop; every callback arrives later on the main loop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

// ---- saved games ----

enum class SavedGameRequestStatus {
  Success,
  TimeoutError,         // the service could not be reached
  InternalError,        // the service failed (an unreadable stored copy, a failed write)
  AuthenticationError,  // the player is not signed in
  BadInputError,        // a bad name, or a saved game that is not open
};
constexpr bool succeeded(SavedGameRequestStatus s) { return s == SavedGameRequestStatus::Success; }
const char* toString(SavedGameRequestStatus s);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal };

struct SavedGameMetadata {
  std::string filename;
  std::string description;
  std::chrono::milliseconds totalTimePlayed{0};
  int64_t lastModifiedUnixMs = 0;
  // Open saved games can be read and committed; a commit closes it.
  bool isOpen = false;
  uint64_t openHandle = 0;
};

// The changes a commit makes to the metadata; an empty update changes none of it.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<std::vector<uint8_t>> coverImage;
  std::optional<std::chrono::milliseconds> playedTime;
  static SavedGameMetadataUpdate empty() { return {}; }
  bool isEmpty() const { return !description && !coverImage && !playedTime; }
};

class SavedGameClient {
 public:
  using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;
  using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  virtual ~SavedGameClient() = default;
  // Opens (creating it when it does not exist yet) the saved game of that name.
  virtual void openWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   OpenCallback callback) = 0;
  // The content of an open saved game; empty for one never committed.
  virtual void readBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
  // Replaces the content and closes the saved game.
  virtual void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<uint8_t> data, CommitCallback callback) = 0;
};

// ---- leaderboards ----

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

struct LeaderboardScore {
  int64_t value = 0;
  std::string formattedValue;
  int64_t rank = 0;
  std::string playerId;
};

struct LeaderboardScoreData {
  // False when the request failed (not signed in, unreachable, unknown leaderboard).
  bool valid = false;
  // The player's own entry; none while the player has no score on the leaderboard.
  std::optional<LeaderboardScore> playerScore;
  std::vector<LeaderboardScore> scores;
};

// ---- the SDK ----

class LocalUser {
 public:
  virtual ~LocalUser() = default;
  // Available at once.
  virtual bool authenticated() const = 0;
  virtual void authenticate(std::function<void(bool success)> callback) = 0;
  virtual std::string id() const = 0;
  virtual std::string userName() const = 0;
};

class GameServicesSdk {
 public:
  using ResultCallback = std::function<void(bool success)>;
  using ScoresCallback = std::function<void(const LeaderboardScoreData&)>;
  virtual ~GameServicesSdk() = default;

  // After this, the local user and the saved-game client are available.
  virtual void activate() = 0;
  virtual LocalUser& localUser() = 0;
  // None before activation or when the platform offers no saved games.
  virtual SavedGameClient* savedGame() = 0;

  virtual void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                          LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                          ScoresCallback callback) = 0;
  virtual void reportScore(int64_t score, const std::string& leaderboardId,
                           ResultCallback callback) = 0;
  virtual void showLeaderboardUI(const std::string& leaderboardId) = 0;

  // 100 (percent) unlocks; an incremental achievement moves to that share of its steps.
  virtual void reportProgress(const std::string& achievementId, double percent,
                              ResultCallback callback) = 0;
  // Incremental achievements only; unlocks once the steps reach the total.
  virtual void incrementAchievement(const std::string& achievementId, int steps,
                                    ResultCallback callback) = 0;
  virtual void showAchievementsUI() = 0;
};

}  // namespace engine::services

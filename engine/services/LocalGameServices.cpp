/*
 * Plays the part of an online game service on one machine, keeping account, achievements, scores
 * and saved games as JSON files under a "cloud" directory. Public calls go through Core::request,
 * which waits out a latency, runs the file work on the worker thread and posts the result back to
 * the main loop, where the callback runs. The SDK object, its user and its saved-game client share
 * one Core: the worker thread uses its files and open handles, the main loop its screen and
 * sign-in queue, and atomics or a mutex cover the rest. Activation must come before sign-in, and
 * sign-in before requests that need a player. Requests made while a sign-in is pending can be held
 * until it is answered.
 */
#include "engine/services/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/CloudFiles.h"
#include "engine/services/ConfigValues.h"

namespace engine::services {

using Json = nlohmann::json;

namespace {
constexpr const char* kAccountFile = "account.json";
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kLeaderboardsFile = "leaderboards.json";
// Written into each file and required by hasFormat on reading. Raising it without converting
// existing files makes them count as unreadable.
constexpr int kFormat = 1;
// Saved-game names are short on every platform; longer ones are refused as bad input.
constexpr size_t kLongestSavedGameName = 100;
// Opens that are never committed are let go, oldest first, past this many.
constexpr size_t kOpenSavedGamesKept = 16;

// Open, read and commit all build the path here, so the same name leads them to the same file.
std::string saveFile(const std::string& name) {
  return "saves/" + CloudFiles::encodeName(name) + ".json";
}

// Real calendar time, used for modification stamps and set-aside file names. It does not follow
// the SdkClock that drives latency and overlays, so a substituted clock leaves these stamps
// unaffected.
int64_t unixMillisNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Two lower-case digits per byte, high half first: 0x3f gives "3f". This lets binary save data sit
// in a JSON string.
std::string toHex(const std::vector<uint8_t>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Inverse of toHex, also accepting upper-case digits: "3F" gives 3 * 16 + 15 = 63. Odd length or
// any other character gives no value, while empty text gives an empty vector, so an empty save
// stays distinct from a damaged one.
std::optional<std::vector<uint8_t>> fromHex(const std::string& text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

// The type test must come first, because get would throw on a string or an object. A fraction such
// as 2.0 is refused too.
bool isCount(const Json& v) { return v.is_number_integer() && v.get<int64_t>() >= 0; }

// Checked member by member: a "format" of another type is a file of another shape, not an
// exception on the answer thread.
bool hasFormat(const Json& d) {
  return d.is_object() && d.contains("format") && d["format"].is_number_integer() &&
         d["format"].get<int64_t>() == kFormat;
}

// Shapes of the files; a file of another shape is unreadable.
bool validAccount(const Json& d) {
  // Later code reads these members without checking again, so anything sign-in takes from the
  // account file has to be tested here.
  return hasFormat(d) && d.contains("playerId") && d["playerId"].is_string() &&
         d.contains("playerName") && d["playerName"].is_string();
}
bool validAchievements(const Json& d) {
  if (!hasFormat(d) || !d.contains("achievements") || !d["achievements"].is_object()) return false;
  // One malformed entry rejects the whole file. The code that changes or lists achievements can
  // then call get on "steps" and "unlocked" without testing each entry.
  for (auto& [id, a] : d["achievements"].items())
    if (!a.is_object() || !a.contains("steps") || !isCount(a["steps"]) || !a.contains("unlocked") ||
        !a["unlocked"].is_boolean())
      return false;
  return true;
}
bool validLeaderboards(const Json& d) {
  if (!hasFormat(d) || !d.contains("scores") || !d["scores"].is_object()) return false;
  for (auto& [id, s] : d["scores"].items())
    if (!s.is_number_integer()) return false;
  return true;
}
bool validSave(const Json& d) {
  // Decodes the data in full just to prove that it can be decoded. readBinaryData relies on this
  // when it dereferences the result of fromHex without a test, and metadataOf relies on the member
  // checks.
  return hasFormat(d) && d.contains("name") && d["name"].is_string() && d.contains("description") &&
         d["description"].is_string() && d.contains("playedTimeMs") && isCount(d["playedTimeMs"]) &&
         d.contains("modifiedUnixMs") && d["modifiedUnixMs"].is_number_integer() &&
         d.contains("data") && d["data"].is_string() &&
         fromHex(d["data"].get<std::string>()).has_value();
}

std::string newPlayerId() {
  std::random_device device;
  // Two draws from the device are joined into a 64-bit seed, one in the upper half and one in the
  // lower.
  std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "local-";
  uint64_t v = bits();
  // Takes the lowest four bits first, so a value ending in hex a5 starts the id with "5a". Sixteen
  // rounds use up the 64 bits and give an id of fixed length.
  for (int i = 0; i < 16; ++i, v >>= 4) id += kHex[v & 15];
  return id;
}
}  // namespace

LocalGameServicesSettings LocalGameServicesSettings::fromConfig(std::filesystem::path dataDir) {
  LocalGameServicesSettings s;
  s.dataDir = std::move(dataDir);
  // The key says signed in while the field says signed out, so the default is inverted on the way
  // in and the answer on the way out. With the key absent, the two inversions cancel and the
  // default stays.
  s.signedOut = !config::flag("gameServices.signedIn", !s.signedOut);
  s.offline = config::flag("gameServices.offline", s.offline);
  s.savedGames = config::flag("gameServices.savedGames", s.savedGames);
  s.latency = config::duration("gameServices.latencySeconds", s.latency);
  s.screenDuration = config::duration("gameServices.screenSeconds", s.screenDuration);
  if (Config::has("gameServices.playerName"))
    s.playerName = Config::text("gameServices.playerName", s.playerName);
  return s;
}

const char* toString(SavedGameRequestStatus s) {
  switch (s) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::TimeoutError:
      return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
      return "BadInputError";
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer.
  return "Unknown";
}

// Shared by the SDK object, its local user and its saved-game client. The atomics are read
// on both threads; the files and the open saved games belong to the worker thread; the
// screen belongs to the main loop.
struct LocalGameServices::Core {
  // An empty dataDir is passed on as an empty path. Appending to it would give the relative path
  // "cloud" and put the files in the current directory.
  explicit Core(const LocalGameServicesSettings& s)
      : files(s.dataDir.empty() ? std::filesystem::path() : s.dataDir / "cloud"),
        latency(s.latency),
        screenDuration(s.screenDuration),
        steps(s.achievementSteps),
        defaultPlayerName(s.playerName),
        savedGamesOffered(s.savedGames),
        holdsDuringSignIn(s.holdRequestsDuringSignIn),
        offline(s.offline),
        signedOut(s.signedOut) {}

  // Worker thread.
  CloudFiles files;
  // Handle to file name for saved games opened and not yet committed. The map's ordering by handle
  // matters, since the oldest open is dropped by erasing the first element.
  std::map<uint64_t, std::string> openGames;
  // Incremented before use, so the first handle is 1. That leaves 0 free for the metadata of a
  // committed, closed game.
  uint64_t lastHandle = 0;

  // The const members are fixed before the first request, so both threads read them without a
  // lock.
  const std::chrono::milliseconds latency;
  const std::chrono::milliseconds screenDuration;
  // Total steps by achievement id. An id missing here, or with a total of zero or less, is treated
  // as a plain locked-or-unlocked achievement.
  const std::map<std::string, int> steps;
  const std::string defaultPlayerName;
  const bool savedGamesOffered;
  const bool holdsDuringSignIn;
  std::atomic<bool> activated{false};
  // Set only when a successful sign-in is delivered on the main loop, never by the worker, so the
  // game cannot see itself signed in before its callback is due.
  std::atomic<bool> signedIn{false};
  std::atomic<bool> offline;
  std::atomic<bool> signedOut;

  // Guards playerId and playerName, which the worker writes during sign-in while the main loop may
  // be reading them through LocalUser.
  mutable std::mutex accountMutex;
  std::string playerId;
  std::string playerName;

  // Main loop.
  std::optional<Overlay> screen;
  SdkClock::TimePoint screenStart{};

  // Not owned. The constructor sets it, along with self, before any request can be made.
  SdkWorker* worker = nullptr;
  // Weak, because a shared pointer to itself would keep the Core alive for good. Queued work locks
  // it to find out whether the SDK still exists.
  std::weak_ptr<Core> self;

  // What a request hands back to the main loop: log lines first, then the answer.
  struct Answer {
    std::vector<LogLine> logs;
    void error(std::string text) { logs.push_back({LogLevel::Error, std::move(text)}); }
    void warning(std::string text) { logs.push_back({LogLevel::Warning, std::move(text)}); }
  };
  template <class Result>
  using Work = std::function<Result(Core&, Answer&)>;
  template <class Result>
  using Deliver = std::function<void(Core&, Result&)>;

  // Sign-ins asked for and not answered yet (main loop). Requests made meanwhile wait for
  // the answer, as a phone's SDK queues them, and then see the player signed in or not.
  int signInsInFlight = 0;
  std::vector<std::function<void()>> heldForSignIn;

  // work runs on the worker thread once the latency has passed and gives the result; deliver
  // hands it over on the main loop if the SDK still exists then. A work that throws gives
  // `failed` instead, with the reason in the log: a bad file never takes the game down.
  template <class Result>
  void request(Result failed, Work<Result> work, Deliver<Result> deliver,
               bool waitsForSignIn = true) {
    // Wraps the scheduling itself, so the latency of a held request starts only when it is
    // released. With 700 ms latency, a request made together with a sign-in is answered after
    // about 1400 ms. Capturing this is enough, since the wrapper either runs at once or waits in a
    // member of this same Core.
    auto send = [this, failed = std::move(failed), work = std::move(work),
                 deliver = std::move(deliver)] {
      // Captures the weak pointer rather than a shared one, so a request waiting out its latency
      // does not prolong the life of the Core.
      worker->schedule(latency, [weak = self, failed, work, deliver] {
        auto core = weak.lock();
        if (!core) return;
        Answer answer;
        // Starts from a copy of the failure value, so a throwing work still has a result to
        // deliver and the caller gets an answer.
        Result result = failed;
        try {
          result = work(*core, answer);
        } catch (const std::exception& e) {
          answer.error(std::string("Game services: a request failed (") + e.what() + ")");
          result = failed;
        } catch (...) {
          answer.error("Game services: a request failed");
          result = failed;
        }
        mainThread::post(
            [weak, answer = std::move(answer), result = std::move(result), deliver]() mutable {
              // Locked again because the SDK may have been destroyed between the post and this
              // turn of the main loop. In that case both the log lines and the callback are
              // dropped.
              auto live = weak.lock();
              if (!live) return;
              for (auto& line : answer.logs) log::write(line.level, line.text);
              deliver(*live, result);
            });
      });
    };
    if (waitsForSignIn && holdsDuringSignIn && signInsInFlight > 0)
      heldForSignIn.push_back(std::move(send));
    else
      send();
  }
  // Main loop, once a sign-in answer has been handed over.
  void signInAnswered() {
    // With several sign-ins pending, only the last answer releases the queue. If the callback just
    // run asked for another sign-in, the count goes from 2 to 1 here and the held requests keep
    // waiting.
    if (--signInsInFlight > 0) return;
    // The list is moved out before the loop so that it is empty and ready for new requests. The
    // held ones go straight to the worker in the order they were made, without passing the sign-in
    // test again.
    auto held = std::move(heldForSignIn);
    heldForSignIn.clear();
    for (auto& send : held) send();
  }

  bool reachable() const { return !offline.load(); }
  bool ready() const { return signedIn.load() && reachable(); }

  // A file's JSON, an empty document when it does not exist, or none with the reason when it
  // cannot be read or is not of its kind.
  std::optional<Json> read(const std::string& name, bool (*valid)(const Json&),
                           std::string& reason) const {
    // Three outcomes to keep apart: a null document for a missing file, which callers treat as a
    // fresh start; a checked document; and no value with a reason, on which callers must not
    // simply write a new file over the old one.
    auto file = files.read(name);
    if (file.kind == CloudFiles::ReadResult::Missing) return Json();
    reason = file.error;
    if (file.kind == CloudFiles::ReadResult::Ok) {
      // With exceptions turned off, a syntax error comes back as a discarded value, which is
      // reported as a reason instead of being thrown.
      Json doc = Json::parse(file.text, nullptr, false);
      if (doc.is_discarded())
        reason = "not valid JSON";
      else if (!valid(doc))
        reason = "not the expected content";
      else
        return doc;
    }
    return std::nullopt;
  }
  // read(), with an unreadable file reported as the reason the request fails.
  std::optional<Json> load(const std::string& name, bool (*valid)(const Json&), Answer& answer) {
    std::string reason;
    auto doc = read(name, valid, reason);
    if (!doc)
      answer.error("Cloud file " + files.describe(name) + " is unreadable (" + reason +
                   "); the request fails and the file is left as it is.");
    return doc;
  }
  bool save(const std::string& name, const Json& doc, Answer& answer) {
    // write returns a failure text or nothing, so a set value means the write failed.
    if (auto failure = files.write(name, doc.dump(2) + "\n")) {
      answer.error("Cloud file could not be written: " + *failure);
      return false;
    }
    return true;
  }

  // ---- achievements (worker thread) ----
  bool changeAchievement(const std::string& id, Answer& answer,
                         const std::function<bool(Json& entry, int totalSteps)>& change) {
    // Loads the file, lets change edit one entry, and saves. Being offline or signed out is judged
    // here, when the work runs, not when the game made the call. A change that returns false
    // leaves the file untouched.
    if (!ready() || id.empty()) return false;
    auto doc = load(kAchievementsFile, validAchievements, answer);
    if (!doc) return false;
    if (doc->is_null()) *doc = Json{{"format", kFormat}, {"achievements", Json::object()}};
    // A reference into the document, with a null entry inserted for an id not seen before. The
    // edits made by change therefore land in doc and are written by the save below.
    Json& entry = (*doc)["achievements"][id];
    if (entry.is_null()) entry = Json{{"steps", 0}, {"unlocked", false}};
    auto total = steps.find(id);
    if (!change(entry, total == steps.end() ? 0 : total->second)) return false;
    return save(kAchievementsFile, *doc, answer);
  }

  std::vector<std::string> achievementLines(Answer& answer) {
    auto doc = load(kAchievementsFile, validAchievements, answer);
    std::map<std::string, std::string> lines;
    // Configured achievements are listed first at zero, so those without any progress on file
    // still appear. Entries from the file then overwrite these lines, and the map keeps the list
    // sorted by id.
    for (auto& [id, total] : steps) lines[id] = id + "  0/" + std::to_string(total);
    if (doc && doc->is_object())
      for (auto& [id, a] : (*doc)["achievements"].items()) {
        auto total = steps.find(id);
        // Unlocked wins over the step count. Otherwise 4 steps of a configured 10 show as "4/10",
        // and an id without a configured total shows as "locked".
        if (a["unlocked"].get<bool>())
          lines[id] = id + "  unlocked";
        else if (total != steps.end())
          lines[id] = id + "  " + std::to_string(a["steps"].get<int64_t>()) + "/" +
                      std::to_string(total->second);
        else
          lines[id] = id + "  locked";
      }
    std::vector<std::string> out;
    for (auto& [id, line] : lines) out.push_back(line);
    if (out.empty()) out.push_back("No achievements yet");
    return out;
  }

  // ---- saved games (worker thread) ----
  SavedGameRequestStatus gate(const SavedGameMetadata* game) {
    // The sign-in is tested before the network, so a signed-out player who is also offline gets an
    // authentication error rather than a timeout.
    if (!signedIn.load()) return SavedGameRequestStatus::AuthenticationError;
    if (!reachable()) return SavedGameRequestStatus::TimeoutError;
    if (game) {
      // The caller's metadata must still match a live handle under the same name. A game already
      // committed, or pushed out by later opens, is refused as bad input.
      auto it = openGames.find(game->openHandle);
      if (!game->isOpen || it == openGames.end() || it->second != game->filename)
        return SavedGameRequestStatus::BadInputError;
    }
    return SavedGameRequestStatus::Success;
  }

  static SavedGameMetadata metadataOf(const Json& doc, const std::string& name) {
    SavedGameMetadata m;
    m.filename = name;
    // A null document, meaning no commit yet, leaves the other fields at their defaults. An object
    // must have passed validSave, because indexing a const document does not add missing keys.
    if (doc.is_object()) {
      m.description = doc["description"].get<std::string>();
      m.totalTimePlayed = std::chrono::milliseconds(doc["playedTimeMs"].get<int64_t>());
      m.lastModifiedUnixMs = doc["modifiedUnixMs"].get<int64_t>();
    }
    return m;
  }

  // ---- main loop ----
  void putUpScreen(const SdkClock& clock, std::string title, std::vector<std::string> lines) {
    // Replaces whatever screen is up and restarts the countdown. The clock is passed in because it
    // belongs to the worker, and currentOverlay must measure against the same one.
    Overlay o;
    o.title = std::move(title);
    o.lines = std::move(lines);
    o.totalSeconds = std::chrono::duration<float>(screenDuration).count();
    screen = std::move(o);
    screenStart = clock.now();
  }
};

namespace {

using Core = LocalGameServices::Core;
using Answer = Core::Answer;

class StandInUser final : public LocalUser {
 public:
  explicit StandInUser(Core& core) : core_(core) {}
  bool authenticated() const override { return core_.signedIn.load(); }
  std::string id() const override {
    std::lock_guard lock(core_.accountMutex);
    return core_.playerId;
  }
  std::string userName() const override {
    std::lock_guard lock(core_.accountMutex);
    return core_.playerName;
  }
  void authenticate(std::function<void(bool)> callback) override {
    // Counted before the request is made, so anything the game asks for from this moment on is
    // held until the answer.
    ++core_.signInsInFlight;
    core_.request<bool>(
        false,
        [](Core& c, Answer& answer) {
          // The flags are read when the work runs, so activating or changing the network state
          // during the latency still affects this sign-in.
          bool ok = c.activated.load() && !c.signedOut.load() && c.reachable();
          if (!c.activated.load())
            answer.warning(
                "Game services: sign-in was asked for before the platform was activated.");
          if (!ok) return false;
          auto doc = c.load(kAccountFile, validAccount, answer);
          // No account file yet: a player is created and stored. The default name counts only now,
          // and later sign-ins take the name from the file.
          if (doc && doc->is_null()) {
            *doc = Json{{"format", kFormat},
                        {"playerId", newPlayerId()},
                        {"playerName", c.defaultPlayerName}};
            // If the new account cannot be stored the sign-in fails, as the id would otherwise be
            // different the next time.
            if (!c.save(kAccountFile, *doc, answer)) doc.reset();
          }
          if (!doc) return false;
          // Locked only after the file work is done, so id() and userName() on the main loop do
          // not wait for the disk.
          std::lock_guard lock(c.accountMutex);
          c.playerId = (*doc)["playerId"].get<std::string>();
          c.playerName = (*doc)["playerName"].get<std::string>();
          return true;
        },
        // The signed-in test turns true on the main loop, together with the answer; what
        // waited for it goes out after the game has heard the answer.
        [cb = std::move(callback)](Core& live, bool& ok) {
          // Set before the callback, so authenticated() is already true inside it. Requests made
          // in the callback are still held, and go out through signInAnswered just after.
          if (ok) live.signedIn = true;
          if (cb) cb(ok);
          live.signInAnswered();
        },
        /*waitsForSignIn=*/false);
  }

 private:
  // A plain reference: this object must not outlive the LocalGameServices that holds both it and
  // the Core.
  Core& core_;
};

using Opened = std::pair<SavedGameRequestStatus, SavedGameMetadata>;

class StandInSavedGames final : public SavedGameClient {
 public:
  explicit StandInSavedGames(Core& core) : core_(core) {}

  void openWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                           ConflictResolutionStrategy,
                                           OpenCallback callback) override {
    SavedGameMetadata unopened;
    unopened.filename = filename;
    // One local copy never conflicts with itself, so the source and strategy change nothing.
    core_.request<Opened>(
        {SavedGameRequestStatus::InternalError, unopened},
        [filename](Core& c, Answer& answer) -> Opened {
          SavedGameMetadata meta;
          meta.filename = filename;
          auto status = c.gate(nullptr);
          // Testing the status first keeps an earlier sign-in or network error from being replaced
          // by bad input. The length is counted in bytes, so accented letters may use more than
          // one.
          if (succeeded(status) && (filename.empty() || filename.size() > kLongestSavedGameName))
            status = SavedGameRequestStatus::BadInputError;
          if (!succeeded(status)) return {status, meta};
          // An unreadable copy still opens (without its metadata): reading it fails, and a
          // commit can replace it, so one bad file does not block saving for good.
          std::string reason;
          // A missing file is not an error here. read gives a null document and the new game opens
          // with default metadata.
          if (auto doc = c.read(saveFile(filename), validSave, reason))
            meta = Core::metadataOf(*doc, filename);
          else
            answer.warning("Cloud file " + c.files.describe(saveFile(filename)) +
                           " is unreadable (" + reason +
                           "); the saved game opens, but reading it fails until a commit "
                           "replaces it.");
          // Opening writes nothing to disk; a new saved game gets its file with the first commit.
          // Each open has its own handle, so one name can be open more than once.
          meta.isOpen = true;
          meta.openHandle = ++c.lastHandle;
          c.openGames[meta.openHandle] = filename;
          // Handles only grow, so the first one is the oldest open.
          while (c.openGames.size() > kOpenSavedGamesKept) c.openGames.erase(c.openGames.begin());
          return {status, meta};
        },
        [cb = std::move(callback)](Core&, Opened& opened) {
          if (cb) cb(opened.first, opened.second);
        });
  }

  void readBinaryData(const SavedGameMetadata& game, ReadCallback callback) override {
    using Read = std::pair<SavedGameRequestStatus, std::vector<uint8_t>>;
    core_.request<Read>(
        {SavedGameRequestStatus::InternalError, {}},
        [game](Core& c, Answer& answer) -> Read {
          // Reading does not use up the handle, so the same metadata can still be committed
          // afterwards.
          auto status = c.gate(&game);
          if (!succeeded(status)) return {status, {}};
          auto doc = c.load(saveFile(game.filename), validSave, answer);
          if (!doc) return {SavedGameRequestStatus::InternalError, {}};
          if (!doc->is_object()) return {status, {}};  // never committed: empty
          return {status, *fromHex((*doc)["data"].get<std::string>())};
        },
        [cb = std::move(callback)](Core&, Read& read) {
          if (cb) cb(read.first, read.second);
        });
  }

  // Replaces the saved game's data as a whole and closes the handle. The gate, the handling of an
  // unreadable old copy and the save happen in that order, and a failure at any of them leaves the
  // handle open for another try.
  void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                    std::vector<uint8_t> data, CommitCallback callback) override {
    core_.request<Opened>(
        {SavedGameRequestStatus::InternalError, game},
        [game, update, data = std::move(data)](Core& c, Answer& answer) -> Opened {
          SavedGameMetadata meta = game;
          auto status = c.gate(&game);
          if (!succeeded(status)) return {status, meta};
          const std::string file = saveFile(game.filename);
          std::string reason;
          auto old = c.read(file, validSave, reason);
          if (!old) {
            // The commit replaces the whole content, so an unreadable copy is not needed to
            // write the new one; it is kept beside it rather than overwritten.
            const std::string aside = file + ".corrupt-" + std::to_string(unixMillisNow());
            // Must happen before the save, which writes to the original name. If the rename fails,
            // the commit stops so that the old bytes stay in place.
            if (auto failure = c.files.rename(file, aside)) {
              answer.error("Cloud file " + c.files.describe(file) + " is unreadable (" + reason +
                           ") and could not be set aside (" + *failure + "); the commit fails.");
              return {SavedGameRequestStatus::InternalError, meta};
            }
            answer.warning("Cloud file " + c.files.describe(file) + " was unreadable (" + reason +
                           "); kept it as " + c.files.describe(aside) +
                           " and wrote the new saved game.");
            old = Json();
          }
          // Starts from what is on disk, not from the caller's metadata, so a description or
          // played time missing from the update keeps its last committed value.
          meta = Core::metadataOf(*old, game.filename);
          if (update.description) meta.description = *update.description;
          if (update.playedTime) meta.totalTimePlayed = *update.playedTime;
          meta.lastModifiedUnixMs = unixMillisNow();
          Json doc{{"format", kFormat},
                   {"name", game.filename},
                   {"description", meta.description},
                   {"playedTimeMs", meta.totalTimePlayed.count()},
                   {"modifiedUnixMs", meta.lastModifiedUnixMs},
                   {"data", toHex(data)}};
          if (!c.save(file, doc, answer)) return {SavedGameRequestStatus::InternalError, meta};
          // Only after a successful save. Committing again with the old metadata then fails in
          // gate, and the game has to be reopened first.
          c.openGames.erase(game.openHandle);
          meta.isOpen = false;
          meta.openHandle = 0;
          return {status, meta};
        },
        [cb = std::move(callback)](Core&, Opened& committed) {
          if (cb) cb(committed.first, committed.second);
        });
  }

 private:
  Core& core_;
};

// Hands a yes-or-no answer to its callback.
Core::Deliver<bool> toCallback(GameServicesSdk::ResultCallback cb) {
  return [cb = std::move(cb)](Core&, bool& ok) {
    if (cb) cb(ok);
  };
}

}  // namespace

LocalGameServices::LocalGameServices(LocalGameServicesSettings settings)
    : core_(std::make_shared<Core>(settings)),
      worker_(settings.clock),
      user_(std::make_unique<StandInUser>(*core_)),
      savedGames_(std::make_unique<StandInSavedGames>(*core_)) {
  core_->worker = &worker_;
  core_->self = core_;
}

// Members go in reverse order: the worker is joined before the core it works on is released.
LocalGameServices::~LocalGameServices() = default;

// Only sets a flag. Sign-in reads it when its work runs, and savedGame reads it immediately.
void LocalGameServices::activate() { core_->activated = true; }

LocalUser& LocalGameServices::localUser() { return *user_; }

// Null until activation, and also null when saved games are switched off in the settings, so
// callers have to test the pointer.
SavedGameClient* LocalGameServices::savedGame() {
  return core_->activated.load() && core_->savedGamesOffered ? savedGames_.get() : nullptr;
}

void LocalGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart, int rowCount,
                                   LeaderboardCollection, LeaderboardTimeSpan,
                                   ScoresCallback callback) {
  // One local player: every start, collection and time span shows the same single entry.
  core_->request<LeaderboardScoreData>(
      {},
      [leaderboardId, rowCount](Core& c, Answer& answer) {
        LeaderboardScoreData data;
        if (!c.ready() || leaderboardId.empty() || rowCount <= 0) return data;
        auto doc = c.load(kLeaderboardsFile, validLeaderboards, answer);
        if (!doc) return data;
        // Set once the file could be read or was found missing. A board without a score is
        // therefore a valid, empty answer, while being offline, an empty id or an unreadable file
        // returns before this point.
        data.valid = true;
        if (doc->is_object() && (*doc)["scores"].contains(leaderboardId)) {
          LeaderboardScore s;
          s.value = (*doc)["scores"][leaderboardId].get<int64_t>();
          s.formattedValue = std::to_string(s.value);
          s.rank = 1;
          std::lock_guard lock(c.accountMutex);
          s.playerId = c.playerId;
          data.playerScore = s;
          data.scores.push_back(s);
        }
        return data;
      },
      [cb = std::move(callback)](Core&, LeaderboardScoreData& data) {
        if (cb) cb(data);
      });
}

void LocalGameServices::reportScore(int64_t score, const std::string& leaderboardId,
                                    ResultCallback callback) {
  core_->request<bool>(
      false,
      [score, leaderboardId](Core& c, Answer& answer) {
        if (!c.ready() || leaderboardId.empty()) return false;
        auto doc = c.load(kLeaderboardsFile, validLeaderboards, answer);
        if (!doc) return false;
        if (doc->is_null()) *doc = Json{{"format", kFormat}, {"scores", Json::object()}};
        Json& best = (*doc)["scores"][leaderboardId];
        // A leaderboard keeps each player's best score.
        if (best.is_null() || best.get<int64_t>() < score) best = score;
        return c.save(kLeaderboardsFile, *doc, answer);
      },
      toCallback(std::move(callback)));
}

void LocalGameServices::showLeaderboardUI(const std::string& leaderboardId) {
  // Tested at the moment of the call, so a request made during the first sign-in is dropped rather
  // than held for it.
  if (!core_->signedIn.load()) return;
  const SdkClock* clock = &worker_.clock();
  using Line = std::optional<std::string>;
  core_->request<Line>(
      std::nullopt,
      [leaderboardId](Core& c, Answer& answer) -> Line {
        if (!c.reachable()) return std::nullopt;
        auto doc = c.load(kLeaderboardsFile, validLeaderboards, answer);
        // A missing or unreadable file and a board without a score all show the same line. Only
        // being offline gives no value, and then no screen goes up.
        if (!doc || !doc->is_object() || !(*doc)["scores"].contains(leaderboardId))
          return "No score yet";
        std::lock_guard lock(c.accountMutex);
        return "1.  " + c.playerName + "  " +
               std::to_string((*doc)["scores"][leaderboardId].get<int64_t>());
      },
      [clock](Core& live, Line& line) {
        if (line) live.putUpScreen(*clock, "Leaderboard", {*line});
      });
}

void LocalGameServices::reportProgress(const std::string& achievementId, double percent,
                                       ResultCallback callback) {
  core_->request<bool>(
      false,
      [achievementId, percent](Core& c, Answer& answer) {
        // The finite test rejects NaN and infinity before any conversion to an integer. Bad input
        // short-circuits to false without touching the file.
        return std::isfinite(percent) && percent >= 0 &&
               c.changeAchievement(achievementId, answer, [percent](Json& entry, int total) {
                 if (total > 0) {
                   auto reached =
                       static_cast<int64_t>(std::floor(std::min(percent, 100.0) * total / 100.0));
                   // Taking the larger value means a lower report later does not undo progress. An
                   // unlocked achievement is not locked again either.
                   entry["steps"] = std::max(entry["steps"].get<int64_t>(), reached);
                   if (reached >= total) entry["unlocked"] = true;
                 } else if (percent >= 100) {
                   entry["unlocked"] = true;
                 }
                 // True even when nothing advanced, so the entry is saved and the game hears
                 // success for a valid report.
                 return true;
               });
      },
      toCallback(std::move(callback)));
}

void LocalGameServices::incrementAchievement(const std::string& achievementId, int steps,
                                             ResultCallback callback) {
  core_->request<bool>(
      false,
      [achievementId, steps](Core& c, Answer& answer) {
        return steps > 0 && c.changeAchievement(achievementId, answer, [&](Json& entry, int total) {
          if (total <= 0) {
            answer.warning("Game services: achievement " + achievementId +
                           " is not incremental; the increment fails.");
            return false;
          }
          // Added as 64-bit, so a very large increment cannot overflow before the cap applies.
          // With 8 of 10 steps done, adding 5 gives 10 and unlocks the achievement.
          int64_t now = std::min<int64_t>(entry["steps"].get<int64_t>() + steps, total);
          entry["steps"] = now;
          if (now >= total) entry["unlocked"] = true;
          return true;
        });
      },
      toCallback(std::move(callback)));
}

void LocalGameServices::showAchievementsUI() {
  if (!core_->signedIn.load()) return;
  const SdkClock* clock = &worker_.clock();
  using Lines = std::optional<std::vector<std::string>>;
  core_->request<Lines>(
      std::nullopt,
      [](Core& c, Answer& answer) -> Lines {
        // No value means offline and puts up nothing. An unreadable file still gives a list, with
        // the configured achievements at zero and the error in the log.
        if (!c.reachable()) return std::nullopt;
        return c.achievementLines(answer);
      },
      [clock](Core& live, Lines& lines) {
        if (lines) live.putUpScreen(*clock, "Achievements", *lines);
      });
}

std::optional<Overlay> LocalGameServices::currentOverlay() const {
  if (!core_->screen) return std::nullopt;
  const auto shown = worker_.clock().now() - core_->screenStart;
  // The screen is taken down by this query, not by a timer. The method is const yet can reset the
  // shared Core's screen, so it belongs on the main loop like putUpScreen.
  if (shown >= core_->screenDuration) {
    core_->screen.reset();
    return std::nullopt;
  }
  Overlay o = *core_->screen;
  // With a 3000 ms screen shown for 1200 ms, this gives 1.8 seconds. The test above keeps the
  // result above zero.
  o.secondsRemaining = std::chrono::duration<float>(core_->screenDuration - shown).count();
  return o;
}

// Takes effect at once, also for requests still waiting out their latency, because the flag is
// read when their work runs.
void LocalGameServices::setOffline(bool offline) { core_->offline = offline; }
// Affects sign-ins whose work has yet to run. A player already signed in stays so, since signedIn
// is not changed here.
void LocalGameServices::setSignedOut(bool signedOut) { core_->signedOut = signedOut; }

}  // namespace engine::services

#pragma once
// The encrypting wrapper over the device preferences. Keys and values are sealed as text
// entries under the (password, salt) pair in force, so an entry is visible only under the pair
// it was written with, and a plain key never meets an encrypted key of the same text.
// The pair is process-wide: the last initialize wins for every later call.
//
// Reads give the caller's default for a missing key, an entry of another pair, or a value
// that does not read as a number of the requested type. Main loop only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EncryptedPrefs {
 public:
  // A salt shorter than 8 bytes is refused (logged); the store then stays unusable (reads give
  // defaults, writes are dropped) until initialised again with a usable pair.
  static void initialize(std::string_view password, std::string_view salt);
  static bool usable();

  static void setInt(std::string_view key, int value);
  static int getInt(std::string_view key, int def = 0);
  static void setFloat(std::string_view key, float value);
  static float getFloat(std::string_view key, float def = 0);
  static bool hasKey(std::string_view key);
  // Wipes every device preference: encrypted entries of every pair and the plain ones alike.
  static void deleteAll();
  static bool save();

  // For inspection tools: the stored value text of a key, and every entry readable under the
  // pair in force, sorted by key (a value that does not decrypt is left empty).
  struct Entry {
    std::string key;
    std::optional<std::string> value;
    std::string storedKey;  // the sealed name in the device preferences
  };
  static std::optional<std::string> getText(std::string_view key);
  static std::vector<Entry> entries();

  // Drops the pair in force and the cached keys.
  static void resetForTests();
};

}  // namespace engine

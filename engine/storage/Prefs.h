#pragma once
// Device preferences: one JSON file of typed values under text keys,
//   {"format":1,"int":{KEY:N,...},"float":{KEY:X,...},"string":{KEY:TEXT,...}}
// Writes stay in memory until save(); a save replaces the file atomically, so a crash leaves
// either the old file or the new one. Nothing stored is lost to bad input:
// - a file that was read and is not this format at all is kept aside as
//   "<name>.corrupt-<time>" and the store starts empty;
// - entries that cannot be taken (a float of 1e39, 3.0 among the integers) are logged and
//   dropped, every other entry is kept, and the file as it was is copied aside;
// - a file that cannot be read (permissions, a folder of that name) is left alone and never
//   overwritten; the store starts empty and does not save.
// Opening to read only (the prefs inspector) reports all this and changes no file.
//
// A key holds one value of one type: writing a float under a key that held an int replaces
// it, and reading a key with another type's getter gives the default. Main loop only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
 public:
  enum class Type { Int, Float, String };

  enum class Access { ReadWrite, ReadOnly };
  // Switches to `file` (saving unsaved writes of the file open before). Without a call, the
  // first use opens <dataDir>/prefs.json to read and write, and removes the temporary files
  // of saves that were killed. Returns false when the file existed but could not be read
  // whole (see above).
  static bool open(std::filesystem::path file, Access access = Access::ReadWrite);
  static std::filesystem::path file();

  // Setters refuse (log an error, return false) what the file could not hold faithfully:
  // text that is not UTF-8 and floats that are not finite.
  static bool setInt(std::string_view key, int value);
  static int getInt(std::string_view key, int def = 0);
  static bool setFloat(std::string_view key, float value);
  static float getFloat(std::string_view key, float def = 0);
  static bool setString(std::string_view key, std::string_view value);
  static std::string getString(std::string_view key, std::string_view def = "");

  static bool hasKey(std::string_view key);
  static std::optional<Type> typeOf(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  // Every key, in sorted order.
  static std::vector<std::string> keys();

  // Writes the file when something changed since the last save. False (and logged) when the
  // file could not be written; the writes stay in memory for the next try.
  static bool save();

  // Forgets the open file and every unsaved write; the next use opens the default file again.
  static void closeForTests();
};

}  // namespace engine

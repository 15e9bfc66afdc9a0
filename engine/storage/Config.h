#pragma once
// The game's settings file, assets/config/game.json: account identifiers, the store's
// password and salts, the stand-in services' behaviour. Values are read by dotted key
// ("store.password"); a missing key or a value of another type gives the default, with a
// warning the first time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The assets folder: $ROTORLANCE_ASSETS when set, else the source tree's assets/.
std::filesystem::path assetsRoot();

class Config {
 public:
  // Replaces the settings with those of `file`. Without a call, the first read loads
  // <assetsRoot>/config/game.json. False (logged, naming the file) when it cannot be read;
  // every read then gives its default.
  static bool load(const std::filesystem::path& file);

  static bool has(std::string_view key);
  static std::string text(std::string_view key, std::string_view def = "");
  static double number(std::string_view key, double def = 0);
  // A whole number; 2.5 is not one and gives the default.
  static std::int64_t integer(std::string_view key, std::int64_t def = 0);
  static bool boolean(std::string_view key, bool def = false);

  // Forgets the loaded settings; the next read loads the default file again.
  static void resetForTests();
};

}  // namespace engine

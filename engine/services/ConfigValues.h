#pragma once
// The stand-ins' settings from the game's settings file. Their keys are optional: an absent
// key keeps the default quietly, a key of the wrong type is reported by Config.
#include <algorithm>
#include <chrono>
#include <string_view>

#include "engine/storage/Config.h"

namespace engine::services::config {

inline bool flag(std::string_view key, bool def) {
  return Config::has(key) ? Config::boolean(key, def) : def;
}

// Seconds in the file, milliseconds in the settings; negative times count as none.
inline std::chrono::milliseconds duration(std::string_view key, std::chrono::milliseconds def) {
  if (!Config::has(key)) return def;
  double seconds = Config::number(key, def.count() / 1000.0);
  return std::chrono::milliseconds(static_cast<long long>(std::clamp(seconds, 0.0, 1e6) * 1000));
}

}  // namespace engine::services::config

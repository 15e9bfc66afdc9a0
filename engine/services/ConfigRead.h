/*
 * Overloads of read copy one setting from a JSON object into out, the overload being picked by
 * out's type. out holds the default on entry and is written only when the key exists with a
 * fitting value; otherwise it is left alone, and complain logs a value that is present but does
 * not fit.
 */
#pragma once
// Reading the stand-ins' settings from configuration values: a missing key keeps the
// default, a key of the wrong type is logged and keeps the default.
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::services::config {

inline void complain(std::string_view owner, std::string_view key, std::string_view wanted) {
  log::warning(std::string(owner) + " setting \"" + std::string(key) + "\" is not " +
               std::string(wanted) + "; keeping the default.");
}

inline void read(const nlohmann::json& c, std::string_view owner, const char* key, bool& out) {
  // Has to come before c[key]: on a const json, operator[] requires the key to exist.
  if (!c.is_object() || !c.contains(key)) return;
  if (c[key].is_boolean())
    out = c[key].get<bool>();
  else
    complain(owner, key, "true or false");
}

inline void read(const nlohmann::json& c, std::string_view owner, const char* key,
                 std::string& out) {
  if (!c.is_object() || !c.contains(key)) return;
  if (c[key].is_string())
    out = c[key].get<std::string>();
  else
    complain(owner, key, "a text");
}

inline void read(const nlohmann::json& c, std::string_view owner, const char* key, double& out) {
  if (!c.is_object() || !c.contains(key)) return;
  if (c[key].is_number())
    out = c[key].get<double>();
  else
    complain(owner, key, "a number");
}

inline void read(const nlohmann::json& c, std::string_view owner, const char* key,
                 std::chrono::milliseconds& out) {
  if (!c.is_object() || !c.contains(key)) return;
  // The range is checked before the cast, since converting a double too large for long long is
  // undefined. Fractions are dropped, so 250.9 gives 250 ms, while -1 or 1e9 keeps the default.
  if (c[key].is_number() && c[key].get<double>() >= 0 && c[key].get<double>() < 1e9)
    out = std::chrono::milliseconds(static_cast<long long>(c[key].get<double>()));
  else
    complain(owner, key, "a number of milliseconds");
}

}  // namespace engine::services::config

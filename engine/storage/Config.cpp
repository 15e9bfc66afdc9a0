/*
 * Reads one JSON settings file into a process-wide tree and answers lookups by dotted key, falling
 * back to the caller's default. The first lookup loads config/game.json under the assets root
 * unless a load has already run. The typed getters go through valueAt, which finds the node,
 * checks its JSON kind and logs a problem once per key. A later load or resetForTests replaces the
 * whole state, so node pointers must not be kept across one.
 */
#include "engine/storage/Config.h"

#include "engine/scene/AssetPaths.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

#ifndef ROTORLANCE_SOURCE_DIR
#define ROTORLANCE_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct Settings {
  bool loaded = false;
  std::filesystem::path file;
  nlohmann::json root = nlohmann::json::object();
  std::set<std::string, std::less<>> warned;  // each missing key is reported once
};

Settings& settings() {
  static Settings instance;
  return instance;
}

// Tests whether a load was attempted, not whether it succeeded: after a failure the root stays an
// empty object and lookups give defaults without reading the file again.
Settings& loaded() {
  Settings& s = settings();
  if (!s.loaded) Config::load(assetsRoot() / "config" / "game.json");
  return s;
}

// Walks one object level per dotted part: "gameServices.offline" splits at index 12, steps into
// "gameServices", then returns the "offline" node because no dot is left. A name that itself
// contains a dot cannot be reached.
const nlohmann::json* lookUp(std::string_view key) {
  const nlohmann::json* node = &loaded().root;
  while (true) {
    size_t dot = key.find('.');
    std::string_view part = key.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    key.remove_prefix(dot + 1);
  }
}

void warnOnce(std::string_view key, std::string_view problem) {
  Settings& s = settings();
  // Missing and wrong-kind problems share this set, so a key is reported for whichever comes
  // first.
  if (s.warned.count(key)) return;
  s.warned.emplace(key);
  log::warning("Setting \"" + std::string(key) + "\" " + std::string(problem) + " in " +
               s.file.string() + "; using its default");
}

// The value at `key` when `accept` takes it; otherwise a warning and nothing.
template <class Accept>
const nlohmann::json* valueAt(std::string_view key, const char* kind, Accept accept) {
  const nlohmann::json* value = lookUp(key);
  if (!value) {
    warnOnce(key, "is missing");
    return nullptr;
  }
  if (!accept(*value)) {
    warnOnce(key, std::string("is not ") + kind);
    return nullptr;
  }
  return value;
}

}  // namespace

std::filesystem::path assetsRoot() {
  return std::filesystem::path(assetsRootDir());
}

bool Config::load(const std::filesystem::path& file) {
  Settings& s = settings();
  s = Settings{};
  // Set before reading, so that a failed load is not repeated by the next lookup.
  s.loaded = true;
  s.file = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("Cannot read the settings file " + file.string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    nlohmann::json root = nlohmann::json::parse(text.str());
    if (!root.is_object()) {
      log::error("The settings file " + file.string() + " is not a JSON object");
      return false;
    }
    // Reached only for an object; every failure path leaves the empty root in place.
    s.root = std::move(root);
  } catch (const nlohmann::json::parse_error& error) {
    log::error("The settings file " + file.string() + " is not valid JSON: " + error.what());
    return false;
  }
  return true;
}

// Does not warn, so it suits optional keys.
bool Config::has(std::string_view key) { return lookUp(key) != nullptr; }

std::string Config::text(std::string_view key, std::string_view def) {
  auto* value = valueAt(key, "text", [](const nlohmann::json& v) { return v.is_string(); });
  return value ? value->get<std::string>() : std::string(def);
}

double Config::number(std::string_view key, double def) {
  auto* value = valueAt(key, "a number", [](const nlohmann::json& v) { return v.is_number(); });
  return value ? value->get<double>() : def;
}

std::int64_t Config::integer(std::string_view key, std::int64_t def) {
  auto* value = valueAt(key, "a whole number", [](const nlohmann::json& v) {
    // Must come first: is_number_integer also holds for unsigned values, and one above INT64_MAX
    // would not fit the result.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT64_MAX;
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    // Takes 3.0 but not 2.5; the bound stays below 2^63, which keeps the cast below defined.
    return std::trunc(d) == d && std::abs(d) < 9.2e18;
  });
  if (!value) return def;
  return value->is_number_float() ? static_cast<std::int64_t>(value->get<double>())
                                  : value->get<std::int64_t>();
}

bool Config::boolean(std::string_view key, bool def) {
  auto* value =
      valueAt(key, "true or false", [](const nlohmann::json& v) { return v.is_boolean(); });
  return value ? value->get<bool>() : def;
}

void Config::resetForTests() { settings() = Settings{}; }

}  // namespace engine

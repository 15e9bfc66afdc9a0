/*
 * Maps layer numbers to names and builds bit masks from them. One static table is filled on first
 * use with the built-in names, then with those from the config file if it exists. Lookups and
 * edits go through names(), which does that filling; resetNames clears the loaded flag and fills
 * the table again at once.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/AssetPaths.h"

namespace engine {

namespace {
struct LayerTable {
  std::array<std::string, kLayerCount> names;
  bool loaded = false;
};

LayerTable& table() {
  static LayerTable t;
  return t;
}

void setBuiltins(LayerTable& t) {
  t.names = {};
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[kIgnoreRaycastLayer] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
}

std::string defaultFile() { return assetPath("config/layers.json"); }

// The table as the game sees it: loaded on first use so any lookup sees the game's names.
LayerTable& names() {
  LayerTable& t = table();
  if (!t.loaded) {
    // Must be set before loadNames, which calls names() itself and would otherwise recurse without
    // end.
    t.loaded = true;
    setBuiltins(t);
    if (std::ifstream(defaultFile()).good()) LayerMask::loadNames(defaultFile());
  }
  return t;
}

const ResetOnTest resetLayers([] { LayerMask::resetNames(); });
}  // namespace

// Unknown names add no bit. With the built-in names, Default and Water give 1 | 16 = 17.
int LayerMask::getMask(std::initializer_list<std::string_view> list) {
  int mask = 0;
  for (std::string_view n : list)
    if (int l = nameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

int LayerMask::getMask(const std::vector<std::string>& list) {
  int mask = 0;
  for (const std::string& n : list)
    if (int l = nameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

int LayerMask::nameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const LayerTable& t = names();
  // If two layers share a name, the lowest number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (t.names[i] == name) return i;
  return -1;
}

const std::string& LayerMask::layerToName(int layer) {
  // Gives out-of-range numbers an empty string that outlives the call, since a reference is
  // returned.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return names().names[layer];
}

void LayerMask::setLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  names().names[layer] = std::move(name);
}

void LayerMask::resetNames() {
  table().loaded = false;
  names();
}

bool LayerMask::loadNames(const std::string& path) {
  LayerTable& t = names();
  std::ifstream in(path);
  if (!in) {
    log::error(path + ": cannot be read");
    return false;
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") ||
      !doc["layers"].is_object()) {
    log::error(path + ": expected {\"layers\": {\"<number>\": \"<name>\", ...}}");
    return false;
  }
  // Edits go to a copy, so a bad entry halfway through leaves the current table untouched. Layers
  // the file does not mention keep their names.
  std::array<std::string, kLayerCount> next = t.names;
  for (auto& [key, value] : doc["layers"].items()) {
    int layer = -1;
    try {
      size_t used = 0;
      layer = std::stoi(key, &used);
      // stoi stops at the first non-digit, so "3abc" would read as 3; comparing the characters
      // used rejects it. Text with no number, or one too large, throws and is caught below.
      if (used != key.size()) layer = -1;
    } catch (...) {
      layer = -1;
    }
    if (layer < 0 || layer >= kLayerCount) {
      log::error(path + ": layers." + key + ": not a layer number 0..31");
      return false;
    }
    if (!value.is_string()) {
      log::error(path + ": layers." + key + ": the name must be a text");
      return false;
    }
    next[layer] = value.get<std::string>();
  }
  t.names = std::move(next);
  return true;
}

}  // namespace engine

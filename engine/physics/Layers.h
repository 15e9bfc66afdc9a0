#pragma once
// The 32 named object layers and masks built from their names. Layers 0, 1, 2, 4 and 5 carry
// the engine's own names; the game names the rest in assets/config/layers.json.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;

class LayerMask {
 public:
  // Every layer but the one reserved for objects that rays pass through.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
  }

  // Names that no layer carries (the empty name among them) add nothing.
  static int getMask(std::initializer_list<std::string_view> names);
  static int getMask(const std::vector<std::string>& names);
  // -1 when no layer has that name. The empty name never matches.
  static int nameToLayer(std::string_view name);
  // Empty for unnamed layers and for numbers outside 0..31.
  static const std::string& layerToName(int layer);

  // Reads {"layers": {"8": "Player", ...}} over the engine's own names. Returns false (and
  // logs the file and the reason) when the file cannot be used; the names stay as they were.
  static bool loadNames(const std::string& path);
  static void setLayerName(int layer, std::string name);
  // Back to the engine's names plus the game's file under the assets folder, if present.
  static void resetNames();

  int value = 0;
};

}  // namespace engine

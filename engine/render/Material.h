#pragma once
// Surface settings of a renderer. Renderers share a material until one asks for its own copy
// (Renderer::material()), so a colour change on one enemy does not paint every enemy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/UniqueId.h"

namespace engine {

enum class ShaderKind {
  Lit,          // diffuse lighting, shadows, fog
  Unlit,        // colour x texture, fog
  Transparent,  // unlit, alpha blended
  Additive,     // unlit, added onto what is behind (flashes, lasers, sparks)
};
inline constexpr const char* kShaderKindNames[] = {"lit", "unlit", "transparent", "additive"};
template <>
struct EnumNames<ShaderKind> {
  static constexpr const char* const* names = kShaderKindNames;
  static constexpr int count = 4;
};

class Material {
 public:
  Material() = default;
  explicit Material(ShaderKind kind) : shader(kind) {}
  // A copy is a new material (its own id) with the same settings.

  ShaderKind shader = ShaderKind::Lit;
  std::string name;

  // Named colour properties: "_Color" (white), "_EmissionColor" (black), "_TintColor" (white);
  // any other name is kept too, so game code can store and read its own.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, const Color& c);
  bool hasColor(std::string_view property) const;
  Color color() const { return color_; }
  void setColor(const Color& c) { setColor("_Color", c); }

  // The main texture; null draws plain colour. Set directly or from texturePath (loaded on
  // first use).
  const std::shared_ptr<Texture>& mainTexture() const;
  void setMainTexture(std::shared_ptr<Texture> t);
  vec2 mainTextureOffset{0, 0};
  vec2 mainTextureScale{1, 1};
  std::string texturePath;

  // Unique per material object and never reused, so draws sort and batch by it.
  uint64_t id() const { return id_.value(); }
  const Color& emission() const { return emission_; }
  const Color& tint() const { return tint_; }
  bool isTransparent() const {
    return shader == ShaderKind::Transparent || shader == ShaderKind::Additive;
  }

  // Scene data and material files: {"shader": "lit", "_Color": [r, g, b, a],
  // "_EmissionColor": ..., "_TintColor": ..., "texture": "textures/x.png",
  // "textureOffset": [u, v], "textureScale": [u, v]}.
  void describe(Fields& f);

 private:
  Color color_{1, 1, 1, 1};
  Color emission_{0, 0, 0, 1};
  Color tint_{1, 1, 1, 1};
  std::vector<std::pair<std::string, Color>> extra_;
  mutable std::shared_ptr<Texture> texture_;
  mutable std::string loadedPath_;
  UniqueId<Material> id_;
};

// A material file under assets/ (assets/materials/*.json, keys as in Material::describe),
// loaded once and shared. Null with a logged error naming the file on bad data.
std::shared_ptr<Material> loadMaterial(const std::string& assetPath);
// Reads a material from JSON text; the message names the key at fault.
std::shared_ptr<Material> parseMaterial(const std::string& jsonText, std::string& error);
// The grey lit material a renderer without one draws with.
std::shared_ptr<Material> defaultMaterial();

}  // namespace engine

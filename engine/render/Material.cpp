/*
 * Holds a material's colours and texture, and reads materials from JSON files. loadMaterial
 * resolves the path, looks in a cache, and otherwise hands the file's text to parseMaterial, which
 * fills a new Material or gives an error. Parsing stores just the texture's path; mainTexture
 * loads the texture when it is first asked for. Loaded and default materials are shared, so a
 * change made through one pointer is seen by every holder.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/AssetPaths.h"

namespace engine {
Color Material::getColor(std::string_view property) const {
  if (property == "_Color") return color_;
  if (property == "_EmissionColor") return emission_;
  if (property == "_TintColor") return tint_;
  for (auto& [n, c] : extra_)
    if (n == property) return c;
  // Unknown names give the clear colour, so use hasColor to tell a missing property from one that
  // was set to clear.
  return Color::clear();
}

void Material::setColor(std::string_view property, const Color& c) {
  if (property == "_Color") {
    color_ = c;
  } else if (property == "_EmissionColor") {
    emission_ = c;
  } else if (property == "_TintColor") {
    tint_ = c;
  } else {
    for (auto& [n, v] : extra_)
      if (n == property) {
        v = c;
        return;
      }
    // Names stay unique in extra_ because a new entry is added only after the search finds none.
    extra_.emplace_back(std::string(property), c);
  }
}

bool Material::hasColor(std::string_view property) const {
  if (property == "_Color" || property == "_EmissionColor" || property == "_TintColor") return true;
  for (auto& [n, c] : extra_)
    if (n == property) return true;
  return false;
}

const std::shared_ptr<Texture>& Material::mainTexture() const {
  // Assigning texturePath is enough to switch textures: the mismatch triggers one load here. The
  // path is recorded first, so the result is kept, whatever it is, until the path changes.
  if (texturePath != loadedPath_) {
    loadedPath_ = texturePath;
    texture_ = texturePath.empty() ? nullptr : Texture::load(texturePath);
  }
  return texture_;
}

void Material::setMainTexture(std::shared_ptr<Texture> t) {
  texture_ = std::move(t);
  texturePath = texture_ ? texture_->path : std::string();
  // Making both paths equal stops mainTexture from replacing the given texture. This matters for
  // one with an empty path, which would otherwise be dropped.
  loadedPath_ = texturePath;
}

void Material::describe(Fields& f) {
  f("shader", shader);
  f("_Color", color_);
  f("_EmissionColor", emission_);
  f("_TintColor", tint_);
  f("texture", texturePath);
  f("textureOffset", mainTextureOffset);
  f("textureScale", mainTextureScale);
}

namespace {
// Accepts three or four numbers; with three, alpha stays 1, so [0.2, 0.4, 0.6] is opaque. On
// failure out is left untouched.
bool readColor(const nlohmann::json& v, Color& out) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    c[i] = v[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}
bool readVec2(const nlohmann::json& v, vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}
}  // namespace

std::shared_ptr<Material> parseMaterial(const std::string& jsonText, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  for (auto& [key, v] : j.items()) {
    if (key == "shader") {
      bool ok = false;
      if (v.is_string())
        for (int i = 0; i < EnumNames<ShaderKind>::count; ++i)
          if (v.get<std::string>() == kShaderKindNames[i]) {
            // The index becomes the enum value, so kShaderKindNames must list the names in the
            // order of ShaderKind.
            m->shader = static_cast<ShaderKind>(i);
            ok = true;
          }
      if (!ok) {
        error = "\"shader\" must be one of lit, unlit, transparent, additive";
        return nullptr;
      }
    } else if (key == "texture") {
      if (!v.is_string()) {
        error = "\"texture\" must be a path";
        return nullptr;
      }
      m->texturePath = v.get<std::string>();
    } else if (key == "textureOffset" || key == "textureScale") {
      if (!readVec2(v, key == "textureOffset" ? m->mainTextureOffset : m->mainTextureScale)) {
        error = "\"" + key + "\" must be [u, v]";
        return nullptr;
      }
    } else if (key == "name") {
      // A name that is not a string is ignored rather than rejected; loadMaterial then falls back
      // to the file name.
      if (v.is_string()) m->name = v.get<std::string>();
    } else if (!key.empty() && key[0] == '_') {
      // Any key with a leading underscore is a colour: "_Color" reaches the built-in field through
      // setColor, while an unfamiliar name lands in extra_.
      Color c;
      if (!readColor(v, c)) {
        error = "\"" + key + "\" must be a colour [r, g, b] or [r, g, b, a]";
        return nullptr;
      }
      m->setColor(key, c);
    } else {
      // Unknown keys fail the whole material, so a misspelt key is reported instead of silently
      // having no effect.
      error = "unknown key \"" + key + "\"";
      return nullptr;
    }
  }
  return m;
}

std::shared_ptr<Material> loadMaterial(const std::string& file) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  // Held through reading and parsing, so two threads asking for the same file cannot both load it.
  std::lock_guard lock(mutex);
  // Keyed by the resolved file: tests and tools point the assets folder elsewhere.
  const std::string resolved = engine::assetPath(file);
  if (auto it = cache.find(resolved); it != cache.end()) return it->second;
  std::ifstream in(resolved, std::ios::binary);
  if (!in) {
    log::error("Material \"" + file + "\" could not be read");
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  std::string error;
  auto m = parseMaterial(buf.str(), error);
  if (!m) {
    log::error("Material \"" + file + "\": " + error);
    return nullptr;
  }
  if (m->name.empty()) m->name = file;
  // Only successes are cached; a file that failed is read again on the next call.
  cache[resolved] = m;
  return m;
}

std::shared_ptr<Material> defaultMaterial() {
  // The static is initialised once, even with concurrent first calls, and each call returns the
  // same material.
  static auto m = [] {
    auto d = std::make_shared<Material>();
    d->name = "Default";
    d->setColor({0.8f, 0.8f, 0.8f, 1});
    return d;
  }();
  return m;
}

}  // namespace engine

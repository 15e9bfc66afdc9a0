/*
 * Connects the renderer's types to scene data. One call registers a loader per asset type and then
 * the component types, and repeat calls return at once. Each loader returns null on failure and
 * leaves the reason in the error string. Materials are parsed from text here, while the other
 * types go through their own load functions after a check that the file exists.
 */
#include "engine/render/RenderComponents.h"

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AssetRegistry.h"

namespace engine {

namespace {
// The error_code overload makes a failed lookup count as "not a file" instead of throwing; a
// directory is refused too.
bool readable(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(assetPath(path), ec)) return true;
  error = "the file cannot be read";
  return false;
}
}  // namespace

void registerRenderComponents() {
  // Once per process: a second registration of a type is an error.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Asset fields of these types in scene data load through the renderer's own readers.
  AssetRegistry::addLoader<Material>(
      [](const std::string& path, std::string& error) -> std::shared_ptr<Material> {
        std::string text;
        if (!readTextFile(assetPath(path), text, error)) return nullptr;
        auto m = parseMaterial(text, error);
        // A material without a name of its own takes its path as given, not the resolved one.
        if (m && m->name.empty()) m->name = path;
        return m;
      });
  AssetRegistry::addLoader<Texture>(
      [](const std::string& path, std::string& error) -> std::shared_ptr<Texture> {
        if (!readable(path, error)) return nullptr;
        auto t = Texture::load(path);
        if (!t) error = "not a readable PNG or JPEG image";
        return t;
      });
  AssetRegistry::addLoader<Font>(
      [](const std::string& path, std::string& error) -> std::shared_ptr<Font> {
        // Font::load reports a missing file only to the log, so this check is what fills in the
        // error for the caller.
        if (!readable(path, error)) return nullptr;
        return Font::load(path);
      });
  AssetRegistry::addLoader<Mesh>(
      [](const std::string& path, std::string& error) -> std::shared_ptr<Mesh> {
        // Primitive names have no file behind them, so they must be recognised before the file
        // check, which would refuse them.
        if (!Mesh::primitive(path) && !readable(path, error)) return nullptr;
        auto m = loadMesh(path);
        if (!m) error = "not a readable OBJ mesh";
        // The cast drops const without copying: the result is the same mesh object that loadMesh
        // returned.
        return std::const_pointer_cast<Mesh>(m);
      });

  ComponentRegistry::add<Camera>();
  ComponentRegistry::add<MeshRenderer>();
  ComponentRegistry::add<TerrainRenderer>();
  ComponentRegistry::add<Light>();
  ComponentRegistry::add<ParticleSystem>();
  ComponentRegistry::add<TrailRenderer>();
  ComponentRegistry::add<LineRenderer>();
  ComponentRegistry::add<TextMesh>();
  ComponentRegistry::add<SceneRenderSettings>();
}

}  // namespace engine

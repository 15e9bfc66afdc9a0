#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void registerRenderComponents() {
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

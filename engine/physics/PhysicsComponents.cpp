#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

void registerPhysicsComponents() {
  // Once per process: a second registration of a type is an error.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry::add<SphereCollider>();
  ComponentRegistry::add<BoxCollider>();
  ComponentRegistry::add<CapsuleCollider>();
  ComponentRegistry::add<MeshCollider>();
  ComponentRegistry::add<TerrainCollider>();
  ComponentRegistry::add<Rigidbody>();
  ComponentRegistry::add<Terrain>();
  ComponentRegistry::add<NavMeshAgent>();
  // Scene files name layers; the game's names live in the layer table.
  setLayerLookup([](std::string_view name) -> std::optional<int> {
    const int layer = LayerMask::nameToLayer(name);
    if (layer < 0) return std::nullopt;
    return layer;
  });
}

}  // namespace engine

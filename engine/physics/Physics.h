#pragma once
// Scene queries and world settings of the physics step.
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;

struct RaycastHit {
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;  // valid for the current call chain only; keep a Ref if needed
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider (triggers included) on the mask along the ray, within maxDistance.
  static std::optional<RaycastHit> raycast(const vec3& origin, const vec3& direction,
                                           float maxDistance = kInfinity,
                                           int layerMask = LayerMask::kDefaultRaycastLayers);
  // Colliders (triggers included) on the mask that touch or lie inside the sphere, in
  // creation order.
  static std::vector<Collider*> overlapSphere(const vec3& center, float radius,
                                              int layerMask = LayerMask::kAllLayers);
  // The same into a caller's list (cleared first), so a per-frame caller allocates nothing.
  static void overlapSphere(const vec3& center, float radius, std::vector<Collider*>& out,
                            int layerMask = LayerMask::kAllLayers);

  static vec3 gravity();
  static void setGravity(const vec3& g);
  // Moves every collider to its Transform now (the fixed step does this by itself).
  static void syncTransforms();
};

// Adds the collider, rigid body, terrain and navigation agent types to the registry, and lets
// scene files name layers by the layer table.
void registerPhysicsComponents();

}  // namespace engine

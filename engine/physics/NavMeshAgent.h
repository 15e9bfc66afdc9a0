#pragma once
// Walks its object over a terrain's navigation mesh toward a destination, on the ground: the
// object's height follows the terrain under it every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/NavMesh.h"

namespace engine {

class Terrain;

class NavMeshAgent : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent)
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& o);

  // Plans a path to the point of the mesh nearest to target; false when there is none (no
  // terrain under the agent, or target far off the mesh).
  bool setDestination(const vec3& target);
  const vec3& destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Along the remaining path; 0 without one.
  float remainingDistance() const { return remaining_; }
  bool isStopped() const { return isStopped_; }
  void setIsStopped(bool stopped) { isStopped_ = stopped; }
  void resetPath();
  const vec3& velocity() const { return velocity_; }

  float speed = 3.5f;           // units per second at most
  float acceleration = 8.0f;    // units per second squared, speeding up and braking
  float angularSpeed = 120.0f;  // degrees per second the heading turns toward the motion
  float stoppingDistance = 0;   // stops this far from the destination

  void describe(Fields& f) override;
  void update() override;

 private:
  bool attach();
  float pathLength(const vec3& from) const;
  Ref<Terrain> terrain_;
  const NavMesh* mesh_ = nullptr;
  NavMesh::PolyRef poly_ = 0;
  std::vector<vec3> corners_;  // terrain-local, heights on the ground
  size_t corner_ = 0;
  bool partial_ = false;
  bool hasPath_ = false;
  bool isStopped_ = false;
  vec3 destination_{0};
  vec3 velocity_{0};
  float remaining_ = 0;
};

}  // namespace engine

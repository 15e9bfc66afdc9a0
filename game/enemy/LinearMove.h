#pragma once
// A ground vehicle driving one fixed curved path over the terrain: a cubic Bezier from its own
// position through two control points to an end marker, sampled into points just above the
// ground when it starts. It drives toward each point in turn with critically damped smoothing,
// heads along the path while tilting to the ground, runs its trail effects and track marks
// while it drives, and stops at the end of the path.
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Terrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

class LinearMove : public engine::Behaviour {
  ENGINE_COMPONENT(LinearMove)

  static constexpr float DistanceToTarget = 1.0f;
  // Path points sit this far above the terrain.
  static constexpr float kGroundClearance = 0.1f;

  engine::Ref<engine::Terrain> surface;
  // Drives while true; cleared at the end of the path.
  bool active = true;
  // The end marker, a child of the vehicle; at the vehicle's own origin it means "no path".
  engine::Ref<engine::Transform> target;
  // The curve's two control points.
  std::vector<engine::Ref<engine::Transform>> waypoints;
  float movementSpeed = 15;
  std::vector<engine::Ref<engine::ParticleSystem>> trail;
  std::vector<engine::Ref<engine::TrailRenderer>> tracks;
  std::vector<engine::vec3> _allPositions;
  int _counter = 0;
  // The path holds sectionsCount - 1 points.
  int sectionsCount = 100;
  float rotationSpeed = 3;
  engine::vec3 currentVelocity{0};

  void describe(engine::Fields& f) override;
  void start() override;
  void update() override;
  // Destruction takes the children down before this component hears of it, so the effects
  // are let go in the frame the vehicle is marked.
  void lateUpdate() override;
  void onDestroy() override;

  static engine::vec3 CubicCurve(const engine::vec3& start, const engine::vec3& control1,
                                 const engine::vec3& control2, const engine::vec3& end, float t);
  void DetectSlope();
  void TrailDestroy();

 private:
  engine::vec3 onGround(engine::vec3 p) const;
  engine::vec3 waypoint(size_t index) const;
  bool targetAtOrigin() const;
};

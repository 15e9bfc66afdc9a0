#pragma once
// The place on the level rig where a new helicopter appears. The rig is built with the level
// template, after the gameplay scene's objects, so the point hands itself to the running level
// manager when it is created: every spawn then happens where the rig has travelled to, inside
// the flight window, not at the level's start.
//
// A helicopter is replaced in the frame after its predecessor blew up, often beside the unit
// that shot it down. So the point keeps to the lane nearest the rig's line that is clear of
// awake enemies and blasts, and a new helicopter never appears inside either.
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

class RigSpawnPoint : public engine::Behaviour {
  ENGINE_COMPONENT(RigSpawnPoint)

  // How far the point keeps from what would hurt a helicopter appearing there: about the
  // spawn shield's reach.
  float clearance = 7;
  // Sideways steps between the lanes it tries, out to either side of the rig's line.
  float laneWidth = 8;
  int lanesEachSide = 3;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;

  // Whether a helicopter appearing at the point would meet an enemy or a blast.
  bool isClear(const engine::vec3& point);

 private:
  std::vector<engine::Collider*> near_;
};

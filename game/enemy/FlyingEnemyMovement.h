#pragma once
// The flight of a flying enemy, in one of two modes chosen per unit. Facing mode turns the
// unit toward its target on the flat and moves it along its own axes, so a turn of θ sends it
// along the heading 2θ (facing straight back it flies forward, away from the player); it
// slows to a stop while the player is down. Follow mode chases a wander marker that drifts
// around the roam point once a second, and tilts by its motion.
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Validator.h"
#include "game/projectiles/ProjectileBase.h"

class FlyingEnemyMovement : public ProjectileBase {
  ENGINE_COMPONENT(FlyingEnemyMovement)

  // The marker starts this far ahead of the unit.
  static constexpr float kMarkerLead = 30;

  // Follow stiffness: the smoothing time is drag x step, the tilt direction is scaled by
  // drag / 10.
  float drag = 20;
  // Degrees of pitch at full forward motion and of roll at full sideways motion.
  float pitchAngle = 15;
  float rollAngle = 25;
  // Turning factors per second: the tilt in follow mode, the facing in facing mode.
  float angleRotationSpeed = 5;
  float stationaryRotationSpeed = 2;
  bool isFollowing = false;
  // The last step's offset to the marker x drag / 10 x step, and the smoothing's velocity; a
  // falling wreck drifts with both.
  engine::vec3 dir{0};
  engine::vec3 currentVelocity{0};
  engine::vec3 randomPos{0};

  void describe(engine::Fields& f) override;

  void onEnable() override;
  void start() override;
  void fixedUpdate() override { Movement(); }

  // Draws the next wander point around the roam point, at height 0, and keeps it in
  // randomPos. Without a roam point nothing is drawn and randomPos stays.
  engine::vec3 RandomizeMovement();

  engine::GameObject* marker() const { return movementTarget.get(); }

  // The data rule: a following unit needs a roam point in its scene, and one inside any
  // template it is part of (a level brings its own); a unit's own template is exempt.
  static std::optional<std::string> CheckData(engine::Component& c,
                                              const engine::Validator::Surroundings& around);

 private:
  void Movement();
  void Face(float dt);
  void Follow(float dt);
  engine::Routine Wander();
  void PlaceMarker();

  // An empty object of its own, left in the scene when the unit goes.
  engine::Ref<engine::GameObject> movementTarget;
  // Where it faces toward its target; before the first sight of one, its own start rotation.
  engine::quat smoothRotation{1, 0, 0, 0};
  bool isWaiting = false;
};

#include "game/enemy/FlyingEnemyMovement.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "game/enemy/EnemyAircraftRoamPoint.h"
#include "game/player/Heli.h"

namespace math = engine::math;
using engine::vec3;

void FlyingEnemyMovement::describe(engine::Fields& f) {
  ProjectileBase::describe(f);
  f("drag", drag);
  f("pitchAngle", pitchAngle);
  f("rollAngle", rollAngle);
  f("angleRotationSpeed", angleRotationSpeed);
  f("stationaryRotationSpeed", stationaryRotationSpeed);
  f("isFollowing", isFollowing);
  f("dir", dir);
  f("currentVelocity", currentVelocity);
  f("randomPos", randomPos);
}

void FlyingEnemyMovement::PlaceMarker() {
  engine::Transform& t = transform();
  movementTarget->transform().setPosition(t.position() + t.forward() * kMarkerLead);
}

// A unit woken again by its activation finds its marker straight ahead once more.
void FlyingEnemyMovement::onEnable() {
  if (movementTarget) PlaceMarker();
}

void FlyingEnemyMovement::start() {
  smoothRotation = transform().rotation();
  movementTarget = &engine::World::get().createObject("MoveTarget");
  PlaceMarker();
}

vec3 FlyingEnemyMovement::RandomizeMovement() {
  if (!EnemyAircraftRoamPoint::i) return randomPos;
  const vec3 roam = EnemyAircraftRoamPoint::i->transform().position();
  const int a = engine::Random::range(-30, 30);
  const int b = engine::Random::range(-10, 30);
  // Always at the height of the flight plane.
  randomPos = vec3(roam.x + static_cast<float>(a), 0, roam.z + static_cast<float>(b));
  return randomPos;
}

engine::Routine FlyingEnemyMovement::Wander() {
  RandomizeMovement();
  isWaiting = true;
  co_await engine::WaitForSeconds(1);
  isWaiting = false;
}

void FlyingEnemyMovement::Movement() {
  const float dt = engine::Time::fixedDeltaTime();
  if (!Target && Heli::i) Target = &Heli::i->transform();

  if (movementTarget) {
    engine::Transform& m = movementTarget->transform();
    if (isWaiting) {
      m.setPosition(m.position() + (randomPos - m.position()) * std::min(dt, 1.0f));
    } else if (EnemyAircraftRoamPoint::i) {
      // Without a roam point no wander point is ever drawn and the marker stays put.
      startRoutine(Wander());
    }
  }

  if (!isFollowing)
    Face(dt);
  else if (movementTarget)
    Follow(dt);
}

void FlyingEnemyMovement::Face(float dt) {
  engine::Transform& t = transform();
  if (Heli::i && !Heli::i->dead && Target) {
    vec3 flat = Target->position() - t.position();
    flat.y = 0;
    smoothRotation = math::lookRotation(flat, math::kUp);
    t.setRotation(math::slerp(t.rotation(), smoothRotation, stationaryRotationSpeed * dt));
  } else if (!Target) {
    // Nothing to face: it holds still, heading and all.
    return;
  } else {
    // The player is down: back toward the last facing at half rate, losing speed.
    t.setRotation(math::slerp(t.rotation(), smoothRotation, stationaryRotationSpeed * 0.5f * dt));
    if (Speed > 0) Speed -= dt;
  }
  // The forward axis taken in the unit's own axes: the rotation acts twice on the heading.
  t.translate(t.forward() * (Speed * dt), engine::Space::Self);
}

void FlyingEnemyMovement::Follow(float dt) {
  engine::Transform& t = transform();
  const vec3 goal = movementTarget->transform().position();
  const vec3 p = math::smoothDamp(t.position(), goal, currentVelocity, drag * dt,
                                  engine::Physics::kInfinity, dt);
  t.setPosition(p);
  dir = (goal - p) * (drag / 10) * dt;
  const vec3 n = math::normalize(dir);
  // Pitch only while the marker lies ahead; never a turn about the up axis, so a following
  // unit keeps the world's forward heading.
  const engine::quat tilt = dir.z > 0 ? math::euler(n.z * pitchAngle, 0, -n.x * rollAngle)
                                      : math::euler(0, 0, -n.x * rollAngle);
  t.setRotation(math::slerp(t.rotation(), tilt, angleRotationSpeed * dt));
}

std::optional<std::string> FlyingEnemyMovement::CheckData(
    engine::Component& c, const engine::Validator::Surroundings& around) {
  if (!static_cast<FlyingEnemyMovement&>(c).isFollowing) return std::nullopt;
  if (!around.inScene && c.transform().parent() == nullptr) return std::nullopt;
  for (engine::GameObject* root : around.roots)
    if (root->getComponentInChildren<EnemyAircraftRoamPoint>(true)) return std::nullopt;
  return around.inScene ? "follows a wander marker, but the scene has no EnemyAircraftRoamPoint"
                        : "follows a wander marker, but the template has no EnemyAircraftRoamPoint";
}

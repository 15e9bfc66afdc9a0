#include "game/projectiles/PlasmaRay.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/enemy/EnemyHealth.h"

void PlasmaRay::describe(engine::Fields& f) {
  f("damagePerShot", damagePerShot);
  f("timeBetweenBullets", timeBetweenBullets);
  f("range", range);
  f("timer", timer);
}

void PlasmaRay::awake() {
  shootableMask = engine::LayerMask::getMask({""});
  gunLine = gameObject().getComponent<engine::LineRenderer>();
}

void PlasmaRay::update() {
  timer += engine::Time::deltaTime();
  if (timer >= timeBetweenBullets && engine::Time::timeScale() != 0) Shoot();
}

namespace {
// The line may keep its points in its object's space.
void setLinePoint(engine::LineRenderer& line, int index, const engine::vec3& world) {
  line.setPosition(index,
                   line.useWorldSpace ? world : line.transform().inverseTransformPoint(world));
}
}  // namespace

void PlasmaRay::Shoot() {
  // Reset, not reduced by the interval: at most one shot a frame, the surplus is dropped.
  timer = 0;
  engine::Transform& t = transform();
  const engine::vec3 muzzle = t.position();
  if (gunLine) {
    gunLine->setEnabled(true);
    if (gunLine->positionCount() < 2) gunLine->setPositionCount(2);
    setLinePoint(*gunLine, 0, muzzle);
  }
  shootRay.origin = muzzle;
  shootRay.direction = engine::math::normalize(t.forward());
  shootHit = engine::Physics::raycast(shootRay.origin, shootRay.direction, range, shootableMask);
  engine::vec3 end = shootRay.point(range);
  if (shootHit) {
    // Straight off the health: the unit notices only at its next hit of its own.
    if (auto* health = shootHit->collider->gameObject().getComponent<EnemyHealth>())
      health->m_CurrentHealth -= static_cast<float>(damagePerShot);
    end = shootHit->point;
    // The collider is good for this call only; the record keeps where and how far.
    shootHit->collider = nullptr;
  }
  if (gunLine) setLinePoint(*gunLine, 1, end);
}

std::optional<std::string> PlasmaRay::CheckData(engine::Component& c,
                                                const engine::Validator::Surroundings&) {
  if (c.gameObject().getComponent<engine::LineRenderer>()) return std::nullopt;
  return "has no LineRenderer on its own object to show the ray";
}

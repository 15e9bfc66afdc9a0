#pragma once
// An instant-hit ray that fires on its own at a fixed interval while its object is active: it
// casts from its position along its facing, takes health straight from a ground enemy it hits
// (nothing else: no bar, no death test, no flash, no score), and shows the shot as a line from
// the muzzle to the hit or to the end of its range. After the first shot the line stays on,
// showing the last shot.
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Ray.h"
#include "engine/scene/Validator.h"

class PlasmaRay : public engine::Behaviour {
  ENGINE_COMPONENT(PlasmaRay)

  int damagePerShot = 20;
  float timeBetweenBullets = 0.15f;
  float range = 100;
  // Seconds since the last shot.
  float timer = 0;
  engine::Ray shootRay;
  std::optional<engine::RaycastHit> shootHit;
  // The layers the ray can hit. Built from a list holding only the empty layer name, which
  // names no layer, so out of the box the ray passes through everything to its full range.
  int shootableMask = 0;
  engine::Ref<engine::LineRenderer> gunLine;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;

  void Shoot();

  // The data rule: the ray is shown by a line renderer on its own object.
  static std::optional<std::string> CheckData(engine::Component& c,
                                              const engine::Validator::Surroundings&);
};

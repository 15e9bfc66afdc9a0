/*
 * Drives a vehicle along a cubic curve that is sampled once. start stores the curve as a list of
 * points, update moves toward them one at a time, and DetectSlope fits the vehicle to the surface
 * below it in both phases. When the list is used up, active goes false, and the next update stops
 * the effects and tracks. At the vehicle's end its trails are detached so that they can outlast
 * it.
 */
#include "game/enemy/LinearMove.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

void LinearMove::describe(engine::Fields& f) {
  f("surface", surface);
  f("active", active);
  f("target", target);
  f("waypoints", waypoints);
  f("movementSpeed", movementSpeed);
  f("trail", trail);
  f("tracks", tracks);
  f("_allPositions", _allPositions);
  f("_counter", _counter);
  f("rotationSpeed", rotationSpeed);
  f("currentVelocity", currentVelocity);
}

// A cubic Bezier written as a polynomial: t = 0 gives p0, t = 1 gives p3, and p1 and p2 bend the
// path between them.
engine::vec3 LinearMove::CubicCurve(const engine::vec3& p0, const engine::vec3& p1,
                                    const engine::vec3& p2, const engine::vec3& p3, float t) {
  const engine::vec3 a = p3 - p0 + 3.0f * (p1 - p2);
  const engine::vec3 b = 3.0f * p0 - 6.0f * p1 + 3.0f * p2;
  const engine::vec3 c = 3.0f * (p1 - p0);
  return p0 + t * (c + t * (b + t * a));
}

// Replaces only the height. It uses surface unchecked, so callers test it first.
engine::vec3 LinearMove::onGround(engine::vec3 p) const {
  // The sampled height is relative to the terrain's own position.
  p.y = surface->sampleHeight(p) + surface->transform().position().y + kGroundClearance;
  return p;
}

engine::vec3 LinearMove::waypoint(size_t index) const {
  // A missing control point folds onto the vehicle's start, which flattens the curve.
  if (index < waypoints.size() && waypoints[index]) return waypoints[index]->position();
  return transform().position();
}

bool LinearMove::targetAtOrigin() const {
  const engine::vec3 local = target->localPosition();
  // Compares the squared length, so anything within 0.00001 units of the parent's origin counts.
  return glm::dot(local, local) < 1e-10f;
}

void LinearMove::start() {
  currentVelocity = engine::vec3(0, 0, movementSpeed);
  // Done before p0 is read, so that the curve starts at ground height.
  if (surface) transform().setPosition(onGround(transform().position()));
  if (!target) return;

  _allPositions.clear();
  _allPositions.reserve(static_cast<size_t>(std::max(sectionsCount, 0)));
  const engine::vec3 p0 = transform().position();
  // With 10 sections this stores 9 points, for t = 0 to 0.8. Fewer than 2 sections store none, and
  // update then leaves the vehicle standing.
  for (int i = 0; i <= sectionsCount - 2; ++i) {
    // The control points are the vehicle's children: each pass's slope turn swings them with
    // it, so every pass reads them where they stand now.
    engine::vec3 p = CubicCurve(p0, waypoint(0), waypoint(1), target->position(),
                                static_cast<float>(i) / static_cast<float>(sectionsCount));
    if (surface) p = onGround(p);
    _allPositions.push_back(p);
    // Must come before DetectSlope, which uses it as its turning rate: a movementSpeed of 10 gives
    // 2 per second.
    rotationSpeed = 0.2f * movementSpeed;
    DetectSlope();
    if (targetAtOrigin()) {
      setEnabled(false);
    } else {
      // Detached so that the vehicle's own turns and movement stop carrying the end of the curve
      // along.
      target->setParent(nullptr, true);
    }
  }
}

void LinearMove::update() {
  for (const auto& effect : trail) {
    if (!effect) continue;
    if (active && !effect->isPlaying()) effect->play();
    if (!active && effect->isPlaying()) effect->stop();
  }
  for (const auto& track : tracks)
    if (track) track->emitting = active;
  // A vehicle without a path has nowhere to go: it stands, awake or not.
  if (!active || _allPositions.empty()) return;

  DetectSlope();
  const int last = static_cast<int>(_allPositions.size()) - 1;
  if (_counter < last) {
    const float dt = engine::Time::deltaTime();
    const engine::vec3& goal = _allPositions[_counter];
    // The smoothing time is a single frame, so movementSpeed is what limits the pace;
    // currentVelocity carries over between frames.
    const engine::vec3 next = engine::math::smoothDamp(transform().position(), goal,
                                                       currentVelocity, dt, movementSpeed, dt);
    transform().setPosition(next);
    if (engine::math::distance(next, goal) < DistanceToTarget) _counter += 1;
  } else {
    active = false;
  }
}

void LinearMove::DetectSlope() {
  engine::Transform& self = transform();
  const engine::vec3 down = -engine::math::normalize(self.up());
  const auto hit = engine::Physics::raycast(self.position(), down);
  if (!hit) return;
  if (!target || targetAtOrigin()) {
    // With no path to face, it keeps its heading and takes on the slope at once.
    self.setRotation(engine::math::lookRotation(self.forward(), hit->normal));
    return;
  }
  const engine::vec3 toPoint = _counter < static_cast<int>(_allPositions.size())
                                   ? _allPositions[_counter] - self.position()
                                   : engine::vec3(0);
  const engine::quat wanted = engine::math::lookRotation(toPoint, hit->normal);
  // Turns only part of the way per call: at a rotationSpeed of 2, a frame of 0.02 s covers 4
  // percent of the remaining turn.
  self.setRotation(
      engine::math::slerp(self.rotation(), wanted, rotationSpeed * engine::Time::deltaTime()));
}

void LinearMove::lateUpdate() {
  // Catches a destruction that is requested but not yet carried out, while the trails can still be
  // detached; by onDestroy they may be going down as well.
  if (gameObject().destroyPending()) TrailDestroy();
}

void LinearMove::TrailDestroy() {
  for (const auto& effect : trail) {
    // An effect already going down with the vehicle cannot be kept any more.
    if (!effect || effect->gameObject().destroyPending()) continue;
    effect->transform().setParent(nullptr, true);
    engine::destroy(effect->gameObject(), effect->duration);
  }
  for (const auto& track : tracks)
    if (track && !track->gameObject().destroyPending()) track->transform().setParent(nullptr, true);
}

void LinearMove::onDestroy() {
  TrailDestroy();
  // Once start has detached the target it is no longer a child of the vehicle, so it has to be
  // removed separately.
  if (target) engine::destroy(target->gameObject());
}

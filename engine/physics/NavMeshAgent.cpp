#include "engine/physics/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Terrain.h"

namespace engine {

namespace {
// How far from the mesh (across, and up or down) a position may be to count as on it. The
// vertical reach is large: a destination may be an object flying above the ground.
const vec3 kSnapExtents{2.0f, 1000.0f, 2.0f};
const vec3 kDestinationExtents{10.0f, 1000.0f, 10.0f};
constexpr float kArrived = 1e-3f;

float flatDistance(const vec3& a, const vec3& b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance) {}

void NavMeshAgent::describe(Fields& f) {
  f("speed", speed);
  f("acceleration", acceleration);
  f("angularSpeed", angularSpeed);
  f("stoppingDistance", stoppingDistance);
}

bool NavMeshAgent::attach() {
  if (terrain_.alive() && mesh_ && poly_) return true;
  mesh_ = nullptr;
  poly_ = 0;
  const vec3 p = transform().position();
  Terrain* found = nullptr;
  for (Terrain* t : World::get().findObjectsOfType<Terrain>())
    if (t->contains(p)) {
      found = t;
      break;
    }
  if (!found) return false;
  terrain_ = Ref<Terrain>(found);
  mesh_ = found->navMesh();
  if (!mesh_) return false;
  vec3 on;
  poly_ = mesh_->nearest(p - found->position(), kSnapExtents, on);
  return poly_ != 0;
}

void NavMeshAgent::resetPath() {
  hasPath_ = false;
  corners_.clear();
  corner_ = 0;
  remaining_ = 0;
}

bool NavMeshAgent::setDestination(const vec3& target) {
  destination_ = target;
  if (!attach()) {
    resetPath();
    return false;
  }
  const vec3 origin = terrain_->position();
  vec3 end;
  const NavMesh::PolyRef endRef = mesh_->nearest(target - origin, kDestinationExtents, end);
  if (!endRef) {
    resetPath();
    return false;
  }
  const vec3 start = transform().position() - origin;
  vec3 from = start;
  mesh_->nearest(start, kSnapExtents, from);
  if (!mesh_->findPath(poly_, from, endRef, end, corners_, partial_)) {
    resetPath();
    return false;
  }
  // Heights from the terrain itself, so the path and the walker agree on the ground.
  for (vec3& c : corners_) c.y = terrain_->sampleHeight(c + origin);
  corner_ = corners_.size() > 1 ? 1 : 0;
  hasPath_ = true;
  remaining_ = pathLength(start);
  return true;
}

float NavMeshAgent::pathLength(const vec3& from) const {
  if (!hasPath_ || corner_ >= corners_.size()) return 0;
  float d = glm::length(corners_[corner_] - from);
  for (size_t i = corner_ + 1; i < corners_.size(); ++i)
    d += glm::length(corners_[i] - corners_[i - 1]);
  return d;
}

void NavMeshAgent::update() {
  const float dt = Time::deltaTime();
  if (dt <= 0 || !attach()) return;
  Transform& t = transform();
  const vec3 origin = terrain_->position();
  vec3 pos = t.position() - origin;

  vec3 desired(0);
  if (hasPath_ && !isStopped_) {
    // Corners passed within this frame's reach are behind us.
    const float reach = std::max(glm::length(velocity_) * dt, kArrived);
    while (corner_ + 1 < corners_.size() && flatDistance(pos, corners_[corner_]) <= reach)
      ++corner_;
    remaining_ = pathLength(pos);
    const bool last = corner_ + 1 >= corners_.size();
    if (last && remaining_ <= std::max(stoppingDistance, kArrived)) {
      if (partial_) {
        setDestination(destination_);  // the far part of the way comes into view from here
      } else if (stoppingDistance <= 0) {
        pos.x = corners_.back().x;
        pos.z = corners_.back().z;
        velocity_ = vec3(0);
        remaining_ = 0;
      }
    } else {
      const vec3 to = corners_[corner_] - pos;
      const vec2 flat(to.x, to.z);
      const float len = glm::length(flat);
      // Brakes so that it comes to rest where it should stop.
      float v = speed;
      if (last && acceleration > 0)
        v = std::min(v,
                     std::sqrt(2 * acceleration * std::max(remaining_ - stoppingDistance, 0.0f)));
      if (len > 0) desired = vec3(flat.x / len, 0, flat.y / len) * v;
      if (last) {
        // Never past the end within one frame.
        const float maxStep = std::max(remaining_ - stoppingDistance, 0.0f) / dt;
        if (glm::length(desired) > maxStep && len > 0) desired *= maxStep / glm::length(desired);
      }
    }
  }
  velocity_ = math::moveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);

  vec3 next = pos + vec3(velocity_.x, 0, velocity_.z) * dt;
  if (next != pos) next = mesh_->moveAlong(poly_, pos, next);
  next.y = terrain_->sampleHeight(next + origin);
  t.setPosition(next + origin);
  if (hasPath_) remaining_ = pathLength(next);

  const vec3 heading(velocity_.x, 0, velocity_.z);
  if (glm::length(heading) > 1e-3f)
    t.setRotation(
        math::rotateTowards(t.rotation(), math::lookRotation(heading), angularSpeed * dt));
}

}  // namespace engine

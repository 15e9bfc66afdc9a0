/*
 * Implements the rotation, interpolation and smoothing helpers as free functions whose only
 * outside state is the velocity a smoothDamp caller passes in. Most edge cases are settled before
 * dividing or calling an inverse trigonometric function, because rounding or a zero length would
 * otherwise yield NaN. Angles enter and leave in degrees and are converted to radians around the
 * glm and standard library calls. Several functions build on others here: rotateTowards relies on
 * angle, and deltaAngle and pingPong on repeat.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine::math {

// The axis may have any length except zero, which cannot be normalized.
quat angleAxis(float degrees, const vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

quat euler(const vec3& d) {
  // z first, then x, then y: q = y * x * z.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

static float wrap360(float a) {
  // fmod keeps the sign, so -90 needs 360 added to become 270. A tiny negative such as -1e-6
  // rounds to exactly 360 after that addition, and the last check turns it into 0.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

// The asin limits x to 90 degrees either side of zero, so other triples can come back for the same
// rotation: euler(100, 0, 0) reads as about (80, 180, 180).
vec3 eulerAngles(const quat& qIn) {
  quat q = glm::normalize(qIn);
  // Inverse of y * x * z: the rotation matrix's third column is R*(0,0,1), second row etc.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin returns NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch the terms used for y and z both approach zero and their
  // atan2 becomes unreliable.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything in y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

float magnitude(const vec3& v) { return glm::length(v); }
vec3 normalize(const vec3& v) {
  float l = glm::length(v);
  return l > kEpsilonNormalize ? v / l : vec3(0);
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// With lo above hi this returns lo, whereas std::clamp would be undefined.
float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
float distance(const vec3& a, const vec3& b) { return glm::length(a - b); }

float angle(const vec3& from, const vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  float d = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float angle(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the absolute value selects the shorter way and the result
  // stays within 0 to 180.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

quat lookRotation(const vec3& forward, const vec3& up) {
  vec3 f = normalize(forward);
  if (f == vec3(0)) return kIdentity;
  vec3 r = glm::cross(up, f);
  // Also reached when up is zero. Looking straight up, f = (0, 1, 0) gives r = (0, 0, 1).
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    r = glm::cross(f, r);
    r = glm::cross(r, f);
  }
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

quat slerp(const quat& a, const quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }
quat lerp(const quat& a, const quat& b, float t) {
  t = clamp01(t);
  // Flipping b's sign keeps its rotation but makes the blend take the shorter arc.
  quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                             a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

// Turns the direction and blends the length separately: from (1, 0, 0) to (0, 3, 0) at 0.5 gives
// length 2 at 45 degrees.
vec3 slerp(const vec3& a, const vec3& b, float t) {
  t = clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  vec3 na = a / la, nb = b / lb;
  float ang = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
  vec3 dir;
  if (ang < 1e-5f) {
    dir = na;
  } else {
    vec3 axis = glm::cross(na, nb);
    // Opposite directions have no unique turning axis, so any perpendicular one serves.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(na, std::abs(na.x) < 0.9f ? kRight : kUp);
    dir = glm::angleAxis(ang * t, glm::normalize(axis)) * na;
  }
  return dir * (la + (lb - la) * t);
}

vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

quat rotateTowards(const quat& from, const quat& to, float maxDegrees) {
  float a = angle(from, to);
  // angle reports 0 for gaps under roughly 0.16 degrees, so this both finishes the turn and avoids
  // dividing by zero.
  if (a == 0) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / a));
}

quat fromToRotation(const vec3& from, const vec3& to) {
  vec3 f = normalize(from), t = normalize(to);
  if (f == vec3(0) || t == vec3(0)) return kIdentity;
  return glm::rotation(f, t);
}

vec3 moveTowards(const vec3& c, const vec3& t, float maxDelta) {
  vec3 d = t - c;
  float l = glm::length(d);
  // The zero test matters when maxDelta is negative, because d / l would then divide by zero.
  if (l <= maxDelta || l == 0) return t;
  return c + d / l * maxDelta;
}
float moveTowards(float c, float t, float maxDelta) {
  if (std::abs(t - c) <= maxDelta) return t;
  return c + sign(t - c) * maxDelta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Polynomial approximation of exp(-x), the decay over this step.
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  // Moves the working target to the clamped distance, which limits speed; the real one stays in
  // original.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * expo;
  float out = target + (change + temp) * expo;
  // True when the step reaches or passes the real target from either side. Snapping there and
  // zeroing the velocity prevents oscillation.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0;
  }
  return out;
}

vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime,
                float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  vec3 change = current - target;
  vec3 original = target;
  // Limits the length of the whole vector, so the direction of travel is kept.
  change = clampMagnitude(change, maxSpeed * smoothTime);
  vec3 tgt = current - change;
  vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * expo;
  vec3 out = tgt + (change + temp) * expo;
  if (glm::dot(original - current, out - original) > 0) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : vec3(0);
  }
  return out;
}

// floor wraps negatives upward: repeat(-30, 360) is 330. The clamp absorbs rounding at the ends;
// length must be positive.
float repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}
// The result lies in (-180, 180]: from 350 to 10, the difference -340 wraps to 20.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// Dividing by the squared length means n need not be a unit vector.
vec3 projectOnPlane(const vec3& v, const vec3& n) {
  float s = glm::dot(n, n);
  if (s < 1e-15f) return v;
  return v - n * glm::dot(v, n) / s;
}
vec3 clampMagnitude(const vec3& v, float maxLength) {
  float l = glm::length(v);
  return l > maxLength && l > 0 ? v / l * maxLength : v;
}

}  // namespace engine::math

#pragma once
// Vector and rotation helpers with the edge rules the game relies on. The world is
// left-handed: +x right, +y up, +z forward; a positive angle about +y turns +z toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using ivec2 = glm::ivec2;
using quat = glm::quat;

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilonNormalize = 1e-5f;

inline const vec3 kForward{0, 0, 1};
inline const vec3 kUp{0, 1, 0};
inline const vec3 kRight{1, 0, 0};
inline const quat kIdentity{1, 0, 0, 0};

// Rotation from Euler degrees, applied z, then x, then y.
quat euler(const vec3& degrees);
inline quat euler(float x, float y, float z) { return euler(vec3(x, y, z)); }
// Euler degrees of a rotation, each in [0, 360).
vec3 eulerAngles(const quat& q);

// Zero vector when the length is 1e-5 or less.
vec3 normalize(const vec3& v);
float magnitude(const vec3& v);
// Angle in degrees between two directions; 0 when either is (near) zero.
float angle(const vec3& from, const vec3& to);
// Angle in degrees between two rotations; 0 when |dot| > 0.999999.
float angle(const quat& a, const quat& b);
// Rotation looking along forward with the given up; identity for a zero direction.
quat lookRotation(const vec3& forward, const vec3& up = kUp);
// Rotates from toward to by at most maxDegrees.
quat rotateTowards(const quat& from, const quat& to, float maxDegrees);
// Spherical interpolation, t clamped to [0, 1].
quat slerp(const quat& a, const quat& b, float t);
vec3 slerp(const vec3& a, const vec3& b, float t);
quat lerp(const quat& a, const quat& b, float t);
vec3 lerp(const vec3& a, const vec3& b, float t);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
// Shortest rotation turning one direction onto another.
quat fromToRotation(const vec3& from, const vec3& to);
quat angleAxis(float degrees, const vec3& axis);
vec3 moveTowards(const vec3& current, const vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
// Critically damped smoothing toward target; velocity is the caller's state.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
vec3 smoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);
float pingPong(float t, float length);
float repeat(float t, float length);
float deltaAngle(float current, float target);
float clamp01(float v);
float clamp(float v, float lo, float hi);
float sign(float v);  // 1 for v >= 0, else -1
vec3 projectOnPlane(const vec3& v, const vec3& normal);
vec3 clampMagnitude(const vec3& v, float maxLength);
float distance(const vec3& a, const vec3& b);
}  // namespace math
}  // namespace engine

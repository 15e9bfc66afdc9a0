#pragma once
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

// The local axis a capsule's length runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
namespace detail {
inline constexpr const char* kCapsuleDirectionNames[] = {"X", "Y", "Z"};
}
template <>
struct EnumNames<CapsuleDirection> {
  static constexpr const char* const* names = detail::kCapsuleDirectionNames;
  static constexpr int count = 3;
};

class CapsuleCollider : public PrimitiveCollider {
  ENGINE_COMPONENT(CapsuleCollider)
  float radius() const { return radius_; }
  void setRadius(float r);
  // End to end, caps included; never less than twice the radius in effect.
  float height() const { return height_; }
  void setHeight(float h);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection d);

  void describe(Fields& f) override;
  std::unique_ptr<btCollisionShape> createShape(const vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine

// A child that makes itself a root before its first frame, keeping where it is in the world.
#include "game/enemy/UnparentOnStart.h"

#include "EnemyPartsFixture.h"
#include "engine/math/Math.h"

namespace enemy_testing {
namespace {

// Checks that a nested object becomes a root in its first frame with its world pose unchanged,
// taking its own child along and leaving its sibling with the old parent.
TEST_F(EnemyPartsTest, UnparentOnStartKeepsTheWorldPoseAndLeavesTheRestBehind) {
  auto& level = world.createUnborn("Level");
  level.transform().setPosition({5, 1, -20});
  level.transform().setRotation(engine::math::euler(0, 30, 0));
  auto& rig = world.createUnborn("Rig", &level.transform());
  rig.transform().setLocalPosition({0, 2, 10});
  rig.addComponent<UnparentOnStart>();
  world.createUnborn("Camera", &rig.transform());
  world.createUnborn("Ground", &level.transform());
  // The parent is both moved and turned, so local and world pose differ: local (0, 2, 10) is about
  // (10, 3, -11.3) in the world. Detaching with the local values kept would fail here.
  const engine::vec3 at = rig.transform().position();
  const engine::quat facing = rig.transform().rotation();
  world.bringToLife(level);
  EXPECT_EQ(rig.transform().parent(), &level.transform()) << "nothing moves before the first frame";
  frame();
  EXPECT_EQ(rig.transform().parent(), nullptr);
  EXPECT_NEAR(glm::length(rig.transform().position() - at), 0, 1e-5);
  EXPECT_NEAR(engine::math::angle(rig.transform().rotation(), facing), 0, 1e-3);
  EXPECT_EQ(rig.transform().childCount(), 1);
  EXPECT_EQ(level.transform().childCount(), 1);
}

}  // namespace
}  // namespace enemy_testing

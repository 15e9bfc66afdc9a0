/*
 * Runs one CameraWobble in steps of 0.05 s and checks that the camera swings from its start to a
 * second point and back, eased by a smoothstep, with 1 / 0.12 s for each way.
 */
#include "game/camera/CameraWobble.h"

#include <gtest/gtest.h>

#include "tests/game/enemy/LevelFixture.h"

namespace {

class CameraWobbleTest : public level_testing::LevelTest {};

TEST_F(CameraWobbleTest, DriftsBetweenTheStartAndItsProductWithTheTilts) {
  auto& cam = world.createUnborn("Cam");
  cam.transform().setPosition({2, 10, -50});
  auto& w = cam.addComponent<CameraWobble>();
  world.bringToLife(cam);
  const float dt = 0.05f;
  frame(dt);
  EXPECT_EQ(w.pos, engine::vec3(2, 10, -50));
  // The start scaled per axis: 2 * 0, 10 * 0.05 and -50 * 0.02.
  EXPECT_NEAR(w.pos2.x, 0.0f, 1e-6f);
  EXPECT_NEAR(w.pos2.y, 0.5f, 1e-6f);
  EXPECT_NEAR(w.pos2.z, -1.0f, 1e-6f);

  auto at = [&] { return cam.transform().position(); };
  // 1 / 0.12 s one way: at the far end, then halfway on the way back (smoothstep 0.5).
  while (engine::Time::time() < 1 / 0.12f - dt / 2) frame(dt);
  EXPECT_NEAR(at().y, 0.5f, 1e-3f);
  EXPECT_NEAR(at().z, -1.0f, 1e-2f);
  while (engine::Time::time() < 1.5f / 0.12f - dt / 2) frame(dt);
  // Halfway between 0.5 and 10 is 5.25.
  EXPECT_NEAR(at().y, 5.25f, 2e-2f);
  while (engine::Time::time() < 2 / 0.12f - dt / 2) frame(dt);
  EXPECT_NEAR(at().x, 2.0f, 1e-3f);
  EXPECT_NEAR(at().z, -50.0f, 1e-2f);
}

}  // namespace

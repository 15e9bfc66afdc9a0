// The wild rocket: its speed factor, and travel, turn and lifetime counted per frame in
// fixed-step units.
#include "game/projectiles/UnguidedMissile.h"

#include <gtest/gtest.h>

#include "tests/game/projectiles/MissileFixture.h"

namespace {
namespace math = engine::math;

class UnguidedMissileTest : public level_testing::MissileTest {};

TEST_F(UnguidedMissileTest, SpeedFactorIsDrawnOnceBetweenATenthAndTwo) {
  float lo = 10, hi = 0;
  for (int k = 0; k < 200; ++k) {
    UnguidedMissile& r = launch<UnguidedMissile>({0, 0, 0}, {0, 0, 1});
    r.Speed = 10;
    frame();
    lo = std::min(lo, r.Speed);
    hi = std::max(hi, r.Speed);
    const float drawn = r.Speed;
    frame();
    EXPECT_EQ(r.Speed, drawn);
    engine::destroy(r.gameObject());
  }
  EXPECT_GE(lo, 1.0f);
  EXPECT_LE(hi, 20.0f);
  EXPECT_LT(lo, 2.0f);
  EXPECT_GT(hi, 18.0f);
}

TEST_F(UnguidedMissileTest, TravelsAndLivesPerFrameWhateverTheFrameRate) {
  for (float dt : {1.0f / 60, 1.0f / 20}) {
    UnguidedMissile& r = launch<UnguidedMissile>({0, 0, 0}, {0, 0, 1});
    r.Lifetime = 1;  // 50 frames of the 0.02 s fixed step
    frame(dt);
    const float speed = r.Speed;
    engine::vec3 last = r.transform().position();
    for (int k = 1; k < 49; ++k) {
      frame(dt);
      EXPECT_NEAR(math::distance(r.transform().position(), last), 10 * 0.02f * speed, 1e-4f);
      last = r.transform().position();
    }
    EXPECT_EQ(count("Missile"), 1) << dt;
    frames(2, dt);
    EXPECT_EQ(count("Missile"), 0) << dt;
  }
}

TEST_F(UnguidedMissileTest, TurnsBySpeedDegreesPerFrameAtMost) {
  UnguidedMissile& r = launch<UnguidedMissile>({0, 0, 0}, {0, 0, 1});
  r.Speed = 5;
  frame();
  const float limit = r.Speed;
  int atLimit = 0;
  for (int k = 0; k < 30; ++k) {
    const engine::quat before = r.transform().rotation();
    frame();
    // The angle between rotations is only good to about a hundredth of a degree.
    const float turned = math::angle(before, r.transform().rotation());
    EXPECT_LE(turned, limit + 0.02f);
    if (turned > limit - 0.02f) ++atLimit;
  }
  // The random walk keeps wandering off, so most frames use the whole turn.
  EXPECT_GT(atLimit, 15);
}

}  // namespace

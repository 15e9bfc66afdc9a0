/*
 * Checks the linear fog formula and how a SceneRenderSettings component hands its values to the
 * RenderSettings statics. Those statics outlive a World, so both tests call ProcessState::reset()
 * before they start and again when they finish.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(RenderSettings, LinearFogVisibilityByDistance) {
  ProcessState::reset();
  EXPECT_EQ(RenderSettings::fogVisibility(1000), 1);  // fog off
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 100;
  RenderSettings::fogEndDistance = 170;
  struct Case {
    // Visibility is the distance left to the end over the fog's depth, held to 0..1: at 135 it is
    // (170 - 135) / (170 - 100) = 0.5.
    float distance, visibility;
  } cases[] = {{0, 1}, {100, 1}, {135, 0.5f}, {170, 0}, {500, 0}};
  for (auto c : cases)
    EXPECT_NEAR(RenderSettings::fogVisibility(c.distance), c.visibility, 1e-5f) << c.distance;
  RenderSettings::fogEndDistance = 100;  // start == end: a hard edge
  EXPECT_EQ(RenderSettings::fogVisibility(99), 1);
  EXPECT_EQ(RenderSettings::fogVisibility(100), 0);
  ProcessState::reset();
  EXPECT_FALSE(RenderSettings::fog);
}

TEST(RenderSettings, SceneComponentAppliesItsValuesWhenActive) {
  ProcessState::reset();
  World world;
  auto& o = world.createObject("Look");
  // Deactivated before the component is added, so the fields can be filled in first. Activation is
  // what copies them to the statics.
  o.setActive(false);
  auto& s = o.addComponent<SceneRenderSettings>();
  s.fog = true;
  s.fogColor = {0.2f, 0.3f, 0.4f, 1};
  s.fogStartDistance = 100;
  s.fogEndDistance = 170;
  EXPECT_FALSE(RenderSettings::fog);
  o.setActive(true);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(RenderSettings::fogEndDistance, 170);
  ProcessState::reset();
}

}  // namespace

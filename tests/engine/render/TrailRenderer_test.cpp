/*
 * Checks when a trail gains and loses points. The fixture moves one object and runs the world
 * frame by frame; the trail adds a point once the object has moved far enough, and drops points
 * older than its time.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class TrailTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers below, so trail is already bound. Those run in
  // declaration order: world, then object, then trail.
  TrailTest() {
    trail.time = 1;
    trail.minVertexDistance = 0.5f;
  }
  // Moves first and then runs a frame of 0.1 s, so that frame's update sees the new position.
  void moveAndStep(float dx, int n) {
    for (int i = 0; i < n; ++i) {
      object.transform().translate({dx, 0, 0}, Space::World);
      world.frame(0.1f);
    }
  }
  World world;
  GameObject& object = world.createObject("Shot");
  TrailRenderer& trail = object.addComponent<TrailRenderer>();
};

TEST_F(TrailTest, EmittingDropsPointsAsTheObjectMoves) {
  moveAndStep(1, 5);
  EXPECT_EQ(trail.positionCount(), 5);
  // Three steps of 0.1 add up to 0.3, below the minimum distance of 0.5.
  moveAndStep(0.1f, 3);  // too little movement for a new point
  EXPECT_EQ(trail.positionCount(), 5);
  EXPECT_TRUE(trail.hasHead());
}

TEST_F(TrailTest, NotEmittingAddsNothingAndThePointsAgeAway) {
  moveAndStep(1, 5);
  trail.emitting = false;
  moveAndStep(1, 3);
  EXPECT_LE(trail.positionCount(), 5);
  EXPECT_FALSE(trail.hasHead());
  moveAndStep(1, 11);  // longer than the trail's time
  EXPECT_EQ(trail.positionCount(), 0);
  trail.emitting = true;
  moveAndStep(1, 2);
  EXPECT_EQ(trail.positionCount(), 2);
}

TEST_F(TrailTest, PointsOlderThanTheTrailTimeDrop) {
  moveAndStep(1, 30);
  // One point per frame and a lifetime of ten frames.
  EXPECT_NEAR(trail.positionCount(), 10, 1);
  trail.clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace

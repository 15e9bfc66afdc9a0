// Camera conversions between world, viewport and screen points, and the main camera choice.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares each axis by itself, so a failure shows which component is off.
void expectNear(const vec3& a, const vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::reset();
    // The pixel positions in these tests are worked out for this size: the centre is (640, 360)
    // and the far corner (1280, 720).
    Screen::platformSetSize(1280, 720, false);
  }
  // Declaration order matters: the object is made from the world and the camera from the object.
  // All three exist before SetUp runs.
  World world;
  GameObject& object = world.createObject("Cam");
  Camera& cam = object.addComponent<Camera>();
};

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
  object.transform().setPosition({3, 4, -10});
  object.transform().setEulerAngles({15, 30, 0});
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    // The z of a viewport point is its distance along the view axis, and it has to survive the
    // round trip as well as x and y.
    for (vec3 v : {vec3(0.5f, 0.5f, 10), vec3(0, 0, 1), vec3(1, 1, 50), vec3(0.25f, 0.8f, 3)}) {
      // This point hides the fixture's world inside the loop.
      vec3 world = cam.viewportToWorldPoint(v);
      expectNear(cam.worldToViewportPoint(world), v);
    }
  }
}

TEST_F(CameraTest, PointsOnTheViewAxisLandInTheCentre) {
  object.transform().setPosition({0, 0, -10});
  // Left-handed: +x to the right, +y up when looking along +z.
  expectNear(cam.worldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  vec3 right = cam.worldToViewportPoint({1, 0, 0});
  vec3 up = cam.worldToViewportPoint({0, 1, 0});
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-4f);
  EXPECT_GT(up.y, 0.5f);
  // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
  float top = 10 * std::tan(30 * math::kDeg2Rad);
  // The camera sits at z = -10, so distance 10 lands on z = 0. The 30 degrees is half of the
  // default field of view, which puts the top edge about 5.77 up.
  expectNear(cam.viewportToWorldPoint({0.5f, 1, 10}), {0, top, 0});
}

TEST_F(CameraTest, ScreenPointsFollowTheViewportRectangle) {
  cam.rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  // Left edge, bottom edge and width; the conversion to vec3 drops the height.
  expectNear(vec3(cam.pixelRect()), {640, 0, 640});
  EXPECT_NEAR(cam.aspect(), 640.0f / 720.0f, 1e-5f);
  vec3 centreWorld = cam.viewportToWorldPoint({0.5f, 0.5f, 5});
  // The middle of the right half is 640 + 0.5 * 640 = 960 across and 360 up. The depth of 5 passes
  // through unchanged.
  expectNear(cam.worldToScreenPoint(centreWorld), {960, 360, 5}, 1e-2f);
  expectNear(cam.screenToViewportPoint({640, 720, 2}), {0, 1, 2});
}

TEST_F(CameraTest, ScreenRayStartsOnTheNearPlaneAndPointsThroughThePixel) {
  object.transform().setPosition({1, 2, 3});
  object.transform().setEulerAngles({0, 90, 0});  // looking along +x
  Ray centre = cam.screenPointToRay({640, 360, 0});
  expectNear(centre.direction, {1, 0, 0});
  expectNear(centre.origin, vec3(1, 2, 3) + vec3(cam.nearClipPlane, 0, 0));
  Ray corner = cam.screenPointToRay({1280, 720, 0});
  vec3 far = cam.screenToWorldPoint({1280, 720, 20});
  // A point 20 deep under the same pixel has to lie on that pixel's ray, so the line from the
  // ray's origin to it has the ray's direction.
  expectNear(glm::normalize(far - corner.origin), corner.direction);
  cam.orthographic = true;
  // Orthographic rays are parallel, so even a corner pixel looks straight ahead.
  expectNear(cam.screenPointToRay({0, 0, 0}).direction, {1, 0, 0});
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  // The fixture's camera exists and is enabled, but it has no tag yet and so does not count.
  EXPECT_EQ(Camera::main(), nullptr);
  auto& second = world.createObject("Other");
  second.tag = "MainCamera";
  Camera& other = second.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &other);
  object.tag = "MainCamera";
  cam.setEnabled(false);
  cam.setEnabled(true);  // re-enabled: now after the other one
  EXPECT_EQ(Camera::main(), &other);
  other.setEnabled(false);
  EXPECT_EQ(Camera::main(), &cam);
  // Deactivating the object takes its camera out of the choice although the component itself stays
  // enabled.
  object.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  cam.cullingMask = 0;
  EXPECT_FALSE(cam.seesLayer(0));
  cam.cullingMask = (1 << 5) | 1;
  EXPECT_TRUE(cam.seesLayer(0));
  EXPECT_TRUE(cam.seesLayer(5));
  EXPECT_FALSE(cam.seesLayer(4));
  // An index beyond 31 must answer no as well.
  EXPECT_FALSE(cam.seesLayer(40));
}

}  // namespace

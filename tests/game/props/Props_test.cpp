// Scene props: lights that ramp, dim and come on late, drifting cookies, colliders that switch
// off, lifetimes, followers, scrolling textures and sounds.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/AnimateCookie.h"
#include "game/props/AssumePosition.h"
#include "game/props/ColliderDisable.h"
#include "game/props/DirectionalLight.h"
#include "game/props/InstanceLifetime.h"
#include "game/props/LightEnabled.h"
#include "game/props/LightOff.h"
#include "game/props/LookAt.h"
#include "game/props/OffsetTexture.h"
#include "game/props/ShadowsToggle.h"
#include "game/props/UIDirectionControl.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;
using engine::vec2;
using engine::vec3;

// Puts each prop component on a small object, lets game time run and reads the result back from
// the light, collider, transform or material it works on. The helpers supply a light in a known
// state and a camera tagged as the main one. Several tests set the time scale to 0 to prove that a
// component counts game time, and return it to 1 before going on. Time limits are checked a little
// before and a little after the moment, since a sum of frame times need not hit it exactly.
class PropsTest : public ArmsTest {
 protected:
  // The light can start switched off, which lets a test see the component itself switch it on.
  engine::Light& light(const char* name, float intensity, bool on = true) {
    auto& l = world.createObject(name).addComponent<engine::Light>();
    l.intensity = intensity;
    l.setEnabled(on);
    return l;
  }
  engine::Camera& mainCamera() {
    auto& o = world.createObject("CameraPersp");
    // LookAt and UIDirectionControl are never handed a camera in these tests, so the tag is what
    // marks this one out for them.
    o.tag = "MainCamera";
    return o.addComponent<engine::Camera>();
  }
};

TEST_F(PropsTest, LightRampsUpToItsStopAndHoldsThere) {
  struct Case {
    float start, perSecond, stop, after1s;
  };
  const Case cases[] = {
      {0, 2, 3, 2},        // rising
      {0, 2, 1.5f, 1.5f},  // reaches the stop and holds
      {4, 1, 2, 2},        // already past it: set to the stop in its first frame
  };
  for (const Case& c : cases) {
    engine::Light& l = light("Flare", c.start);
    auto& ramp = l.gameObject().addComponent<DirectionalLight>();
    ramp.intensityTimer = c.perSecond;
    ramp.StopIntensity = c.stop;
    // The case 4 with stop 2 must drop to 2 at once and not fall over time, so it is checked after
    // a single frame, before the second has run.
    if (c.start > c.stop) {
      frame();
      EXPECT_FLOAT_EQ(l.intensity, c.stop);
    }
    seconds(1);
    // The tolerance covers a frame more or less of ramping: at 2 per second and 60 frames a
    // second, one frame adds about 0.033.
    EXPECT_NEAR(l.intensity, c.after1s, 0.05f) << c.start << " +" << c.perSecond;
    engine::destroy(l.gameObject());
    frame();
  }
}

TEST_F(PropsTest, LightOffSwitchesItsLightOnThenDimsItOutInHalfASecond) {
  engine::Light& l = light("MuzzleLight", 1, false);
  auto& dim = l.gameObject().addComponent<LightOff>();
  dim.dimmValue = 2;
  frame();
  EXPECT_TRUE(l.enabled());
  seconds(0.45f);
  EXPECT_TRUE(l.enabled());
  // The single frame above dims as well, so 28 frames count: that one and the 27 in 0.45 s. At 60
  // frames a second this leaves 1 - 56/60, about 0.067, and the light goes out two or three frames
  // later.
  EXPECT_NEAR(l.intensity, 1 - 2 * 28 * arms_testing::kFrame, 1e-4f);
  seconds(0.1f);
  EXPECT_FALSE(l.enabled());
}

TEST_F(PropsTest, LightEnabledWaitsItsDelayOfGameTime) {
  engine::Light& l = light("LateLamp", 1, false);
  l.gameObject().addComponent<LightEnabled>().delay = 1;
  engine::Time::setTimeScale(0);
  seconds(2);
  EXPECT_FALSE(l.enabled()) << "stopped time holds it";
  engine::Time::setTimeScale(1);
  // The two seconds of stopped time must not count, so the delay of 1 s is still whole here: off
  // at 0.95 s, on by 1.05 s.
  seconds(0.95f);
  EXPECT_FALSE(l.enabled());
  seconds(0.1f);
  EXPECT_TRUE(l.enabled());
}

TEST_F(PropsTest, CookieDriftsWithItsSpeedAndWithoutALightTheComponentStops) {
  engine::Light& sun = light("Clouds", 1);
  auto& cookie = sun.gameObject().addComponent<AnimateCookie>();
  cookie.speed = {0.5f, -0.25f};
  seconds(2);
  // Speed times time: 0.5 * 2 = 1 across and -0.25 * 2 = -0.5 down. The tolerances allow for about
  // two frames of drift.
  EXPECT_NEAR(sun.cookieOffset.x, 1, 0.02f);
  EXPECT_NEAR(sun.cookieOffset.y, -0.5f, 0.01f);

  auto& bare = world.createObject("NoLight").addComponent<AnimateCookie>();
  frame();
  EXPECT_FALSE(bare.enabled());
}

TEST_F(PropsTest, ShadowsToggleSwitchesHardShadowsOnAndOff) {
  engine::Light& sun = light("Sun", 1);
  auto& toggle = sun.gameObject().addComponent<ShadowsToggle>();
  toggle.ToggleShadows(true);
  EXPECT_EQ(sun.shadows, engine::LightShadows::Hard);
  toggle.ToggleShadows(false);
  EXPECT_EQ(sun.shadows, engine::LightShadows::None);
}

TEST_F(PropsTest, ColliderDisableSwitchesItsSphereOffOnceItsLifetimeRunsOut) {
  struct Case {
    float lifetime;
    // A lifetime of 0.5 s is 30 frames at 60 a second. Rounding may move the end by a frame, so
    // the sphere is checked after 29 and 31 frames and frame 30 is left open.
    int framesOn;  // frames after which the sphere is still on
  };
  for (const Case& c : {Case{0, 0}, Case{0.5f, 29}}) {
    auto& o = world.createObject("Blast");
    auto& sphere = o.addComponent<engine::SphereCollider>();
    o.addComponent<ColliderDisable>().collLifetime = c.lifetime;
    frames(c.framesOn);
    // With a lifetime of 0 no frame has run yet, so there is no state worth checking before the
    // switch-off.
    if (c.framesOn > 0) {
      EXPECT_TRUE(sphere.enabled()) << c.lifetime;
    }
    frames(2);
    EXPECT_FALSE(sphere.enabled()) << c.lifetime;
  }
}

TEST_F(PropsTest, InstanceLifetimeRemovesItsObjectAfterASecondOfGameTime) {
  auto& o = world.createObject("Smoke");
  o.addComponent<InstanceLifetime>();
  // The reference can still be asked whether its object lives after the object is gone, which a
  // plain C++ reference could not.
  engine::Ref<engine::GameObject> smoke(&o);
  engine::Time::setTimeScale(0);
  seconds(3);
  EXPECT_TRUE(smoke.alive());
  engine::Time::setTimeScale(1);
  seconds(0.95f);
  EXPECT_TRUE(smoke.alive());
  seconds(0.1f);
  EXPECT_FALSE(smoke.alive());
}

TEST_F(PropsTest, LookAtFacesItsTargetAndTheCameraOnceTheTargetIsGone) {
  engine::Camera& cam = mainCamera();
  cam.transform().setPosition({0, 0, -10});
  auto& target = world.createObject("Target");
  target.transform().setPosition({10, 0, 0});
  auto& watcher = world.createObject("Turret").addComponent<LookAt>();
  watcher.target = &target.transform();
  frame();
  EXPECT_NEAR(watcher.transform().forward().x, 1, 1e-4f);
  engine::destroy(target);
  // Two frames leave room for the removal to take effect and for the watcher to turn afterwards.
  // From the origin the camera lies along negative z, hence the -1 below.
  frame();
  frame();
  EXPECT_NEAR(watcher.transform().forward().z, -1, 1e-4f) << "faces the camera";
}

TEST_F(PropsTest, FollowersTakeTheirHostsPositionAndTheCamerasStartRotation) {
  auto& host = world.createObject("Heli");
  auto& follower = world.createObject("Shadow").addComponent<AssumePosition>();
  follower.host = &host.transform();
  host.transform().setPosition({3, 4, 5});
  frame();
  EXPECT_EQ(follower.transform().position(), vec3(3, 4, 5));

  engine::Camera& cam = mainCamera();
  cam.transform().setEulerAngles({30, 0, 0});
  auto& parent = world.createObject("Unit");
  auto& label = world.createObject("Label", &parent.transform()).addComponent<UIDirectionControl>();
  // The label takes the camera's rotation as it stands in this first frame, so the camera has to
  // be posed before it.
  frame();
  const engine::quat start = cam.transform().rotation();
  cam.transform().setEulerAngles({60, 20, 0});
  // Camera and parent both turn now, so a label that followed either of them would fail the check.
  parent.transform().setEulerAngles({0, 90, 0});
  frame();
  // The dot product of two unit rotations is the cosine of half the angle between them, so a
  // tolerance of 0.0001 lets through about 1.6 degrees.
  EXPECT_NEAR(glm::dot(label.transform().rotation(), start), 1, 1e-4f);
}

TEST_F(PropsTest, ScrollingTexturesAgreeAndHoldStillWhileTimeIsStopped) {
  std::vector<engine::MeshRenderer*> water;
  for (const char* name : {"WaterA", "WaterB"}) {
    auto& o = world.createObject(name);
    water.push_back(&o.addComponent<engine::MeshRenderer>());
    o.addComponent<OffsetTexture>().direction = {0.1f, 0.05f};
  }
  seconds(2);
  const vec2 a = water[0]->material()->mainTextureOffset;
  // The offset equals direction times the total game time, not a sum kept by each component. That
  // is why two surfaces with the same direction agree exactly.
  EXPECT_NEAR(a.x, 0.1f * engine::Time::time(), 1e-4f);
  EXPECT_EQ(a, water[1]->material()->mainTextureOffset);
  EXPECT_NE(water[0]->material(), water[1]->material()) << "each scrolls its own copy";
  engine::Time::setTimeScale(0);
  seconds(1);
  EXPECT_EQ(water[0]->material()->mainTextureOffset, a);
}

}  // namespace

/*
 * Drives one helicopter through hits, pickups, crashes, rammings and scene ends, and checks what
 * its health bar, overlay, effects and death report show for them. The tests call hit() or
 * onTriggerEnter() directly and then frame(), because part of the outcome, such as the destruction
 * of the wreck, shows only after a frame has run. Death takes two routes: a hit that leaves
 * nothing starts a fall that ends on the ground, while a crash or a fatal ramming ends the
 * helicopter by the next frame. Both routes end in gm->deaths, and Heli::i turns empty once the
 * helicopter is gone.
 */
#include "game/player/Heli.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerActionButton.h"
#include "game/services/GPGManager.h"
#include "tests/game/player/HeliFixture.h"

namespace {
using engine::Color;
using engine::vec3;
using player_testing::HeliTest;
namespace math = engine::math;

// The overlay is painted opaque white first, so the clear colour after the frame proves that the
// helicopter wrote it. The thresholds derive from the maximum of 350: half is 175, and fifth holds
// 87.5, which is a quarter.
TEST_F(HeliTest, StartsWithFullHealthOnTheBarAndAClearOverlay) {
  EXPECT_EQ(Heli::i.get(), heli);
  overlay->color = Color{1, 1, 1, 1};
  frame();
  EXPECT_EQ(slider->maxValue(), 350);
  EXPECT_EQ(heli->m_CurrentHealth, 350);
  EXPECT_EQ(slider->value(), 350);
  EXPECT_FALSE(heli->dead);
  EXPECT_EQ(heli->half, 175);
  EXPECT_EQ(heli->fifth, 87.5f);
  EXPECT_EQ(fill->color, heli->m_FullHealthColor);
  EXPECT_EQ(overlay->color, (Color{0, 0, 0, 0}));
}

struct ThresholdCase {
  float healthLeft;  // fraction of the maximum after the hit
  bool smoke, fire, flash;
};

// Joins the helicopter fixture with the parameter, so each case runs on a helicopter of its own
// with full health.
class HeliThresholdTest : public HeliTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The hit is sized to leave the wanted fraction. For 0.25 it costs 350 * 0.75 = 262.5 and leaves
// 87.5, which is exactly the limit for fire. Smoke and fire include their limit. The flash has a
// lower end as well: 0.22 leaves 77 and flashes, while 0.2 leaves 70, under 350 * 0.25 / 1.2 =
// 72.9, and does not.
TEST_P(HeliThresholdTest, AHitStartsTheEffectsOfTheHealthItLeaves) {
  const ThresholdCase c = GetParam();
  frame();
  hit(350 * (1 - c.healthLeft));
  EXPECT_EQ(playing(Heli::Smoke), c.smoke);
  EXPECT_EQ(playing(Heli::Fire), c.fire);
  EXPECT_EQ(playing(Heli::Flash), c.flash);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, HeliThresholdTest,
    ::testing::Values(ThresholdCase{0.6f, false, false, false},
                      ThresholdCase{0.5f, true, false, false},  // exactly half: smoke
                      ThresholdCase{0.25f, true, true, true},   // exactly a quarter: fire, flash
                      ThresholdCase{0.22f, true, true, true},
                      ThresholdCase{0.2f, true, true, false},  // below 0.25 / 1.2
                      ThresholdCase{0.05f, true, true, false}));

TEST_F(HeliTest, APickupAboveTheThresholdsClearsSmokeAndFireAndIsCappedNextFrame) {
  frame();
  hit(300);
  ASSERT_TRUE(playing(Heli::Smoke));
  ASSERT_TRUE(playing(Heli::Fire));
  // Writes the health directly, as no hit can raise it. 400 lies above both thresholds and above
  // the maximum, so one frame has to stop the emitters and also cut the value back to 350.
  heli->m_CurrentHealth = 400;
  frame();
  EXPECT_FALSE(effect(Heli::Smoke).isEmitting());
  EXPECT_FALSE(effect(Heli::Fire).isEmitting());
  EXPECT_EQ(heli->m_CurrentHealth, 350);
}

// The flash appears in the frame after the hit, not inside the hit. The bar colour is blended by
// the share of health left, here 340 / 350.
TEST_F(HeliTest, TheHitFrameFlashesTheOverlayWhichThenFadesOut) {
  frame();
  hit(10);
  frame();
  EXPECT_EQ(overlay->color, heli->screenFlashColor);
  EXPECT_EQ(fill->color,
            Color::lerp(heli->m_ZeroHealthColor, heli->m_FullHealthColor, 340.0f / 350));
  frame();
  EXPECT_LT(overlay->color.a, 1);
  // The fade is checked against a small bound, not against zero, so the test does not depend on
  // the overlay becoming fully clear.
  for (int n = 0; n < 120; ++n) frame();
  EXPECT_LT(overlay->color.a, 0.01f);
}

// A hit of 350 leaves exactly 0, which already counts as dead. Controls, lightnings and shell
// emitters stop inside the hit itself, yet the object lives on as a falling wreck: after a frame
// there is still no blast and no report.
TEST_F(HeliTest, ExactlyZeroHealthStartsTheFallNotTheBlowUp) {
  // Any value other than 0 would do; it shows that this kind of death resets the counter. A ground
  // crash leaves it alone.
  Heli::immortal = 3;
  frame();
  hit(350);
  EXPECT_TRUE(heli->dead);
  EXPECT_EQ(Heli::immortal, 0);
  EXPECT_FALSE(heli->rb->isKinematic());
  EXPECT_FALSE(joystick->enabled());
  EXPECT_FALSE(heli->gameObject().getComponent<PlayerLightnings>()->enabled());
  EXPECT_EQ(heli->hitflash->hitColor, (Color{0, 0, 0, 1}));
  EXPECT_TRUE(effect(Heli::DeathFire).isPlaying());
  EXPECT_FALSE(effect(Heli::ShellsR).isEmitting());
  frame();
  EXPECT_TRUE(Heli::i);
  // The flash and ps references are empty one frame after the fatal hit, while playSmoke remains.
  // Code that runs during the fall has to allow for the missing effects.
  EXPECT_FALSE(heli->flash);
  EXPECT_FALSE(heli->ps);
  EXPECT_TRUE(heli->playSmoke);
  EXPECT_EQ(count("BigBlast(Clone)"), 0);
  EXPECT_TRUE(reports.empty());
}

// The spin speed grows by 100 per second, so one frame adds 100 * kDt. The turn of the next frame
// is compared with the speed as it stands after that frame. Health is not held at zero on a wreck:
// one more point of damage makes it negative.
TEST_F(HeliTest, TheWreckSpinsFasterAndFasterAndTakesMoreHitsSafely) {
  frame();
  hit(350);
  const float start = heli->deadSpinSpeed;
  frame();
  EXPECT_NEAR(heli->deadSpinSpeed, start + 100 * kDt, 1e-4);
  const engine::quat before = heli->transform().rotation();
  frame();
  const float turned = math::angle(before, heli->transform().rotation());
  EXPECT_NEAR(turned, heli->deadSpinSpeed * kDt, 1e-2);
  // The flash effect is gone: a later hit in its band must not touch it.
  hit(1);
  EXPECT_TRUE(heli->dead);
  EXPECT_LT(heli->m_CurrentHealth, 0);
}

// Ground contact during the fall is what turns the wreck into an explosion. Between the fatal hit
// and the end of the fall the death must be counted once, so both the counter and the list of
// reports are compared exactly.
TEST_F(HeliTest, TheFallingWreckBlowsUpOnTheGroundAndCountsOneDeath) {
  frame();
  hit(350);
  frame();
  heli->onTriggerEnter(toucher("Ground"));
  frame();
  EXPECT_FALSE(Heli::i);
  EXPECT_EQ(gm->deaths, 1);
  EXPECT_EQ(reports, std::vector<std::string>{"onHeliDead"});
  EXPECT_EQ(count("BigBlast(Clone)"), 1);
  EXPECT_EQ(count("Flames(Clone)"), 1);
}

// With health left, touching the ground sets health and bar to zero and tints the overlay within
// the call, and dead is never part of it. The helicopter is gone one frame later.
TEST_F(HeliTest, CrashingIntoTheGroundSkipsTheFallAndKeepsTheStreak) {
  Heli::immortal = 3;
  frame();
  // Taken now because the helicopter no longer exists when the debris is compared with it.
  const vec3 at = heli->transform().position();
  heli->onTriggerEnter(toucher("Ground"));
  EXPECT_EQ(heli->m_CurrentHealth, 0);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(overlay->color, (Color{1, 0, 0, 0.75f}));
  EXPECT_EQ(shake->disables, 1);
  EXPECT_EQ(shake->enables, 2);  // its own start, then the restart
  EXPECT_TRUE(shake->enabled());
  frame();
  EXPECT_FALSE(Heli::i);
  EXPECT_EQ(Heli::immortal, 3);
  EXPECT_EQ(gm->deaths, 1);

  // Template 0 keeps its own rotation but is moved onto the wreck; template 1 faces up.
  engine::GameObject* blast = engine::find("BigBlast(Clone)");
  engine::GameObject* flames = engine::find("Flames(Clone)");
  ASSERT_TRUE(blast && flames);
  EXPECT_EQ(blast->transform().position(), at);
  EXPECT_EQ(flames->transform().position(), at);
  EXPECT_LT(math::angle(flames->transform().rotation(), math::euler(-90, 0, 0)), 1e-3f);
}

// Each ramming reports one step of the ramming achievement; with nobody signed in the
// services manager answers with its log line.
int rammingReports() {
  // Counts over the whole captured log, so a test has to clear the log before the first ramming it
  // wants to count.
  int n = 0;
  for (const auto& line : engine::log::captured()) n += line.text == "User not authenticated";
  return n;
}

// The cost is a share of the maximum, not of what is left: 0.2 * 350 = 70 each time, so 350 falls
// to 280 and then to 210. A share of the remainder would leave 224.
TEST_F(HeliTest, RammingCostsItsShareOfTheMaximum) {
  auto services = engine::World::createTemplate("GPGManager");
  GPGManager::i = &services->addComponent<GPGManager>();
  frame();
  engine::log::clearCaptured();
  heli->onTriggerEnter(rammed(0.2f));
  EXPECT_NEAR(heli->m_CurrentHealth, 280, 1e-3);
  EXPECT_EQ(heli->hitflash->emission, 1);
  EXPECT_EQ(rammingReports(), 1);
  frame();
  EXPECT_TRUE(Heli::i);
  EXPECT_FALSE(heli->dead);
  heli->onTriggerEnter(rammed(0.2f));
  EXPECT_NEAR(heli->m_CurrentHealth, 210, 1e-3);
  EXPECT_EQ(rammingReports(), 2);
}

// A share of 1 costs the full 350. The achievement step is still reported although the ramming is
// fatal.
TEST_F(HeliTest, RammingWithTheDefaultShareIsFatalEvenAtFullHealth) {
  auto services = engine::World::createTemplate("GPGManager");
  GPGManager::i = &services->addComponent<GPGManager>();
  frame();
  ASSERT_EQ(heli->m_CurrentHealth, 350);
  engine::log::clearCaptured();
  heli->onTriggerEnter(rammed(1));
  EXPECT_EQ(rammingReports(), 1);
  EXPECT_EQ(heli->m_CurrentHealth, 0);
  EXPECT_FALSE(heli->dead) << "rammed to death it does not fall; it goes at once";
  frame();
  EXPECT_FALSE(Heli::i);
  EXPECT_EQ(gm->deaths, 1);
  EXPECT_EQ(count("BigBlast(Clone)"), 1);
}

// Both damages add up within one frame: 350 - 30 - 50 = 270.
TEST_F(HeliTest, ShotsAndDronesCostTheirDamageOnceAndAreDestroyed) {
  frame();
  engine::Collider& bullet = toucher("Bullet", 30);
  engine::Collider& drone = toucher("Drone", 50);
  heli->onTriggerEnter(bullet);
  heli->onTriggerEnter(drone);
  EXPECT_EQ(heli->m_CurrentHealth, 270);
  EXPECT_EQ(heli->hitflash->emission, 1);
  // Ref turns empty when its object is destroyed, so the checks after the frame use it and not the
  // colliders, which are gone by then.
  engine::Ref<engine::GameObject> b = &bullet.gameObject(), d = &drone.gameObject();
  frame();
  EXPECT_FALSE(b);
  EXPECT_FALSE(d);
  EXPECT_EQ(heli->m_CurrentHealth, 270);
}

// Unlike a bullet or a drone, an explosion survives the contact: 40 is taken from 350 and the
// object is still there after the frame.
TEST_F(HeliTest, ExplosionsCostTheirDamageAndStay) {
  frame();
  engine::Collider& blast = toucher("Explosion", 40);
  heli->onTriggerEnter(blast);
  EXPECT_EQ(heli->m_CurrentHealth, 310);
  engine::Ref<engine::GameObject> b = &blast.gameObject();
  frame();
  EXPECT_TRUE(b);
}

// Two ways to cost nothing: a harmful tag without the component that carries the damage, and a
// component with 100 damage under a tag that does not hurt. A bullet that did no damage is not
// destroyed either.
TEST_F(HeliTest, TaggedTouchersWithoutTheirComponentCostNothingAndStay) {
  frame();
  engine::Collider& bullet = toucher("Bullet");
  engine::Collider& enemy = toucher("Enemy");
  heli->onTriggerEnter(bullet);
  heli->onTriggerEnter(enemy);
  heli->onTriggerEnter(toucher("Explosion"));
  heli->onTriggerEnter(toucher("PlayerProjectile", 100));
  heli->onTriggerEnter(toucher("Untagged", 100));
  engine::Ref<engine::GameObject> b = &bullet.gameObject();
  frame();
  EXPECT_EQ(heli->m_CurrentHealth, 350);
  EXPECT_TRUE(b);
  EXPECT_TRUE(Heli::i);
}

// The marker has to exist before the frame that starts the helicopter. After the finish the
// collider is off but the helicopter itself is not dead.
TEST_F(HeliTest, FinishSwitchesTheColliderOffAndHidesTheFloorMarker) {
  auto& marker = world.createObject("FloorIndicator");
  marker.addComponent<FloorIndicatorBehaviour>();
  frame();
  heli->onTriggerEnter(toucher("Finish"));
  EXPECT_FALSE(heli->gameObject().getComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(marker.activeSelf());
}

// The helicopter goes away with its scene without having died, so neither the counter nor the
// listener may notice.
TEST_F(HeliTest, UnloadingTheSceneOrQuittingReportsNoDeath) {
  frame();
  world.unloadActiveScene();
  EXPECT_EQ(gm->deaths, 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(HeliTest, QuittingReportsNoDeath) {
  frame();
  world.quit();
  EXPECT_EQ(gm->deaths, 0);
  EXPECT_TRUE(reports.empty());
}

// The strings record the order and also the counter at the moment of the call: deaths=1 in the
// last entry means that the death was counted before the button heard of it.
TEST_F(HeliTest, SpawnAndDeathReachEveryActionButtonInOrder) {
  auto& button = world.createObject("MissileButton").addComponent<PlayerActionButton>();
  button.onHeliSpawn.add(this, "spawn", [this] { reports.push_back("onHeliSpawn"); });
  button.onHeliDead.add(this, "dead", [this] {
    reports.push_back("button.onHeliDead deaths=" + std::to_string(gm->deaths));
  });
  frame();
  EXPECT_EQ(reports, std::vector<std::string>{"onHeliSpawn"});
  heli->OnDeadExplode();
  frame();
  EXPECT_EQ(reports,
            (std::vector<std::string>{"onHeliSpawn", "onHeliDead", "button.onHeliDead deaths=1"}));
}

// The marker takes x from the helicopter, z 60 behind it and a fixed height of -25: from x 1 and z
// 3 it lands on (1, -25, -57).
TEST_F(HeliTest, TheFloorMarkerFollowsBelowTheHelicopterThenDriftsAfterTheCamera) {
  auto& marker = world.createObject("FloorIndicator");
  marker.addComponent<FloorIndicatorBehaviour>();
  frame();
  EXPECT_EQ(marker.transform().position(), vec3(1, -25, 3 - 60));

  heli->OnDeadExplode();
  frame();
  // Only x is followed after the death; the height of 40 and the z of 0 must leave the marker's
  // own values alone.
  engine::Camera::main()->transform().setPosition({10, 40, 0});
  frame();
  // 100 x the fixed step (0.02 s): 2 units per frame, whatever the frame time.
  EXPECT_NEAR(marker.transform().position().x, 3, 1e-5);
  EXPECT_EQ(marker.transform().position().z, -57);
  // At 2 units per frame x runs 3, 5, 7, 9 and then 10, where the last step is cut short. The
  // remaining frames show that it stays there without overshooting.
  for (int n = 0; n < 10; ++n) frame();
  EXPECT_EQ(marker.transform().position(), vec3(10, -25, -57));
}

// The level asks for the light to be off. Without an object named Sun that wish is ignored and the
// light stays as it was; the second lamp gets its toggle when Sun already exists, and obeys.
TEST_F(HeliTest, TheSpotlightFollowsTheLevelOnlyWhereTheSunShines) {
  auto& lamp = world.createObject("Spotlight", &heli->transform());
  auto& light = lamp.addComponent<engine::Light>();
  lamp.addComponent<HeliLightToggle>();
  auto& level = world.createObject("Level").addComponent<LevelManager>();
  level.heliSpotLightOn = false;
  frame();
  EXPECT_TRUE(light.enabled());  // no sun: the template decides

  auto& lamp2 = world.createObject("Spotlight2");
  auto& light2 = lamp2.addComponent<engine::Light>();
  world.createObject("Sun");
  lamp2.addComponent<HeliLightToggle>();
  frame();
  EXPECT_FALSE(light2.enabled());
}

}  // namespace

// The shield: the free spawn shield, paid shields and their charge, the cap, and the bubble's
// contacts.
#include "game/player/PlayerSheild.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/SheildCounter.h"
#include "tests/game/player/ArmsFixture.h"
#include "tests/game/player/HeliKit.h"

namespace {

using arms_testing::ArmsTest;
using arms_testing::HeliParts;

class ShieldTest : public ArmsTest {
 protected:
  // The bubble and the helicopter's own collider swap: while one takes contacts the other is off.
  // Both are checked, so a half-finished switch counts as neither up nor down.
  bool up(const HeliParts& h) const { return h.bubble->activeSelf() && !h.body->enabled(); }
  bool down(const HeliParts& h) const {
    return !h.bubble->activeSelf() && h.body->enabled() && !h.shield->active;
  }
};

TEST_F(ShieldTest, SpawnShieldLastsFiveSecondsAndCostsNothing) {
  GameManager::sheildAmount = 0;
  HeliParts h = arms_testing::buildHeli(world, 10);
  frame();
  EXPECT_TRUE(up(h));
  // Together with the frame above this is just under five seconds, and the 0.2 below goes just
  // over, so the end is pinned without relying on an exact frame.
  seconds(4.9f);
  EXPECT_TRUE(up(h));
  EXPECT_FALSE(h.sparks->isPlaying());
  seconds(0.2f);
  EXPECT_TRUE(down(h));
  EXPECT_TRUE(h.sparks->isPlaying()) << "a shield ends with the sparks";
  EXPECT_FLOAT_EQ(h.shield->sheildTime, 10) << "holding the length of the next shield";
  EXPECT_EQ(GameManager::sheildAmount, 0);
  EXPECT_EQ(SheildCounter::count, 0);
}

// A shield is charged when its remaining time equals the paid length. The five-second spawn shield
// meets that test when the paid length is also 5, so the count goes from 2 to 1.
TEST_F(ShieldTest, SpawnShieldOfExactlyThePaidLengthIsCharged) {
  GameManager::sheildAmount = 2;
  arms_testing::buildHeli(world, 5);
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 1);
}

TEST_F(ShieldTest, PaidShieldTakesOneChargeAndLastsItsLength) {
  GameManager::sheildAmount = 0;
  HeliParts h = arms_testing::buildHeli(world, 8);
  seconds(5.1f);  // the spawn shield runs out
  ASSERT_TRUE(down(h));
  // Given only after the spawn shield has ended, so the drop to 1 can come only from the requested
  // shield.
  GameManager::sheildAmount = 2;
  h.shield->Active(true);
  frame();
  EXPECT_TRUE(up(h));
  EXPECT_EQ(GameManager::sheildAmount, 1);
  // If this restarted the time, the shield would outlast the final check, which comes about 8.1
  // seconds after the first request.
  h.shield->Active(true);  // a request while up changes nothing
  seconds(7.8f);
  EXPECT_TRUE(up(h));
  EXPECT_EQ(GameManager::sheildAmount, 1) << "charged once, in its first frame";
  seconds(0.3f);
  EXPECT_TRUE(down(h));
}

TEST_F(ShieldTest, RequestWhileSwitchedOffEndsInTheSameStepWithoutACharge) {
  GameManager::sheildAmount = 1;
  HeliParts h = arms_testing::buildHeli(world, 8);
  seconds(5.1f);
  // Zero differs from the paid length of 8, so no charge is taken, and it has already run out, so
  // the shield ends in the step that raised it. Ending reloads the time to 8, which leaves the
  // next request with a full shield.
  h.shield->sheildTime = 0;  // what the weapon switch does when it turns the armament off
  h.shield->Active(true);
  frame();
  EXPECT_TRUE(down(h));
  EXPECT_TRUE(h.sparks->isPlaying());
  EXPECT_EQ(GameManager::sheildAmount, 1);
  EXPECT_FLOAT_EQ(h.shield->sheildTime, 8);
}

// The cap is 2 and does not depend on the helicopter being alive. The displayed counter is updated
// in the same frame.
TEST_F(ShieldTest, CapsTheCountEveryFrameAlsoWhileTheHelicopterIsDown) {
  HeliParts h = arms_testing::buildHeli(world, 8);
  h.heli->dead = true;
  GameManager::sheildAmount = 3;
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 2);
  EXPECT_EQ(SheildCounter::count, 2);
}

// ---- the bubble's contacts

struct ContactCase {
  const char* name;
  const char* tag;
  const char* objectName;
  // Input: whether the bubble is set up to show its overload text. The fields after this one are
  // expected results.
  bool textMessage;
  bool recolours;
  bool flashes;
  // Seconds taken off the running shield at the moment of contact.
  float timeCost;
  bool destroysToucher;
  bool blowsUpHeli;
  bool showsText;
};

class BubbleContact : public ShieldTest, public ::testing::WithParamInterface<ContactCase> {
 protected:
  void SetUp() override {
    auto& text = overloadTemplate->addComponent<engine::TextMesh>();
    // A placeholder, so finding "OVERLOAD!" later proves that the copy's text was written. The
    // half turn below likewise tells the template's rotation from a default one.
    text.text = "-";
    overloadTemplate->transform().setRotation(engine::math::euler(0, 180, 0));
  }
  std::unique_ptr<engine::GameObject> overloadTemplate = engine::World::createTemplate("Overload");
};

TEST_P(BubbleContact, FollowsTheTagAndNameTests) {
  const ContactCase& c = GetParam();
  // The callback sets the bubble's options while the helicopter is being built, ahead of the first
  // frame.
  HeliParts h = arms_testing::buildHeli(world, 30, [&](HeliParts& parts) {
    parts.hit->useTextMessage = c.textMessage;
    parts.hit->textPrefab = overloadTemplate.get();
  });
  h.root->transform().setPosition({4, 5, 6});
  frame();  // the spawn shield is up and the bubble has started
  // The spawn shield has just five seconds, too few for the ground's cost of 15. With 30 set,
  // about 29.5 remain at the contact and the full cost can be measured.
  h.shield->sheildTime = 30;
  h.damageFlash->play();
  // Moves the damage flash past its beginning, so a time of 0 after the contact can only mean that
  // it was restarted.
  seconds(0.5f);
  const float before = h.shield->sheildTime;

  auto& toucher = world.createObject(c.objectName);
  toucher.tag = c.tag;
  auto& collider = toucher.addComponent<engine::SphereCollider>();
  // These references can be asked whether their object still lives. The plain references must not
  // be used once the object is destroyed.
  const engine::Ref<engine::GameObject> toucherRef = &toucher;
  const engine::Ref<engine::GameObject> heliRef = h.root;
  // Neutral values that differ from what a contact writes, so an untouched flash can be told from
  // a changed one.
  h.flash->hitColor = {0.5f, 0.5f, 0.5f, 1};
  h.flash->emission = 0;

  // Called directly and not through physics, so exactly one contact happens and no frame passes
  // before the checks. The time difference is then the contact's cost alone.
  h.hit->onTriggerEnter(collider);

  EXPECT_EQ(h.flash->hitColor == engine::Color(0.1f, 0.025f, 0, 1), c.recolours);
  EXPECT_EQ(h.flash->emission, c.flashes ? 1 : 0);
  EXPECT_FLOAT_EQ(before - h.shield->sheildTime, c.timeCost);
  if (c.timeCost == 5) {
    EXPECT_EQ(h.damageFlash->time(), 0) << "the damage flash starts over";
  }
  auto shown = named("Overload(Clone)");
  ASSERT_EQ(shown.size(), c.showsText ? 1u : 0u);
  if (c.showsText) {
    auto* text = shown[0]->getComponent<engine::TextMesh>();
    EXPECT_EQ(text->text, "OVERLOAD!");
    EXPECT_EQ(text->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(text->fontSize, 100);
    EXPECT_EQ(shown[0]->transform().position(), engine::vec3(4, 5, 6));
    EXPECT_NEAR(engine::math::angle(shown[0]->transform().rotation(),
                                    overloadTemplate->transform().rotation()),
                0, 1e-3);
  }
  // Destruction is checked after a further frame, which lets a requested removal take effect.
  frame();
  EXPECT_EQ(toucherRef.alive(), !c.destroysToucher);
  EXPECT_EQ(heliRef.alive(), !c.blowsUpHeli);
}

// The tag and the name are tested separately. An "Enemy" named "BOSS" blows the helicopter up only
// when the text is on, while an untagged "BOSS" does so without it. Each row becomes a test named
// after its first field.
INSTANTIATE_TEST_SUITE_P(
    Tags, BubbleContact,
    ::testing::Values(
        // name, tag, object name, text, recolours, flashes, cost, destroys, blows up, text
        ContactCase{"PowerupKeepsTheColour", "Powerup", "Pickup", false, false, false, 0, false,
                    false, false},
        ContactCase{"ExplosionFlashes", "Explosion", "Blast", false, true, true, 0, false, false,
                    false},
        ContactCase{"BulletFlashesAndDies", "Bullet", "Shot", false, true, true, 0, true, false,
                    false},
        ContactCase{"EnemyCostsFive", "Enemy", "Tank", false, true, false, 5, false, false, false},
        ContactCase{"EnemyWithTextShowsOverload", "Enemy", "Tank", true, true, false, 5, false,
                    false, true},
        ContactCase{"EnemyBossWithoutTextOnlyCostsFive", "Enemy", "BOSS", false, true, false, 5,
                    false, false, false},
        ContactCase{"EnemyBossWithTextAlsoBlowsUp", "Enemy", "BOSS", true, true, false, 5, false,
                    true, true},
        ContactCase{"UntaggedBossBlowsUp", "Untagged", "BOSS", false, true, false, 0, false, true,
                    false},
        ContactCase{"PlaneBlowsUp", "Plane", "Jet", false, true, false, 0, false, true, false},
        ContactCase{"GroundCostsFifteen", "Ground", "Terrain", false, true, false, 15, false, false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShieldTest, RammingAnEnemyEndsAPaidShieldFiveSecondsEarly) {
  GameManager::sheildAmount = 1;
  HeliParts h = arms_testing::buildHeli(world, 10);
  seconds(5.1f);
  h.shield->Active(true);
  frame();
  ASSERT_TRUE(up(h));
  // A real contact: an enemy body moving into the bubble while the helicopter's capsule is off.
  auto& tank = world.createUnborn("Tank");
  // The tag and components are set before the object comes to life, so its first contact already
  // sees a complete enemy.
  tank.tag = "Enemy";
  auto& rb = tank.addComponent<engine::Rigidbody>();
  rb.setIsKinematic(true);
  rb.setUseGravity(false);
  tank.addComponent<engine::SphereCollider>();
  world.bringToLife(tank);
  frames(3);
  engine::destroy(tank);
  // One frame, three more and 4.8 seconds make about 4.87, just under the five seconds left after
  // the contact; the 0.3 below passes them. A second charge for the same contact would end the
  // shield too early for this check.
  seconds(4.8f);
  EXPECT_TRUE(up(h));
  seconds(0.3f);
  EXPECT_TRUE(down(h)) << "10 s less the 5 s an enemy costs";
  EXPECT_EQ(GameManager::sheildAmount, 0);
}

}  // namespace

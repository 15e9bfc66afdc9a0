// The action buttons: their state from the helicopter, the level and the pause; presses and
// releases; the refill timer, its grant and its stored fill.
#include "game/player/PlayerActionButton.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/Time.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/player/Joystick.h"
#include "tests/game/player/ArmsFixture.h"
#include "tests/game/player/HeliKit.h"

namespace {

using arms_testing::ArmsTest;
using arms_testing::HeliParts;

// Picks which one of the button's three flags is set, and with it the ammunition counter and the
// storage key it works with.
enum class Kind { Missiles, Special, Shield };

// Gives each test a data directory of its own, a manager, a joystick and one button of each kind.
// There is no helicopter until a test calls spawn(), so the buttons can also be seen without one.
class ActionButtonTest : public ArmsTest {
 protected:
  void SetUp() override {
    // mkdtemp() writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/rotorlance-arms-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // Preferences are closed and reset before the directory changes, so no values from an earlier
    // test carry over; they are initialised again only once the new directory is set.
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir(dir);
    engine::EncryptedPrefs::initialize("Tarw5kup", "HoldSlot");

    gm = &world.createObject("GameManager").addComponent<GameManager>();
    GameManager::i = gm;
    joystick = &world.createObject("Joystick").addComponent<Joystick>();
    missiles = &button(Kind::Missiles);
    special = &button(Kind::Special);
    shield = &button(Kind::Shield);
  }
  // The stores are closed before their directory is deleted, and the data directory is reset so
  // that later tests do not point at a removed path.
  void TearDown() override {
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir({});
    std::filesystem::remove_all(dir);
  }

  // Builds the button as a tree: icon, count and panel below the button, timer and trigger below
  // the panel. It is woken only after the references are set, because its components may use them
  // as soon as they live.
  PlayerActionButton& button(Kind kind) {
    auto& o = world.createUnborn("ActionButton");
    o.addComponent<engine::Image>();
    auto& b = o.addComponent<PlayerActionButton>();
    b.isMissiles = kind == Kind::Missiles;
    b.isSuperRocket = kind == Kind::Special;
    b.isShield = kind == Kind::Shield;
    b.currentButton = &o.addComponent<engine::Button>();
    b.icon = &world.createUnborn("Icon", &o.transform());
    b.count = &world.createUnborn("Count", &o.transform());
    auto& panel = world.createUnborn("Ad", &o.transform());
    // The panel starts hidden, so a test that finds it shown knows that the button opened it.
    panel.setActive(false);
    b.ad = &panel;
    auto& timer = world.createUnborn("Timer", &panel.transform());
    b.adTimer = &timer.addComponent<engine::Image>();
    auto& trigger = world.createUnborn("AdButton", &panel.transform());
    b.adTrigger = &trigger.addComponent<engine::Button>();
    world.bringToLife(o);
    return b;
  }

  // A helicopter with launcher, special and shield; its start (next frame) raises the spawn.
  HeliParts spawn() {
    // Each call overwrites launcher and rocket, so after a second spawn the fixture points at the
    // weapons of the newer helicopter.
    return arms_testing::buildHeli(world, 10, [this](HeliParts& h) {
      launcher = &h.root->addComponent<PlayerMissiles>();
      launcher->missile = missileTemplate.get();
      launcher->spawnR = &h.root->transform();
      launcher->spawnL = &h.root->transform();
      launcher->fireRate = 2;
      rocket = &h.root->addComponent<PlayerSuperRocket>();
      rocket->superWeaponSpawn = {&h.root->transform()};
      rocket->superWeapon = rocketTemplate.get();
      rocket->fireRate = 1;
    });
  }

  static float fill(const PlayerActionButton& b) { return b.adTimer->fillAmount(); }
  static bool panelShown(const PlayerActionButton& b) { return b.ad->activeSelf(); }
  // Looks at whether the button's components are switched on. That is separate from interactable,
  // which also depends on the ammunition.
  static bool usable(const PlayerActionButton& b) {
    return b.currentButton->enabled() && b.gameObject().getComponent<engine::Image>()->enabled();
  }
  // Calls the handler directly without the event system, so a press arrives even when the button
  // is disabled and the handler itself has to refuse it.
  void press(PlayerActionButton& b) {
    engine::PointerEventData e;
    b.onPointerDown(e);
  }
  void release(PlayerActionButton& b) {
    engine::PointerEventData e;
    b.onPointerUp(e);
  }

  std::filesystem::path dir;
  GameManager* gm = nullptr;
  Joystick* joystick = nullptr;
  PlayerActionButton* missiles = nullptr;
  PlayerActionButton* special = nullptr;
  PlayerActionButton* shield = nullptr;
  PlayerMissiles* launcher = nullptr;
  PlayerSuperRocket* rocket = nullptr;
  std::unique_ptr<engine::GameObject> missileTemplate = engine::World::createTemplate("Missile");
  std::unique_ptr<engine::GameObject> rocketTemplate = engine::World::createTemplate("Rocket");
};

// Follows the refill over its steps: one frame fills the timer, the next grants 12 missiles, and
// the one after that makes the button usable, empties the timer and hides the panel.
TEST_F(ActionButtonTest, EmptyMissileButtonRefillsInTenSecondsThenTurnsInteractable) {
  GameManager::missilesAmount = 0;
  spawn();
  frame();
  EXPECT_FALSE(missiles->currentButton->interactable);
  EXPECT_TRUE(panelShown(*missiles));
  EXPECT_FALSE(missiles->count->activeSelf());
  EXPECT_FALSE(missiles->icon->activeSelf());

  // Starts at 1 because the frame after the spawn has already filled a little. The limit of 700
  // frames ends the loop if the timer never fills.
  int frames = 1;
  while (fill(*missiles) < 1 && frames < 700) {
    frame();
    ++frames;
  }
  EXPECT_NEAR(frames * arms_testing::kFrame, 10, 2 * arms_testing::kFrame);
  EXPECT_EQ(GameManager::missilesAmount, 0) << "the frame that fills it grants nothing yet";
  frame();
  EXPECT_EQ(GameManager::missilesAmount, 12);
  frame();
  EXPECT_TRUE(missiles->currentButton->interactable);
  EXPECT_EQ(fill(*missiles), 0);
  EXPECT_FALSE(panelShown(*missiles));
  EXPECT_TRUE(missiles->count->activeSelf());
  EXPECT_TRUE(missiles->icon->activeSelf());
  EXPECT_EQ(GameManager::missilesAmount, 12) << "one grant";
}

// A shield refill adds 1 per frame for as long as the amount is not above zero, so -1 needs two
// frames: 0, then 1. The timer is filled by hand to skip the wait. The last check shows that the
// climb ends at 1.
TEST_F(ActionButtonTest, ShieldBelowZeroClimbsBackOneAFrameOnceTheTimerIsFull) {
  GameManager::sheildAmount = -1;
  spawn();
  frame();
  EXPECT_TRUE(panelShown(*shield));
  shield->adTimer->setFillAmount(1);
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 0);
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 1);
  frame();
  EXPECT_TRUE(shield->currentButton->interactable);
  EXPECT_EQ(GameManager::sheildAmount, 1);
}

// The first four flags set the situation, the last three say what the button, the panel's own
// button and the timer have to do in it.
struct StateCase {
  const char* name;
  bool helicopter;
  bool dead;
  bool paused;
  bool complete;
  bool usable;
  bool adButton;
  bool fills;
};

class ActionButtonStates : public ActionButtonTest,
                           public ::testing::WithParamInterface<StateCase> {};

// The timer is set to one half, so both progress and a standstill can be seen. At a tenth per
// second, 30 frames of a sixtieth add about 0.05: enough to notice and far from full, so no refill
// can be granted in any case.
TEST_P(ActionButtonStates, FollowTheHelicopterTheLevelAndThePause) {
  const StateCase& c = GetParam();
  GameManager::specialAmount = 0;
  if (c.helicopter) {
    HeliParts h = spawn();
    // The start has to run before dead is set, so that the buttons have met the helicopter while
    // it was alive.
    frame();
    h.heli->dead = c.dead;
  }
  // The pause button stops time as well.
  gm->OnPause = c.paused;
  if (c.paused) engine::Time::setTimeScale(0);
  gm->isLevelComplete = c.complete;
  special->ad->setActive(true);
  special->adTimer->setFillAmount(0.5f);
  frames(30);
  EXPECT_EQ(usable(*special), c.usable);
  // The joystick is switched together with the action button, so the same expectation serves for
  // both.
  EXPECT_EQ(joystick->enabled(), c.usable);
  EXPECT_EQ(special->adTrigger->interactable, c.adButton);
  if (c.fills)
    EXPECT_GT(fill(*special), 0.5f);
  else
    EXPECT_FLOAT_EQ(fill(*special), 0.5f);
  EXPECT_EQ(GameManager::specialAmount, 0) << "no grant in any of these";
}

// A completed level switches the button off and stops the timer but leaves the panel's button
// usable; a pause takes that away too. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    States, ActionButtonStates,
    ::testing::Values(
        // name, helicopter, dead, paused, complete, usable, ad button, fills
        StateCase{"Active", true, false, false, false, true, true, true},
        StateCase{"Paused", true, false, true, false, false, false, false},
        StateCase{"Falling", true, true, false, false, false, false, false},
        StateCase{"NoHelicopter", false, false, false, false, false, false, false},
        StateCase{"LevelComplete", true, false, false, true, false, true, false},
        StateCase{"LevelCompleteAndPaused", true, false, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionButtonTest, PausedPressesAreIgnoredAndAPausedReleaseLeavesTheLauncherRunning) {
  GameManager::missilesAmount = 20;
  spawn();
  frame();
  press(*missiles);
  EXPECT_TRUE(launcher->firing());
  gm->OnPause = true;
  engine::Time::setTimeScale(0);
  // The buttons notice the pause in their frame step, which switches the joystick off. Without
  // this frame the release would still be accepted.
  frame();
  release(*missiles);
  EXPECT_TRUE(launcher->firing()) << "the joystick is off while paused, so the release is ignored";
  GameManager::specialAmount = 1;
  press(*special);
  seconds(1);
  EXPECT_EQ(GameManager::specialAmount, 1);
  gm->OnPause = false;
  engine::Time::setTimeScale(1);
  // Needed for the reverse reason: the joystick must be on again before a release can stop the
  // launcher.
  frame();
  release(*missiles);
  EXPECT_FALSE(launcher->firing());
}

// The only missile goes out, and the launcher has to stop although nobody lets go of the button.
// After that a press with nothing left must not start it again.
TEST_F(ActionButtonTest, RunningOutStopsTheLauncherFromTheButtonsFrameStep) {
  GameManager::missilesAmount = 1;
  spawn();
  frame();
  press(*missiles);
  frames(60);
  EXPECT_EQ(GameManager::missilesAmount, 0);
  EXPECT_EQ(count("Missile(Clone)"), 1) << "no left missile follows the last right one";
  EXPECT_FALSE(launcher->firing());
  press(*missiles);
  EXPECT_FALSE(launcher->firing()) << "a press at 0 does not start it";
}

// Holding for 3 seconds, longer than the rocket's fire rate of 1, still gives one rocket.
// Releasing and pressing again fires the second within the press itself, without waiting for a
// frame.
TEST_F(ActionButtonTest, APressFiresAtMostOneSpecialHoweverLongItIsHeld) {
  GameManager::specialAmount = 2;
  spawn();
  seconds(1);
  press(*special);
  seconds(3);
  EXPECT_EQ(count("Rocket(Clone)"), 1);
  EXPECT_EQ(GameManager::specialAmount, 1);
  release(*special);
  press(*special);
  EXPECT_EQ(count("Rocket(Clone)"), 2);
}

// The wait matters because a new helicopter has a shield of its own at first, which would hide the
// effect of the press. The shield is active right after the press; the amount is compared one
// frame later.
TEST_F(ActionButtonTest, ShieldPressRequestsAShield) {
  GameManager::sheildAmount = 1;
  HeliParts h = spawn();
  seconds(5.1f);  // past the spawn shield
  ASSERT_FALSE(h.shield->active);
  press(*shield);
  EXPECT_TRUE(h.shield->active);
  frame();
  EXPECT_EQ(GameManager::sheildAmount, 0);
}

// The fill is stored when the helicopter goes and loaded when the next one starts, so dying does
// not cost the player the waiting time.
TEST_F(ActionButtonTest, TheFillSurvivesADeathAndContinuesOnTheNextHelicopter) {
  GameManager::missilesAmount = 0;
  HeliParts h = spawn();
  frame();
  missiles->adTimer->setFillAmount(0.4f);
  engine::destroy(*h.root);
  frame();
  // The timer still grew in the frame of the destruction.
  const float oneFrame = 0.1f / 60 + 1e-5f;
  // The default of -1 is no possible fill, so a missing entry cannot pass for a stored one.
  const float stored = engine::EncryptedPrefs::getFloat("MissilesfillAmount", -1);
  EXPECT_NEAR(stored, 0.4f, oneFrame);
  missiles->adTimer->setFillAmount(0.9f);  // whatever it shows meanwhile
  spawn();
  frame();  // the new helicopter's start raises the spawn: Init loads the stored fill
  EXPECT_NEAR(fill(*missiles), stored, oneFrame);
}

// Three different fills reveal a mix-up between the keys. The keys are spelled unevenly, and saved
// data is found only under exactly these spellings.
TEST_F(ActionButtonTest, DisablingAButtonStoresItsFillUnderItsKindsKey) {
  spawn();
  frame();
  missiles->adTimer->setFillAmount(0.25f);
  special->adTimer->setFillAmount(0.5f);
  shield->adTimer->setFillAmount(0.75f);
  for (auto* b : {missiles, special, shield}) b->setEnabled(false);
  EXPECT_FLOAT_EQ(engine::EncryptedPrefs::getFloat("MissilesfillAmount", -1), 0.25f);
  EXPECT_FLOAT_EQ(engine::EncryptedPrefs::getFloat("SpecialFillAmount", -1), 0.5f);
  EXPECT_FLOAT_EQ(engine::EncryptedPrefs::getFloat("SheildFillAmount", -1), 0.75f);
}

// The flag is taken away after the button is built, so it belongs to no kind when it is disabled.
// The three buttons of the fixture stay enabled and have stored nothing themselves, so the key can
// only be missing if this one kept quiet.
TEST_F(ActionButtonTest, AKindlessButtonStoresNothing) {
  auto& plain = button(Kind::Missiles);
  plain.isMissiles = false;
  plain.adTimer->setFillAmount(0.3f);
  plain.setEnabled(false);
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("MissilesfillAmount"));
}

TEST_F(ActionButtonTest, PressesAndTheFrameStepCopeWithWeaponsMissingBeforeAStart) {
  GameManager::missilesAmount = 5;
  GameManager::specialAmount = 1;
  GameManager::sheildAmount = 1;
  HeliParts first = spawn();
  frame();
  engine::destroy(*first.root);
  frame();
  spawn();  // created, not started: the buttons still point at the destroyed weapons
  // With no missiles left the frame step wants to stop the launcher, which is how the check below
  // reaches the destroyed one.
  GameManager::missilesAmount = 0;
  for (auto* b : {missiles, special, shield}) {
    press(*b);
    release(*b);
    b->CheckButtonState();
  }
  frame();
  // The press had no rocket launcher to fire, so it must not have used up the special either.
  EXPECT_EQ(GameManager::specialAmount, 1);
  GameManager::missilesAmount = 3;
  press(*missiles);
  EXPECT_TRUE(launcher->firing()) << "after the start the new launcher is the button's";
}

}  // namespace

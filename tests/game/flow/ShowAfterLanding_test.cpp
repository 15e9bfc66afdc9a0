// The end-of-level panel waits for the touchdown: clear and letting taps through during the
// landing, the landing sound at touchdown, then a fade-in that ends with working buttons.
#include "game/flow/ShowAfterLanding.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

// Builds a level with a helicopter, a distant helipad and a hidden panel that carries the
// component under test. Tests start the landing, let time pass and end it with touchDown().
class ShowAfterLandingTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameManager::i = gm;
    gm->Respawn(false);
    pad.transform().setPosition({0, 1, -40});
    // 48000 samples at 48000 per second make a tone of one second, so it is still playing when a
    // test looks one frame after the touchdown.
    const std::vector<float> tone(48000, 0.1f);
    sound.clip = engine::AudioClip::fromSamples("landed", tone, 1, 48000);
    // With this off, a playing sound means that something started it on purpose.
    sound.playOnAwake = false;
    show.group = &group;
    show.landedSound = &sound;
    panel.setActive(false);
  }
  // Dereferences without a check, so it needs a live helicopter; SetUp provides one through
  // Respawn.
  PlayerMovement& movement() { return *Heli::i->gameObject().getComponent<PlayerMovement>(); }
  // What the level-end pickup does to the flight controller.
  void startLanding(bool withPad = true) {
    movement().joyReset = movement().isLanding = true;
    movement().finish = withPad ? &pad.transform() : nullptr;
    panel.setActive(true);
  }
  void touchDown() { Heli::i->transform().setPosition(pad.transform().position()); }

  // Members are built in the order written: panel has to stand before the three components added
  // to it, while world belongs to the base class and exists already.
  engine::GameObject& pad = world.createObject("Helipad");
  engine::GameObject& panel = world.createObject("EndStats");
  engine::CanvasGroup& group = panel.addComponent<engine::CanvasGroup>();
  engine::AudioSource& sound = panel.addComponent<engine::AudioSource>();
  ShowAfterLanding& show = panel.addComponent<ShowAfterLanding>();
};

TEST_F(ShowAfterLandingTest, StaysClearDuringTheLandingAndFadesInAfterTheTouchdown) {
  startLanding();
  seconds(2);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(group.blocksRaycasts) << "taps go through to the game while it lands";
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(sound.isPlaying());

  touchDown();
  frame();
  EXPECT_TRUE(sound.isPlaying()) << "the landing is heard when it happens";
  // Stops 0.05 s before the delay ends. The next 0.2 s then reach about 0.15 s into the fade,
  // where alpha lies between 0 and 1 as long as fadeTime is longer than that.
  seconds(show.delay - 0.05f);
  EXPECT_EQ(group.alpha, 0);
  seconds(0.2f);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  EXPECT_FALSE(group.interactable) << "no button works before the panel can be read";
  seconds(show.fadeTime);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_TRUE(group.interactable);
}

TEST_F(ShowAfterLandingTest, NothingToWaitForShowsThePanelAfterTheDelayAlone) {
  // The cases share one world and run in order. The one that destroys the helicopter and disables
  // the manager comes last, because startLanding() needs a helicopter.
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"no landing under way", [&] { panel.setActive(true); }},
      {"no helipad, the helicopter levelled out in place",
       [&] {
         startLanding(false);
         movement().active = false;
       }},
      {"no helicopter left",
       [&] {
         startLanding();
         engine::destroy(Heli::i->gameObject());
         gm->setEnabled(false);  // no respawn
       }},
  };
  for (const Case& c : cases) {
    panel.setActive(false);
    c.arrange();
    // maxWait is not part of this sum, so a case that sat out the full wait would not be finished
    // in time.
    seconds(show.delay + show.fadeTime + 0.1f);
    EXPECT_EQ(group.alpha, 1) << c.what;
  }
}

TEST_F(ShowAfterLandingTest, ALandingThatNeverEndsStillShowsThePanelAndPauseHoldsItBack) {
  startLanding();
  gm->Pause();
  // Longer than the whole wait, so a timer that kept running during the pause would have let the
  // panel through.
  seconds(show.maxWait + 3);
  EXPECT_EQ(group.alpha, 0) << "paused, the landing does not move on and neither does the wait";
  gm->Pause();
  // touchDown() is never called here; only the end of maxWait can release the panel, and the delay
  // and the fade still follow it.
  seconds(show.maxWait + show.delay + show.fadeTime + 0.1f);
  EXPECT_EQ(group.alpha, 1);
}

}  // namespace

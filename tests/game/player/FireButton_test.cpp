/*
 * Presses and lifts a simulated finger on a HUD fire control, then compares the control's own
 * held() state with the "Fire1" button that the control drives. Input travels from a pointer event
 * through the event system and canvas to the control during world.frame(), so a result is read
 * only after the step that fed it. The button state lives outside the test's world and has to be
 * released between tests.
 */
#include "game/player/FireButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
using engine::vec2;

class FireButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::reset();
    engine::ui::setScreenSize({800, 600});
    world.createObject("EventSystem").addComponent<engine::EventSystem>();
    auto& canvas =
        world.createObject("HUDCanvas", nullptr, std::make_unique<engine::RectTransform>());
    canvas.addComponent<engine::Canvas>();
    auto& button = world.createObject("FireButton", &canvas.transform(),
                                      std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(button.transform());
    rect.setAnchorMin(vec2(1, 0));
    rect.setAnchorMax(vec2(1, 0));
    // The anchor is the lower right corner, (800, 0) on this 800 by 600 screen, so the offset
    // gives (700, 100), the very point the tests press. A change to the screen size or this offset
    // must move those pointer positions too.
    rect.setAnchoredPosition({-100, 100});
    rect.setSizeDelta({120, 120});
    button.addComponent<engine::Image>();
    fire = &button.addComponent<FireButton>();
    step([] {});
  }
  ~FireButtonTest() override { engine::inputEvents::setButton("Fire1", false); }

  template <class F>
  void step(F feed) {
    // The order matters: a new input frame opens, the events are fed into it, and only then does
    // the world run and react to them.
    engine::inputEvents::beginFrame();
    feed();
    world.frame(1.0f / 60);
  }

  engine::World world;
  FireButton* fire = nullptr;
};

TEST_F(FireButtonTest, AFingerOnTheControlHoldsFireUntilItLifts) {
  step([] { engine::inputEvents::pointerDown(3, {700, 100}); });
  EXPECT_TRUE(fire->held());
  EXPECT_TRUE(engine::Input::getButton("Fire1"));
  step([] {});
  EXPECT_TRUE(fire->held());
  step([] { engine::inputEvents::pointerUp(3, {700, 100}); });
  EXPECT_FALSE(fire->held());
  EXPECT_FALSE(engine::Input::getButton("Fire1"));
}

TEST_F(FireButtonTest, AControlSwitchedOffMidPressDoesNotKeepFireHeld) {
  step([] { engine::inputEvents::pointerDown(3, {700, 100}); });
  ASSERT_TRUE(fire->held());
  // No step follows before the next check, so held() must drop as soon as the object goes
  // inactive, not on a later frame.
  fire->gameObject().setActive(false);
  EXPECT_FALSE(fire->held());
  // The lift never reaches the hidden control; fire must still end with the finger.
  step([] { engine::inputEvents::pointerUp(3, {700, 100}); });
  step([] {});
  EXPECT_FALSE(engine::Input::getButton("Fire1"));
}

}  // namespace

/*
 * Checks how a dragged knob becomes two axis values between -1 and 1, four direction arrows and a
 * registry entry per axis. The path is the same throughout: a pointer position is measured from
 * the rest position, cut to whole pixels, limited to 64 and divided by 64. Most tests call
 * OnDrag() and OnPointerUp() directly, while the last one sends finger events through the event
 * system. The joystick needs one frame to start before it takes any input, since that is when it
 * has its rest position and registers its axes.
 */
#include "game/player/Joystick.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
using engine::vec2;
using engine::vec3;

// A knob at rest at (200, 150) with its four arrows, started by one frame.
class JoystickTest : public ::testing::Test {
 protected:
  // Clears what the process keeps beyond a single test, so no test inherits state from the one
  // before.
  JoystickTest() { engine::ProcessState::reset(); }

  // Position and arrows are set before the frame, because the joystick starts in it and takes its
  // rest position from where the knob stands.
  void SetUp() override {
    auto& knob = world.createObject("Knob");
    knob.transform().setPosition({200, 150, 0});
    joy = &knob.addComponent<Joystick>();
    joy->arrowL = &world.createObject("ArrowL");
    joy->arrowR = &world.createObject("ArrowR");
    joy->arrowU = &world.createObject("ArrowU");
    joy->arrowD = &world.createObject("ArrowD");
    world.frame(1.0f / 60);
  }

  float h() const { return joy->m_HorizontalVirtualAxis.value; }
  float v() const { return joy->m_VerticalVirtualAxis.value; }
  // Which of left, right, up, down show, as "LRUD" letters or '-'.
  std::string arrows() const {
    std::string s;
    s += joy->arrowL->activeSelf() ? 'L' : '-';
    s += joy->arrowR->activeSelf() ? 'R' : '-';
    s += joy->arrowU->activeSelf() ? 'U' : '-';
    s += joy->arrowD->activeSelf() ? 'D' : '-';
    return s;
  }
  // OnDrag takes an absolute pointer position, so the offset is added to the rest position.
  // Successive calls do not add up: each is measured from (200, 150) again.
  void dragBy(float dx, float dy) { joy->OnDrag({200 + dx, 150 + dy}); }
  vec3 knob() const { return joy->transform().position(); }

  engine::World world;
  Joystick* joy = nullptr;
};

// Comparing addresses shows that the registry points at the joystick's own axis objects, so a
// value written by a drag is visible under the name without copying.
TEST_F(JoystickTest, StartsAtRestWithBothAxesRegisteredUnderTheirNames) {
  EXPECT_EQ(Joystick::i.get(), joy);
  EXPECT_EQ(joy->m_StartPos, vec3(200, 150, 0));
  EXPECT_EQ(arrows(), "----");
  EXPECT_EQ(engine::VirtualAxisRegistry::find("Hor"), &joy->m_HorizontalVirtualAxis);
  EXPECT_EQ(engine::VirtualAxisRegistry::find("Ver"), &joy->m_VerticalVirtualAxis);
  EXPECT_EQ(h(), 0);
  EXPECT_EQ(v(), 0);
}

// 100 pixels to the right are limited to 64, which gives 1 and puts the knob at x 264. The 20
// pixels down stay within the range: -20 / 64, with the knob at y 130.
TEST_F(JoystickTest, DragIsClampedToTheRangeAndShowsTheMatchingArrows) {
  dragBy(100, -20);
  EXPECT_EQ(h(), 1.0f);
  EXPECT_EQ(v(), -20.0f / 64);
  EXPECT_EQ(arrows(), "-R-D");
  EXPECT_EQ(knob(), vec3(264, 130, 0));
  // The registry sees the same objects the flight controller reads.
  EXPECT_EQ(engine::Input::getAxis("Hor"), 1.0f);
}

struct OffsetCase {
  float pointerDx;
  float expected;  // the axis value
};

class JoystickOffsetTest : public JoystickTest, public ::testing::WithParamInterface<OffsetCase> {};

// The same offset goes to both axes, so a difference in how they are cut or limited would show.
TEST_P(JoystickOffsetTest, OffsetsAreWholePixelsCutTowardZero) {
  const OffsetCase c = GetParam();
  dragBy(c.pointerDx, c.pointerDx);
  EXPECT_EQ(h(), c.expected);
  EXPECT_EQ(v(), c.expected);
}

// The pairs separate cutting from other roundings: -63.7 gives -63, where rounding to nearest or
// down would give -64, and -0.9 gives 0 instead of -1. 64 is the first offset that reaches the
// full 1.
INSTANTIATE_TEST_SUITE_P(Offsets, JoystickOffsetTest,
                         ::testing::Values(OffsetCase{0.9f, 0.0f}, OffsetCase{-0.9f, 0.0f},
                                           OffsetCase{-63.7f, -63.0f / 64},
                                           OffsetCase{63.99f, 63.0f / 64}, OffsetCase{64.0f, 1.0f},
                                           OffsetCase{-500.0f, -1.0f},
                                           OffsetCase{10.5f, 10.0f / 64}));

// 0.9 and 0.5 are both cut to 0, so the knob returns to rest and the axes read 0. An axis with
// offset 0 does not touch its arrows, which is why the left and up arrows of the earlier drag
// still show; a release hides them.
TEST_F(JoystickTest, SubPixelDragLeavesTheArrowsOfThatAxisAsTheyWere) {
  dragBy(-30, 20);
  ASSERT_EQ(arrows(), "L-U-");
  dragBy(0.9f, 0.5f);
  EXPECT_EQ(h(), 0);
  EXPECT_EQ(v(), 0);
  EXPECT_EQ(arrows(), "L-U-");
  EXPECT_EQ(knob(), vec3(200, 150, 0));
}

TEST_F(JoystickTest, ReleaseReturnsTheKnobZeroesTheAxesAndHidesTheArrows) {
  dragBy(40, 40);
  joy->OnPointerUp();
  EXPECT_EQ(h(), 0);
  EXPECT_EQ(v(), 0);
  EXPECT_EQ(arrows(), "----");
  EXPECT_EQ(knob(), vec3(200, 150, 0));
}

// Disabling removes the names but keeps the values: 32 / 64 = 0.5 and -64 / 64 = -1. Whoever reads
// the axis objects directly still sees the last drag.
TEST_F(JoystickTest, DisablingKeepsTheValuesAndEnablingDoesNotRegisterAgain) {
  dragBy(32, -64);
  joy->setEnabled(false);
  EXPECT_FALSE(engine::VirtualAxisRegistry::exists("Hor"));
  EXPECT_FALSE(engine::VirtualAxisRegistry::exists("Ver"));
  EXPECT_EQ(h(), 0.5f);
  EXPECT_EQ(v(), -1.0f);

  joy->setEnabled(true);
  // The frame gives the joystick a chance to register late. It does not, so after a disable only
  // Reset() brings the names back.
  world.frame(1.0f / 60);
  EXPECT_FALSE(engine::VirtualAxisRegistry::exists("Hor"));
  EXPECT_EQ(h(), 0.5f);

  // Reset() does the work of a release too: values to zero, knob to rest, arrows hidden.
  joy->Reset();
  EXPECT_EQ(engine::VirtualAxisRegistry::find("Hor"), &joy->m_HorizontalVirtualAxis);
  EXPECT_EQ(engine::VirtualAxisRegistry::find("Ver"), &joy->m_VerticalVirtualAxis);
  EXPECT_EQ(h(), 0);
  EXPECT_EQ(v(), 0);
  EXPECT_EQ(knob(), vec3(200, 150, 0));
  EXPECT_EQ(arrows(), "----");
}

// Two calls in a row while the names are taken. The count stays at 2, and the log, cleared
// beforehand, stays empty.
TEST_F(JoystickTest, ResetWhileRegisteredNeverRegistersANameTwice) {
  engine::log::clearCaptured();
  joy->Reset();
  joy->Reset();
  EXPECT_EQ(engine::VirtualAxisRegistry::count(), 2u);
  EXPECT_TRUE(engine::log::captured().empty());
}

TEST(JoystickAxes, OnlyTheChosenAxisExistsAndMoves) {
  engine::ProcessState::reset();
  engine::World world;
  auto& knob = world.createObject("Knob");
  auto& joy = knob.addComponent<Joystick>();
  // Must be set before the first frame, in which the joystick works out which axes it uses and
  // registers.
  joy.axesToUse = AxisOption::OnlyVertical;
  world.frame(1.0f / 60);
  EXPECT_FALSE(joy.m_UseX);
  EXPECT_TRUE(joy.m_UseY);
  EXPECT_FALSE(engine::VirtualAxisRegistry::exists("Hor"));
  // The knob rests at the origin. The 50 pixels sideways are dropped for the knob as well as for
  // the axis, while 16 / 64 gives 0.25 upward.
  joy.OnDrag({50, 16});
  EXPECT_EQ(joy.m_HorizontalVirtualAxis.value, 0);
  EXPECT_EQ(joy.m_VerticalVirtualAxis.value, 0.25f);
  EXPECT_EQ(knob.transform().position(), vec3(0, 16, 0));
}

// The knob on a canvas, driven by a finger through the event system.
TEST(JoystickOnCanvas, AFingerDragMovesTheAxesFromTheFirstPixel) {
  engine::ProcessState::reset();
  engine::ui::setScreenSize({800, 600});
  engine::World world;
  world.createObject("EventSystem").addComponent<engine::EventSystem>();
  auto& canvas =
      world.createObject("HUDCanvas", nullptr, std::make_unique<engine::RectTransform>());
  canvas.addComponent<engine::Canvas>();
  auto& knob = world.createObject("Joystick", &canvas.transform(),
                                  std::make_unique<engine::RectTransform>());
  auto& rect = static_cast<engine::RectTransform&>(knob.transform());
  // With both anchors in the zero corner the anchored position equals the screen position, so the
  // finger coordinates below can be compared with (150, 120) directly.
  rect.setAnchorMin(vec2(0));
  rect.setAnchorMax(vec2(0));
  rect.setAnchoredPosition({150, 120});
  rect.setSizeDelta({80, 80});
  knob.addComponent<engine::Image>();
  auto& joy = knob.addComponent<Joystick>();

  // Input has to be fed between beginFrame() and the world's frame, so that the frame handles the
  // events just fed.
  auto frame = [&](auto feed) {
    engine::inputEvents::beginFrame();
    feed();
    world.frame(1.0f / 60);
  };
  // An empty frame lets the joystick start, so that it has its rest position before the finger
  // comes down.
  frame([] {});
  ASSERT_EQ(joy.m_StartPos, vec3(150, 120, 0));

  frame([] { engine::inputEvents::pointerDown(1, {150, 120}); });
  // A move of only 3 and -2 pixels already reaches the axes; no minimum drag distance swallows it.
  frame([] { engine::inputEvents::pointerMove(1, {153, 118}); });
  EXPECT_EQ(joy.m_HorizontalVirtualAxis.value, 3.0f / 64);
  EXPECT_EQ(joy.m_VerticalVirtualAxis.value, -2.0f / 64);

  // The finger is now far outside the 80 by 80 knob and still steers it. The offsets 250 and 180
  // are both limited to 64.
  frame([] { engine::inputEvents::pointerMove(1, {400, 300}); });
  EXPECT_EQ(joy.m_HorizontalVirtualAxis.value, 1.0f);
  EXPECT_EQ(joy.m_VerticalVirtualAxis.value, 1.0f);

  // The release happens away from the knob, and its position must not count as a last drag.
  frame([] { engine::inputEvents::pointerUp(1, {400, 300}); });
  EXPECT_EQ(joy.m_HorizontalVirtualAxis.value, 0);
  EXPECT_EQ(joy.m_VerticalVirtualAxis.value, 0);
  world.frame(1.0f / 60);
  EXPECT_EQ(knob.transform().position(), vec3(150, 120, 0));
}

}  // namespace

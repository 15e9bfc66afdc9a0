// Input state: the named button "Fire1" from its keys, the mouse and fingers, edge states that
// last one frame, and several fingers at once.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ProcessState.h"
#include "engine/input/InputEvents.h"

using namespace engine;
namespace ie = engine::inputEvents;

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Input is read through static functions, so state would leak from one test to the next without
  // a reset on both sides of each.
  void SetUp() override { ProcessState::reset(); }
  void TearDown() override { Input::reset(); }
  // The platform layer's order: a new frame, then its events.
  static void frame(const std::function<void()>& events = {}) {
    // Must run before the events: it ends the edges of the frame before, so calling it afterwards
    // would wipe out the ones just raised.
    ie::beginFrame();
    if (events) events();
  }
};

// One way to hold Fire1. drive(true) presses it and drive(false) lets it go; what becomes the
// suffix of the test's name, so it has to be unique and made of letters, digits or underscores.
struct Fire1Source {
  const char* what;
  std::function<void(bool held)> drive;
};

class Fire1 : public InputTest, public ::testing::WithParamInterface<Fire1Source> {};

// Five frames for each source: idle, press, hold, release, idle. The hold and the last idle frame
// send no events, which shows that the held state carries over by itself while the edges do not.
TEST_P(Fire1, IsHeldWhileItsSourceIsWithEdgesOnTheFramesItChanges) {
  auto drive = GetParam().drive;
  frame();
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_EQ(Input::getAxis("Fire1"), 0);
  frame([&] { drive(true); });
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_FALSE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::getAxis("Fire1"), 1);
  EXPECT_EQ(Input::getAxisRaw("Fire1"), 1);
  frame();
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButtonDown("Fire1")) << "down lasts one frame";
  frame([&] { drive(false); });
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_EQ(Input::getAxis("Fire1"), 0);
  frame();
  EXPECT_FALSE(Input::getButtonUp("Fire1"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Fire1,
    ::testing::Values(
        Fire1Source{"LeftCtrl",
                    [](bool h) { h ? ie::keyDown("Left Ctrl") : ie::keyUp("Left Ctrl"); }},
        Fire1Source{"Space", [](bool h) { h ? ie::keyDown("space") : ie::keyUp("Space"); }},
        Fire1Source{"MouseButton0",
                    [](bool h) {
                      // Pointer id 0 stands for the mouse, so this path reaches Fire1 through
                      // mouse button 0 and adds no touch.
                      h ? ie::pointerDown(0, {5, 5}) : ie::pointerUp(0, {5, 5});
                    }},
        Fire1Source{"Finger",
                    [](bool h) {
                      // A nonzero id is a finger. A finger that is down also holds mouse button 0,
                      // and Fire1 follows from that.
                      h ? ie::pointerDown(3, {5, 5}) : ie::pointerUp(3, {5, 5});
                    }},
        Fire1Source{"Scripted", [](bool h) { ie::setButton("Fire1", h); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InputTest, Fire1StaysHeldWhileAnyOfItsSourcesIs) {
  frame([] {
    ie::keyDown("Space");
    ie::keyDown("Left Ctrl");
  });
  // Left Ctrl is still down here, so letting go of Space neither frees the button nor raises its
  // up edge.
  frame([] { ie::keyUp("Space"); });
  EXPECT_TRUE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButtonUp("Fire1"));
  // Space went up in the frame before, so this first call is a real press of the key; the call in
  // the next frame is the repeat. Fire1 gets no down edge from either, because Left Ctrl has held
  // it all along.
  frame([] { ie::keyDown("Space"); });  // a repeat of a held key is no new press
  frame([] { ie::keyDown("Space"); });
  EXPECT_FALSE(Input::getButtonDown("Fire1"));
  EXPECT_FALSE(Input::getKeyDown("Space"));
  EXPECT_TRUE(Input::getKey("SPACE")) << "key names match without regard to case";
  // The up edge belongs to the last source to let go. Both go in this one frame, so it shows now
  // and not when Space alone was released.
  frame([] {
    ie::keyUp("Space");
    ie::keyUp("Left Ctrl");
  });
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  // Other keys leave it alone; unknown buttons read as never held.
  frame([] { ie::keyDown("A"); });
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_FALSE(Input::getButton("Jump"));
  EXPECT_EQ(Input::getAxis("Jump"), 0);
}

// Edges have to be noted as the events arrive. Comparing the held state at the ends of two frames
// would see up and up, and a quick tap would be lost.
TEST_F(InputTest, APressAndReleaseInOneFrameShowsBothEdges) {
  frame([] {
    ie::keyDown("Space");
    ie::keyUp("Space");
  });
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_TRUE(Input::getButtonUp("Fire1"));
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_TRUE(Input::getKeyDown("Space"));
  EXPECT_TRUE(Input::getKeyUp("Space"));
}

TEST_F(InputTest, SeveralFingersAtOnce) {
  frame([] { ie::pointerDown(7, {100, 100}); });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::primaryPointerHeld());
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  frame([] {
    ie::pointerMove(7, {130, 90});
    ie::pointerDown(9, {700, 100});
  });
  ASSERT_EQ(Input::touchCount(), 2);
  // Touches are listed in the order the fingers came down, so finger 7 keeps index 0 and finger 9
  // is added behind it.
  Touch steer = Input::getTouch(0), fire = Input::getTouch(1);
  EXPECT_EQ(steer.fingerId, 7);
  EXPECT_EQ(steer.phase, TouchPhase::Moved);
  EXPECT_EQ(steer.position, vec2(130, 90));
  // The delta is the way gone since the last frame: from (100, 100) to (130, 90) is (30, -10).
  EXPECT_EQ(steer.deltaPosition, vec2(30, -10));
  EXPECT_EQ(fire.fingerId, 9);
  EXPECT_EQ(fire.phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), vec3(130, 90, 0)) << "the first finger is the mouse";
  EXPECT_FALSE(Input::getMouseButtonDown(0)) << "a second finger is no new press";
  // A lifted finger stays listed as Ended until the next frame begins, so finger 9 still has index
  // 1 here and moves to index 0 only afterwards. An index is therefore no lasting name for a
  // finger; fingerId is.
  frame([] { ie::pointerUp(7, {130, 90}); });
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended) << "listed in the frame it ends";
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::primaryPointerHeld()) << "another finger is still down";
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 9);
  frame([] { ie::pointerUp(9, {700, 100}); });
  // Only now is the last finger up, so mouse button 0 gets its up edge here and got none when
  // finger 7 left.
  EXPECT_FALSE(Input::primaryPointerHeld());
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_EQ(Input::getTouch(5).fingerId, 0) << "out of range reads as a default touch";
  // A finger that is not down moves nothing.
  frame([] { ie::pointerMove(4, {1, 1}); });
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsNoFingerAndHasThreeButtons) {
  frame([] {
    // Id 0 moves the mouse with no press before it, whereas a finger's move counts only while that
    // finger is down.
    ie::pointerMove(0, {40, 50});
    ie::mouseButton(1, true);
  });
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), vec3(40, 50, 0));
  EXPECT_TRUE(Input::getMouseButton(1));
  EXPECT_TRUE(Input::getMouseButtonDown(1));
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getButton("Fire1")) << "only button 0 fires";
  frame([] { ie::mouseButton(1, false); });
  EXPECT_TRUE(Input::getMouseButtonUp(1));
  // A button index beyond the three reads as not held.
  EXPECT_FALSE(Input::getMouseButton(7));
}

}  // namespace

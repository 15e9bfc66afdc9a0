// Sliders: value limits, change events only on change, whole numbers, and dragging along the
// track or by the handle.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Listens the way a scene object would, through a named operation, and keeps each value in arrival
// order so tests can check both the values and how often they were reported.
struct VolumeSink : public Behaviour {
  ENGINE_COMPONENT(VolumeSink)
  std::vector<float> received;
  // The slider's action finds the method by this string, so it must match the "SetLevel" given in
  // SetUp.
  static void operations(Operations<VolumeSink>& ops) { ops("SetLevel", &VolumeSink::SetLevel); }
  void SetLevel(float v) { received.push_back(v); }
};

// A 200-pixel track at x 100..300 with a fill and a 20-pixel handle, the usual build.
class SliderTest : public uitest::UiTest {
 protected:
  // The base SetUp runs first because it resets process state and the screen size that everything
  // built here relies on. The event system is created for the tests that press and drag.
  void SetUp() override {
    UiTest::SetUp();
    eventSystem();
    auto& root = canvas();
    object = &imageBox("Slider", root, {100, 100}, {200, 20});
    slider = &object->addComponent<Slider>();
    auto& fillArea = box("FillArea", *object, {0, 0}, {200, 20});
    // The fill starts with no size of its own; the extent it shows in the tests comes from the
    // slider driving it through fillRect.
    auto& fill = imageBox("Fill", fillArea, {0, 0}, {0, 0});
    auto& handleArea = box("HandleArea", *object, {0, 0}, {200, 20});
    auto& handle = imageBox("Handle", handleArea, {0, 0}, {20, 20});
    // With a centred pivot the handle's middle, not its edge, sits at the value's point on the
    // track.
    rect(handle).setPivot(vec2(0.5f));
    rect(handle).setAnchoredPosition({0, 0});
    rect(handle).setSizeDelta({20, 0});
    slider->fillRect = Ref<RectTransform>(&rect(fill));
    slider->handleRect = Ref<RectTransform>(&rect(handle));
    sink = &world.createObject("Sink").addComponent<VolumeSink>();
    slider->onValueChanged.actions.push_back({Ref<Component>(sink), "SetLevel", ""});
    handleObject = &handle;
    fillObject = &fill;
  }
  // These pointers are set in SetUp and refer to objects living in the fixture's `world`, so they
  // last for one test.
  GameObject* object = nullptr;
  GameObject* handleObject = nullptr;
  GameObject* fillObject = nullptr;
  Slider* slider = nullptr;
  VolumeSink* sink = nullptr;
};

// Moving the limits to -20 and 0 leaves the starting value 0 inside the range, so nothing is
// reported. After that, only -8 and the clamped -20 count as changes; the silent -5 alters the
// value without reaching the sink.
TEST_F(SliderTest, ChangesAreReportedOnlyWhenTheValueReallyChanges) {
  slider->setMinValue(-20);
  slider->setMaxValue(0);
  EXPECT_EQ(sink->received, (std::vector<float>{}));
  slider->setValue(-8);
  slider->setValue(-8);
  slider->setValue(-30);  // clamped to -20
  slider->setValue(-25);  // still -20: no change
  slider->setValueWithoutNotify(-5);
  EXPECT_EQ(sink->received, (std::vector<float>{-8, -20}));
  EXPECT_EQ(slider->value(), -5);
  // Narrowing the range moves the value, and that is a change.
  slider->setMaxValue(-10);
  EXPECT_EQ(slider->value(), -10);
  EXPECT_EQ(sink->received.back(), -10);
  slider->setMaxValue(-9);
  // The three reports are -8, -20 and -10. The value stays at -10, which still fits below the new
  // maximum of -9.
  EXPECT_EQ(sink->received.size(), 3u) << "widening leaves the value";
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The limits hold as well: -1
// ends at 0 and 10.7 at 10.
TEST_F(SliderTest, WholeNumbersRoundToTheNearestWithHalvesToEven) {
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  struct Case {
    float set, expected;
  } cases[] = {{2.4f, 2}, {2.6f, 3}, {2.5f, 2}, {3.5f, 4}, {-1, 0}, {10.7f, 10}};
  for (const auto& c : cases) {
    // Puts each case at the same starting value without a report, so no result depends on the case
    // before it.
    slider->setValueWithoutNotify(0.123f);
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.set;
  }
  sink->received.clear();
  slider->setValue(6.2f);
  slider->setValue(5.9f);  // rounds to the same 6
  EXPECT_EQ(sink->received, (std::vector<float>{6}));
  // Turning whole numbers on snaps a fractional value, and reports it.
  slider->setWholeNumbers(false);
  slider->setValue(7.4f);
  slider->setWholeNumbers(true);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_EQ(sink->received.back(), 7);
}

// A quarter of the 200-pixel track is 50 pixels: the fill covers 100..150, or 250..300 when it
// grows from the right. `direction` is a plain field, so the change shows only once the next
// layout has run.
TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
  slider->setValue(0.25f);
  ui::layout();
  Rect fill = rect(*fillObject).screenRect();
  EXPECT_FLOAT_EQ(fill.min.x, 100);
  EXPECT_FLOAT_EQ(fill.max.x, 150);
  EXPECT_FLOAT_EQ(rect(*handleObject).screenRect().center().x, 150);
  slider->direction = SliderDirection::RightToLeft;
  ui::layout();
  fill = rect(*fillObject).screenRect();
  EXPECT_FLOAT_EQ(fill.min.x, 250);
  EXPECT_FLOAT_EQ(fill.max.x, 300);
  EXPECT_FLOAT_EQ(rect(*handleObject).screenRect().center().x, 250);
}

// The press at x 150 misses the handle, which is centred at x 100 for value 0, and so counts as a
// press on the track. From there the value is (x - 100) / 200 * 10, rounded and clamped; x 400
// gives 15, held at 10. The release adds no report.
TEST_F(SliderTest, PressingTheTrackJumpsThereAndDraggingFollowsFromTheFirstMove) {
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  step([] { down(1, {150, 110}); });  // a quarter of the way: 2.5 rounds to 2
  EXPECT_EQ(slider->value(), 2);
  step([] { move(1, {154, 110}); });  // 2.7: no drag threshold for a slider
  EXPECT_EQ(slider->value(), 3);
  step([] { move(1, {400, 130}); });  // past the end, and off the slider
  EXPECT_EQ(slider->value(), 10);
  step([] { up(1, {400, 130}); });
  EXPECT_EQ(sink->received, (std::vector<float>{2, 3, 10}));
}

// The handle covers x 190..210, so the press lands 5 pixels right of its centre. The drag keeps
// that offset: pointer 225 means centre 220, and 120 / 200 = 0.6, where ignoring it would give
// 0.625.
TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
  slider->setValue(0.5f);  // handle centred at x 200
  sink->received.clear();
  step([] { down(1, {205, 110}); });
  EXPECT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(sink->received.empty());
  step([] { move(1, {225, 110}); });
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  step([] { up(1, {225, 110}); });
}

TEST_F(SliderTest, ANonInteractableSliderCannotBeDragged) {
  slider->interactable = false;
  step([] { down(1, {150, 110}); });
  step([] { move(1, {250, 110}); });
  step([] { up(1, {250, 110}); });
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(sink->received.empty());
}

TEST_F(SliderTest, ListenersInCodeReceiveTheNewValue) {
  std::vector<float> seen;
  // `this` is the key under which the listener is later removed. The lambda refers to the local
  // `seen`, so it must not be called once the test body has ended.
  slider->onValueChanged.addListener(this, [&](float v) { seen.push_back(v); });
  slider->setValue(0.75f);
  slider->onValueChanged.removeAllListeners(this);
  slider->setValue(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.75f}));
  // Removing the code listener leaves the action in the list alone, so the sink hears both
  // changes.
  EXPECT_EQ(sink->received, (std::vector<float>{0.75f, 0.5f}));
}

}  // namespace

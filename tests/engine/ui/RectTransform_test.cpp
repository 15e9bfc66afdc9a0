// Rect layout: anchors and pivots against the parent's rectangle and the screen, canvas
// scaling, moves through the Transform API, and the scene loader's "rect" hook.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// The fixture starts each of these on an 800 x 600 screen, so a test that wants other dimensions
// calls ui::setScreenSize itself and lays out again before reading rects.
class RectLayout : public UiTest {};

// Compares edge by edge within a thousandth of a pixel, because scaled layouts go through float
// arithmetic and need not land on exact values. A non-fatal EXPECT per edge lets one failure show
// every edge that is off.
void expectRect(const Rect& r, vec2 min, vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// One row of the anchor table. `what` ends up in the generated test's name, so it must stay unique
// among the rows even after its punctuation is replaced.
struct AnchorCase {
  const char* what;
  vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  vec2 min, max;  // expected on an 800 x 600 screen
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// Sets all five layout inputs on a direct child of the canvas root, so the parent rectangle is the
// whole 800 x 600 screen. The width is the anchor span plus sizeDelta: "stretched with margins"
// gives 800 - 20 = 780, split evenly by the centred pivot into x 10..790.
TEST_P(AnchorLayout, PlacesTheRectInScreenPixelsFromTheBottomLeft) {
  const AnchorCase& c = GetParam();
  auto& root = canvas();
  auto& o = world.createObject("E", &root.transform(), std::make_unique<RectTransform>());
  auto& rt = rect(o);
  rt.setAnchorMin(c.anchorMin);
  rt.setAnchorMax(c.anchorMax);
  rt.setPivot(c.pivot);
  rt.setAnchoredPosition(c.anchored);
  rt.setSizeDelta(c.sizeDelta);
  ui::layout();
  expectRect(rt.screenRect(), c.min, c.max);
  // The Transform's world position is the pivot's screen point.
  vec2 pivotAt = c.min + (c.max - c.min) * c.pivot;
  // For "pivot off centre on a point anchor" this is (400, 60) + (40, 40) * (0, 1) = (400, 100),
  // the rect's top-left corner.
  EXPECT_NEAR(rt.position().x, pivotAt.x, 1e-3f);
  EXPECT_NEAR(rt.position().y, pivotAt.y, 1e-3f);
}

// The rows cover point anchors, full stretch and a fractional stretch. In the last row the anchor
// sits at (400, 0) and the offset lifts the pivot to (400, 100); pivot (0, 1) is the top-left
// corner, so the 40 x 40 rect hangs right and down from it to x 400..440, y 60..100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"centred point",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {350, 275},
                   {450, 325}},
        AnchorCase{
            "bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        AnchorCase{"top-right corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {690, 540},
                   {790, 590}},
        AnchorCase{"stretched with margins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {10, 10},
                   {790, 590}},
        AnchorCase{
            "bottom strip", {0, 0}, {1, 0.1f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {800, 60}},
        AnchorCase{"pivot off centre on a point anchor",
                   {0.5f, 0},
                   {0.5f, 0},
                   {0, 1},
                   {0, 100},
                   {40, 40},
                   {400, 60},
                   {440, 100}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names cannot hold spaces or hyphens, so "bottom-left corner" becomes
      // "bottom_left_corner". The cast is needed because std::isalnum is undefined for negative
      // char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The panel covers x 100..300 and y 100..200. The child stretches over it and gives up 20 pixels
// in each direction; its pivot is never set, so the even 10-pixel margins also depend on the
// default pivot being centred.
TEST_F(RectLayout, ChildrenLayOutAgainstTheirParentsRect) {
  auto& root = canvas();
  auto& panel = box("Panel", root, {100, 100}, {200, 100});
  auto& child = world.createObject("Child", &panel.transform(), std::make_unique<RectTransform>());
  auto& rt = rect(child);
  rt.setAnchorMin(vec2(0));
  rt.setAnchorMax(vec2(1));
  rt.setSizeDelta(vec2(-20));
  ui::layout();
  expectRect(rt.screenRect(), {110, 110}, {290, 190});
  // Moving the parent moves the child with it at the next layout.
  rect(panel).setAnchoredPosition({300, 100});
  ui::layout();
  // Only the panel's x changed, from 100 to 300, so the child shifts by 200 in x and keeps its y
  // range.
  expectRect(rt.screenRect(), {310, 110}, {490, 190});
}

// With anchors and pivot all at (1, 1), the offset is measured from the screen's top-right corner:
// the right edge is 800 - 10 = 790 at first and 1600 - 10 = 1590 after the resize. The stored
// anchored position must not be rewritten by either layout.
TEST_F(RectLayout, AnchoredElementsFollowTheScreenSize) {
  auto& root = canvas();
  auto& o = world.createObject("PauseButton", &root.transform(), std::make_unique<RectTransform>());
  auto& rt = rect(o);
  rt.setAnchorMin(vec2(1));
  rt.setAnchorMax(vec2(1));
  rt.setPivot(vec2(1));
  rt.setAnchoredPosition({-10, -10});
  rt.setSizeDelta({50, 50});
  ui::layout();
  expectRect(rt.screenRect(), {740, 540}, {790, 590});
  ui::setScreenSize({1600, 900});
  ui::layout();
  expectRect(rt.screenRect(), {1540, 840}, {1590, 890});
  EXPECT_EQ(rt.anchoredPosition(), vec2(-10, -10));
}

// `screen` and `mode` have defaults, so a row about blending the two fits needs only the match and
// the expected scale.
struct ScaleCase {
  float match;
  float scale;
  vec2 screen{2400, 1080};
  ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// The default screen gives a width ratio of 2400 / 1280 = 1.875 and a height ratio of 1080 / 720 =
// 1.5. Match 0 takes the first, match 1 the second.
TEST_P(CanvasScaling, ScaleWithScreenSizeBlendsWidthAndHeightFits) {
  // Phones and tablets held in landscape against a 1280 x 720 design.
  const vec2 screen = GetParam().screen;
  ui::setScreenSize(screen);
  auto& root = canvas();
  Canvas& c = *root.getComponent<Canvas>();
  c.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  c.referenceResolution = {1280, 720};
  c.matchWidthOrHeight = GetParam().match;
  c.screenMatchMode = GetParam().mode;
  auto& corner = box("Corner", root, {10, 10}, {100, 100});
  auto& topRight =
      world.createObject("TopRight", &root.transform(), std::make_unique<RectTransform>());
  rect(topRight).setAnchorMin(vec2(1));
  rect(topRight).setAnchorMax(vec2(1));
  rect(topRight).setPivot(vec2(1));
  rect(topRight).setSizeDelta({100, 100});
  ui::layout();
  float s = GetParam().scale;
  EXPECT_NEAR(c.scale(), s, 1e-4f);
  // Box coordinates are in reference units, so at scale 1.5 the corner box covers 15..165 pixels
  // on both axes.
  expectRect(rect(corner).screenRect(), vec2(10 * s), vec2(110 * s));
  // Edges anchored to the screen stay on the screen's edges whatever the scale.
  expectRect(rect(topRight).screenRect(), screen - vec2(100 * s), screen);
  // Canvas root sits at the screen centre, as code measuring from it expects.
  EXPECT_NEAR(root.transform().position().y, screen.y / 2, 1e-3f);
}

// Halfway between the fits is the geometric mean, about 1.677, not the arithmetic 1.6875; the 1e-4
// tolerance tells them apart. Expand takes the smaller ratio: 1.5 on the phone, and on the tablet
// 1024 / 1280 = 0.8 rather than 768 / 720.
INSTANTIATE_TEST_SUITE_P(
    Matches, CanvasScaling,
    ::testing::Values(ScaleCase{0, 2400.0f / 1280}, ScaleCase{1, 1.5f},
                      ScaleCase{0.5f, std::sqrt(2400.0f / 1280 * 1.5f)},
                      // Expand: a wide phone fits the height, a 4:3
                      // tablet the width, whatever the match.
                      ScaleCase{0, 1.5f, {2400, 1080}, ScreenMatchMode::Expand},
                      ScaleCase{1, 0.8f, {1024, 768}, ScreenMatchMode::Expand}));

// Transform positions are in screen pixels while anchored positions are in canvas units, so at
// scale 2 each crossing between them multiplies or divides by 2. The knob's 100 units start it at
// pixel 200.
TEST_F(RectLayout, MovesThroughTheTransformCarryIntoTheAnchoredPosition) {
  ui::setScreenSize({1600, 1200});
  auto& root = canvas();
  Canvas& c = *root.getComponent<Canvas>();
  c.uiScaleMode = ScaleMode::ScaleWithScreenSize;  // 800 x 600 reference: scale 2
  auto& knob = box("Knob", root, {100, 100}, {20, 20});
  ui::layout();
  RectTransform& rt = rect(knob);
  EXPECT_NEAR(rt.position().x, 200, 1e-3f);
  // A knob placed at a pointer's screen position stays there.
  rt.setPosition({260, 230, 0});
  ui::layout();
  EXPECT_NEAR(rt.position().x, 260, 1e-3f);
  EXPECT_NEAR(rt.position().y, 230, 1e-3f);
  // 260 / 2 = 130 and 230 / 2 = 115. If the move were not written back here, the next layout would
  // return the knob to its old place.
  EXPECT_NEAR(rt.anchoredPosition().x, 130, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 115, 1e-3f);
  // A slide along its own y axis, as screen panels do.
  rt.translate({0, -30, 0});
  ui::layout();
  // The slide is in screen pixels too: 230 - 30 = 200. Thirty canvas units would have ended at
  // 170.
  EXPECT_NEAR(rt.position().y, 200, 1e-3f);
  // And the other way: setting the anchored position moves the transform at once.
  rt.setAnchoredPosition({0, 0});
  // Read before the layout on purpose, to show that the setter updates the transform itself. The
  // checks after the layout show that it does not move the knob again.
  EXPECT_NEAR(rt.position().x, 0, 1e-3f);
  ui::layout();
  EXPECT_NEAR(rt.position().x, 0, 1e-3f);
  EXPECT_NEAR(rt.position().y, 0, 1e-3f);
}

TEST_F(RectLayout, InstantiateCopiesTheRect) {
  auto& root = canvas();
  auto& o = box("Panel", root, {30, 40}, {50, 60});
  GameObject& copy = world.instantiate(o, &root.transform());
  // The cast yields null if the copy was given a plain transform instead of the rect type, and the
  // assertion then stops the test before `rt` is used.
  auto* rt = dynamic_cast<RectTransform*>(&copy.transform());
  ASSERT_NE(rt, nullptr);
  ui::layout();
  expectRect(rt->screenRect(), {30, 40}, {80, 100});
}

// Each key gets a value of its own, so two keys swapped by the reader would show up. Exact
// comparison works because every number here is representable as a float.
TEST(MakeRectTransform, ReadsEveryKey) {
  std::string error;
  auto t = makeRectTransform(nlohmann::json::parse(R"({"anchorMin": [0, 1], "anchorMax": [1, 1],
      "pivot": [0.5, 1], "anchoredPosition": [120, -80], "sizeDelta": [-40, 60]})"),
                             error);
  ASSERT_NE(t, nullptr) << error;
  // A reference cast throws on the wrong type, so this line also checks that the returned
  // transform really is a RectTransform.
  auto& rt = dynamic_cast<RectTransform&>(*t);
  EXPECT_EQ(rt.anchorMin(), vec2(0, 1));
  EXPECT_EQ(rt.anchorMax(), vec2(1, 1));
  EXPECT_EQ(rt.pivot(), vec2(0.5f, 1));
  EXPECT_EQ(rt.anchoredPosition(), vec2(120, -80));
  EXPECT_EQ(rt.sizeDelta(), vec2(-40, 60));
  EXPECT_EQ(rt.typeName(), "RectTransform");
}

// Bad input yields a null result and a message that starts with the path of the offending key. A
// pair counts as wrong when it is too short, is not an array, or has a single element that is not
// a number.
TEST(MakeRectTransform, RefusesUnknownKeysAndWrongKindsNamingTheKey) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"anchor": [0, 0]})", "rect.anchor: unknown key"},
      {R"({"pivot": [0.5]})", "rect.pivot: expected [x, y]"},
      {R"({"sizeDelta": "100x50"})", "rect.sizeDelta: expected [x, y]"},
      {R"({"anchoredPosition": [1, "2"]})", "rect.anchoredPosition: expected [x, y]"},
      {R"([0, 0])", "rect: expected an object"},
  };
  for (const auto& c : cases) {
    // A new string for each case keeps a message left by the previous one from passing the check.
    std::string error;
    EXPECT_EQ(makeRectTransform(nlohmann::json::parse(c.json), error), nullptr) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

// World-space canvases: drawn where their camera sees them (bars over units), hit where they
// are drawn, ordered before the overlays, and never laid out again just because they move.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// 800 x 600, 60 degrees vertical: one world unit at distance d spans 300 / tan(30) / d pixels.
const float kPixelsPerUnitAt10 = 300.0f / std::tan(30.0f * math::kDeg2Rad) / 10.0f;

// Gives the tests a main camera and ready-made bars. The camera keeps its first place, so a unit
// at (0, 0, 10) shows at the screen's centre and one at (0, 0, -10) lies behind it.
class WorldCanvas : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The height of 600 gives kPixelsPerUnitAt10 its value, 300 / 0.577 / 10 or about 51.96, and
    // the size puts the expected centre at (400, 300), so these numbers change together.
    Screen::platformSetSize(800, 600, false);
    auto& cam = world.createObject("Camera");
    cam.tag = "MainCamera";
    camera = &cam.addComponent<Camera>();
  }

  // A bar canvas of 200 x 50 canvas pixels, 0.01 world units each, centred on its pivot, held by
  // a unit at a place in the world.
  GameObject& bar(vec3 unitAt, std::string name = "Unit") {
    auto& unit = world.createObject(std::move(name));
    unit.transform().setPosition(unitAt);
    auto& c =
        world.createObject("HealthCanvas", &unit.transform(), std::make_unique<RectTransform>());
    rect(c).setSizeDelta({200, 50});
    // 200 x 50 at 0.01 makes 2 x 0.5 world units, so about 104 x 26 pixels at distance 10.
    c.transform().setLocalScale(vec3(0.01f));
    c.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    auto& fill = world.createObject("Fill", &c.transform(), std::make_unique<RectTransform>());
    // Anchors at opposite corners with no extra size stretch the fill over the whole canvas, so
    // its quad measures the canvas itself.
    rect(fill).setAnchors(vec2(0), vec2(1));
    rect(fill).setSizeDelta(vec2(0));
    fill.addComponent<Image>();
    return c;
  }
  static Canvas& canvasOf(GameObject& o) { return *o.getComponent<Canvas>(); }

  // Builds the lists anew, then points at the first item of the first non-empty list of the wanted
  // kind, or returns null when there is none. The pointer reaches into the lists, so tests call
  // again after a change instead of keeping it.
  const UiQuad* firstQuad(bool worldSpace) {
    ui::buildDrawLists();
    for (auto& l : uiDrawLists())
      if (l.worldSpace == worldSpace && !l.items.empty()) return &l.items[0].quad;
    return nullptr;
  }

  Camera* camera = nullptr;
};

TEST_F(WorldCanvas, DrawsWhereItsCameraSeesItAndFollowsItsUnitWithoutALayout) {
  auto& c = bar({0, 0, 10});
  const UiQuad* q = firstQuad(true);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->mapped);
  vec2 centre = (q->min + q->max) * 0.5f;
  EXPECT_NEAR(centre.x, 400, 0.01f);
  EXPECT_NEAR(centre.y, 300, 0.01f);
  EXPECT_NEAR(q->max.x - q->min.x, 2 * kPixelsPerUnitAt10, 0.01f);
  EXPECT_NEAR(q->max.y - q->min.y, 0.5f * kPixelsPerUnitAt10, 0.01f);
  EXPECT_NEAR(q->corners[0].x, q->min.x, 1e-3f) << "bottom-left first";
  EXPECT_NEAR(q->corners[2].y, q->max.y, 1e-3f) << "top-right third";

  // The counter runs on across builds, so it is read after the first one, which has already laid
  // the canvas out.
  const uint64_t layouts = ui::layoutStats().canvases;
  c.transform().parent()->translate({1, 0, 0});
  q = firstQuad(true);
  EXPECT_NEAR((q->min.x + q->max.x) * 0.5f, 400 + kPixelsPerUnitAt10, 0.01f);
  EXPECT_EQ(ui::layoutStats().canvases, layouts) << "a moving unit's bar is only drawn anew";
}

TEST_F(WorldCanvas, TwoUnitsShowTwoBarsEachOverItsOwnUnit) {
  bar({-3, 0, 10}, "Left");
  bar({3, 0, 10}, "Right");
  ui::buildDrawLists();
  std::vector<float> centres;
  for (auto& l : uiDrawLists())
    if (l.worldSpace)
      for (auto& item : l.items) centres.push_back((item.quad.min.x + item.quad.max.x) * 0.5f);
  ASSERT_EQ(centres.size(), 2u);
  // Both bars are equally deep, so the check sorts by x instead of relying on which is drawn
  // first; it expects about 244.1 and 555.9.
  std::sort(centres.begin(), centres.end());
  EXPECT_NEAR(centres[0], 400 - 3 * kPixelsPerUnitAt10, 0.01f);
  EXPECT_NEAR(centres[1], 400 + 3 * kPixelsPerUnitAt10, 0.01f);
}

TEST_F(WorldCanvas, NothingIsDrawnBehindTheCameraOrWithoutOne) {
  auto& c = bar({0, 0, -10});
  ui::buildDrawLists();
  // A canvas behind the camera keeps its list but puts nothing in it; switching the camera off
  // below removes the list itself.
  ASSERT_EQ(uiDrawLists().size(), 1u);
  EXPECT_TRUE(uiDrawLists()[0].items.empty());
  EXPECT_FALSE(ui::screenCenter(c.transform().child(0)->gameObject()).has_value())
      << "no tap can aim at it";
  camera->setEnabled(false);
  ui::buildDrawLists();
  EXPECT_TRUE(uiDrawLists().empty()) << "no camera, no list";
}

TEST_F(WorldCanvas, AFacingCanvasTurnsToItsCameraWhateverItsOwnRotation) {
  auto& c = bar({0, 0, 10});
  c.transform().setLocalEulerAngles({0, 90, 0});  // edge-on to the camera
  const UiQuad* q = firstQuad(true);
  ASSERT_NE(q, nullptr);
  EXPECT_LT(q->max.x - q->min.x, 1.0f);
  canvasOf(c).faceCamera = true;
  camera->transform().setEulerAngles({0, 0, 20});  // and a roll of the camera changes nothing
  q = firstQuad(true);
  // Measured along the bottom edge from corner to corner, since min and max alone would not tell a
  // rolled quad from a level one. A level edge means the canvas rolled with the camera.
  EXPECT_NEAR(q->corners[1].x - q->corners[0].x, 2 * kPixelsPerUnitAt10, 0.01f);
  EXPECT_NEAR(q->corners[1].y, q->corners[0].y, 0.01f);
}

TEST_F(WorldCanvas, TextSizeFollowsTheDistance) {
  auto& c = bar({0, 0, 10});
  auto& label = world.createObject("Label", &c.transform(), std::make_unique<RectTransform>());
  rect(label).setSizeDelta({200, 50});
  label.addComponent<Text>().fontSize = 40;
  label.getComponent<Text>()->text = "120";
  ui::buildDrawLists();
  // Fill was added first and is item 0, so the label is item 1; at() throws if the list or the
  // item is missing.
  const UiDrawItem& item = uiDrawLists().at(0).items.at(1);
  ASSERT_EQ(item.kind, UiDrawItem::Text);
  // 40 * 0.01 * 51.96 is 20.78, rounded to a size of 21.
  EXPECT_EQ(item.text.size, static_cast<int>(std::lround(40 * 0.01f * kPixelsPerUnitAt10)));
}

TEST_F(WorldCanvas, WorldCanvasesDrawFarToNearBeforeEveryOverlay) {
  auto& hud = canvas("HUD", -5);  // even a low order lies over the world
  imageBox("Panel", hud, {0, 0}, {100, 100});
  // Near is made before Far, so creation order alone would give the opposite of the expected
  // order.
  bar({0, 0, 5}, "Near");
  bar({0, 0, 20}, "Far");
  ui::buildDrawLists();
  auto& lists = uiDrawLists();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_TRUE(lists[0].worldSpace);
  EXPECT_TRUE(lists[1].worldSpace);
  EXPECT_GT(lists[0].distance, lists[1].distance);
  EXPECT_FALSE(lists[2].worldSpace);
  // The renderer orders lists by the same rule, whoever appends them.
  EXPECT_TRUE(drawsBefore(lists[0], lists[1]));
  EXPECT_TRUE(drawsBefore(lists[1], lists[2]));
  EXPECT_FALSE(drawsBefore(lists[2], lists[0]));
}

TEST_F(WorldCanvas, PointersHitWorldElementsWhereTheyAreDrawnAndOverlaysFirst) {
  auto& c = bar({0, 0, 10});
  GameObject& fill = c.transform().child(0)->gameObject();
  EXPECT_EQ(ui::raycast({400, 300}), &fill);
  // The bar reaches 1 unit from its centre: 0.9 units (x about 446.8) is still on it, 1.1 units
  // (about 457.2) is past its end.
  EXPECT_EQ(ui::raycast({400 + 0.9f * kPixelsPerUnitAt10, 300}), &fill);
  EXPECT_EQ(ui::raycast({400 + 1.1f * kPixelsPerUnitAt10, 300}), nullptr);
  auto tapAt = ui::screenCenter(fill);
  ASSERT_TRUE(tapAt.has_value());
  EXPECT_NEAR(tapAt->x, 400, 0.01f);
  auto& hud = canvas("HUD");
  auto& cover = imageBox("Cover", hud, {350, 250}, {100, 100});
  EXPECT_EQ(ui::raycast({400, 300}), &cover);
}

// What makes a canvas lay out again, and what does not.
class Relayout : public uitest::UiTest {};

TEST_F(Relayout, OnlyChangesThatPlaceElementsLayOutTheirCanvasOncePerUse) {
  auto& root = canvas();
  auto& panel = imageBox("Panel", root, {0, 0}, {200, 100});
  auto& label = box("Label", panel, {10, 10}, {100, 20});
  Text& text = label.addComponent<Text>();
  auto& other = canvas("Other");
  imageBox("OtherPanel", other, {0, 0}, {10, 10});
  step();
  struct Case {
    // The layouts field is the number of canvases laid out for one change. The cases run in order
    // on the same elements and lean on each other: the repeated size needs the case before it, and
    // switching on needs the switching off.
    const char* what;
    std::function<void()> change;
    uint64_t layouts;
  } cases[] = {
      {"nothing", [] {}, 0},
      {"a text", [&] { text.text = "250000"; }, 0},
      {"a colour and a fill",
       [&] {
         panel.getComponent<Image>()->color = Color(1, 0, 0, 1);
         panel.getComponent<Image>()->setFillAmount(0.5f);
       },
       0},
      {"a slide through the anchored position",
       [&] {
         rect(panel).setAnchoredPosition({5, 5});
       },
       0},
      {"a size",
       [&] {
         rect(label).setSizeDelta({120, 20});
       },
       1},
      {"the same size again",
       [&] {
         rect(label).setSizeDelta({120, 20});
       },
       0},
      {"an anchor",
       [&] {
         rect(label).setAnchorMin({0, 0.5f});
       },
       1},
      {"an element switched off", [&] { label.setActive(false); }, 1},
      {"a graphic switched on", [&] { label.setActive(true); }, 1},
      {"a new child",
       [&] {
         box("New", panel, {0, 0}, {5, 5});
       },
       1},
      {"a reorder", [&] { label.transform().setAsFirstSibling(); }, 1},
      {"the screen",
       [&] {
         // Both canvases depend on the screen size, so this case costs two layouts where a change
         // inside one canvas costs at most one.
         ui::setScreenSize({1024, 768});
       },
       2},
  };
  for (const Case& c : cases) {
    const uint64_t before = ui::layoutStats().canvases;
    c.change();
    // Readers in one frame share one layout.
    ui::raycast({50, 50});
    ui::screenCenter(panel);
    step();
    EXPECT_EQ(ui::layoutStats().canvases - before, c.layouts) << c.what;
  }
}

TEST_F(Relayout, CanvasesThatAreOffOrInactiveAreNotLaidOut) {
  auto& root = canvas();
  auto& label = box("Label", root, {0, 0}, {10, 10});
  step();
  const uint64_t before = ui::layoutStats().canvases;
  root.getComponent<Canvas>()->setEnabled(false);
  rect(label).setSizeDelta({30, 30});
  step();
  root.getComponent<Canvas>()->setEnabled(true);
  // Enabled again but made inactive before the next step, so no frame sees the canvas on, and
  // inactivity alone holds back the second size change.
  root.setActive(false);
  rect(label).setSizeDelta({40, 40});
  step();
  EXPECT_EQ(ui::layoutStats().canvases, before);
  root.setActive(true);
  step();
  // Two size changes were held back, yet the return costs one layout, which takes the latest size,
  // 40 x 40.
  EXPECT_EQ(ui::layoutStats().canvases, before + 1);
  EXPECT_EQ(rect(label).screenRect().size(), vec2(40, 40));
}

TEST_F(Relayout, AnOverlayMovedByWhatItHangsUnderStillCoversTheScreen) {
  auto& holder = world.createObject("Holder");
  auto& root =
      world.createObject("Overlay", &holder.transform(), std::make_unique<RectTransform>());
  root.addComponent<Canvas>();
  auto& corner = box("Corner", root, {0, 0}, {10, 10});
  step();
  // Moves the overlay's parent after the first layout; the corner must still start at (0, 0), not
  // at (123, 45).
  holder.transform().setPosition({123, 45, 0});
  step();
  EXPECT_EQ(rect(corner).screenRect().min, vec2(0, 0));
}

}  // namespace

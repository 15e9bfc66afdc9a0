// Hit testing and the draw lists: which graphic takes a pointer, and what the renderer is
// handed, both computed the same way headless.
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/render/UiDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The tests here query right after changing elements, with no layout call or frame in between, so
// hit testing has to answer for the current state of the tree.
class HitTest : public uitest::UiTest {};
class UiPass : public uitest::UiTest {};

// Notes where its element stands when its first frame starts.
struct StartProbe : public Behaviour {
  ENGINE_COMPONENT(StartProbe)
  vec3 seen{-1};
  // Copies the position during start() itself, because a later read could not show whether layout
  // had run before it.
  void start() override { seen = transform().position(); }
};
class DrawLists : public uitest::UiTest {};

// Point (150, 150) lies inside both Back and Front, so sibling order alone decides it. Point (320,
// 320) lies in Back and its child, where the child wins.
TEST_F(HitTest, LaterSiblingsAndChildrenLieOverEarlierOnes) {
  auto& root = canvas();
  auto& back = imageBox("Back", root, {0, 0}, {400, 400});
  auto& front = imageBox("Front", root, {100, 100}, {100, 100});
  auto& child = imageBox("BackChild", back, {300, 300}, {50, 50});
  EXPECT_EQ(ui::raycast({150, 150}), &front);
  EXPECT_EQ(ui::raycast({50, 50}), &back);
  EXPECT_EQ(ui::raycast({320, 320}), &child);
  EXPECT_EQ(ui::raycast({500, 500}), nullptr) << "empty space";
  // Reordering siblings changes which is on top.
  front.transform().setAsFirstSibling();
  // As first sibling, Front is now drawn before Back and is covered by it.
  EXPECT_EQ(ui::raycast({150, 150}), &back);
}

// HUD is created first but has the higher order, so its button wins over a panel that fills the
// screen. Once both orders are 0, creation order breaks the tie in the menu's favour.
TEST_F(HitTest, TheHighestSortingOrderTakesPointersFirstWhateverTheCreationOrder) {
  auto& hud = canvas("HUD", 5);
  auto& menu = canvas("Menu", 0);
  auto& hudButton = imageBox("HudButton", hud, {0, 0}, {200, 200});
  imageBox("MenuPanel", menu, {0, 0}, {800, 600});
  EXPECT_EQ(ui::raycast({100, 100}), &hudButton);
  // Equal orders: the canvas that woke later lies on top.
  hud.getComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(ui::raycast({100, 100})->name, "MenuPanel");
}

// All the elements overlap at (50, 50), and the test takes them out of play from the top down, so
// each query shows what the one above was blocking.
TEST_F(HitTest, OnlyRaycastTargetsTakePointersAndTheyBlockWhatLiesBelow) {
  auto& root = canvas();
  auto& button = imageBox("Button", root, {0, 0}, {200, 100});
  auto& label = box("Label", button, {0, 0}, {200, 100});
  label.addComponent<Text>().raycastTarget = true;
  // A transparent overlay still blocks: transparency is not what decides.
  auto& veil = imageBox("Veil", root, {0, 0}, {800, 600});
  veil.getComponent<Image>()->color = Color::clear();
  EXPECT_EQ(ui::raycast({50, 50}), &veil);
  veil.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(ui::raycast({50, 50}), &label) << "the label lies over its button";
  label.getComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(ui::raycast({50, 50}), &button);
  // Disabled graphics and inactive objects take nothing.
  button.getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(ui::raycast({50, 50}), nullptr);
  // Enabled again so that the next miss can only come from the object being inactive.
  button.getComponent<Image>()->setEnabled(true);
  button.setActive(false);
  EXPECT_EQ(ui::raycast({50, 50}), nullptr);
}

// Point (50, 50) lies in InnerImage, Panel and Under; (200, 200) only in Panel and Under. The pair
// shows how far down the tree each group's setting reaches.
TEST_F(HitTest, CanvasGroupsThatDoNotBlockLetPointersThrough) {
  auto& root = canvas();
  auto& under = imageBox("Under", root, {0, 0}, {800, 600});
  auto& screen = box("Screen", root, {0, 0}, {800, 600});
  auto& group = screen.addComponent<CanvasGroup>();
  auto& panel = imageBox("Panel", screen, {0, 0}, {400, 400});
  auto& inner = box("Inner", panel, {0, 0}, {100, 100});
  auto& innerImage = imageBox("InnerImage", inner, {0, 0}, {100, 100});
  EXPECT_EQ(ui::raycast({50, 50}), &innerImage);
  group.blocksRaycasts = false;
  // The group sits on Screen, yet switching it off also lets pointers through Panel and the more
  // deeply nested InnerImage.
  EXPECT_EQ(ui::raycast({50, 50}), &under);
  EXPECT_EQ(ui::raycast({200, 200}), &under);
  // A group that ignores its parents decides for its own subtree again.
  auto& own = inner.addComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  // The new group blocks by default and no longer listens to the one on Screen, so InnerImage
  // takes pointers again. Panel lies outside that subtree and still lets them through.
  EXPECT_EQ(ui::raycast({50, 50}), &innerImage);
  EXPECT_EQ(ui::raycast({200, 200}), &under);
  // A disabled group has no say.
  group.setEnabled(false);
  EXPECT_EQ(ui::raycast({200, 200}), &panel);
}

// The nested canvas goes first, which uncovers its sibling Cover in the same root; then the root
// goes, and the pointer falls through to the lower canvas.
TEST_F(HitTest, SwitchedOffCanvasesHideTheirWholeTree) {
  auto& menu = canvas("Menu", 0);
  auto& over = canvas("Over", 1);
  auto& play = imageBox("Play", menu, {0, 0}, {100, 100});
  auto& cover = imageBox("Cover", over, {0, 0}, {100, 100});
  auto& nested = box("Nested", over, {0, 0}, {100, 100});
  nested.addComponent<Canvas>();
  auto& nestedImage = imageBox("NestedImage", nested, {0, 0}, {100, 100});
  EXPECT_EQ(ui::raycast({50, 50}), &nestedImage) << "a nested canvas draws inside its root";
  nested.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(ui::raycast({50, 50}), &cover);
  over.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(ui::raycast({50, 50}), &play);
}

TEST_F(HitTest, AlphaThresholdTakesOnlyTheOpaquePartsOfTheSprite) {
  auto& root = canvas();
  auto& under = imageBox("Under", root, {0, 0}, {800, 600});
  auto& shaped = imageBox("Shaped", root, {100, 100}, {200, 100});
  // 2 x 1 pixels: the left one clear, the right one at alpha 0.6.
  auto sprite = std::make_shared<Texture>();
  sprite->width = 2;
  sprite->height = 1;
  // Four bytes per pixel with alpha last: 0 on the left, and 153 / 255 = 0.6 on the right.
  sprite->rgba = {255, 255, 255, 0, 255, 255, 255, 153};
  Image& img = *shaped.getComponent<Image>();
  img.sprite = sprite;
  EXPECT_EQ(ui::raycast({150, 150}), &shaped) << "no threshold: the whole rectangle counts";

  // The rect spans x 100..300, so x 150 falls on the clear pixel and x 250 on the other. Threshold
  // 0.6 still hits alpha 0.6, so the limit is inclusive, while 0.7 misses.
  struct Case {
    float threshold;
    vec2 at;
    bool hitsShaped;
  } cases[] = {
      {0.1f, {150, 150}, false}, {0.1f, {250, 150}, true},  {0.6f, {250, 150}, true},
      {0.7f, {250, 150}, false}, {0.1f, {350, 150}, false},  // outside the rectangle
  };
  for (const auto& c : cases) {
    img.alphaHitTestMinimumThreshold = c.threshold;
    EXPECT_EQ(ui::raycast(c.at), c.hitsShaped ? &shaped : &under)
        << "threshold " << c.threshold << " at x " << c.at.x;
  }
  // With the aspect kept, the letterboxed margin around the sprite takes nothing.
  img.alphaHitTestMinimumThreshold = 0.1f;
  img.preserveAspect = true;
  // The 2:1 sprite in a 400 x 100 rect spanning x 200..600 is drawn 200 wide, centred on the
  // pivot: x 300..500, its opaque pixel on 400..500.
  rect(shaped).setSizeDelta({400, 100});
  // With a pivot of 0.5 the rect extends 200 pixels to either side of x 400. The sprite is limited
  // by the height, at 100 screen pixels per texel, which gives the width of 200.
  rect(shaped).setPivot(vec2(0.5f, 0));
  rect(shaped).setAnchoredPosition({400, 100});
  EXPECT_EQ(ui::raycast({450, 150}), &shaped);
  EXPECT_EQ(ui::raycast({350, 150}), &under) << "the sprite's clear pixel";
  EXPECT_EQ(ui::raycast({550, 150}), &under) << "margin";
}

// Turned by 90 degrees about its centre (400, 300), the bar covers x 390..410 and y 200..400. The
// first point is inside only because of the turn; the second would be inside only without it.
TEST_F(HitTest, RotatedElementsAreHitWhereTheyAreDrawn) {
  auto& root = canvas();
  auto& bar = world.createObject("Bar", &root.transform(), std::make_unique<RectTransform>());
  bar.addComponent<Image>();
  rect(bar).setSizeDelta({200, 20});  // centred on the screen
  bar.transform().setLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(ui::raycast({400, 380}), &bar);
  EXPECT_EQ(ui::raycast({480, 300}), nullptr);
}

// The centre is (100 + 60 / 2, 40 + 20 / 2). An object with neither a rect nor a canvas gives an
// empty optional rather than some default point.
TEST_F(HitTest, TheCentreOfAnElementIsWhereScriptsTap) {
  auto& root = canvas();
  auto& button = imageBox("Button", root, {100, 40}, {60, 20});
  auto c = ui::screenCenter(button);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, vec2(130, 50));
  EXPECT_FALSE(ui::screenCenter(world.createObject("Plain")).has_value());
}

// The pivot is moved to the centre after box() has placed the knob, so the position expected is
// the anchored (100, 80) itself. The probe starts at -1, so a start() that never ran cannot pass.
TEST_F(UiPass, LayoutIsCurrentWhenTheFirstFrameStarts) {
  auto& root = canvas();
  auto& knob = box("Knob", root, {100, 80}, {40, 40});
  rect(knob).setPivot(vec2(0.5f));
  auto& probe = knob.addComponent<StartProbe>();
  step();
  EXPECT_EQ(probe.seen, vec3(100, 80, 0));
}

TEST_F(UiPass, RegistersTheComponentTypesByName) {
  registerUiComponents();
  for (const char* name :
       {"Canvas", "CanvasGroup", "Image", "Text", "Button", "Slider", "EventSystem"}) {
    // An unregistered name gives null, and the assertion ends the test before `t` is used.
    // Creating an instance then checks that the name leads to the matching type.
    const ComponentType* t = ComponentRegistry::find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->create()->typeName(), name);
  }
}

// The canvases are created out of order, and Hidden's order of 1 would put it between the other
// two, so a list made for it would change both the count and the second entry.
TEST_F(DrawLists, OneListPerVisibleRootCanvasInSortingOrder) {
  auto& top = canvas("Top", 3);
  auto& bottom = canvas("Bottom", -1);
  auto& hidden = canvas("Hidden", 1);
  imageBox("A", top, {0, 0}, {10, 10});
  imageBox("B", bottom, {0, 0}, {10, 10});
  imageBox("C", bottom, {20, 0}, {10, 10});
  imageBox("D", hidden, {0, 0}, {10, 10});
  hidden.getComponent<Canvas>()->setEnabled(false);
  ui::buildDrawLists();
  auto& lists = uiDrawLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].sortingOrder, -1);
  EXPECT_EQ(lists[0].items.size(), 2u);
  EXPECT_EQ(lists[0].items[1].quad.min, vec2(20, 0)) << "children in drawing order";
  EXPECT_EQ(lists[1].sortingOrder, 3);
  EXPECT_EQ(lists[1].items.size(), 1u);
}

// Colour is image times tint, and alpha is also multiplied by the group's: red 1 * 0.5 = 0.5,
// alpha 0.8 * 1 * 0.5 = 0.4.
TEST_F(DrawLists, QuadsCarryColourTintGroupAlphaAndFill) {
  auto& root = canvas();
  auto& screen = box("Screen", root, {0, 0}, {800, 600});
  screen.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& bar = imageBox("Bar", screen, {10, 20}, {100, 10});
  Image& img = *bar.getComponent<Image>();
  img.color = Color(1, 0, 0, 0.8f);
  img.setTint(Color(0.5f, 0.5f, 0.5f, 1));
  img.imageType = ImageType::Filled;
  img.fillMethod = FillMethod::Horizontal;
  img.fillOrigin = 1;
  img.setFillAmount(1.5f);
  EXPECT_EQ(img.fillAmount(), 1.0f) << "kept in [0, 1]";
  img.setFillAmount(0.25f);
  ui::buildDrawLists();
  // This reference points into the shared draw lists, so it must not be used after they are built
  // again; the last check below fetches the quad anew.
  const UiQuad& q = uiDrawLists().at(0).items.at(0).quad;
  EXPECT_EQ(q.min, vec2(10, 20));
  EXPECT_EQ(q.max, vec2(110, 30));
  EXPECT_FLOAT_EQ(q.color.r, 0.5f);
  EXPECT_FLOAT_EQ(q.color.g, 0);
  EXPECT_FLOAT_EQ(q.color.a, 0.4f);
  EXPECT_EQ(q.fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(q.fillAmount, 0.25f);
  EXPECT_EQ(q.fillOrigin, 1);
  EXPECT_EQ(img.color, Color(1, 0, 0, 0.8f)) << "drawing leaves the image's own colour alone";
  // A simple image draws whole whatever its fill amount.
  img.imageType = ImageType::Simple;
  ui::buildDrawLists();
  EXPECT_EQ(uiDrawLists()[0].items[0].quad.fill, FillMethod::None);
}

// Font size and rect are both in canvas units and double here: 24 becomes 48, and the far corner
// (10 + 200, 10 + 40) becomes (420, 100).
TEST_F(DrawLists, TextScalesWithTheCanvas) {
  ui::setScreenSize({1600, 1200});
  auto& root = canvas();
  root.getComponent<Canvas>()->uiScaleMode = ScaleMode::ScaleWithScreenSize;  // scale 2
  auto& label = box("Score", root, {10, 10}, {200, 40});
  Text& t = label.addComponent<Text>();
  t.text = "250000";
  t.fontSize = 24;
  t.bold = true;
  t.alignment = TextAnchor::MiddleRight;
  ui::buildDrawLists();
  const UiDrawItem& item = uiDrawLists().at(0).items.at(0);
  // Checked with ASSERT because the lines below read the text part of the item, which means
  // something only for this kind.
  ASSERT_EQ(item.kind, UiDrawItem::Text);
  EXPECT_EQ(item.text.text, "250000");
  EXPECT_EQ(item.text.size, 48);
  EXPECT_EQ(item.text.min, vec2(20, 20));
  EXPECT_EQ(item.text.max, vec2(420, 100));
  EXPECT_TRUE(item.text.bold);
  EXPECT_EQ(item.text.alignment, TextAnchor::MiddleRight);
  EXPECT_NE(item.text.font, nullptr) << "the default font";
}

// No test code calls buildDrawLists here; the frame run by step() has to do it.
TEST_F(DrawLists, TheRenderPhaseBuildsThemEveryFrame) {
  auto& root = canvas();
  auto& a = imageBox("A", root, {0, 0}, {10, 10});
  step();
  ASSERT_EQ(uiDrawLists().size(), 1u);
  EXPECT_EQ(uiDrawLists()[0].items.size(), 1u);
  a.setActive(false);
  step();
  // The canvas is still enabled, so it keeps its list, now empty. An item left over from the first
  // frame would show that lists are added to instead of rebuilt.
  EXPECT_TRUE(uiDrawLists()[0].items.empty());
}

}  // namespace

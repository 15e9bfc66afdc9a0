// The UI pass of a busy level frame, headless: a HUD of a hundred elements and a world-space
// health bar over each of 60 moving units, a dozen of them shown at a time. Counters report the
// canvases and elements laid out per frame, which stay at zero while nothing that places an
// element changes; the variant that resizes one HUD element every frame lays out that canvas
// alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The RectTransform is handed over at creation, which makes the cast below valid. With anchors and
// pivot at zero, the position is the offset of the element's minimum corner from its parent's, and
// the size delta is the size itself.
RectTransform& element(World& world, const char* name, GameObject& parent, vec2 at, vec2 size) {
  auto& o = world.createObject(name, &parent.transform(), std::make_unique<RectTransform>());
  auto& rt = static_cast<RectTransform&>(o.transform());
  rt.setAnchors(vec2(0), vec2(0));
  rt.setPivot(vec2(0));
  rt.setAnchoredPosition(at);
  rt.setSizeDelta(size);
  return rt;
}

void uiFrame(benchmark::State& state, bool resizeEveryFrame) {
  // No window supplies a size here, so the screen and the UI system are both told, with the same
  // numbers.
  Screen::platformSetSize(1280, 720, false);
  ui::setScreenSize({1280, 720});
  World world;
  auto& camera = world.createObject("Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
  camera.transform().setPosition({0, 40, -30});
  camera.transform().setEulerAngles({55, 0, 0});

  auto& hud = world.createObject("HUD", nullptr, std::make_unique<RectTransform>());
  hud.addComponent<Canvas>();
  RectTransform* resized = nullptr;
  // Fifty panels with a label each make the hundred elements. They stand ten to a row, 120 apart;
  // the last begins at (1080, 480) and still fits the screen.
  for (int i = 0; i < 50; ++i) {
    RectTransform& panel =
        element(world, "Panel", hud, {(i % 10) * 120.0f, (i / 10) * 120.0f}, {100, 40});
    panel.gameObject().addComponent<Image>();
    element(world, "Label", panel.gameObject(), {4, 4}, {92, 32})
        .gameObject()
        .addComponent<Text>()
        .text = "250000";
    if (!resized) resized = &panel;
  }

  std::vector<GameObject*> units;
  for (int i = 0; i < 60; ++i) {
    auto& unit = world.createObject("Unit");
    // Ten units to a row, centred on x = 0: unit 37 stands at x = 7 * 6 - 27 = 15 and z = 30.
    unit.transform().setPosition({(i % 10) * 6.0f - 27, 0, (i / 10) * 10.0f});
    auto& bar =
        world.createObject("HealthCanvas", &unit.transform(), std::make_unique<RectTransform>());
    auto& barRect = static_cast<RectTransform&>(bar.transform());
    barRect.setSizeDelta({200, 30});
    bar.transform().setLocalPosition({0, 4.5f, 0});
    // Brings the 200 x 30 canvas down to world units, about 4.4 wide and 0.66 high.
    bar.transform().setLocalScale(vec3(0.022f));
    auto& canvas = bar.addComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.faceCamera = true;
    // Every fifth canvas is enabled, 12 of the 60; the other 48 exist but stay switched off.
    canvas.setEnabled(i % 5 == 0);
    auto& frame = element(world, "Frame", bar, {0, 0}, {200, 30});
    frame.gameObject().addComponent<Image>();
    // Inset by 5 on all sides of the 200 x 30 frame: 5 + 190 + 5 across and 5 + 20 + 5 up.
    auto& fill = element(world, "Fill", frame.gameObject(), {5, 5}, {190, 20});
    fill.gameObject().addComponent<Image>();
    auto& slider = frame.gameObject().addComponent<Slider>();
    slider.fillRect = &fill;
    units.push_back(&unit);
  }

  // Does the first full layout outside the measurement; otherwise it would show up in the
  // per-frame counters.
  ui::buildDrawLists();
  // Must be a copy. The later reading is held by reference, and a reference here as well could
  // name the same counters and make both differences zero.
  const ui::LayoutStats before = ui::layoutStats();
  float t = 0;
  for (auto _ : state) {
    t += 1 / 60.0f;
    // The units move in both variants. This changes where a bar stands in the world, not how the
    // elements lie within its canvas.
    for (GameObject* u : units) u->transform().translate({0, 0, -0.1f});
    // The width swings between 80 and 120, so the panel's size differs from one frame to the next
    // and its canvas has to be laid out again.
    if (resizeEveryFrame) resized->setSizeDelta({100 + std::sin(t) * 20, 40});
    ui::buildDrawLists();
    benchmark::DoNotOptimize(uiDrawLists().data());
  }
  const ui::LayoutStats& after = ui::layoutStats();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["canvasLayoutsPerFrame"] =
      static_cast<double>(after.canvases - before.canvases) / frames;
  state.counters["elementsLaidOutPerFrame"] =
      static_cast<double>(after.elements - before.elements) / frames;
}

void BM_UiFrameNothingMoves(benchmark::State& state) { uiFrame(state, false); }
void BM_UiFrameOneElementResized(benchmark::State& state) { uiFrame(state, true); }
BENCHMARK(BM_UiFrameNothingMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameOneElementResized)->Unit(benchmark::kMicrosecond);

}  // namespace

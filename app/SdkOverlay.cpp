/*
 * Ties the platform's full-screen layer into the world's frame through three hooks: a pause test,
 * an input capture early in the frame and a drawing pass after the GUI. Each asks
 * engine::services::currentOverlay() afresh and no state is kept here, so a layer that opens or
 * closes takes effect without a call to this code.
 */
#include "app/SdkOverlay.h"

#include <climits>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/render/UiDraw.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
engine::UiDrawItem text(std::string s, engine::vec2 min, engine::vec2 max, int size, bool bold) {
  engine::UiDrawItem item;
  item.kind = engine::UiDrawItem::Text;
  item.text.text = std::move(s);
  item.text.min = min;
  item.text.max = max;
  item.text.size = size;
  item.text.bold = bold;
  item.text.color = engine::Color::white();
  item.text.font = engine::Font::defaultFont();
  return item;
}

void drawOverlay() {
  auto overlay = engine::services::currentOverlay();
  if (!overlay) return;
  engine::ui::buildDrawListsForFrame();  // the game's UI first, so the layer lands on top
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  engine::UiDrawList list;
  // The greatest value an int holds, so no other list can ask for a higher order.
  list.sortingOrder = INT_MAX;
  engine::UiDrawItem shade;
  shade.quad.min = {0, 0};
  shade.quad.max = {w, h};
  shade.quad.color = engine::Color(0.05f, 0.06f, 0.09f, 0.94f);
  list.items.push_back(shade);
  list.items.push_back(text(overlay->title, {0, h * 0.6f}, {w, h * 0.75f}, 48, true));
  // y is the top edge of the next line's 40-high box. At a height of 720 the first box spans 356
  // to 396 and the second 316 to 356.
  float y = h * 0.55f;
  for (auto& line : overlay->lines) {
    list.items.push_back(text(line, {0, y - 40}, {w, y}, 26, false));
    y -= 40;
  }
  // Rounded up, so 0.2 s left still reads 1 and 0 appears once the time has run out.
  int seconds = static_cast<int>(std::ceil(overlay->secondsRemaining));
  list.items.push_back(
      text("Closes in " + std::to_string(seconds) + " s", {0, h * 0.1f}, {w, h * 0.2f}, 24, false));
  engine::uiDrawLists().push_back(std::move(list));
}
}  // namespace

void installSdkOverlay(engine::World& world) {
  world.setPausedByPlatform([] { return engine::services::currentOverlay().has_value(); });
  // First of the frame's platform events, so the game's input sees the capture at once.
  world.addSystem(engine::Phase::PlatformEvents, [] {
    engine::inputEvents::setCapturedByPlatform(engine::services::currentOverlay().has_value());
  });
  world.addSystem(engine::Phase::AfterGui, drawOverlay);
}

}  // namespace app

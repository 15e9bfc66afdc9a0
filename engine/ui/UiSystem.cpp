#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void registerUiComponents() {
  // Once per process: a second registration of a type is an error.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry::add<Canvas>();
  ComponentRegistry::add<CanvasGroup>();
  ComponentRegistry::add<Image>();
  ComponentRegistry::add<Text>();
  ComponentRegistry::add<Button>();
  ComponentRegistry::add<Slider>();
  ComponentRegistry::add<EventSystem>();
}

// The layout pass, with access to Canvas's applied scale.
struct UiLayout {
  struct Drawn {
    Graphic* graphic;
    float alpha;
    bool blocksRaycasts;
  };
  struct Root {
    Canvas* canvas = nullptr;
    bool visible = false;
    std::vector<Drawn> graphics;  // in drawing order
  };

  static void run();
  static void placeRoot(Canvas& c, vec2 screen, Rect& rect);
  static void visit(GameObject& obj, const Rect& rect, float alpha, bool blocks, bool visible,
                    Root& root);
};

namespace {

struct UiState {
  std::vector<Canvas*> canvases;  // awake, in waking order
  std::vector<UiLayout::Root> roots;
  size_t rootCount = 0;  // roots[0, rootCount) are this layout's, in drawing order
  std::function<vec2()> screenSource;
  vec2 screen{1280, 720};
  std::weak_ptr<void> installedIn;  // dies with the world the systems were added to
  int64_t drawnFrame = -1;
};

UiState& state() {
  static auto* s = new UiState();
  return *s;
}

ResetOnTest resetUi([] {
  state().screenSource = nullptr;
  state().screen = {1280, 720};
});

void platformEvents() {
  UiLayout::run();
  if (input::pendingPointerEvents().empty()) return;
  static std::vector<input::PointerEvent> batch;
  input::takePointerEvents(batch);
  // Without an event system the events are dropped. A handler may switch systems; each event
  // goes to whichever is current when its turn comes.
  for (const auto& e : batch)
    if (EventSystem* es = EventSystem::current()) es->process(e);
  batch.clear();
}

}  // namespace

void UiLayout::placeRoot(Canvas& c, vec2 screen, Rect& rect) {
  float scale = c.scaleFor(screen);
  c.scale_ = scale;
  Transform& t = c.transform();
  // An overlay ignores whatever its object hangs under: it covers the screen.
  vec3 parentScale = t.parent() ? t.parent()->lossyScale() : vec3(1);
  vec3 wanted(scale / (parentScale.x != 0 ? parentScale.x : 1),
              scale / (parentScale.y != 0 ? parentScale.y : 1), 1);
  if (t.localScale() != wanted) t.setLocalScale(wanted);
  if (t.rotation() != math::kIdentity) t.setRotation(math::kIdentity);
  vec3 p(screen * 0.5f, t.position().z);
  if (t.position() != p) t.setPosition(p);
  if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
    rt->layoutAsRoot(screen, scale);
    rect = rt->rect();
  } else {
    vec2 half = screen / scale * 0.5f;
    rect = {-half, half};
  }
}

void UiLayout::visit(GameObject& obj, const Rect& rect, float alpha, bool blocks, bool visible,
                     Root& root) {
  for (auto& c : obj.components()) {
    Component* comp = c.get();
    if (auto* cv = dynamic_cast<Canvas*>(comp); cv && cv != root.canvas && !cv->enabled())
      visible = false;
    if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->enabled()) {
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
  }
  for (auto& c : obj.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // Controls first: a slider places its fill and handle before they are laid out.
    if (auto* s = dynamic_cast<Selectable*>(c.get())) s->refresh();
  }
  if (visible)
    for (auto& c : obj.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        root.graphics.push_back({g, alpha, blocks});
  for (Transform* child : obj.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeInHierarchy()) continue;
    Rect childRect{};
    if (auto* rt = dynamic_cast<RectTransform*>(child)) {
      rt->layoutIn(rect);
      childRect = rt->rect();
    }
    visit(o, childRect, alpha, blocks, visible, root);
  }
}

void UiLayout::run() {
  UiState& s = state();
  vec2 screen = ui::screenSize();
  s.rootCount = 0;
  for (Canvas* c : s.canvases) {
    if (!c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
    if (s.rootCount == s.roots.size()) s.roots.emplace_back();
    Root& root = s.roots[s.rootCount++];
    root.canvas = c;
    root.visible = c->enabled();
    root.graphics.clear();
    Rect rect;
    placeRoot(*c, screen, rect);
    visit(c->gameObject(), rect, 1, true, root.visible, root);
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer every frame.
  for (size_t i = 1; i < s.rootCount; ++i)
    for (size_t j = i;
         j > 0 && s.roots[j].canvas->sortingOrder < s.roots[j - 1].canvas->sortingOrder; --j)
      std::swap(s.roots[j], s.roots[j - 1]);
}

namespace ui {

void setScreenSize(vec2 size) {
  state().screenSource = nullptr;
  state().screen = size;
}
void setScreenSizeSource(std::function<vec2()> source) { state().screenSource = std::move(source); }
vec2 screenSize() { return state().screenSource ? state().screenSource() : state().screen; }

void layout() { UiLayout::run(); }

GameObject* raycast(vec2 p) {
  UiLayout::run();
  UiState& s = state();
  for (size_t r = s.rootCount; r-- > 0;) {
    const UiLayout::Root& root = s.roots[r];
    if (!root.visible) continue;
    for (size_t i = root.graphics.size(); i-- > 0;) {
      const UiLayout::Drawn& d = root.graphics[i];
      if (!d.blocksRaycasts || !d.graphic->raycastTarget) continue;
      if (d.graphic->raycast(p)) return &d.graphic->gameObject();
    }
  }
  return nullptr;
}

std::optional<vec2> screenCenter(const GameObject& obj) {
  auto* rt = dynamic_cast<const RectTransform*>(&obj.transform());
  if (!rt) return std::nullopt;
  UiLayout::run();
  return rt->screenRect().center();
}

void buildDrawLists() {
  UiLayout::run();
  UiState& s = state();
  auto& lists = uiDrawLists();
  size_t visible = 0;
  for (size_t r = 0; r < s.rootCount; ++r) visible += s.roots[r].visible ? 1 : 0;
  lists.resize(visible);
  size_t out = 0;
  for (size_t r = 0; r < s.rootCount; ++r) {
    UiLayout::Root& root = s.roots[r];
    if (!root.visible) continue;
    UiDrawList& list = lists[out++];
    list.sortingOrder = root.canvas->sortingOrder;
    UiDrawSink sink(list.items);
    for (auto& d : root.graphics) d.graphic->draw(sink, d.alpha);
    sink.finish();
  }
}

void buildDrawListsForFrame() {
  UiState& s = state();
  if (s.drawnFrame == Time::frameCount()) return;
  s.drawnFrame = Time::frameCount();
  buildDrawLists();
}

namespace detail {

void install() {
  World* w = World::current();
  UiState& s = state();
  if (!w || !s.installedIn.expired()) return;
  // The token lives in the systems' closures, so it dies with the world that holds them.
  auto token = std::make_shared<int>(0);
  s.installedIn = token;
  s.drawnFrame = -1;
  w->addSystem(Phase::PlatformEvents, [token] { platformEvents(); });
  w->addSystem(Phase::Render, [token] { buildDrawListsForFrame(); });
}

void addCanvas(Canvas& c) {
  install();
  state().canvases.push_back(&c);
}

void removeCanvas(Canvas& c) { std::erase(state().canvases, &c); }

}  // namespace detail
}  // namespace ui
}  // namespace engine

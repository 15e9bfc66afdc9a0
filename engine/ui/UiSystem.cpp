#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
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

// The layout pass, with access to Canvas's cached layout.
struct UiLayout {
  static void prepare();
  static bool needsLayout(Canvas& c, vec2 screen);
  static void layOut(Canvas& c, vec2 screen);
  static void placeRoot(Canvas& c, vec2 screen, Rect& rect);
  static void visit(GameObject& obj, const Rect& rect, int group, bool visible, Canvas& root);
  static void refreshControls(Canvas& c);
  // Effective alpha and pointer blocking of every group of a canvas, in the groups' order.
  static void evaluateGroups(const Canvas& c);
  static float alphaOf(int group);
  static bool blocksOf(int group);
  static const std::vector<Canvas::Drawn>& graphics(const Canvas& c) { return c.layout_.graphics; }
  static void markDirty(Canvas& c) { c.layout_.dirty = true; }
};

namespace {

struct UiState {
  std::vector<Canvas*> canvases;  // awake, in waking order
  std::vector<Canvas*> roots;     // this pass's visible root canvases, in drawing order
  std::vector<float> distances;   // of world-space roots, parallel to roots
  std::vector<float> groupAlpha;
  std::vector<char> groupBlocks;
  std::function<vec2()> screenSource;
  vec2 screen{1280, 720};
  std::weak_ptr<void> installedIn;  // dies with the world the systems were added to
  int64_t drawnFrame = -1;
  ui::LayoutStats stats;
};

UiState& state() {
  static auto* s = new UiState();
  return *s;
}

ResetOnTest resetUi([] {
  state().screenSource = nullptr;
  state().screen = {1280, 720};
  state().stats = {};
});

void platformEvents() {
  // Layouts are current before anything of this frame reads positions (its first frame's
  // start included), and pointers hit what the canvases show.
  UiLayout::prepare();
  if (input::pendingPointerEvents().empty()) return;
  static std::vector<input::PointerEvent> batch;
  input::takePointerEvents(batch);
  // Without an event system the events are dropped. A handler may switch systems; each event
  // goes to whichever is current when its turn comes.
  for (const auto& e : batch)
    if (EventSystem* es = EventSystem::current()) es->process(e);
  batch.clear();
}

// Distance from a world-space canvas's camera, for drawing far to near; negative when there
// is no camera to draw it with.
float cameraDistance(const Canvas& c) {
  const Camera* camera = c.eventCamera();
  if (!camera) return -1;
  return glm::distance(camera->transform().position(), c.transform().position());
}

}  // namespace

bool UiLayout::needsLayout(Canvas& c, vec2 screen) {
  Canvas::Layout& l = c.layout_;
  if (l.dirty || l.mode != c.renderMode) return true;
  if (c.isWorldSpace()) return false;
  return l.screen != screen || l.scale != c.scaleFor(screen);
}

void UiLayout::placeRoot(Canvas& c, vec2 screen, Rect& rect) {
  auto* rt = dynamic_cast<RectTransform*>(&c.transform());
  if (c.isWorldSpace()) {
    // Its transform places it in the world; only its own rectangle is laid out.
    c.scale_ = 1;
    if (rt) {
      rt->layoutAsWorldRoot();
      rect = rt->rect();
    } else {
      rect = {};
    }
    return;
  }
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
  if (rt) {
    rt->layoutAsRoot(screen, scale);
    rect = rt->rect();
  } else {
    vec2 half = screen / scale * 0.5f;
    rect = {-half, half};
  }
  c.layout_.placedVersion = t.version();
}

void UiLayout::visit(GameObject& obj, const Rect& rect, int group, bool visible, Canvas& root) {
  Canvas::Layout& l = root.layout_;
  ++state().stats.elements;
  for (auto& c : obj.components()) {
    Component* comp = c.get();
    if (auto* cv = dynamic_cast<Canvas*>(comp); cv && cv != &root && !cv->enabled())
      visible = false;
    if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->enabled()) {
      l.groups.push_back({g, group});
      group = static_cast<int>(l.groups.size()) - 1;
    }
  }
  for (auto& c : obj.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      l.controls.push_back(s);
      // Controls first: a slider places its fill and handle before they are laid out.
      s->refresh();
    }
  }
  if (visible)
    for (auto& c : obj.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        l.graphics.push_back({g, group});
  for (Transform* child : obj.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeInHierarchy()) continue;
    Rect childRect{};
    if (auto* rt = dynamic_cast<RectTransform*>(child)) {
      rt->layoutIn(rect);
      childRect = rt->rect();
    }
    visit(o, childRect, group, visible, root);
  }
}

void UiLayout::layOut(Canvas& c, vec2 screen) {
  Canvas::Layout& l = c.layout_;
  l.graphics.clear();
  l.groups.clear();
  l.controls.clear();
  Rect rect;
  placeRoot(c, screen, rect);
  // Cleared before the walk: a slider that moves its parts while being laid out marks the
  // canvas again, and the next use lays it out once more with the parts in place.
  l.dirty = false;
  l.mode = c.renderMode;
  l.screen = screen;
  l.scale = c.isWorldSpace() ? -1 : c.scale_;
  ++state().stats.canvases;
  visit(c.gameObject(), rect, -1, true, c);
}

void UiLayout::refreshControls(Canvas& c) {
  for (Selectable* s : c.layout_.controls) s->refresh();
}

void UiLayout::prepare() {
  UiState& s = state();
  vec2 screen = ui::screenSize();
  s.roots.clear();
  for (Canvas* c : s.canvases) {
    // Neither an inactive canvas nor one switched off is laid out, drawn or hit.
    if (!c->gameObject().activeInHierarchy() || !c->enabled() || !c->isRootCanvas()) continue;
    if (needsLayout(*c, screen)) layOut(*c, screen);
    // States change without layouts (a press, a selection, interactable); a slider whose value
    // was written directly moves its parts here, and then its canvas is laid out again.
    refreshControls(*c);
    if (c->layout_.dirty) layOut(*c, screen);
    if (!c->isWorldSpace() && c->transform().version() != c->layout_.placedVersion) {
      // Something moved the overlay's object (or what it hangs under): back over the screen.
      Rect rect;
      placeRoot(*c, screen, rect);
    }
    s.roots.push_back(c);
  }
  s.distances.resize(s.roots.size());
  for (size_t i = 0; i < s.roots.size(); ++i)
    s.distances[i] = s.roots[i]->isWorldSpace() ? cameraDistance(*s.roots[i]) : 0;
  // Insertion sort into drawing order: stable, and unlike std::stable_sort it needs no buffer
  // every frame.
  auto before = [&](size_t a, size_t b) {
    const Canvas& x = *s.roots[a];
    const Canvas& y = *s.roots[b];
    if (x.isWorldSpace() != y.isWorldSpace()) return x.isWorldSpace();
    if (x.isWorldSpace()) return s.distances[a] > s.distances[b];
    return x.sortingOrder < y.sortingOrder;
  };
  for (size_t i = 1; i < s.roots.size(); ++i)
    for (size_t j = i; j > 0 && before(j, j - 1); --j) {
      std::swap(s.roots[j], s.roots[j - 1]);
      std::swap(s.distances[j], s.distances[j - 1]);
    }
}

void UiLayout::evaluateGroups(const Canvas& c) {
  UiState& s = state();
  const auto& groups = c.layout_.groups;
  s.groupAlpha.resize(groups.size());
  s.groupBlocks.resize(groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    const CanvasGroup& g = *groups[i].group;
    int parent = groups[i].parent;
    bool own = g.ignoreParentGroups || parent < 0;
    s.groupAlpha[i] = own ? g.alpha : s.groupAlpha[parent] * g.alpha;
    s.groupBlocks[i] = own ? g.blocksRaycasts : s.groupBlocks[parent] && g.blocksRaycasts;
  }
}

float UiLayout::alphaOf(int group) { return group < 0 ? 1.0f : state().groupAlpha[group]; }
bool UiLayout::blocksOf(int group) { return group < 0 || state().groupBlocks[group]; }

namespace ui {

void setScreenSize(vec2 size) {
  state().screenSource = nullptr;
  state().screen = size;
}
void setScreenSizeSource(std::function<vec2()> source) { state().screenSource = std::move(source); }
vec2 screenSize() { return state().screenSource ? state().screenSource() : state().screen; }

void layout() { UiLayout::prepare(); }

const LayoutStats& layoutStats() { return state().stats; }

GameObject* raycast(vec2 p) {
  UiLayout::prepare();
  UiState& s = state();
  for (size_t r = s.roots.size(); r-- > 0;) {
    const Canvas& root = *s.roots[r];
    UiLayout::evaluateGroups(root);
    const auto& graphics = UiLayout::graphics(root);
    for (size_t i = graphics.size(); i-- > 0;) {
      const auto& d = graphics[i];
      if (!UiLayout::blocksOf(d.group) || !d.graphic->raycastTarget) continue;
      if (d.graphic->raycast(p)) return &d.graphic->gameObject();
    }
  }
  return nullptr;
}

std::optional<vec2> screenCenter(const GameObject& obj) {
  auto* rt = dynamic_cast<const RectTransform*>(&obj.transform());
  if (!rt) return std::nullopt;
  UiLayout::prepare();
  auto space = detail::elementSpace(*rt);
  if (!space) return std::nullopt;
  auto corners = detail::cornersOnScreen(*space, rt->rect().min, rt->rect().max);
  if (!corners) return std::nullopt;
  return ((*corners)[0] + (*corners)[2]) * 0.5f;
}

void buildDrawLists() {
  UiLayout::prepare();
  UiState& s = state();
  auto& lists = uiDrawLists();
  lists.resize(s.roots.size());
  size_t out = 0;
  for (size_t r = 0; r < s.roots.size(); ++r) {
    const Canvas& root = *s.roots[r];
    auto space = detail::canvasSpace(root);
    if (!space) continue;  // a world-space canvas with no camera to show it
    UiDrawList& list = lists[out++];
    list.sortingOrder = root.sortingOrder;
    list.worldSpace = root.isWorldSpace();
    list.distance = s.distances[r];
    UiLayout::evaluateGroups(root);
    UiDrawSink sink(list.items, *space);
    for (const auto& d : UiLayout::graphics(root))
      d.graphic->draw(sink, UiLayout::alphaOf(d.group));
    sink.finish();
  }
  lists.resize(out);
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

void removeCanvas(Canvas& c) {
  std::erase(state().canvases, &c);
  // The drawing order is rebuilt by the next use.
  state().roots.clear();
  state().distances.clear();
}

void markDirty(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    for (auto& c : p->gameObject().components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get())) UiLayout::markDirty(*canvas);
}

}  // namespace detail
}  // namespace ui
}  // namespace engine

/*
 * Turns raw pointer events into press, click, hover, drag and selection calls on scene objects.
 * process() finds or creates the pointer's state, updates its position and hit test, then hands it
 * to press(), move() or lift(); these take their target from pointerCurrentRaycast, so the hit
 * test has to come first. A finger's state ends with its release, while the mouse's goes on, since
 * it hovers. Pointer handlers run in the middle of these steps and receive the same mutable state.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Presses of one object closer together than this count as a double (or further) click.
constexpr float kMultiClickSeconds = 0.3f;

// Allocated once and never freed, so systems switched off during program exit still find the list.
std::vector<EventSystem*>& activeSystems() {
  static auto* list = new std::vector<EventSystem*>();
  return *list;
}

bool isMouse(int id) { return id == 0; }
}  // namespace

EventSystem* EventSystem::current() {
  auto& list = activeSystems();
  // The list is in activation order: a system switched off and on again goes to the end.
  return list.empty() ? nullptr : list.front();
}

void EventSystem::describe(Fields& f) { f("pixelDragThreshold", pixelDragThreshold); }

void EventSystem::engineAwake() { ui::detail::install(); }

void EventSystem::engineActivate() { activeSystems().push_back(this); }

void EventSystem::engineDeactivate() {
  std::erase(activeSystems(), this);
  // Presses in flight are abandoned, as when the platform loses the pointer.
  for (auto& p : pointers_) p.inUse = p.held = false;
}

// ---------------------------------------------------------------- selection

void EventSystem::setSelectedGameObject(GameObject* obj) {
  BaseEventData e;
  e.eventSystem = this;
  setSelectedGameObject(obj, e);
}

void EventSystem::setSelectedGameObject(GameObject* obj, BaseEventData& e) {
  if (selecting_) {
    log::error("Attempting to select " + (obj ? obj->name : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  if (obj == selected_.get()) return;
  // Stays set through both handler calls, so a handler that selects again is refused above. Inside
  // onDeselect the current selection is still the old object; inside onSelect it is already the
  // new one.
  selecting_ = true;
  GameObject* old = selected_.get();
  ui::execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.onDeselect(e); });
  selected_ = Ref<GameObject>(obj);
  ui::execute<ISelectHandler>(obj, [&](ISelectHandler& h) { h.onSelect(e); });
  selecting_ = false;
}

void EventSystem::deselectIfSelectionChanged(GameObject* over, BaseEventData& e) {
  // Pressing anything that would not take the selection itself (empty space included) clears it.
  GameObject* selectable = ui::eventHandler<ISelectHandler>(over);
  // This only clears; taking the selection is left to the handlers of the press. Pressing the
  // selected object again keeps it selected, with no Deselect sent.
  if (selectable != selected_.get()) setSelectedGameObject(nullptr, e);
}

// ---------------------------------------------------------------- pointers

PointerEventData* EventSystem::find(int id) {
  for (auto& p : pointers_)
    if (p.inUse && p.data->pointerId == id) return p.data.get();
  return nullptr;
}

const PointerEventData* EventSystem::pointer(int id) const {
  return const_cast<EventSystem*>(this)->find(id);
}

// Reuses a free slot before adding one, and resets its data so that no press or hover of an
// earlier pointer carries over.
PointerEventData& EventSystem::track(int id) {
  if (PointerEventData* d = find(id)) return *d;
  auto slot =
      std::find_if(pointers_.begin(), pointers_.end(), [](const Tracked& t) { return !t.inUse; });
  if (slot == pointers_.end()) {
    // The data sits on the heap, so references to it stay valid when pointers_ grows.
    pointers_.push_back({false, false, std::make_unique<PointerEventData>()});
    slot = pointers_.end() - 1;
  }
  slot->inUse = true;
  slot->held = false;
  *slot->data = PointerEventData{};
  slot->data->pointerId = id;
  slot->data->eventSystem = this;
  return *slot->data;
}

void EventSystem::release(PointerEventData& d) {
  for (auto& p : pointers_)
    if (p.data.get() == &d) p.inUse = p.held = false;
}

void EventSystem::raycastInto(PointerEventData& d) {
  d.pointerCurrentRaycast.gameObject = Ref<GameObject>(ui::raycast(d.position));
  d.pointerCurrentRaycast.screenPosition = d.position;
}

void EventSystem::process(const input::PointerEvent& e) {
  switch (e.kind) {
    case input::PointerEvent::Down: {
      bool known = find(e.id) != nullptr;
      PointerEventData& d = track(e.id);
      d.delta = known ? e.position - d.position : vec2(0);
      d.position = e.position;
      raycastInto(d);
      press(d);
      break;
    }
    case input::PointerEvent::Move: {
      PointerEventData* d = find(e.id);
      if (!d) {
        if (!isMouse(e.id)) return;  // a finger that is not down
        d = &track(e.id);
        // Starting at the event's own position makes the first delta zero instead of a jump from
        // the origin.
        d->position = e.position;
      }
      d->delta = e.position - d->position;
      d->position = e.position;
      raycastInto(*d);
      move(*d);
      break;
    }
    case input::PointerEvent::Up: {
      PointerEventData* d = find(e.id);
      if (!d) return;
      if (e.position != d->position) {
        // The last stretch of the way still drags.
        d->delta = e.position - d->position;
        d->position = e.position;
        raycastInto(*d);
        move(*d);
      }
      lift(*d);
      break;
    }
  }
}

// The press state is reset before the Down handlers run, so that a handler clearing
// useDragThreshold has its choice kept for the whole press.
void EventSystem::press(PointerEventData& d) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  for (auto& p : pointers_)
    if (p.data.get() == &d) p.held = true;
  d.eligibleForClick = true;
  d.delta = vec2(0);
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  deselectIfSelectionChanged(over, d);
  if (d.pointerEnter.get() != over) enterAndExit(d, over);

  GameObject* pressed = ui::executeHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
  if (!pressed) pressed = ui::eventHandler<IPointerClickHandler>(over);

  float now = Time::unscaledTime();
  // The Down handlers have already run and saw the previous count. Mouse clicks on one object
  // pressed at 1.0, 1.2 and 1.6 seconds count 1, 2 and then 1 again, as the last gap is too long.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kMultiClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = Ref<GameObject>(over);
  d.pointerDrag = Ref<GameObject>(ui::eventHandler<IDragHandler>(over));
}

void EventSystem::move(PointerEventData& d) {
  enterAndExit(d, d.pointerCurrentRaycast.gameObject.get());
  bool held = false;
  for (auto& p : pointers_)
    if (p.data.get() == &d) held = p.held;
  if (held) drag(d);
}

void EventSystem::drag(PointerEventData& d) {
  GameObject* target = d.pointerDrag.get();
  if (!target || d.delta == vec2(0)) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    vec2 moved = d.position - d.pressPosition;
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
    // begins the drag. The distance is taken from the press, so small moves add up.
    if (!d.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      ui::execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // A drag taken by something other than the press ends the press: no click follows.
  if (d.pointerPress.get() != target) {
    ui::execute<IPointerUpHandler>(d.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  ui::execute<IDragHandler>(target, [&](IDragHandler& h) { h.onDrag(d); });
}

// Calls Up, then Click, then EndDrag. dragging is cleared after them, so Up and Click handlers can
// still tell that a drag was going on.
void EventSystem::lift(PointerEventData& d) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  GameObject* pressed = d.pointerPress.get();
  ui::execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
  // Click needs the release to lead to the same handler as the press. Dragging the pressed object
  // itself leaves eligibleForClick set, so releasing over it still clicks.
  if (pressed && d.eligibleForClick && ui::eventHandler<IPointerClickHandler>(over) == pressed)
    ui::execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.onPointerClick(d); });
  d.eligibleForClick = false;
  d.lastPress = d.pointerPress;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  if (d.dragging)
    ui::execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.onEndDrag(d); });
  d.dragging = false;
  d.pointerDrag.reset();
  for (auto& p : pointers_)
    if (p.data.get() == &d) p.held = false;

  // The mouse stays tracked, with lastPress kept for counting clicks; a finger's slot becomes free
  // for another pointer.
  if (isMouse(d.pointerId)) {
    if (d.pointerEnter.get() != over) enterAndExit(d, over);
  } else {
    enterAndExit(d, nullptr);
    release(d);
  }
}

namespace {
// Climbs from a to the first object that b sits under.
GameObject* commonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = &a->transform(); t; t = t->parent())
    if (b->transform().isChildOf(*t)) return &t->gameObject();
  return nullptr;
}
}  // namespace

// Moving from A/B/C to A/D finds A as the shared root: C and B get Exit, then D gets Enter, and A
// hears nothing. With no old object the root is null, so Enter climbs to the top of the tree.
void EventSystem::enterAndExit(PointerEventData& d, GameObject* newEnter) {
  GameObject* oldEnter = d.pointerEnter.get();
  if (!newEnter || !oldEnter) {
    // Walks a copy, since an Exit handler could change d.hovered during the loop.
    auto hovered = d.hovered;
    for (auto& h : hovered)
      ui::execute<IPointerExitHandler>(h.get(),
                                       [&](IPointerExitHandler& x) { x.onPointerExit(d); });
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter.reset();
      return;
    }
    // The exits have been sent above, so the walk up from the old object must not repeat them.
    oldEnter = nullptr;
  }
  if (oldEnter == newEnter) return;
  GameObject* root = commonRoot(oldEnter, newEnter);
  for (Transform* t = oldEnter ? &oldEnter->transform() : nullptr; t && &t->gameObject() != root;
       t = t->parent()) {
    GameObject* o = &t->gameObject();
    ui::execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.onPointerExit(d); });
    std::erase_if(d.hovered, [o](const Ref<GameObject>& h) { return h.raw() == o; });
  }
  d.pointerEnter = Ref<GameObject>(newEnter);
  for (Transform* t = &newEnter->transform(); t && &t->gameObject() != root; t = t->parent()) {
    GameObject* o = &t->gameObject();
    ui::execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.onPointerEnter(d); });
    d.hovered.push_back(Ref<GameObject>(o));
  }
}

}  // namespace engine

/*
 * Turns pointer, key and on-screen button events into state that the Input readers can poll, and
 * keeps a separate queue of pointer events for a consumer to take. Everything but that queue lives
 * in one State reached through state(). The inputEvents functions change the raw parts, and
 * refresh() then derives mouse button 0 and the named buttons from them. beginFrame() ages the
 * touches and clears the down and up edges, so it has to run before a frame's events are fed.
 * While the platform has input captured, new presses are refused but releases still get through.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputEvents.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/VirtualAxis.h"

namespace engine {

namespace input {
namespace {
std::vector<PointerEvent>& queue() {
  static std::vector<PointerEvent> q;
  return q;
}
size_t olderThanThisFrame = 0;  // queue()[0, this) came before the last beginFrame

void clearPointerEvents() {
  queue().clear();
  olderThanThisFrame = 0;
}

// Drops what was queued before the previous frame began: nothing took it in a whole frame.
void beginPointerFrame() {
  // With 3 events waiting when a frame begins and 2 more arriving during it, the next begin erases
  // the 3 and marks the 2 as old.
  auto& q = queue();
  q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(olderThanThisFrame));
  olderThanThisFrame = q.size();
}
}  // namespace

const std::vector<PointerEvent>& pendingPointerEvents() { return queue(); }

// The swap hands over the whole queue without copying and leaves it the emptied storage of out.
// The counter must return to 0, or the next beginPointerFrame would erase past the end of an empty
// queue.
void takePointerEvents(std::vector<PointerEvent>& out) {
  out.clear();
  out.swap(queue());
  olderThanThisFrame = 0;
}
}  // namespace input

namespace {

constexpr int kMouseButtons = 3;

// down and up stay set until beginFrame clears them, so a press and release within one frame shows
// both, with held already false. Setting the same value again adds no edge.
struct Edge {
  bool held = false, down = false, up = false;
  void set(bool now) {
    if (now && !held) down = true;
    if (!now && held) up = true;
    held = now;
  }
};

struct KeyState {
  std::string name;
  Edge edge;
};

struct ButtonState {
  std::string name;
  // Null for a name first seen in setButton, which has no keys or mouse button behind it.
  const ButtonBinding* binding = nullptr;
  bool direct = false;  // held through setButton
  Edge edge{};
};

struct State {
  bool captured = false;              // by a platform screen
  bool mouseRaw[kMouseButtons] = {};  // the mouse itself, without fingers
  Edge mouse[kMouseButtons];
  vec2 mousePosition{0};
  std::vector<Touch> touches;  // in the order the fingers went down
  std::vector<KeyState> keys;  // every key seen so far, so steady play allocates nothing
  std::vector<ButtonState> buttons;
};

State& state() {
  static State s = [] {
    State init;
    for (const auto& b : buttonBindings())
      init.buttons.push_back({std::string(b.name), &b, false, {}});
    return init;
  }();
  return s;
}

// A fresh State has no buttons, so the table is loaded again. Names added through setButton are
// gone until they are set again.
void resetState() {
  State& s = state();
  s = State{};
  for (const auto& b : buttonBindings()) s.buttons.push_back({std::string(b.name), &b, false, {}});
  input::clearPointerEvents();
}

ResetOnTest resetInput(resetState);

bool sameKeyName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Null until the key's first press, which the readers report as false.
KeyState* findKey(std::string_view name) {
  for (auto& k : state().keys)
    if (sameKeyName(k.name, name)) return &k;
  return nullptr;
}

ButtonState* findButton(std::string_view name) {
  for (auto& b : state().buttons)
    if (b.name == name) return &b;
  return nullptr;
}

bool fingerDown(const Touch& t) {
  return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// Lifted fingers stay in the list until beginFrame and are skipped here, so an id that comes down
// again in the same frame gets a new entry.
Touch* findFinger(int id) {
  for (auto& t : state().touches)
    if (t.fingerId == id && fingerDown(t)) return &t;
  return nullptr;
}

// The primary finger is the earliest one still down. When it lifts, the next in order takes over
// and drives mousePosition from its next event on.
bool isPrimaryFinger(const Touch* t) {
  for (auto& f : state().touches)
    if (fingerDown(f)) return &f == t;
  return false;
}

// Derived states follow every event: mouse button 0 includes the fingers, and the named
// buttons include their keys and mouse buttons.
void refresh() {
  State& s = state();
  bool anyFinger = std::any_of(s.touches.begin(), s.touches.end(), fingerDown);
  // The mouse goes first because the buttons below read its held value. Sources are combined
  // before set(), so letting go of Space while Left Ctrl is down keeps Fire1 held, with no up
  // edge.
  for (int i = 0; i < kMouseButtons; ++i) s.mouse[i].set(s.mouseRaw[i] || (i == 0 && anyFinger));
  for (auto& b : s.buttons) {
    bool held = b.direct;
    if (b.binding) {
      for (auto key : b.binding->keys)
        if (!key.empty())
          if (auto* k = findKey(key); k && k->edge.held) held = true;
      if (b.binding->mouseButton >= 0 && s.mouse[b.binding->mouseButton].held) held = true;
    }
    b.edge.set(held);
  }
}

}  // namespace

namespace {
void queuePointer(input::PointerEvent::Kind kind, int id, vec2 p) {
  input::queue().push_back({kind, id, p});
}
}  // namespace

// ---------------------------------------------------------------- feeding

namespace inputEvents {

void pointerDown(int id, vec2 p) {
  State& s = state();
  if (s.captured) return;
  if (id == 0) {
    s.mouseRaw[0] = true;
    s.mousePosition = p;
  } else if (Touch* t = findFinger(id)) {
    // A second down without an up: the platform lost the up; carry on with the same finger.
    t->deltaPosition += p - t->position;
    t->position = p;
  } else {
    s.touches.push_back({id, p, vec2(0), TouchPhase::Began});
    if (isPrimaryFinger(&s.touches.back())) s.mousePosition = p;
  }
  refresh();
  queuePointer(input::PointerEvent::Down, id, p);
}

void pointerMove(int id, vec2 p) {
  State& s = state();
  if (s.captured) return;
  if (id == 0) {
    s.mousePosition = p;
  } else if (Touch* t = findFinger(id)) {
    t->deltaPosition += p - t->position;
    t->position = p;
    // A finger that landed this frame keeps Began, so a reader polling later in the frame still
    // sees the touch start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (isPrimaryFinger(t)) s.mousePosition = p;
  } else {
    return;  // a finger that is not down has nothing to move
  }
  // Movement changes no held state, so refresh() is not needed.
  queuePointer(input::PointerEvent::Move, id, p);
}

void pointerUp(int id, vec2 p) {
  State& s = state();
  if (id == 0) {
    s.mouseRaw[0] = false;
    s.mousePosition = p;
  } else if (Touch* t = findFinger(id)) {
    t->deltaPosition += p - t->position;
    t->position = p;
    // Tested before the phase becomes Ended, since isPrimaryFinger ignores lifted fingers.
    if (isPrimaryFinger(t)) s.mousePosition = p;
    t->phase = TouchPhase::Ended;
  } else {
    return;
  }
  refresh();
  queuePointer(input::PointerEvent::Up, id, p);
}

// Button 0 is turned away because it arrives through pointerDown and pointerUp as id 0.
void mouseButton(int button, bool held) {
  if (button < 1 || button >= kMouseButtons || (held && state().captured)) return;
  state().mouseRaw[button] = held;
  refresh();
}

void keyDown(std::string_view name) {
  State& s = state();
  if (s.captured) return;
  KeyState* k = findKey(name);
  if (!k) k = &s.keys.emplace_back(KeyState{std::string(name), {}});
  k->edge.set(true);  // key repeats of a held key are no new press
  refresh();
}

void keyUp(std::string_view name) {
  if (KeyState* k = findKey(name)) k->edge.set(false);
  refresh();
}

void setButton(std::string_view name, bool held) {
  if (held && state().captured) return;
  ButtonState* b = findButton(name);
  if (!b) b = &state().buttons.emplace_back(ButtonState{std::string(name), nullptr, false, {}});
  // Kept apart from the keys, so releasing an on-screen button does not let go of one that a key
  // still holds.
  b->direct = held;
  refresh();
}

void setCapturedByPlatform(bool captured) {
  State& s = state();
  if (captured == s.captured) return;
  if (captured) {
    // Let go as the fingers would: each held pointer lifts where it is.
    if (s.mouseRaw[0]) pointerUp(0, s.mousePosition);
    // pointerUp only marks the touch as Ended and never resizes the list, so indexing stays valid.
    for (size_t i = 0; i < s.touches.size(); ++i)
      if (fingerDown(s.touches[i])) pointerUp(s.touches[i].fingerId, s.touches[i].position);
    for (int b = 1; b < kMouseButtons; ++b) s.mouseRaw[b] = false;
    for (auto& k : s.keys) k.edge.set(false);
    for (auto& b : s.buttons) b.direct = false;
    // The lines above changed raw state directly, so the named buttons catch up here and get their
    // up edges.
    refresh();
  }
  s.captured = captured;
}

void beginFrame() {
  State& s = state();
  // Lifted fingers were kept until now so that getTouch could report them as Ended.
  std::erase_if(s.touches, [](const Touch& t) { return !fingerDown(t); });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = vec2(0);
  }
  for (auto& m : s.mouse) m.down = m.up = false;
  for (auto& k : s.keys) k.edge.down = k.edge.up = false;
  for (auto& b : s.buttons) b.edge.down = b.edge.up = false;
  input::beginPointerFrame();
}

}  // namespace inputEvents

// ---------------------------------------------------------------- reading

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::getTouch(int index) {
  const auto& t = state().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

vec3 Input::mousePosition() { return vec3(state().mousePosition, 0); }

// The range check comes first, so a bad index reads false instead of running past the array.
bool Input::getMouseButton(int b) { return b >= 0 && b < kMouseButtons && state().mouse[b].held; }
bool Input::getMouseButtonDown(int b) {
  return b >= 0 && b < kMouseButtons && state().mouse[b].down;
}
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && state().mouse[b].up; }

bool Input::getKey(std::string_view n) {
  const KeyState* k = findKey(n);
  return k && k->edge.held;
}
bool Input::getKeyDown(std::string_view n) {
  const KeyState* k = findKey(n);
  return k && k->edge.down;
}
bool Input::getKeyUp(std::string_view n) {
  const KeyState* k = findKey(n);
  return k && k->edge.up;
}

bool Input::getButton(std::string_view n) {
  const ButtonState* b = findButton(n);
  return b && b->edge.held;
}
bool Input::getButtonDown(std::string_view n) {
  const ButtonState* b = findButton(n);
  return b && b->edge.down;
}
bool Input::getButtonUp(std::string_view n) {
  const ButtonState* b = findButton(n);
  return b && b->edge.up;
}

// A registered virtual axis hides a button of the same name. An unknown name reads 0.
float Input::getAxis(std::string_view name) {
  if (const VirtualAxis* a = VirtualAxisRegistry::find(name)) return a->value;
  const ButtonState* b = findButton(name);
  return b && b->edge.held ? 1.0f : 0.0f;
}

void Input::reset() { resetState(); }

}  // namespace engine

/*
 * Gives each UI test its own world on an 800 x 600 screen, with helpers that build canvases and
 * rects and feed pointer input. Input goes through step(), which begins an input frame, lets the
 * test feed pointer events and then runs one world frame. Recorders all write to one process-wide
 * journal, so events from different elements form a single ordered list; SetUp empties it between
 * tests. A subclass with its own SetUp must call UiTest::SetUp first. SetUp creates no
 * EventSystem, so a test that relies on one has to call eventSystem().
 */
#pragma once
// A world with a screen, canvases built in code, and a behaviour that journals every UI event
// it receives, so tests can assert exact event order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A static inside an inline function is one object for the whole program, so every source file
// that includes this header shares the same list.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}
using Journal = std::vector<std::string>;

// Writes entries of the form "R.down", with the label in front, so recorders on several elements
// can be told apart in the shared journal.
class EventRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler {
  ENGINE_COMPONENT(EventRecorder)
  std::string label = "R";
  // Runs after each event is written down, with the event's name.
  std::function<void(EventRecorder&, const std::string&)> then;
  engine::vec2 lastPosition{0};

  // The position and the entry are stored before `then` runs. The hook therefore finds its own
  // event already in the journal, and whatever it sets off is written after it.
  void note(const std::string& what, engine::vec2 at) {
    lastPosition = at;
    journal().push_back(label + "." + what);
    if (then) then(*this, what);
  }
  void onPointerDown(engine::PointerEventData& e) override { note("down", e.position); }
  void onPointerUp(engine::PointerEventData& e) override { note("up", e.position); }
  void onPointerEnter(engine::PointerEventData& e) override { note("enter", e.position); }
  void onPointerExit(engine::PointerEventData& e) override { note("exit", e.position); }
  void onPointerClick(engine::PointerEventData& e) override { note("click", e.position); }
  void onBeginDrag(engine::PointerEventData& e) override { note("beginDrag", e.position); }
  void onDrag(engine::PointerEventData& e) override { note("drag", e.position); }
  void onEndDrag(engine::PointerEventData& e) override { note("endDrag", e.position); }
  // Selection events carry no pointer position, so the last known one is passed back in and stays
  // unchanged.
  void onSelect(engine::BaseEventData&) override { note("select", lastPosition); }
  void onDeselect(engine::BaseEventData&) override { note("deselect", lastPosition); }
};

class UiTest : public ::testing::Test {
 protected:
  // `world` is a member and is already constructed when this runs. Screen size, captured log and
  // journal outlive a single test, which is why they are put back here.
  void SetUp() override {
    engine::ProcessState::reset();
    engine::ui::setScreenSize({800, 600});
    engine::log::clearCaptured();
    journal().clear();
  }

  // The RectTransform is handed over at creation in place of a plain transform, which lets rect()
  // be used on the canvas root too.
  engine::GameObject& canvas(std::string name = "Canvas", int sortingOrder = 0) {
    auto& o =
        world.createObject(std::move(name), nullptr, std::make_unique<engine::RectTransform>());
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // An element pinned to its parent's bottom-left corner: min and size in the parent's pixels.
  engine::GameObject& box(std::string name, engine::GameObject& parent, engine::vec2 min,
                          engine::vec2 size) {
    auto& o = world.createObject(std::move(name), &parent.transform(),
                                 std::make_unique<engine::RectTransform>());
    auto& rt = rect(o);
    // With anchors and pivot all at zero, the anchored position is the rect's lower-left corner
    // and sizeDelta its full size. With stretched anchors, sizeDelta would be added to the anchor
    // span instead.
    rt.setAnchorMin(engine::vec2(0));
    rt.setAnchorMax(engine::vec2(0));
    rt.setPivot(engine::vec2(0));
    rt.setAnchoredPosition(min);
    rt.setSizeDelta(size);
    return o;
  }
  // The Image makes the element something that is drawn and takes pointers; a bare box() only
  // groups and positions its children.
  engine::GameObject& imageBox(std::string name, engine::GameObject& parent, engine::vec2 min,
                               engine::vec2 size) {
    auto& o = box(std::move(name), parent, min, size);
    o.addComponent<engine::Image>();
    return o;
  }
  // The cast is unchecked, so pass only objects created with a RectTransform, such as those from
  // canvas() and box().
  static engine::RectTransform& rect(engine::GameObject& o) {
    return static_cast<engine::RectTransform&>(o.transform());
  }
  EventRecorder& recorder(engine::GameObject& o, std::string label) {
    auto& r = o.addComponent<EventRecorder>();
    r.label = std::move(label);
    return r;
  }
  engine::EventSystem& eventSystem() {
    return world.createObject("EventSystem").addComponent<engine::EventSystem>();
  }

  // One frame, with the input that arrives before it.
  void step(const std::function<void()>& feed = {}) {
    engine::inputEvents::beginFrame();
    // Calling an empty std::function throws, so a step without input skips the call.
    if (feed) feed();
    world.frame(1.0f / 60);
  }
  // Press and release arrive before the same world frame, with no frame in between.
  void tap(engine::vec2 p, int pointer = 1) {
    step([&] {
      engine::inputEvents::pointerDown(pointer, p);
      engine::inputEvents::pointerUp(pointer, p);
    });
  }
  // Static, so that the capture-free lambdas given to step() can call these three.
  static void down(int id, engine::vec2 p) { engine::inputEvents::pointerDown(id, p); }
  static void move(int id, engine::vec2 p) { engine::inputEvents::pointerMove(id, p); }
  static void up(int id, engine::vec2 p) { engine::inputEvents::pointerUp(id, p); }

  engine::World world;
};

}  // namespace uitest

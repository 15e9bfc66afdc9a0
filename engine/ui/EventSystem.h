#pragma once
// The UI's event system: turns the frame's pointer events into the handler calls of
// engine/ui/EventHandlers.h and keeps the current selection. Pointer events are delivered in
// the frame's platform-events phase, in the order they arrived; each is hit-tested against the
// canvases as they stand at that moment. The mouse (pointer 0) enters and leaves objects as it
// moves; a finger enters what it presses and leaves everything when lifted.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem)
  EventSystem() = default;
  // A copy tracks no pointers and selects nothing.
  EventSystem(const EventSystem& o) : Component(o), pixelDragThreshold(o.pixelDragThreshold) {}

  // Distance in screen pixels a pressed pointer moves before a drag begins.
  int pixelDragThreshold = 10;

  // The first active event system; null when none is.
  static EventSystem* current();

  // Null when nothing is selected or the selected object has been destroyed.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselect goes to the old selection, then Select to the new one. Selecting from inside a
  // Select or Deselect handler is refused with an error in the log.
  void setSelectedGameObject(GameObject* obj);
  void setSelectedGameObject(GameObject* obj, BaseEventData& e);
  bool alreadySelecting() const { return selecting_; }

  // The tracked state of a pointer that is down (or of the mouse); null otherwise.
  const PointerEventData* pointer(int id) const;

  // Engine side: one pointer event.
  void process(const input::PointerEvent& e);

  void describe(Fields& f) override;
  void engineAwake() override;
  void engineActivate() override;
  void engineDeactivate() override;

 private:
  PointerEventData& track(int id);
  PointerEventData* find(int id);
  void release(PointerEventData& d);
  void raycastInto(PointerEventData& d);
  void press(PointerEventData& d);
  void move(PointerEventData& d);
  void lift(PointerEventData& d);
  void drag(PointerEventData& d);
  void enterAndExit(PointerEventData& d, GameObject* newEnter);
  void deselectIfSelectionChanged(GameObject* over, BaseEventData& e);

  struct Tracked {
    bool inUse = false;
    bool held = false;
    std::unique_ptr<PointerEventData> data;
  };
  std::vector<Tracked> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine

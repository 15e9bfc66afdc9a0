#pragma once
// Interfaces through which components receive UI events. A component implements the ones it
// wants; the event system calls every active and enabled component implementing the interface
// on the receiving object.
//
// Who receives what:
// - Down goes to the object under the pointer, or else its nearest ancestor with a handler; that
//   object becomes the press and later receives Up (and Click when released over the same
//   handler). Without any Down handler the nearest Click handler becomes the press.
// - Enter and Exit go to every object from the one under the pointer up to (not including) the
//   nearest ancestor shared with the previous one.
// - BeginDrag, Drag and EndDrag go to the nearest ancestor (or the object) with a Drag handler.
// - Select and Deselect go to the object gaining or losing the selection.
#include "engine/ui/EventData.h"

namespace engine {

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void onSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void onDeselect(BaseEventData& e) = 0;
};

}  // namespace engine

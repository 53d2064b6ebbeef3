/*
 * Builds the input messages that tools receive. Each Create makes its object with New, sets kind,
 * sender and receiver through Init without a data element, then fills in the fields of its own
 * class. The event is returned unposted, so delivery is left to the caller.
 */
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarShiftEvent, "t_UlmarEvents")
ULMAR_DEFINE_CLASS(TUlmarMouseEvent, "t_UlmarEvents")
ULMAR_DEFINE_CLASS(TUlmarKeyEvent, "t_UlmarEvents")
ULMAR_DEFINE_CLASS(TUlmarCursorEvent, "t_UlmarEvents")
ULMAR_DEFINE_CLASS(TUlmarExternalDeviceEvent, "t_UlmarEvents")

TUlmarShiftEvent* TUlmarShiftEvent::Create(int32_t kind, TElement* sender, TElement* receiver,
                                           TShiftState shift) {
  auto* event = New<TUlmarShiftEvent>();
  event->Init(kind, sender, receiver, nullptr, false);
  event->Shift = shift;
  return event;
}

TUlmarMouseEvent* TUlmarMouseEvent::Create(int32_t kind, TElement* sender, TElement* receiver,
                                           TShiftState shift, TMouseButton button, int32_t x,
                                           int32_t y, bool windowActive) {
  // The set-up is repeated here because TUlmarShiftEvent::Create would make an object of the base
  // class. A change to the common steps has to be made in each Create.
  auto* event = New<TUlmarMouseEvent>();
  event->Init(kind, sender, receiver, nullptr, false);
  event->Shift = shift;
  event->Button = button;
  event->X = x;
  event->Y = y;
  event->WindowActive = windowActive;
  return event;
}

TUlmarKeyEvent* TUlmarKeyEvent::Create(int32_t kind, TElement* sender, TElement* receiver,
                                       TShiftState shift, uint16_t key) {
  auto* event = New<TUlmarKeyEvent>();
  event->Init(kind, sender, receiver, nullptr, false);
  // Shift is the field inherited from TUlmarShiftEvent, so a handler that needs just the shift
  // state can cast to that class and serve mouse and key events alike.
  event->Shift = shift;
  event->Key = key;
  return event;
}

TUlmarCursorEvent* TUlmarCursorEvent::Create(int32_t kind, TElement* sender, TElement* receiver,
                                             int32_t cursor) {
  auto* event = New<TUlmarCursorEvent>();
  event->Init(kind, sender, receiver, nullptr, false);
  event->Cursor = cursor;
  return event;
}

TUlmarExternalDeviceEvent* TUlmarExternalDeviceEvent::Create(int32_t kind, TElement* sender,
                                                             TElement* receiver, int32_t button,
                                                             double x, double y) {
  auto* event = New<TUlmarExternalDeviceEvent>();
  event->Init(kind, sender, receiver, nullptr, false);
  event->Button = button;
  // Unlike the integer pixels of a mouse event, these are model coordinates, so a receiver must
  // not pass them through the projection again.
  event->X = x;
  event->Y = y;
  return event;
}

}  // namespace ulmar

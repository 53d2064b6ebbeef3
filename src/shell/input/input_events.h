#pragma once
// The element messages that carry the user's input to the tools: mouse, drag and key events
// with the shift state, the cursor a tool asks its owners to show, and the digitizer's
// events in model coordinates. Each is created without data and posted at once; the
// receiver of a kind may rely on the class of the kind.
#include <cstdint>

#include "model/core/ulmar_message.h"
#include "platform/gui/component.h"

namespace ulmar {

class TUlmarShiftEvent : public TUlmarMessage {
  ULMAR_CLASS(TUlmarShiftEvent, TUlmarMessage)

  TShiftState Shift = 0;

  static TUlmarShiftEvent* Create(int32_t kind, TElement* sender, TElement* receiver,
                                  TShiftState shift);
};

// Kinds 67 to 73; X and Y are pixels of the drawing surface, y downwards.
class TUlmarMouseEvent : public TUlmarShiftEvent {
  ULMAR_CLASS(TUlmarMouseEvent, TUlmarShiftEvent)

  TMouseButton Button = TMouseButton::mbLeft;
  int32_t X = 0;
  int32_t Y = 0;
  bool WindowActive = false;  // the posting window was active already

  static TUlmarMouseEvent* Create(int32_t kind, TElement* sender, TElement* receiver,
                                  TShiftState shift, TMouseButton button, int32_t x, int32_t y,
                                  bool windowActive);
};

// Kind 66, with the platform's virtual-key code.
class TUlmarKeyEvent : public TUlmarShiftEvent {
  ULMAR_CLASS(TUlmarKeyEvent, TUlmarShiftEvent)

  uint16_t Key = 0;

  static TUlmarKeyEvent* Create(int32_t kind, TElement* sender, TElement* receiver,
                                TShiftState shift, uint16_t key);
};

// Kind 77: the screen cursor number to show, 0 for the default one.
class TUlmarCursorEvent : public TUlmarMessage {
  ULMAR_CLASS(TUlmarCursorEvent, TUlmarMessage)

  int32_t Cursor = 0;

  static TUlmarCursorEvent* Create(int32_t kind, TElement* sender, TElement* receiver,
                                   int32_t cursor);
};

// Kinds 79 and 81: a puck button (from 1) and the position the device has transformed into
// model coordinates.
class TUlmarExternalDeviceEvent : public TUlmarMessage {
  ULMAR_CLASS(TUlmarExternalDeviceEvent, TUlmarMessage)

  int32_t Button = 0;
  double X = 0;
  double Y = 0;

  static TUlmarExternalDeviceEvent* Create(int32_t kind, TElement* sender, TElement* receiver,
                                           int32_t button, double x, double y);
};

}  // namespace ulmar

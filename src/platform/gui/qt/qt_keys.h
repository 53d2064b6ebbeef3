#pragma once
// Qt's keys, modifiers and mouse buttons as the platform's virtual keys and shift state.
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>

#include "platform/gui/component.h"

namespace ulmar {

// 0 for a key the platform has no virtual key for.
uint16_t VirtualKey(int qtKey);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);
// The modifiers and the buttons held, with ssDouble for a double click.
TShiftState MouseShiftState(const QMouseEvent& event);
TMouseButton MouseButton(Qt::MouseButton button);

}  // namespace ulmar

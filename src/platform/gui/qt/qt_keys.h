#pragma once
// Qt's keys and modifiers as the platform's virtual keys and shift state.
#include <QKeyEvent>
#include <cstdint>

#include "platform/gui/component.h"

namespace ulmar {

// 0 for a key the platform has no virtual key for.
uint16_t VirtualKey(int qtKey);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace ulmar

/*
 * Translates Qt's input values into the platform's: key codes by range first and then by table,
 * modifiers and held buttons into bits of one shift state. MouseShiftState starts from ShiftState,
 * so a mouse event carries the same modifier bits as a key.
 */
#include "platform/gui/qt/qt_keys.h"

#include <array>
#include <utility>

namespace ulmar {
namespace {

// The keys whose codes differ; letters, digits and the space bar have the same codes.
constexpr std::array<std::pair<int, uint16_t>, 25> kKeys{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},      {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Shift, 16},          {Qt::Key_Control, 17},       {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},          {Qt::Key_CapsLock, 20},      {Qt::Key_Print, 44},
    {Qt::Key_Plus, 107},          {Qt::Key_Minus, 109},        {Qt::Key_Asterisk, 106},
    {Qt::Key_Slash, 111},
}};

}  // namespace

uint16_t VirtualKey(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
      key == Qt::Key_Space)
    return uint16_t(key);
  // The function keys are numbered in sequence on both sides, so the distance from F1 carries
  // over: F5 becomes VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(VK_F1 + (key - Qt::Key_F1));
  for (const auto& [qt, vk] : kKeys)
    if (qt == key) return vk;
  return 0;
}

TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

TShiftState MouseShiftState(const QMouseEvent& event) {
  TShiftState shift = ShiftState(event.modifiers());
  // Qt gives the buttons still down after the event, so on a release the released button is
  // already missing here.
  const Qt::MouseButtons held = event.buttons();
  if (held & Qt::LeftButton) shift |= ssLeft;
  if (held & Qt::RightButton) shift |= ssRight;
  if (held & Qt::MiddleButton) shift |= ssMiddle;
  if (event.type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
  return shift;
}

// A button that is neither right nor middle, a side button included, counts as the left one.
TMouseButton MouseButton(Qt::MouseButton button) {
  return button == Qt::RightButton    ? TMouseButton::mbRight
         : button == Qt::MiddleButton ? TMouseButton::mbMiddle
                                      : TMouseButton::mbLeft;
}

}  // namespace ulmar

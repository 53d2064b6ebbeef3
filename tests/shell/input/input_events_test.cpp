// The input events reach an interface tool's handlers each with the class of its kind and
// the fields it was posted with; none carries data.
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Posts input events of many kinds to a recording tool and compares what its handlers noted with a
// fixed table. The tool is both sender and receiver, and nothing is recorded until the queue is
// pumped. A second test looks at a single event that is created but never posted.
class InputEventsTest : public ShellTest {};

TEST_F(InputEventsTest, EachKindArrivesWithItsClassAndFields) {
  ElementPtr<TRecordingTool> tool(New<TRecordingTool>());
  TRecordingTool* t = tool.get();
  t->PostKeyEvent(tm_Keydown, t, VK_ESCAPE, ssCtrl);
  t->PostMouseEvent(tm_MouseDown, t, 1, ssRight | ssShift, 10, 20, false);
  t->PostMouseEvent(tm_MouseUp, t, 2, ssAlt, -3, 4, true);
  t->PostMouseEvent(tm_MouseMove, t, 0, ssLeft, 5, 6, false);
  t->PostMouseEvent(tm_StartDrag, t, 0, ssLeft, 0, 0, false);
  t->PostMouseEvent(tm_DragOver, t, 0, ssLeft, 7, 8, false);
  t->PostMouseEvent(tm_DragDrop, t, 0, ssLeft, 9, 10, false);
  t->PostMouseEvent(tm_DragEnd, t, 0, ssLeft, 11, 12, false);
  TUlmarCursorEvent::Create(tm_Cursor, t, t, 3)->Post();
  // The fractions are gone in the record, cut toward zero: -700000.5 becomes -700000, where
  // rounding down would give -700001, and 13.5 in the next event becomes 13, not 14.
  t->PostExternalDeviceEvent(tm_ExternalDeviceDown, t, 1, -700000.5, -1100000.25);
  t->PostExternalDeviceEvent(tm_ExternalDeviceMove, t, 0, 12.5, 13.5);
  Pump();
  // The kinds stand as plain numbers, so a renumbered message constant fails here. Mouse rows hold
  // x, y, shift state, button and the last flag; the key row puts the key code where x would be.
  const std::vector<Seen> expected{
      {66, "TUlmarKeyEvent", VK_ESCAPE, 0, ssCtrl},
      {67, "TUlmarMouseEvent", 10, 20, ssRight | ssShift, 1, false},
      {68, "TUlmarMouseEvent", -3, 4, ssAlt, 2, true},
      {69, "TUlmarMouseEvent", 5, 6, ssLeft, 0, false},
      {70, "TUlmarMouseEvent", 0, 0, ssLeft, 0, false},
      {71, "TUlmarMouseEvent", 7, 8, ssLeft, 0, false},
      {72, "TUlmarMouseEvent", 9, 10, ssLeft, 0, false},
      {73, "TUlmarMouseEvent", 11, 12, ssLeft, 0, false},
      {77, "TUlmarCursorEvent", 3, 0},
      {79, "TUlmarExternalDeviceEvent", -700000, -1100000, 0, 1},
      {81, "TUlmarExternalDeviceEvent", 12, 13, 0, 0},
  };
  // Comparing whole lists also checks that the events arrive in posting order, with none lost or
  // doubled.
  EXPECT_EQ(t->seen, expected);
}

TEST_F(InputEventsTest, EventsCarryNoDataAndTheirSender) {
  ElementPtr<TRecordingTool> tool(New<TRecordingTool>());
  TUlmarMouseEvent* event = TUlmarMouseEvent::Create(tm_MouseDown, tool.get(), tool.get(), ssShift,
                                                     TMouseButton::mbMiddle, 1, 2, true);
  EXPECT_EQ(event->Data.Get(), nullptr);
  EXPECT_FALSE(event->KillData);
  EXPECT_EQ(event->Sender.Get(), tool.get());
  EXPECT_GT(event->Time, 0);
  // An event that never enters the queue is not released by delivery, so the test frees it.
  event->Free();
}

}  // namespace
}  // namespace ulmar::test

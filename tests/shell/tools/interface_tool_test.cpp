// The interface tool: its dispatch of kinds to handlers, the redraw, break and
// break-and-redraw rules with and without a renderer, the cursor rules and the activation,
// and the hand-over of the renderer.
#include <gtest/gtest.h>

#include "model/register/system_register.h"
#include "model/world/world.h"
#include "render/devices/canvas_device.h"
#include "shell/tools/frame_tool.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// A renderer that counts its passes and can pretend to be drawing.
class TCountingInterpret : public TInterpret {
  ULMAR_CLASS(TCountingInterpret, TInterpret)

  int passes = 0;
  // Draws nothing, so the count is exactly the number of redraws that reached the renderer.
  void DoIt() override { ++passes; }
};
ULMAR_DEFINE_CLASS(TCountingInterpret, "test")

// A tool that registers two cursors, one the system register knows.
class TCursorTool : public TInterfaceTool {
  ULMAR_CLASS(TCursorTool, TInterfaceTool)
  void RegisterCursors() override {
    SetNextCursorName("Lupa");
    // Not in the register, yet it takes a place in the tool's list: the tool has two cursors and
    // the second resolves to 0.
    SetNextCursorName("Neznámý");
  }
};
ULMAR_DEFINE_CLASS(TCursorTool, "test")

// A selector that finds its model while it is made.
class TTestSelector : public TFrameSelector {
  ULMAR_CLASS(TTestSelector, TFrameSelector)
  void FindInput() override { SetInput(World->GetObjectModel()); }
};
ULMAR_DEFINE_CLASS(TTestSelector, "test")

class InterfaceToolTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    TStringListElement* cursors = World->GetSysReg()->GetCursors();
    // Cursor numbers are places in this list counted from 1, so Ruka is 1 and Lupa is 2, while 0
    // stands for the default cursor. The order of these two lines fixes the numbers expected
    // below.
    cursors->AddElement(TStringElement::Create("Ruka", "ruka.cur"));
    cursors->AddElement(TStringElement::Create("Lupa", "lupa.cur"));
  }
  void TearDown() override {
    // The tools go with their owner before the base's TearDown.
    owner.reset();
    ShellTest::TearDown();
  }
  void BeforeCounting() override {
    ShellTest::BeforeCounting();
    // The last test makes this class by its name, which needs the registration; the other test
    // classes are made with New.
    RegisterUlmarClass(TTestSelector::StaticClass());
  }
  // A tool owned by a recording owner.
  template <class T>
  T* OwnedTool() {
    // A second call replaces the owner, so the record starts empty and a tool from an earlier call
    // must not be used any more.
    owner.reset(New<TRecordingOwner>());
    auto* tool = New<T>();
    owner->AddElement(tool);
    return tool;
  }
  ElementPtr<TRecordingOwner> owner;
};

TEST_F(InterfaceToolTest, KindsGoToTheirHandlersAndOthersStayUnhandled) {
  ElementPtr<TRecordingTool> tool(New<TRecordingTool>());
  for (int kind : {66, 67, 68, 69, 70, 71, 72, 73, 77, 79, 81, 50, 52, 74, 76}) {
    // The message class has to suit the handler of the kind. For example, 67 to 73 become mouse
    // events, while 74 and 76 miss all the conditions and go out as plain messages, like 50 and
    // 52.
    TUlmarMessage* m = kind == 66   ? TUlmarKeyEvent::Create(kind, nullptr, tool.get(), 0, 0)
                       : kind == 77 ? TUlmarCursorEvent::Create(kind, nullptr, tool.get(), 0)
                       : kind >= 79 && kind <= 81
                           ? static_cast<TUlmarMessage*>(TUlmarExternalDeviceEvent::Create(
                                 kind, nullptr, tool.get(), 0, 0, 0))
                       : kind >= 67 && kind <= 73
                           ? static_cast<TUlmarMessage*>(TUlmarMouseEvent::Create(
                                 kind, nullptr, tool.get(), 0, TMouseButton::mbLeft, 0, 0, false))
                           : TUlmarMessage::Create(kind, nullptr, tool.get(), nullptr, false);
    m->Post();
  }
  Pump();
  // The kinds come in the order of posting, so 50 stands last. Of the fifteen posted, 52, 74 and
  // 76 are left for the unhandled list.
  EXPECT_EQ(tool->Kinds(), (std::vector<int>{66, 67, 68, 69, 70, 71, 72, 73, 77, 79, 81, 50}));
  ASSERT_EQ(tool->others.size(), 3u);
  EXPECT_EQ(tool->others[0].first, 52);
  // The base's handlers take nothing.
  ElementPtr<TInterfaceTool> plain(New<TInterfaceTool>());
  TUlmarMessage* down =
      TUlmarMouseEvent::Create(67, nullptr, plain.get(), 0, TMouseButton::mbLeft, 0, 0, false);
  // Starts as true, so the false below shows that HandleMessage sets the flag itself and does not
  // just leave it alone.
  bool handled = true;
  plain->HandleMessage(down, handled);
  EXPECT_FALSE(handled);
  // Delivered by hand and not through the queue, so the test frees the message itself.
  down->Free();
}

TEST_F(InterfaceToolTest, BreakAndRedrawWithAndWithoutARenderer) {
  ElementPtr<TInterfaceTool> tool(New<TInterfaceTool>());
  // Calls the tool directly, past the queue, so that Pending counts just what the tool posts in
  // answer.
  auto deliver = [&](int kind) {
    TUlmarMessage* m = TUlmarMessage::Create(kind, nullptr, tool.get(), nullptr, false);
    bool handled = false;
    tool->HandleMessage(m, handled);
    m->Free();
    return handled;
  };
  // No renderer: 9 and 36 stay unhandled, 34 does nothing.
  EXPECT_FALSE(deliver(tm_BreakInterpret));
  EXPECT_FALSE(deliver(tm_BreakAndReview));
  EXPECT_EQ(app->Queue().Pending(), 0u);

  auto* interpret = New<TCountingInterpret>();
  tool->SetInterpret(interpret);
  // A redraw needs both a renderer and an input, so both are set before the cases that expect a
  // pass.
  tool->SetInput(root);
  // Idle renderer: a break changes nothing but is handled; 36 posts one redraw to the
  // receiver, which the tool gives its renderer.
  EXPECT_TRUE(deliver(tm_BreakInterpret));
  EXPECT_FALSE(interpret->GetBreakWork());
  EXPECT_TRUE(deliver(tm_BreakAndReview));
  EXPECT_EQ(app->Queue().Pending(), 1u);
  // The redraw is a message of its own: the count moves when the queue is pumped, not when 36 is
  // handled.
  Pump();
  EXPECT_EQ(interpret->passes, 1);
  // Drawing: 9 sets the break, 36 the break-and-redraw bit, and nothing is posted.
  interpret->SetBusy(true);
  EXPECT_TRUE(deliver(tm_BreakAndReview));
  EXPECT_TRUE(interpret->HasState(st_BREAK_AND_DOIT));
  EXPECT_TRUE(interpret->GetBusy());
  EXPECT_EQ(app->Queue().Pending(), 0u);
  EXPECT_TRUE(deliver(tm_BreakInterpret));
  EXPECT_TRUE(interpret->HasState(st_BREAK));
  interpret->SetBusy(false);
  // Ending the pretended drawing starts no pass by itself: the count is still 1 at the next check.
  interpret->SetBreak(false);
  // An idle tool (or one without input) does not redraw.
  tool->SetIdle(true);
  deliver(tm_Review);
  EXPECT_EQ(interpret->passes, 1);
  tool->SetIdle(false);
  deliver(tm_Review);
  EXPECT_EQ(interpret->passes, 2);
}

TEST_F(InterfaceToolTest, ANewRendererTakesTheOldOnesDeviceAndInput) {
  ElementPtr<TInterfaceTool> tool(New<TInterfaceTool>());
  auto* device = New<TCanvasDevice>();
  // Device and input are set while there is no renderer; the tool keeps them and hands them to the
  // first one it gets.
  tool->SetDevice(device);
  tool->SetInput(root);
  auto* first = New<TCountingInterpret>();
  tool->SetInterpret(first);
  EXPECT_EQ(first->GetDevice(), device);
  EXPECT_EQ(first->GetInput(), root);
  // Taken while the renderer still lives: after the exchange the pointer must not be followed, but
  // a handle can still be looked up.
  const THandle first_handle = first->Handle();
  auto* second = New<TCountingInterpret>();
  tool->SetInterpret(second);
  EXPECT_EQ(ElementByHandle(first_handle), nullptr) << "the old renderer is freed";
  EXPECT_EQ(second->GetDevice(), device);
  EXPECT_EQ(second->GetInput(), root);
  EXPECT_EQ(tool->GetInterpret(), second);
  EXPECT_GE(tool->IndexOf(second), 0);
  tool->SetInput(nullptr);
  // A later change of input is passed on to the current renderer, null included.
  EXPECT_EQ(second->GetInput(), nullptr);
}

TEST_F(InterfaceToolTest, CursorsByTheirPlaceInTheSystemRegister) {
  auto* tool = OwnedTool<TCursorTool>();
  EXPECT_EQ(tool->CursorCount(), 2);
  EXPECT_EQ(tool->GetCursors(0), 2) << "Lupa is the register's second cursor";
  EXPECT_EQ(tool->GetCursors(1), 0) << "an unknown name is the default cursor";
  EXPECT_EQ(tool->GetCursorIndex(), -1);
  EXPECT_EQ(tool->GetCursor(), 2) << "no index: the first cursor";
  tool->SetPropertyStringByName("NewCursorname", "Ruka");
  // The new name is added at the end, at index 2, and Ruka is the register's first cursor.
  EXPECT_EQ(tool->GetCursors(2), 1);

  // Three calls give two messages: index 0 posts cursor 2, its repetition posts nothing, and 7
  // posts cursor 0 and leaves the index at -1.
  tool->SetCursorIndex(0);
  tool->SetCursorIndex(0);  // the same index posts nothing
  tool->SetCursorIndex(7);  // past the end: the default cursor
  Pump();
  ASSERT_EQ(owner->seen.size(), 2u);
  EXPECT_EQ(owner->seen[0], (Seen{tm_Cursor, "TUlmarCursorEvent", 2}));
  EXPECT_EQ(owner->seen[1], (Seen{tm_Cursor, "TUlmarCursorEvent", 0}));
  EXPECT_EQ(tool->GetCursorIndex(), -1);

  tool->SetReRegisterCursors(true);
  // Three cursors become two again: the list is built anew from RegisterCursors, which does not
  // name Ruka.
  EXPECT_EQ(tool->CursorCount(), 2) << "registered anew, without the one added later";
  tool->SetNoCursors(false);
  EXPECT_FALSE(tool->GetNoCursors());
  tool->SetNoCursors(true);
  EXPECT_TRUE(tool->GetNoCursors());
}

TEST_F(InterfaceToolTest, ActivationPostsTheFirstCursorAndNamesAToolWithoutCursors) {
  auto* plain = OwnedTool<TInterfaceTool>();
  plain->SetName("Prohlížeč");
  plain->On_Activate();
  EXPECT_TRUE(plain->GetActive());
  EXPECT_TRUE(plain->GetBusy()) << "Active is the busy bit";
  Pump();
  ASSERT_EQ(owner->seen.size(), 1u);
  // Even a tool without cursors posts one on activation, the default 0, besides writing the line
  // to the protocol.
  EXPECT_EQ(owner->seen[0].x, 0);
  EXPECT_EQ(Protocol().back(), "a tool Prohlížeč has no cursors !");
  plain->On_DeActivate();
  EXPECT_FALSE(plain->GetActive());

  auto* cursors = OwnedTool<TCursorTool>();
  // Counted before the activation, to show that a tool with cursors adds no line.
  const size_t lines = Protocol().size();
  cursors->On_Activate();
  Pump();
  ASSERT_EQ(owner->seen.size(), 1u);
  // The first registered cursor is Lupa, number 2 in the register.
  EXPECT_EQ(owner->seen[0].x, 2);
  EXPECT_EQ(Protocol().size(), lines);
}

TEST_F(InterfaceToolTest, SelectPostsTheToolToItsOwners) {
  auto* tool = OwnedTool<TInterfaceTool>();
  tool->Select();
  Pump();
  ASSERT_EQ(owner->seen.size(), 1u);
  EXPECT_EQ(owner->seen[0].kind, tm_ToolSelected);
}

TEST_F(InterfaceToolTest, AFlashLinkIsClearedWhenTheToolGoes) {
  ElementPtr<TInterfaceTool> flash(New<TInterfaceTool>());
  auto* tool = New<TInterfaceTool>();
  tool->AllowFlash = true;
  tool->SetFlashTool(flash.get());
  // The two tools now point at each other. Freeing one must clear the link in the other, which
  // would otherwise keep a pointer to a freed tool.
  flash->SetFlashTool(tool);
  tool->Free();
  EXPECT_EQ(flash->GetFlashTool(), nullptr);
}

TEST_F(InterfaceToolTest, ASelectorMadeByNameFindsItsInputWhileItIsMade) {
  TElement* made = root->CreateElement("TTestSelector", "vyber");
  auto* selector = dynamic_cast<TTestSelector*>(made);
  ASSERT_NE(selector, nullptr);
  // Nothing here has called SetInput, so the input can only come from FindInput, run during
  // CreateElement.
  EXPECT_EQ(selector->GetInput(), World->GetObjectModel());
  selector->SetPropertyStringByName("X", "-745000.5");
  // The text takes a point as decimal separator. The value ends in .5, which a double holds
  // exactly, so plain equality is enough.
  EXPECT_EQ(selector->X, -745000.5);
  ElementPtr<TFrameTool> frame_tool(New<TFrameTool>());
  frame_tool->SetPropertyStringByName("FrameName", "LHC");
  frame_tool->SetFrameSelector(selector);
  // Read as text, a link to an element is its handle in decimal digits.
  EXPECT_EQ(frame_tool->GetPropertyStringByName("FrameSelector"),
            std::to_string(selector->Handle()));
  // The frame tool outlives the selector it refers to, so freeing the selector has to reset that
  // reference.
  root->FreeElement(selector);
  EXPECT_EQ(frame_tool->GetFrameSelector(), nullptr);
}

}  // namespace
}  // namespace ulmar::test

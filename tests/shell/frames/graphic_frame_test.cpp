// The graphic frame: mouse gestures on its image become the tool's messages with the drag,
// click and WindowActive rules; resizes reach the tool once and never during a live resize;
// dropped files reach the plain frame's tool; the image canvas device draws into the image
// and asks its tool to repaint.
#include <gtest/gtest.h>

#include "shell/frames/image_canvas_device.h"
#include "shell/frames/tool_frames.h"
#include "shell_test_support.h"

namespace ulmar::test {

namespace {

// The form makes and holds the frame and its image, while the fixture holds the tool. A test may
// therefore free either side early and look at what the other one does.
class GraphicFrameTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = std::make_unique<TForm>();
    frame = &form->Create<TUlmarGraphic_Frame>("mapa");
    // The frame fills the form, so a UserResize of the form is a resize of the image too.
    frame->SetAlign(TAlign::alClient);
    form->Show();
    tool.reset(New<TRecordingTool>());
    frame->SetTool(tool.get());
  }
  // The form goes first, so the frame and its device are gone before the tool. Resetting again
  // what a test has already freed does nothing.
  void TearDown() override {
    form.reset();
    tool.reset();
    ShellTest::TearDown();
  }
  // Delivers the queue first and then reads the kinds seen since the last clear. Tests that must
  // know what arrived without a pump call tool->Kinds() instead.
  std::vector<int> Kinds() {
    Pump();
    return tool->Kinds();
  }
  TImage& image() { return *frame->Image; }

  std::unique_ptr<TForm> form;
  // Points into the form, so it must not be used after form.reset().
  TUlmarGraphic_Frame* frame = nullptr;
  ElementPtr<TRecordingTool> tool;
};

// Each row traces one gesture. In the dropped drag the press gives 67, the first move 69 and 70,
// the two later moves 71 each and the release 72 and 73, with no 68. Released outside, the drag
// ends in 73 alone. A drag without any 71 gives 73 and then the 68 of a plain mouse-up.
TEST_F(GraphicFrameTest, GesturesBecomeTheToolsMessages) {
  struct Case {
    const char* name;
    std::function<void(TImage&)> gesture;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"click",
       [](TImage& i) {
         i.MouseDown(TMouseButton::mbLeft, ssLeft, 10, 10);
         i.MouseUp(TMouseButton::mbLeft, 0, 10, 10);
       },
       {67, 68}},
      {"right click with a move",
       [](TImage& i) {
         // The same small move that starts a drag with the left button gives just 69 here: the
         // right button starts none.
         i.MouseDown(TMouseButton::mbRight, ssRight, 10, 10);
         i.MouseMove(ssRight, 12, 10);
         i.MouseUp(TMouseButton::mbRight, 0, 12, 10);
       },
       {67, 69, 68}},
      {"drag dropped on the image",
       [](TImage& i) {
         i.MouseDown(TMouseButton::mbLeft, ssLeft, 10, 10);
         i.MouseMove(ssLeft, 11, 10);  // begins the drag
         i.MouseMove(ssLeft, 20, 15);
         i.MouseMove(ssLeft, 30, 20);
         i.MouseUp(TMouseButton::mbLeft, 0, 30, 20);
       },
       {67, 69, 70, 71, 71, 72, 73}},
      {"drag released outside",
       [](TImage& i) {
         i.MouseDown(TMouseButton::mbLeft, ssLeft, 10, 10);
         i.MouseMove(ssLeft, 11, 10);
         i.MouseMove(ssLeft, 20, 15);
         // This move leaves the image, so it adds no second 71.
         i.MouseMove(ssLeft, 500, 15);
         i.MouseUp(TMouseButton::mbLeft, 0, 500, 15);
       },
       {67, 69, 70, 71, 73}},
      {"drag that never went over",
       [](TImage& i) {
         i.MouseDown(TMouseButton::mbLeft, ssLeft, 10, 10);
         i.MouseMove(ssLeft, 11, 10);
         i.MouseUp(TMouseButton::mbLeft, 0, 11, 10);
       },
       {67, 69, 70, 73, 68}},
  };
  for (const Case& c : cases) {
    // The rows share one frame and one tool. Clearing here leaves just this row's messages to
    // compare, and a gesture that left the frame dragging would spoil the row after it.
    tool->seen.clear();
    c.gesture(image());
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
  }
}

// Three different shift states tell the sources apart. The press has ssCtrl, the move that begins
// the drag has ssShift, and the last move has neither. Messages 70 to 73 all repeat the ssLeft |
// ssShift of the beginning move, and 70 carries the position 0, 0.
TEST_F(GraphicFrameTest, DragEventsCarryTheShiftOfTheirStart) {
  image().MouseDown(TMouseButton::mbLeft, ssLeft | ssCtrl, 10, 10);
  image().MouseMove(ssLeft | ssShift, 11, 10);
  image().MouseMove(ssLeft, 40, 30);
  image().MouseUp(TMouseButton::mbLeft, 0, 40, 30);
  Pump();
  const std::vector<Seen> expected{
      {67, "TUlmarMouseEvent", 10, 10, ssLeft | ssCtrl, 0, false},
      {69, "TUlmarMouseEvent", 11, 10, ssLeft | ssShift, 0, false},
      {70, "TUlmarMouseEvent", 0, 0, ssLeft | ssShift, 0, false},
      {71, "TUlmarMouseEvent", 40, 30, ssLeft | ssShift, 0, false},
      {72, "TUlmarMouseEvent", 40, 30, ssLeft | ssShift, 0, false},
      {73, "TUlmarMouseEvent", 40, 30, ssLeft | ssShift, 0, false},
  };
  EXPECT_EQ(tool->seen, expected);
  EXPECT_FALSE(frame->Dragging());
}

TEST_F(GraphicFrameTest, TheWindowIsActiveFromTheFirstPlainMouseUp) {
  image().MouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
  image().MouseUp(TMouseButton::mbLeft, 0, 1, 1);
  image().MouseMove(0, 2, 2);
  image().MouseDown(TMouseButton::mbRight, ssRight, 3, 3);
  Pump();
  // Stops the test before the indexing below if a message is missing.
  ASSERT_EQ(tool->seen.size(), 4u);
  EXPECT_FALSE(tool->seen[0].active);
  EXPECT_FALSE(tool->seen[1].active) << "the mouse-up that activates carries false";
  EXPECT_TRUE(tool->seen[2].active);
  EXPECT_TRUE(tool->seen[3].active);
}

// The two calls of SetTool differ: a plain TTool is ignored and the old binding stays, while
// nullptr does unbind. The gestures therefore come after the second call.
TEST_F(GraphicFrameTest, WithoutADeviceToolNothingIsPosted) {
  ElementPtr<TTool> plain(New<TTool>());
  frame->SetTool(plain.get());
  EXPECT_EQ(frame->Tool(), tool.get()) << "a tool that is no device tool leaves the binding";
  frame->SetTool(nullptr);
  image().MouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
  image().MouseMove(ssLeft, 5, 5);
  image().MouseUp(TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_TRUE(Kinds().empty());
  // The mouse-up above would have activated the window with a tool bound. Without one it leaves
  // the flag false.
  EXPECT_FALSE(frame->WindowActive());
}

// Covers both sides of the tool's end: a message already queued is delivered to nobody, and a
// later gesture queues nothing. The last check reads the queue itself, because a pump would hide a
// posted message.
TEST_F(GraphicFrameTest, AFreedToolGetsNothingAndTheFramePostsNothing) {
  image().MouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);  // queued for the tool
  tool.reset();
  Pump();
  image().MouseUp(TMouseButton::mbLeft, 0, 1, 1);
  EXPECT_EQ(app->Queue().Pending(), 0u);
}

TEST_F(GraphicFrameTest, ResizesReachTheToolOnceAndNotDuringALiveResize) {
  form->UserResize(400, 300);
  EXPECT_EQ(image().Bitmap().Width(), 400);
  EXPECT_EQ(image().Bitmap().Height(), 300);
  // Read without a pump, so the 50 must have arrived inside UserResize.
  EXPECT_EQ(tool->Kinds(), std::vector<int>{50}) << "processed before the resize returns";
  form->SetBounds(0, 0, 400, 300);
  EXPECT_EQ(Kinds(), std::vector<int>{50}) << "the same size posts nothing";

  frame->StartSizeMove();
  form->UserResize(500, 350);
  form->UserResize(600, 400);
  EXPECT_EQ(image().Bitmap().Width(), 600) << "the bitmap grows during the live resize";
  // The last pixel of 600 x 400 lies in the part that the live resize added.
  EXPECT_EQ(image().Bitmap().Pixel(599, 399), 0xFFFFFFu) << "painted white";
  EXPECT_EQ(Kinds(), std::vector<int>{50});
  frame->EndSizeMove();
  EXPECT_EQ(Kinds(), (std::vector<int>{50, 50})) << "one resize at the end";

  // An idle tool hears nothing; the size it missed comes with the next resize.
  tool->SetIdle(true);
  form->UserResize(300, 200);
  EXPECT_EQ(Kinds(), (std::vector<int>{50, 50}));
  tool->SetIdle(false);
  // The size is still 300 x 200 from the idle time; EndSizeMove alone hands it to the tool, with
  // no further change of bounds.
  frame->EndSizeMove();
  EXPECT_EQ(Kinds(), (std::vector<int>{50, 50, 50}));
}

TEST_F(GraphicFrameTest, FilesDroppedOnTheFrameGoToTheToolOneByOne) {
  frame->SetAcceptDropFiles(true);
  EXPECT_TRUE(frame->UserDropFiles({"C:\\data\\a.ulm", "C:\\data\\b.BLK"}));
  Pump();
  const std::vector<std::pair<int, std::string>> expected{{76, "C:\\data\\a.ulm"},
                                                          {76, "C:\\data\\b.BLK"}};
  EXPECT_EQ(tool->others, expected) << "no closing message on a frame";
  ASSERT_EQ(user->Records().size(), 2u);
  EXPECT_EQ(user->Records()[1].text, "C:\\data\\b.BLK");
  frame->SetAcceptDropFiles(false);
  EXPECT_FALSE(frame->UserDropFiles({"C:\\x"}));
}

TEST_F(GraphicFrameTest, TheImageCanvasDeviceDrawsTheMapAndRepaintsWhileItDraws) {
  ElementPtr<TRepaintingTool> painter(New<TRepaintingTool>());
  ElementPtr<TEntity> map(MakeMap());
  BindMap(*painter, *frame, map.get());
  form->UserResize(200, 150);
  EXPECT_EQ(painter->Kinds(), std::vector<int>{50});
  painter->PostMsg(tm_Review, painter.get(), nullptr, false);
  Pump();
  // How often the alarm rings depends on the speed of the pass, so the test asks for at least one
  // ring and states the other counts relative to it.
  EXPECT_GE(painter->repaints_while_drawing, 1) << "the repaint alarm rang during the pass";
  EXPECT_EQ(painter->repaints, painter->repaints_while_drawing + 1) << "and once at its end";
  EXPECT_EQ(image().RefreshCount(), painter->repaints);
  // The area is filled, the corner outside the map is the page's white.
  const TBitmap& bitmap = image().Bitmap();
  // The middle of the 200 x 150 bitmap, well inside the map.
  EXPECT_NE(bitmap.Pixel(100, 75), 0xFFFFFFu);
  EXPECT_EQ(bitmap.Pixel(1, 1), 0xFFFFFFu);
  // A device outliving its image draws on nothing.
  TDevice* device = painter->GetDevice();
  // Frees the frame and its image while painter still holds the device, which must then give a
  // null bitmap instead of a dangling one.
  form.reset();
  EXPECT_EQ(static_cast<TImageCanvasDevice*>(device)->GetBitmap(), nullptr);
}

}  // namespace
}  // namespace ulmar::test

// A control's drag as the platform's drag manager runs it, files dropped from the desktop,
// moving a control to another container and owner, references that outlive a component,
// and the size questions and live size-moves of a form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

namespace ulmar {
namespace {

// The handlers and the cases share one log, so a test compares the whole order of events,
// including those that must be absent.
class DragDropTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.Show();
    image.SetBounds(0, 0, 100, 80);
    image.OnMouseMove = [this](TComponent&, TShiftState shift, int x, int) {
      log.push_back("move " + std::to_string(x));
      // The move that calls BeginDrag is logged as an ordinary move. Later moves go to the drag,
      // which is why no case lists a second "move".
      if (shift & ssLeft) image.BeginDrag(false, 3);
    };
    image.OnMouseUp = [this](TComponent&, TMouseButton, TShiftState, int x, int) {
      log.push_back("up " + std::to_string(x));
    };
    image.OnStartDrag = [this](TComponent&) { log.push_back("start"); };
    image.OnDragOver = [this](TComponent&, TComponent*, int x, int, bool& accept) {
      log.push_back("over " + std::to_string(x));
      // The limit of 90 lies inside the image's width of 100, so 95 is over the control but
      // refused, while 150 is outside it and gives no "over" at all.
      accept = x < 90;
    };
    image.OnDragDrop = [this](TComponent&, TComponent*, int x, int) {
      log.push_back("drop " + std::to_string(x));
    };
    image.OnEndDrag = [this](TComponent&, TComponent* target, int x, int) {
      // A null target means that nothing took the drop, whether it was refused or released
      // outside.
      log.push_back(std::string(target ? "end on " : "end off ") + std::to_string(x));
    };
  }

  // Members are built in this order and destroyed in reverse, so the headless GUI outlives the
  // form. The image reference needs the form to exist first.
  ScopedHeadlessGui gui;
  TForm form;
  TImage& image = form.Create<TImage>("image");
  std::vector<std::string> log;
};

TEST_F(DragDropTest, TheDragStartsPastItsThresholdAndEndsInAnyCase) {
  struct Case {
    const char* name;
    std::vector<int> moves;  // x of each move with the left button held, then release there
    std::vector<std::string> log;
  };
  // The drag begins at x 10 with a threshold of 3. Moves to 11 or 12 are 1 or 2 away and log no
  // "over", whereas 20 is 10 away and does. The start and end events come even when the threshold
  // is not passed.
  const Case cases[] = {
      {"dropped",
       {10, 11, 20, 30},
       {"move 10", "start", "over 20", "over 30", "drop 30", "end on 30"}},
      {"within the threshold", {10, 12}, {"move 10", "start", "end off 12"}},
      {"refused where released",
       {10, 20, 95},
       {"move 10", "start", "over 20", "over 95", "end off 95"}},
      {"released outside", {10, 20, 150}, {"move 10", "start", "over 20", "end off 150"}},
  };
  for (const Case& c : cases) {
    // All cases run on the same image, so each one also shows that the drag before it left nothing
    // behind.
    log.clear();
    for (int x : c.moves) image.MouseMove(ssLeft, x, 5);
    EXPECT_TRUE(image.Dragging()) << c.name;
    image.MouseUp(TMouseButton::mbLeft, 0, c.moves.back(), 5);
    EXPECT_FALSE(image.Dragging()) << c.name;
    EXPECT_EQ(log, c.log) << c.name;
  }
  log.clear();
  image.MouseUp(TMouseButton::mbLeft, 0, 7, 5);
  EXPECT_EQ(log, std::vector<std::string>{"up 7"})
      << "without a drag the mouse-up is the control's";
}

TEST_F(DragDropTest, FilesReachOnlyAContainerThatAcceptsThem) {
  auto& panel = form.Create<TPanel>("panel");
  std::vector<std::string> got;
  panel.OnDropFiles = [&](TComponent&, const std::vector<std::string>& files) { got = files; };
  // The handler is already set here, so the refusal comes from the accept flag alone.
  EXPECT_FALSE(panel.UserDropFiles({"a.txt"}));
  panel.SetAcceptFiles(true);
  EXPECT_FALSE(panel.UserDropFiles({})) << "nothing to drop";
  EXPECT_TRUE(panel.UserDropFiles({"a.txt", "b.txt"}));
  EXPECT_EQ(got, (std::vector<std::string>{"a.txt", "b.txt"}));
  form.Hide();
  EXPECT_FALSE(panel.UserDropFiles({"c.txt"})) << "a hidden window takes no drop";
}

TEST_F(DragDropTest, AControlMovesToAnotherContainerAndOwner) {
  // Created without an owner, the edit belongs to nobody until SetOwner hands it to the panel.
  auto* loose = new TEdit(nullptr);
  TComponentRef<TEdit> ref = loose;
  auto& panel = form.Create<TPanel>("panel");
  loose->SetOwner(&panel);
  loose->SetParent(&panel);
  EXPECT_EQ(loose->Parent(), &panel);
  EXPECT_EQ(loose->ParentForm(), &form);
  EXPECT_EQ(panel.Components().back(), loose);
  // Only the parent changes here. The panel still owns the edit, so deleting the panel frees it
  // although it now sits on the form.
  loose->SetParent(&form);
  EXPECT_EQ(panel.ControlCount(), 0);
  EXPECT_EQ(form.Controls().back(), loose);
  bool watched = false;
  loose->WatchDestruction([&] { watched = true; });
  delete &panel;  // its owner frees it
  EXPECT_TRUE(watched);
  // The raw pointer dangles from here on, but the reference has been reset to null.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(form.FindControl("panel"), nullptr);
}

TEST_F(DragDropTest, AFormAsksBeforeItsSizeChangesAndReportsLiveSizeMoves) {
  bool allow = true;
  form.OnCanResize = [&](TComponent&, int&, int&, bool& resize) { resize = allow; };
  form.OnConstrainedResize = [](TComponent&, int&, int&, int& maxWidth, int&) { maxWidth = 500; };
  // The width of 800 is cut to the handler's maximum of 500, and the height of 300 passes
  // unchanged.
  form.UserResize(800, 300);
  EXPECT_EQ(form.Width(), 500);
  EXPECT_EQ(form.Height(), 300);
  allow = false;
  form.UserResize(200, 200);
  EXPECT_EQ(form.Width(), 500);
  std::vector<std::string> moves;
  form.OnStartSizeMove = [&](TComponent&) { moves.push_back("start"); };
  form.OnEndSizeMove = [&](TComponent&) { moves.push_back("end"); };
  form.UserStartSizeMove();
  // Starting or ending twice is harmless: the repeated call raises no second event.
  form.UserStartSizeMove();
  EXPECT_TRUE(form.SizeMoving());
  form.UserEndSizeMove();
  form.UserEndSizeMove();
  EXPECT_EQ(moves, (std::vector<std::string>{"start", "end"}));
}

}  // namespace
}  // namespace ulmar

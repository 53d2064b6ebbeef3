// The map's drawing cycle: one pass at a time, however many redraws are asked for while it
// runs; a quit waits for the running pass; batches and thematic changes; redraw requests
// never own their data; the host's events.
#include <gtest/gtest.h>

#include "geometry/shapes/poly_elements.h"
#include "map_fixture.h"
#include "model/values/type_elements.h"

namespace ulmar::test {
namespace {

// A monitor counting the passes that start: redraws reaching the map while its renderer
// is free.
class TPassCounter : public TTool {
  ULMAR_CLASS(TPassCounter, TTool)
  TWeakRef<TGraphicLinkTool> map;
  // Counts requests that find the renderer idle, while the next field counts those that reach the
  // map in either state; the difference is the number that came during a pass.
  int passes = 0;
  int requests = 0;
  bool quit_while_drawing = false;
  void HandleMessage(TUlmarMessage*& message, bool&) override {
    // The busy state is noted at the moment the quit is seen, which proves that the quit really
    // overlapped a pass.
    if (message->Message == tm_QuitTask) quit_while_drawing = map->GetInterpret()->GetBusy();
    if (message->Message != tm_Review || message->Receiver.Get() != map.Get()) return;
    ++requests;
    if (!map->GetInterpret()->GetBusy()) ++passes;
  }
};
ULMAR_DEFINE_CLASS(TPassCounter, "test")

class RedrawCycleTest : public MapFixture {
protected:
  // Counting starts when this is called, so a test calls it after its preparations and before the
  // redraws it wants counted. The tool keeps the monitor in its list, and the returned reference
  // is good only while it stays there.
  TPassCounter& Counter() {
    auto* counter = New<TPassCounter>();
    counter->map = tool.get();
    tool->GetMonitors()->AddTool(counter);
    return *counter;
  }
};

TEST_F(RedrawCycleTest, RedrawsAskedForDuringAPassLeaveOnePendingPass) {
  SlowPasses();
  TPassCounter& counter = Counter();
  for (int i = 0; i < 6; ++i) tool->SetElementForReView(nullptr);
  Pump();
  // The first request starts a pass and the other five find it running. They leave a single mark,
  // which posts one more request when the pass ends: 6 + 1 = 7 requests, but 2 passes.
  EXPECT_EQ(counter.requests, 7) << "six asked for and the one pending";
  EXPECT_EQ(counter.passes, 2) << "the first pass and one after it";
  // The mark for a pending pass must be cleared by the end, or the map would go on redrawing.
  EXPECT_FALSE(tool->HasState(st_BREAK_AND_DOIT));
  EXPECT_FALSE(tool->GetInterpret()->GetBusy());
}

TEST_F(RedrawCycleTest, ZoomsDuringAPassCollapseIntoOneRedraw) {
  SlowPasses();
  TPassCounter& counter = Counter();
  tool->DoIt();
  for (int i = 0; i < 4; ++i) tool->SetZoom("IN");
  Pump();
  // How many zooms fall within one pass depends on timing, so only an upper bound is checked. The
  // width below shows that no zoom was lost: 160 / 1.5^4 is about 31.6.
  EXPECT_LE(counter.passes, 3);
  EXPECT_NEAR(
      tool->GetProjection()->GetModelView().MaxX - tool->GetProjection()->GetModelView().MinX,
      160 / (1.5 * 1.5 * 1.5 * 1.5), 1e-6);
}

TEST_F(RedrawCycleTest, AQuitWaitsForTheRunningPass) {
  ElementPtr<TRecordingOwner> owner(New<TRecordingOwner>());
  // The end of the task is reported to the tool's owner, so the tool needs one that records what
  // it receives.
  owner->AddElement(tool.get());
  // Without a pass the quit ends at once.
  tool->PostMsg(tm_QuitTask, tool.get(), nullptr, false);
  Pump();
  ASSERT_EQ(owner->seen.size(), 1u);
  EXPECT_EQ(owner->seen[0].kind, tm_EndTask);

  owner->seen.clear();
  SlowPasses();
  TPassCounter& counter = Counter();
  // The redraw is asked for before the quit, so that the quit finds the slow pass under way and
  // has to be held back until it ends.
  tool->DoIt();
  tool->PostMsg(tm_QuitTask, tool.get(), nullptr, false);
  Pump();
  EXPECT_TRUE(counter.quit_while_drawing) << "the quit came during the pass";
  EXPECT_FALSE(tool->HasState(st_DIE)) << "and completed when it ended";
  ASSERT_EQ(owner->seen.size(), 1u);
  EXPECT_EQ(owner->seen[0].kind, tm_EndTask);
  // The tool belongs to the fixture and is used again in its teardown, so it leaves this owner
  // before the owner is released.
  owner->RemoveElement(tool.get());
}

TEST_F(RedrawCycleTest, ARedrawRequestNeverFreesItsElement) {
  auto* extra = New<TPolyLineElement>();
  extra->AddXY(0, 0);
  extra->AddXY(10, 10);
  extra->RecalculateRect();
  // The weak reference turns null if the element is freed, so the check after Pump does not touch
  // a dead object.
  TWeakRef<TElement> alive = extra;
  tool->SetElementForKillReView(extra);
  Pump();
  ASSERT_NE(alive.Get(), nullptr) << "the element outlives the delivered request";
  // Delivery leaves the element alone in spite of the method's name, so the test has to release
  // it.
  extra->Free();
}

TEST_F(RedrawCycleTest, WhileIdleNothingMovesAndTheEndOfABatchResizesOnce) {
  const TDoubleRect before = View();
  // Until EndUpdate, zooms, shifts, keys and redraw requests are dropped, not saved up: the view
  // is unchanged after the Pump. Only the new size is remembered.
  tool->BeginUpdate();
  tool->SetZoom("IN");
  tool->SetShiftView("UP");
  tool->PostKeyEvent(tm_Keydown, tool.get(), 116, 0);
  tool->SetElementForReView(nullptr);
  form->UserResize(300, 200);
  Pump();
  EXPECT_EQ(View().MinX, before.MinX);
  // Attached after the batch's own messages are drained, so the single pass counted comes from
  // EndUpdate.
  TPassCounter& counter = Counter();
  tool->EndUpdate();
  Pump();
  EXPECT_EQ(counter.passes, 1) << "the one resize redraws once";
  EXPECT_EQ(tool->GetDevice()->Page()->Rect.Right, 300);
}

TEST_F(RedrawCycleTest, AThematicChangeKeepsAnEstablishedView) {
  tool->SetZoom("IN");
  Pump();
  const TDoubleRect zoomed = View();
  announcements = 0;
  ElementPtr<TRectEntity> other(New<TRectEntity>());
  auto* line = New<TPolyLineElement>();
  // The new map lies far outside the zoomed view, so fitting to it would move the view visibly.
  line->AddXY(1000, 1000);
  line->AddXY(2000, 1500);
  line->RecalculateRect();
  other->AddAndUpdateRect(line);
  tool->SetNewThematic(other.get());
  EXPECT_EQ(tool->GetInput()->GetName(), "Obálka");
  EXPECT_EQ(static_cast<TEntity*>(tool->GetInput())->Get(0), other.get());
  EXPECT_NEAR(View().MinX, zoomed.MinX, 1e-6) << "the view stays where it was";
  EXPECT_NEAR(View().MaxY, zoomed.MaxY, 1e-6);
  EXPECT_EQ(announcements, 0);
  // The fixture's map goes back in before the local one is released at the end of the test.
  tool->SetInput(map.get());
}

TEST_F(RedrawCycleTest, AThematicChangeOnAFreshViewFitsAndAnnounces) {
  ElementPtr<TGraphicLinkTool> fresh(New<TGraphicLinkTool>());
  int announced = 0;
  fresh->OnProjectionChanged = [&](double, double, double) { ++announced; };
  fresh->SetNewThematic(map.get());
  // The tool has no frame, and the queue is not pumped, so the fit and its announcement must both
  // happen inside SetNewThematic.
  EXPECT_EQ(announced, 1);
  fresh->SetInput(nullptr);
}

TEST_F(RedrawCycleTest, AHighlightDrawsOverTheMapWithoutMovingIt) {
  const std::vector<uint32_t> before = Pixels();
  const int refreshes = frame->Image->RefreshCount();
  const TDoubleRect view = View();
  // The highlight is drawn straight onto the finished bitmap within this call, so the pixels are
  // compared before any Pump. It is not part of the map, which is why an ordinary redraw removes
  // it.
  tool->SetElementForPattern(map->Get(0));
  EXPECT_NE(Pixels(), before) << "vertex marks over the map";
  EXPECT_GT(frame->Image->RefreshCount(), refreshes);
  EXPECT_EQ(View().MinX, view.MinX);
  tool->DoIt();
  Pump();
  EXPECT_EQ(Pixels(), before) << "the next redraw takes the highlight away";
}

TEST_F(RedrawCycleTest, LengthAndAreaTextsReachTheHost) {
  struct Case {
    int kind;
    const char* text;
    double first, second;
  };
  // The text holds two numbers parted by a colon. Spaces around them are ignored, and a part that
  // is missing or not a number gives 0, so "7.25" yields 7.25 and 0, and "abc:4" yields 0 and 4.
  const Case cases[] = {
      {tm_LengthChanged, "0:0", 0, 0},
      {tm_LengthChanged, " 12.5 : 3 ", 12.5, 3},
      {tm_AreaChanged, "7.25", 7.25, 0},
      {tm_AreaChanged, "abc:4", 0, 4},
  };
  for (const Case& c : cases) {
    // Starting from -1 tells a handler that was never called from one that was given zeros.
    double first = -1, second = -1;
    auto take = [&](double a, double b) { first = a, second = b; };
    tool->OnLengthChanged = take;
    tool->OnAreaChanged = take;
    TUlmarTextMessage::Create(c.kind, tool.get(), tool.get(), c.text)->Post();
    Pump();
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

}  // namespace
}  // namespace ulmar::test

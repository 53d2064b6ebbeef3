// Joining a layer of lines: pieces, the messages their owners get, division of long
// segments, fixed lines, failures that leave no line half-edited, and the clean-up tool.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/joining/areas_from_lines_tool.h"
#include "geometry/joining/join_lines.h"
#include "geometry/shapes/geometry.h"
#include "joining_test_support.h"
#include "model/core/message_kinds.h"
#include "platform/exception.h"

namespace ulmar::test {

// A second owner of lines that notes every division message and takes the piece in, as a
// layer does.
class TPieceLog : public TRectEntity {
  ULMAR_CLASS(TPieceLog, TRectEntity)

  struct Note {
    // Handles and not pointers: a line that was cut is freed during the run, and the tests read
    // the notes afterwards.
    THandle sender = 0, data = 0;
    // Copied from the sender as the message arrives; -1 stands for a message whose sender is no
    // geometry.
    double angle = 0;
  };
  std::vector<Note> Notes;

  // Only the division message is dealt with here, everything else goes to the base class. The
  // piece is noted first and then taken in as a child, so the log ends up owning the pieces just
  // as the layer does.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    if (message->Message != tm_DivideGeometry) return TRectEntity::HandleMessage(message, handled);
    handled = true;
    auto* sender = dynamic_cast<TGeometry*>(message->Sender.Get());
    TElement* data = message->Data.Get();
    Notes.push_back(
        {sender ? sender->Handle() : 0, data ? data->Handle() : 0, sender ? sender->Angle : -1});
    // The announced line can already be a child: when a line is retraced, the data is an existing
    // line that Add had put into the log. Without the test it would be in the log twice and the
    // counts of children would be off.
    if (data && IndexOf(data) < 0) AddElement(data);
  }
};
ULMAR_DEFINE_CLASS(TPieceLog, "joining_test")

namespace {

// In the order of their vertices.
void SortLines(std::vector<Vertices>& lines) {
  // Pairs compare by X and then by Y, and vectors of them element by element, so two lines with
  // the same begin are ordered by their next vertex: {5,5},{10,0} comes before {5,5},{10,10}.
  auto key = [](const Vertices& v) {
    std::vector<std::pair<double, double>> k;
    for (const TDoubleCoord& c : v) k.emplace_back(c.X, c.Y);
    return k;
  };
  std::sort(lines.begin(), lines.end(),
            [&](const Vertices& a, const Vertices& b) { return key(a) < key(b); });
}

// Each test fills a layer whose lines have the log as a second owner, runs the join on it and then
// looks at the layer, at the notes of the log and at the tree.
class JoinLines : public JoiningTest {
protected:
  void SetUp() override {
    JoiningTest::SetUp();
    lines.reset(New<TPolyLineString>());
    log.reset(New<TPieceLog>());
  }
  void TearDown() override {
    // The tool goes first, then the owners of the lines it worked on. Left to the destructor, the
    // three would outlive the base class's TearDown.
    join.reset();
    log.reset();
    lines.reset();
    JoiningTest::TearDown();
  }
  // A line of the layer that the log owns too.
  TPolyLineElement* Add(const Vertices& v) {
    TPolyLineElement* line = Line(v, lines.get());
    log->AddElement(line);
    return line;
  }
  // The fixture keeps the tool, so the returned pointer is good only until the next Join or reset.
  // Tests that need other settings build the tool themselves, with the same calls before DoIt.
  TJoinLines* Join(double snap) {
    lines->ResetAndUpdate();
    join.reset(New<TJoinLines>());
    join->SnapDistance = snap;
    join->SetInput(lines.get());
    join->DoIt();
    return join.get();
  }
  // In the order of the layer. An element that is no polyline shows up as an empty vertex list,
  // because VerticesOf accepts null.
  std::vector<Vertices> LayerLines() {
    std::vector<Vertices> out;
    for (int i = 0; i < lines->ElementsCount(); ++i)
      out.push_back(VerticesOf(dynamic_cast<TPolyLineElement*>(lines->Get(i))));
    return out;
  }

  ElementPtr<TPolyLineString> lines;
  ElementPtr<TPieceLog> log;
  ElementPtr<TJoinLines> join;
};

TEST_F(JoinLines, ALineNoOtherTouchesEntersTheTreeUnchanged) {
  TPolyLineElement* a = Add({{0, 0}, {10, 0}});
  TPolyLineElement* b = Add({{0, 5}, {10, 5}});
  TJoinLines* j = Join(0.5);
  EXPECT_EQ(j->GetOutput(), j->GetQTree());
  EXPECT_TRUE(log->Notes.empty());
  EXPECT_EQ(lines->ElementsCount(), 2);
  // The set holds pointers, so this also shows that the tree got the very elements of the layer
  // and not copies of them.
  EXPECT_EQ(WalkSet(j->GetQTree(), -100, -100, 100, 100), (std::set<TElement*>{a, b}));
}

TEST_F(JoinLines, ACrossingCutsBothLinesAndEachOwnerHearsOfEveryPiece) {
  Add({{0, 0}, {10, 10}});
  TPolyLineElement* old = Add({{0, 10}, {10, 0}});
  // The raw pointer must not be used after the join; the weak reference can still be asked whether
  // the line exists.
  TWeakRef<TPolyLineElement> old_ref(old);
  Join(0);
  EXPECT_EQ(old_ref.Get(), nullptr) << "the cut line is freed";
  std::vector<Vertices> got = LayerLines();
  // The test does not depend on the order in which the pieces enter the layer.
  SortLines(got);
  EXPECT_EQ(got, (std::vector<Vertices>{
                     {{0, 0}, {5, 5}}, {{0, 10}, {5, 5}}, {{5, 5}, {10, 0}}, {{5, 5}, {10, 10}}}));
  // One message per piece to the log, none repeated; the layer holds the same pieces.
  ASSERT_EQ(log->Notes.size(), 4u);
  std::set<THandle> data;
  for (const auto& n : log->Notes) data.insert(n.data);
  // Two lines cut once give four pieces, and four different handles in four notes mean that no
  // piece was announced twice.
  EXPECT_EQ(data.size(), 4u);
  EXPECT_EQ(log->ElementsCount(), 4) << "only the pieces are left with the log";
}

TEST_F(JoinLines, ARetracedLineGivesItsOwnersTheExistingLineWithItsOrientation) {
  TPolyLineElement* fresh = Add({{10, 10}, {10, 0}, {0, 0}});
  // Read before the run, because the layer gives this line up in favour of the existing one and
  // the pointer may not be followed later.
  const THandle fresh_handle = fresh->Handle();
  TPolyLineElement* old = Add({{0, 0}, {10, 0}, {10, 10}});
  Join(0.5);
  EXPECT_EQ(LayerLines(), (std::vector<Vertices>{{{0, 0}, {10, 0}, {10, 10}}}));
  ASSERT_EQ(log->Notes.size(), 1u);
  EXPECT_EQ(log->Notes[0].sender, fresh_handle);
  // The message comes from the line added first and hands over the one added second, which stays
  // in the layer with its own vertex order.
  EXPECT_EQ(log->Notes[0].data, old->Handle());
  EXPECT_EQ(log->Notes[0].angle, 1.0) << "the existing line runs against the new one";
}

// The end (5, 0.3) lies 0.3 from the horizontal line, within 0.5, and moves to its foot (5, 0).
// The horizontal line is cut there, which makes three lines of two.
TEST_F(JoinLines, AnUndershootWithinTheSnapDistanceEndsOnTheOtherLine) {
  Add({{5, 5}, {5, 0.3}});
  Add({{0, 0}, {10, 0}});
  Join(0.5);
  std::vector<Vertices> got = LayerLines();
  SortLines(got);
  EXPECT_EQ(got, (std::vector<Vertices>{{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}, {{5, 5}, {5, 0}}}));
}

// The ends (10, 0) and (10, 1e-4) are too far apart for snap 0. The vertical line crosses the
// first one at (5, 0), so the count is 2 + 2 + 1.
TEST_F(JoinLines, WithSnapZeroOnlyCoincidentPointsJoinButCrossingsAreCut) {
  Add({{0, 0}, {10, 0}});
  Add({{10, 1e-4}, {20, 0}});
  Add({{5, -5}, {5, 5}});
  Join(0);
  EXPECT_EQ(lines->ElementsCount(), 5) << "the crossing cut two lines, the near ends stay";
  bool near_end_kept = false;
  // Compared exactly: even a move by 1e-4 onto the neighbour's end would show.
  for (const Vertices& v : LayerLines())
    near_end_kept = near_end_kept || v[0] == TDoubleCoord{10, 1e-4};
  EXPECT_TRUE(near_end_kept);
}

// A length of 25 with at most 10 per segment needs three parts of 25/3. DivideOutputLines decides
// whether they become three lines or one line with two more vertices.
TEST_F(JoinLines, LongSegmentsAreDividedIntoEqualParts) {
  for (bool cut : {false, true}) {
    lines->FreeAll();
    Add({{0, 0}, {25, 0}});
    join.reset(New<TJoinLines>());
    join->MaxOutputAbscLength = 10;
    join->DivideOutputLines = cut;
    join->SetInput(lines.get());
    lines->ResetAndUpdate();
    join->DoIt();
    std::vector<double> xs;
    for (const Vertices& v : LayerLines())
      for (const TDoubleCoord& c : v) xs.push_back(c.X);
    // Three separate lines list each division point twice, as 0, 8.33, 8.33, 16.67, 16.67, 25, so
    // places 1 and 3 hold the two points.
    if (cut) {
      ASSERT_EQ(xs.size(), 6u);
      EXPECT_NEAR(xs[1], 25.0 / 3, 1e-12);
      EXPECT_NEAR(xs[3], 2 * 25.0 / 3, 1e-12);
    } else {
      ASSERT_EQ(xs.size(), 4u) << "one line with the division points";
      EXPECT_NEAR(xs[1], 25.0 / 3, 1e-12);
      // The second point is written as the middle of what remains after the first; it equals 2 *
      // 25/3 up to rounding, hence the tolerance.
      EXPECT_NEAR(xs[2], 25.0 / 3 + (25 - 25.0 / 3) / 2, 1e-12);
    }
  }
}

// A rounding step that puts the division point on an end leaves the segment whole.
TEST_F(JoinLines, ADivisionRoundedOntoAnEndIsNotMade) {
  Add({{0, 0}, {25, 0}});
  join.reset(New<TJoinLines>());
  join->MaxOutputAbscLength = 10;
  // The first division point 8.33 rounded to a step of 100 becomes 0, which is the begin of the
  // segment.
  join->RoundKoef = 100;
  join->SetInput(lines.get());
  lines->ResetAndUpdate();
  join->DoIt();
  EXPECT_EQ(LayerLines(), (std::vector<Vertices>{{{0, 0}, {25, 0}}}));
}

TEST_F(JoinLines, FixedLinesNeverMove) {
  ElementPtr<TPolyLineString> fixed(New<TPolyLineString>());
  TPolyLineElement* f = Line({{0, 0}, {10, 0}}, fixed.get());
  // Outside the layer's rectangle: the tree's square covers it too.
  TPolyLineElement* far = Line({{100, 0}, {110, 0}}, fixed.get());
  TWeakRef<TPolyLineElement> f_ref(f);
  // This begin is 0.3 above the inside of the first fixed line, so it moves to (5.2, 0) and the
  // fixed line is cut there.
  Add({{5.2, 0.3}, {5.2, 5}});
  // This begin is about 0.36 from the fixed end (110, 0), inside the snap distance of 0.5, and
  // there is nothing to cut at an end.
  Add({{110.3, 0.2}, {110.3, 5}});
  join.reset(New<TJoinLines>());
  join->SnapDistance = 0.5;
  join->SetFixedLines(fixed.get());
  join->SetInput(lines.get());
  lines->ResetAndUpdate();
  join->DoIt();
  // The pointer may still be used because a line met only at its end is not replaced. The other
  // fixed line is, so it is watched through a weak reference.
  EXPECT_EQ(VerticesOf(far), (Vertices{{100, 0}, {110, 0}})) << "only met at its end";
  EXPECT_EQ(f_ref.Get(), nullptr) << "cut where the other line ends on it";
  // The fixed line keeps its place; the layer line was moved onto it.
  bool end_on_far = false, end_on_f = false;
  for (const Vertices& v : LayerLines()) {
    end_on_far = end_on_far || v[0] == TDoubleCoord{110, 0};
    end_on_f = end_on_f || v[0] == TDoubleCoord{5.2, 0};
  }
  EXPECT_TRUE(end_on_far) << "snapped to the fixed end point";
  EXPECT_TRUE(end_on_f) << "snapped onto the fixed segment";
  // Its pieces keep every vertex where it was.
  std::vector<Vertices> kept;
  for (int i = 0; i < fixed->ElementsCount(); ++i)
    kept.push_back(VerticesOf(dynamic_cast<TPolyLineElement*>(fixed->Get(i))));
  // The order counts here: the uncut line moves up to the front when the cut one leaves, and the
  // two pieces follow it.
  EXPECT_EQ(kept,
            (std::vector<Vertices>{{{100, 0}, {110, 0}}, {{0, 0}, {5.2, 0}}, {{5.2, 0}, {10, 0}}}));
}

// A failure inside the comparison puts back every line it had touched and names the line.
TEST_F(JoinLines, AFailedComparisonLeavesNoLineHalfEdited) {
  // More than 200 segments, so that the joiners process messages as they go.
  Vertices zigzag;
  for (int i = 0; i <= 250; ++i) zigzag.push_back({i * 1.0, 20.0 + (i % 2)});
  // The zigzag ends at (250, 20) and then drops to 0.2 above the old line, close enough to split
  // it at (250.3, 0).
  zigzag.push_back({250.3, 0.2});
  TPolyLineElement* fresh = Add(zigzag);
  TPolyLineElement* old = Add({{200, 0}, {300, 0}});
  // Copied before the run, since the joiners edit the vertices of both lines in place.
  const Vertices fresh_before = VerticesOf(fresh), old_before = VerticesOf(old);
  std::vector<std::string> protocol;
  SetProtocolHook([&](const std::string& t) { protocol.push_back(t); });
  bool armed = true;
  // Fails once the old line has been split by the new line's end.
  SetProcessMessagesHook([&] {
    // The old line has two vertices until it is split, so a third one proves that an edit is there
    // to be undone. Disarming first makes the failure happen only once.
    if (armed && old->GetCoordsCount() > 2) {
      armed = false;
      throw Exception("simulated failure");
    }
  });
  lines->ResetAndUpdate();
  join.reset(New<TJoinLines>());
  join->SnapDistance = 0.5;
  join->UseProtocol = true;
  // On Linux every write to this device fails for lack of space, which gives a protocol file that
  // opens but cannot be written.
  join->Protocol = "/dev/full";
  join->SetInput(lines.get());
  join->DoIt();
  // The hook refers to local variables of this test and must not be called after they are gone.
  SetProcessMessagesHook(nullptr);
  EXPECT_FALSE(armed) << "the failure was reached";
  EXPECT_EQ(VerticesOf(fresh), fresh_before);
  EXPECT_EQ(VerticesOf(old), old_before);
  // The zigzag was added first, so its index in the layer is 0.
  EXPECT_EQ(join->FailedLines, std::vector<int32_t>{0});
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "Chyba při komparaci linie č.: simulated failure");
  // The protocol file could not be written: said once, the run went on.
  EXPECT_EQ(user->Texts().size(), 1u);
  EXPECT_TRUE(WalkSet(join->GetQTree(), 0, 0, 300, 30).count(fresh)) << "kept as an old line";
}

TEST_F(JoinLines, ProgressAbove100LinesEndsWithOK) {
  // The two sides of the limit: 100 lines run silently, 101 report progress, with the range given
  // as the indexes 0-100.
  for (int count : {100, 101}) {
    SCOPED_TRACE(count);
    std::vector<std::string>& progress = RecordProgress();
    lines->FreeAll();
    // The lines stand 10 apart, far beyond the snap distance, so the joining itself changes
    // nothing.
    for (int i = 0; i < count; ++i) Add({{i * 10.0, 0}, {i * 10.0, 5}});
    Join(0.5);
    // Pending messages are processed before the recorded progress is read.
    app->ProcessMessages();
    if (count == 100) {
      EXPECT_TRUE(progress.empty()) << ::testing::PrintToString(progress);
    } else {
      ASSERT_GE(progress.size(), 3u);
      EXPECT_EQ(progress.front(), "start Spojování linií 0-100");
      EXPECT_NE(std::find(progress.begin(), progress.end(), "text OK."), progress.end());
      EXPECT_EQ(progress.back(), "end");
    }
    FreeWorld();
  }
}

// Uses the layer of the base fixture, as Line is called without a target, and looks at the
// harness's own copies, not at that layer.
TEST_F(JoinLines, TheTestHarnessJoinsCopiesIntoNewLines) {
  Line({{0, 0}, {10, 10}});
  Line({{0, 10}, {10, 0}});
  ElementPtr<TestLinJoiner> harness(New<TestLinJoiner>());
  harness->SetInput(layer.get());
  harness->DoIt();
  TPolyLineString* copies = harness->GetNewLines();
  ASSERT_NE(copies, nullptr);
  EXPECT_EQ(copies->GetName(), "Nové linie");
  // The copies cross each other: cut into two pieces each, all meeting at (5, 5).
  int at_crossing = 0;
  for (int i = 0; i < copies->ElementsCount(); ++i)
    for (const TDoubleCoord& c : VerticesOf(dynamic_cast<TPolyLineElement*>(copies->Get(i))))
      at_crossing += c == TDoubleCoord{5, 5};
  // Two copies with two pieces each, and each piece has one end in the crossing, so both counts
  // are 4.
  EXPECT_EQ(copies->ElementsCount(), 4);
  EXPECT_EQ(at_crossing, 4);
}

TEST_F(JoinLines, ClearLinesOnALayerWithoutLinesEndsWithNothingToDo) {
  ElementPtr<TRectEntity> empty(New<TRectEntity>());
  ElementPtr<TClearLines> clear(New<TClearLines>());
  clear->SetInput(empty.get());
  clear->DoIt();
  // The tool passes its input on as the output and says nothing to the user.
  EXPECT_EQ(clear->GetOutput(), empty.get());
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(JoinLines, ClearLinesTakesZeroOrLessAsOneCentimetre) {
  ElementPtr<TClearLines> clear(New<TClearLines>());
  EXPECT_TRUE(clear->SelfTest);
  clear->SetSnapDistance(-5);
  EXPECT_EQ(clear->GetSnapDistance(), 0.01);
  // One gap on each side of 0.01. With 0.005 the end (10, 0) moves away, with 0.02 it stays.
  for (double gap : {0.005, 0.02}) {
    lines->FreeAll();
    Add({{0, 0}, {10, 0}});
    Add({{10 + gap, 0}, {10 + gap, 10}});
    // No snap distance is set on this tool, so the loop checks that the default acts as one
    // centimetre too.
    ElementPtr<TClearLines> run(New<TClearLines>());
    run->SetInput(lines.get());
    run->DoIt();
    // Joined, the first line's end has moved onto the second line's begin.
    bool end_left = false;
    for (const Vertices& v : LayerLines())
      for (const TDoubleCoord& c : v) end_left = end_left || c == TDoubleCoord{10, 0};
    EXPECT_EQ(end_left, gap >= 0.01) << gap;
  }
}

}  // namespace
}  // namespace ulmar::test

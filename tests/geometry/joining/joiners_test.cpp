// The four joiners, one scenario table each, and the segment-index invariant of a list
// under random splits and deletions.
#include <random>
#include <string>

#include "geometry/joining/joiners.h"
#include "joining_test_support.h"

// The tables leave out the old lines' result where they stay as they were.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ulmar::test {
namespace {

// One row of a table: a new line, the old lines it meets, the settings and the vertices expected
// afterwards. Settings count only where a test's lambda copies them to the joiner: the
// segment-to-segment test uses none of them, and the test of old vertices uses only the snap
// distance.
struct Scenario {
  std::string name;
  Vertices fresh;
  std::vector<Vertices> old;
  double snap = 0.5;
  bool only_ends = false;
  Vertices fresh_after;
  std::vector<Vertices> old_after;  // empty: the old lines stay as they were
};

class Joiners : public JoiningTest {
protected:
  // Runs make() on the list of the scenario and checks every line's vertices after it.
  template <class Make>
  void Check(const Scenario& s, Make make) {
    // The pointers are kept for the comparison after the run, which works because the joiners add
    // or move vertices of the same line object and do not replace it by pieces.
    TPolyLineElement* fresh = Line(s.fresh);
    std::vector<TPolyLineElement*> old;
    for (const Vertices& v : s.old) old.push_back(Line(v));
    ElementPtr<TLinesAbscEntity> list(New<TLinesAbscEntity>());
    // The new line's segments must come first; the old lines follow in the order of the table,
    // which matters where the first found vertex wins.
    Append(list.get(), fresh);
    for (TPolyLineElement* line : old) Append(list.get(), line);
    // The lambda returns a fresh joiner that Run takes over and frees, so each row starts with a
    // new one.
    Run(make(s), list.get());
    // Exact equality, without a tolerance: a snapped vertex has to take over the coordinates of
    // its target, not come close to them.
    EXPECT_EQ(VerticesOf(fresh), s.fresh_after) << s.name;
    for (size_t k = 0; k < old.size(); ++k)
      EXPECT_EQ(VerticesOf(old[k]), s.old_after.empty() ? s.old[k] : s.old_after[k])
          << s.name << ", old line " << k;
  }
};

// Only the new line moves, so no row lists changed old lines. In the first row the end (10, 0) has
// vertices at 0.3 and 0.2 and takes the nearer one; in the second both are 0.5 away and list order
// decides; in the third 0.6 is more than the snap distance of 0.5.
TEST_F(Joiners, PointToPoint) {
  const std::vector<Scenario> table = {
      {"the end snaps to the nearer of two vertices",
       {{0, 0}, {10, 0}},
       {{{10.3, 0}, {10.3, 5}}, {{10, 0.2}, {15, 0.2}}},
       0.5,
       false,
       {{0, 0}, {10, 0.2}}},
      {"at equal distance the first found wins",
       {{0, 0}, {10, 0}},
       {{{10.5, 0}, {10.5, 5}}, {{10, 0.5}, {15, 0.5}}},
       1,
       false,
       {{0, 0}, {10.5, 0}}},
      {"beyond the snap distance nothing moves",
       {{0, 0}, {10, 0}},
       {{{10.6, 0}, {10.6, 5}}},
       0.5,
       false,
       {{0, 0}, {10, 0}}},
      {"an inner vertex snaps too",
       {{0, 0}, {5, 0.2}, {10, 0}},
       {{{5, 0}, {5, -5}}},
       0.5,
       false,
       {{0, 0}, {5, 0}, {10, 0}}},
      {"with OnlyEnds an inner vertex stays",
       {{0, 0}, {5, 0.2}, {10, 0}},
       {{{5, 0}, {5, -5}}},
       0.5,
       true,
       {{0, 0}, {5, 0.2}, {10, 0}}},
  };
  for (const Scenario& s : table)
    Check(s, [](const Scenario& sc) {
      auto* j = New<TPoinPointJoiner>();
      j->SnapDistance = sc.snap;
      j->OnlyEnds = sc.only_ends;
      return j;
    });
}

// The begin has no old vertex within 0.5 and stays free, while the end moves by 0.2 to (10, 0.2)
// and is marked as fixed.
TEST_F(Joiners, PointToPointFixesWhatItMoved) {
  TPolyLineElement* fresh = Line({{0, 0}, {10, 0}});
  Line({{10, 0.2}, {15, 0.2}});
  ElementPtr<TLinesAbscEntity> list =
      ListFor(fresh, {dynamic_cast<TPolyLineElement*>(layer->Get(1))});
  auto* j = New<TPoinPointJoiner>();
  j->SnapDistance = 0.5;
  Run(j, list.get());
  EXPECT_FALSE(list->GetAbsc(0)->FixedBegin);
  EXPECT_TRUE(list->GetAbsc(0)->FixedEnd);
}

// Here both lines can change: the new vertex moves to its foot on the old segment and the old line
// gets a vertex at the same place. In the first row (5, 0.3) is 0.3 away and becomes (5, 0). Rows
// without old_after expect the old line to stay unsplit.
TEST_F(Joiners, NewPointsOntoOldSegments) {
  const std::vector<Scenario> table = {
      {"an end near an old segment moves onto its foot, the old line is split there",
       {{0, 1}, {5, 0.3}},
       {{{0, 0}, {10, 0}}},
       0.5,
       false,
       {{0, 1}, {5, 0}},
       {{{0, 0}, {5, 0}, {10, 0}}}},
      {"an end on an old vertex is left to point snapping",
       {{0, 1}, {10, 0}},
       {{{0, 0}, {10, 0}, {20, 0}}},
       0.5,
       false,
       {{0, 1}, {10, 0}}},
      {"an inner vertex moves onto the segment",
       {{0, 3}, {5, 0.2}, {10, 3}},
       {{{0, 0}, {10, 0}}},
       0.5,
       false,
       {{0, 3}, {5, 0}, {10, 3}},
       {{{0, 0}, {5, 0}, {10, 0}}}},
      {"with OnlyEnds inner segments are not snapped",
       {{0, 3}, {5, 0.2}, {10, 3}},
       {{{0, 0}, {10, 0}}},
       0.5,
       true,
       {{0, 3}, {5, 0.2}, {10, 3}}},
  };
  for (const Scenario& s : table)
    Check(s, [](const Scenario& sc) {
      auto* j = New<TNewPointOldAbscJoiner>();
      j->SnapDistance = sc.snap;
      j->OnlyEnds = sc.only_ends;
      // Set for every row, so that an old line left whole means that nothing snapped to it and not
      // that splitting was off.
      j->DivideOldLine = true;
      return j;
    });
}

// The new line is bent and the old lines never change. In the second row the vertex at x = 7 comes
// first in the list, yet the cut at x = 3 has to come first in the line. In the third row the foot
// is 0.05 from the begin but the vertex 0.2 from the segment, so no vertex is inserted.
TEST_F(Joiners, NewSegmentsThroughOldVertices) {
  const std::vector<Scenario> table = {
      {"a segment passing an old vertex is bent through it",
       {{0, 0.2}, {10, 0.2}},
       {{{5, 0}, {5, -5}}},
       0.5,
       false,
       {{0, 0.2}, {5, 0}, {10, 0.2}}},
      {"two vertices in the order of their feet",
       {{0, 0.2}, {10, 0.2}},
       {{{7, 0}, {7, -5}}, {{3, 0.4}, {3, 5}}},
       0.5,
       false,
       {{0, 0.2}, {3, 0.4}, {7, 0}, {10, 0.2}}},
      {"a vertex whose foot is nearer an end than the segment is left alone",
       {{0, 0.2}, {10, 0.2}},
       {{{0.05, 0.4}, {0.05, 5}}},
       0.5,
       false,
       {{0, 0.2}, {10, 0.2}}},
      {"a shared vertex of two old lines makes one cut",
       {{0, 0.2}, {10, 0.2}},
       {{{5, 0}, {5, -5}}, {{5, 0}, {8, 5}}},
       0.5,
       false,
       {{0, 0.2}, {5, 0}, {10, 0.2}}},
  };
  for (const Scenario& s : table)
    Check(s, [](const Scenario& sc) {
      auto* j = New<TNewAbscOldPointJoiner>();
      j->SnapDistance = sc.snap;
      return j;
    });
}

// This joiner is given no snap distance, so lines must really meet. Overlapping lines each get the
// other's end that lies inside them: 0 to 10 and 5 to 15 are cut at 5 and at 10. In the last row
// the lines are 1e-6 apart at coordinates around a million, a gap that a double can still tell
// there.
TEST_F(Joiners, SegmentToSegment) {
  const std::vector<Scenario> table = {
      {"an X crossing gives both a vertex",
       {{0, 0}, {10, 10}},
       {{{0, 10}, {10, 0}}},
       0,
       false,
       {{0, 0}, {5, 5}, {10, 10}},
       {{{0, 10}, {5, 5}, {10, 0}}}},
      {"a T: the old line is split where the new end touches it",
       {{4, 5}, {4, 0}},
       {{{0, 0}, {10, 0}}},
       0,
       false,
       {{4, 5}, {4, 0}},
       {{{0, 0}, {4, 0}, {10, 0}}}},
      {"segments meeting at a shared end get no vertex",
       {{0, 0}, {10, 0}},
       {{{10, 0}, {10, 10}}},
       0,
       false,
       {{0, 0}, {10, 0}}},
      {"partly overlapping collinear lines are cut at each other's ends with snap 0",
       {{0, 0}, {10, 0}},
       {{{5, 0}, {15, 0}}},
       0,
       false,
       {{0, 0}, {5, 0}, {10, 0}},
       {{{5, 0}, {10, 0}, {15, 0}}}},
      {"a collinear line inside a longer one cuts it twice",
       {{0, 0}, {20, 0}},
       {{{15, 0}, {5, 0}}},
       0,
       false,
       {{0, 0}, {5, 0}, {15, 0}, {20, 0}}},
      {"nearly parallel lines at S-JTSK offsets that do not meet stay apart",
       {{-700000, -1100000}, {-699000, -1099999}},
       {{{-700000, -1099999.999999}, {-699000, -1099998.999999}}},
       0,
       false,
       {{-700000, -1100000}, {-699000, -1099999}}},
  };
  for (const Scenario& s : table) Check(s, [](const Scenario&) { return New<TAbscAbscJoiner>(); });
}

// The new line repeats the middle segment of the old one, once in each direction. The list holds
// the new segment at 0 and the three old ones at 1 to 3.
TEST_F(Joiners, RetracedSegmentIsDeletedAndTheOldLineCutAtItsEnds) {
  for (bool reversed : {false, true}) {
    layer->FreeAll();
    TPolyLineElement* fresh = reversed ? Line({{10, 5}, {5, 5}}) : Line({{5, 5}, {10, 5}});
    TPolyLineElement* old = Line({{0, 0}, {5, 5}, {10, 5}, {15, 0}});
    ElementPtr<TLinesAbscEntity> list = ListFor(fresh, {old});
    Run(New<TAbscAbscJoiner>(), list.get());
    TTopLinAbscissa* cur = list->GetAbsc(0);
    // Deletion is a mark: the segment stays in the list and points to the old segment that takes
    // its place, with Swap telling that the two run in opposite directions.
    EXPECT_TRUE(cur->IsDeleted) << reversed;
    EXPECT_EQ(cur->Swap, reversed);
    EXPECT_EQ(cur->GetNewAbscissa(), list->GetAbsc(2));
    EXPECT_FALSE(list->GetAbsc(1)->IsNewEnd);
    // IsNewEnd belongs to the begin of a segment: set on 2 and 3 it marks cuts at (5, 5) and (10,
    // 5).
    EXPECT_TRUE(list->GetAbsc(2)->IsNewEnd) << "cut where the retraced part begins";
    EXPECT_TRUE(list->GetAbsc(3)->IsNewEnd) << "and where it ends";
    // Both ends are vertices of the old line already, so the cuts add none.
    EXPECT_EQ(VerticesOf(old), (Vertices{{0, 0}, {5, 5}, {10, 5}, {15, 0}}));
  }
}

TEST_F(Joiners, UnusedSplitVerticesAreRemovedAgain) {
  TPolyLineElement* far = Line({{0, 0}, {10, 0}});
  TPolyLineElement* touched = Line({{0, -3}, {10, -3}});
  TPolyLineElement* fresh2 = Line({{5, 5}, {5, -3}});
  ElementPtr<TLinesAbscEntity> list = ListFor(fresh2, {far, touched});
  // Split vertices as the point joiner leaves them: one where the new line ends, one not.
  for (int pos : {1, 3}) {
    // The first insertion shifts the second old line from position 2 to 3, hence the positions 1
    // and 3. The new part has to go directly behind the segment it was split from, as the segments
    // of a line stand in the order of its vertices.
    TTopLinAbscissa* part = nullptr;
    list->GetAbsc(pos)->CreateDividedWith(5, list->GetAbsc(pos)->GetY1(), part);
    list->InsertAbsc(pos + 1, part);
  }
  Run(New<TAbscAbscJoiner>(), list.get());
  EXPECT_EQ(VerticesOf(far), (Vertices{{0, 0}, {5, 0}, {10, 0}})) << "the new line crosses it";
  EXPECT_EQ(VerticesOf(touched), (Vertices{{0, -3}, {5, -3}, {10, -3}})) << "it ends there";
  // Without the new line reaching it the split vertex goes.
  layer->FreeAll();
  TPolyLineElement* alone = Line({{0, 0}, {10, 0}});
  TPolyLineElement* apart = Line({{0, 5}, {10, 5}});
  ElementPtr<TLinesAbscEntity> list2 = ListFor(apart, {alone});
  TTopLinAbscissa* part = nullptr;
  // The new line runs 5 above this one and never reaches the split at (5, 0), so the joiner has to
  // take the vertex out and bring the list from three segments back to two.
  list2->GetAbsc(1)->CreateDividedWith(5, 0, part);
  list2->InsertAbsc(2, part);
  Run(New<TAbscAbscJoiner>(), list2.get());
  EXPECT_EQ(VerticesOf(alone), (Vertices{{0, 0}, {10, 0}}));
  EXPECT_EQ(list2->ElementsCount(), 2);
}

// Random splits and deletions keep every segment of a list pointing at its own vertices.
TEST_F(Joiners, SegmentIndexesFollowTheVerticesUnderRandomEdits) {
  // A fixed seed repeats the same edits with the same standard library, so the round and step
  // printed by a failure can be found again.
  std::mt19937 rng(5);
  for (int round = 0; round < 50; ++round) {
    layer->FreeAll();
    Vertices v;
    for (int i = 0; i < 6; ++i) v.push_back({i * 10.0, (i % 2) * 3.0});
    TPolyLineElement* a = Line(v);
    TPolyLineElement* b = Line({{0, 20}, {10, 20}, {20, 25}, {30, 20}});
    ElementPtr<TLinesAbscEntity> list = ListFor(a, {b});
    for (int step = 0; step < 40; ++step) {
      const int n = list->ElementsCount();
      const int pos = std::uniform_int_distribution<int>(0, n - 1)(rng);
      TTopLinAbscissa* s = list->GetAbsc(pos);
      // A segment is deleted only if the one before it belongs to the same line; otherwise it is
      // split. So each line keeps its first segment and the list never runs empty. The test for
      // position 0 must come before the look at pos - 1.
      if (rng() % 3 != 0 || pos == 0 || list->GetLine(pos - 1) != s->GetLine()) {
        TTopLinAbscissa* part = nullptr;
        s->CreateDividedWith((s->GetX1() + s->GetX2()) / 2, (s->GetY1() + s->GetY2()) / 2, part);
        list->InsertAbsc(pos + 1, part);
      } else {
        list->DeleteAbsc(pos);
      }
      for (int i = 0; i < list->ElementsCount(); ++i) {
        TTopLinAbscissa* t = list->GetAbsc(i);
        TPolyLineElement* line = t->GetLine();
        const bool run_start = i == 0 || list->GetLine(i - 1) != line;
        // Indexes start at 0 with each line and go up by one, so an edit has to renumber the later
        // segments of its own line and leave the other line alone.
        ASSERT_EQ(t->Index, run_start ? 0 : list->GetIndex(i - 1) + 1) << round << "/" << step;
        ASSERT_EQ(t->GetX1(), line->GetX(t->Index));
        ASSERT_EQ(t->GetY2(), line->GetY(t->Index + 1));
      }
      // The first line's segments start at position 0, and a line has one vertex more than
      // segments: five segments end with index 4 and belong to six vertices.
      ASSERT_EQ(a->GetCoordsCount(), list->GetLastAbscIndexForSameLine(0) + 2);
    }
  }
}

}  // namespace
}  // namespace ulmar::test

// Segment lists, the removal of degenerate segments of the new line, and the protocol.
#include <filesystem>
#include <fstream>

#include "geometry/joining/line_qtrees.h"
#include "geometry/joining/segment_lists.h"
#include "geometry/joining/zero_segments.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

// Checks lists that hold the segments of several polylines as consecutive runs, one run per line,
// and the tools that work on them. A tool is given its input, run with DoIt and then asked for its
// output, which the caller takes into an owning pointer. Inserting and deleting in a list must
// keep the segment indexes in step with the vertices, since deletion edits the line too. The last
// test covers the text protocol the tools can write.
class SegmentLists : public IndexTest {
protected:
  // A new list of the line's segments.
  ElementPtr<TLinesAbscEntity> ListOf(TPolyLineElement* line) {
    ElementPtr<TCreateLinesAbscEntity> tool = MakeElement<TCreateLinesAbscEntity>();
    tool->SetInput(line);
    tool->DoIt();
    return ElementPtr<TLinesAbscEntity>(dynamic_cast<TLinesAbscEntity*>(tool->GetOutput()));
  }
  void Append(TLinesAbscEntity* list, TPolyLineElement* line) {
    // A line of n vertices gives n - 1 segments, so an empty or one-vertex line adds nothing.
    for (int i = 0; i + 1 < line->GetCoordsCount(); ++i) {
      auto* a = MakeLineAbscissa(line, i);
      list->InsertAbsc(list->ElementsCount(), a);
    }
  }
  // The indexes count from 0 within each line, so a drop back to 0 shows where the next run
  // starts.
  std::vector<int> Indexes(TLinesAbscEntity* list) {
    std::vector<int> out;
    for (int i = 0; i < list->ElementsCount(); ++i) out.push_back(list->GetIndex(i));
    return out;
  }
};

TEST_F(SegmentLists, RunsInsertionAndDeletion) {
  TPolyLineElement* a = Line({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  TPolyLineElement* b = Line({{0, 1}, {1, 1}, {2, 1}});
  ElementPtr<TLinesAbscEntity> list = ListOf(a);
  ASSERT_NE(list, nullptr);
  Append(list.get(), b);
  EXPECT_EQ(Indexes(list.get()), (std::vector<int>{0, 1, 2, 0, 1}));
  // The argument is a position in the list, not a segment index: position 1 is in a's run, which
  // ends at 2, and position 3 is in b's, which ends at 4.
  EXPECT_EQ(list->GetLastAbscIndexForSameLine(1), 2);
  EXPECT_EQ(list->GetLastAbscIndexForSameLine(3), 4);
  EXPECT_TRUE(list->ContainLine(b));
  EXPECT_FALSE(list->IsChanged());

  // Splitting the second segment of a renumbers only a's run.
  TTopLinAbscissa* piece = nullptr;
  // The cut adds the vertex 1.5 to a, giving X values 0, 1, 1.5, 2, 3. The piece has to go in
  // right behind the segment it was cut from, at position 2, for the run to follow the vertices
  // again.
  list->GetAbsc(1)->CreateDividedWith(1.5, 0, piece);
  list->InsertAbsc(2, piece);
  EXPECT_EQ(Indexes(list.get()), (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_TRUE(list->IsChanged());
  bool run_end, line_end, next_cut;
  list->GetAbsc(2)->IsNewEnd = true;
  // The third flag looks ahead: it is set by the mark on the segment at position 2, not by the one
  // asked about.
  list->GiveEndProps(1, run_end, line_end, next_cut);
  EXPECT_FALSE(run_end);
  EXPECT_FALSE(line_end);
  EXPECT_TRUE(next_cut);
  list->GiveEndProps(3, run_end, line_end, next_cut);
  EXPECT_TRUE(run_end);
  EXPECT_TRUE(line_end);
  EXPECT_FALSE(next_cut);

  // Deleting the last segment of b joins its first segment to b's last vertex.
  list->DeleteAbsc(5);
  EXPECT_EQ(b->GetCoordsCount(), 2);
  // The vertex dropped is the middle one, (1, 1), so b keeps both its ends.
  EXPECT_EQ(list->GetAbsc(4)->GetX2(), 2);
  // Deleting inside a's run moves the rest of the run back.
  list->DeleteAbsc(1);
  EXPECT_EQ(Indexes(list.get()), (std::vector<int>{0, 1, 2, 0}));
  // Vertex 1 goes and a keeps X values 0, 1.5, 2, 3, so the segment before the deleted one
  // stretches to 1.5.
  EXPECT_EQ(list->GetAbsc(0)->GetX2(), 1.5);
}

// With a snap distance of 0 only equal points are merged. With 0.1 the first segment, 0.05 long,
// goes together with its begin vertex, so the line then starts at (0.05, 0).
TEST_F(SegmentLists, DegenerateSegmentsOfTheNewLine) {
  struct Case {
    const char* name;
    std::vector<TDoubleCoord> line;
    double snap;
    std::vector<TDoubleCoord> left;
  } cases[] = {
      {"two equal points", {{1, 1}, {1, 1}}, 0, {{1, 1}}},
      {"a repeated vertex", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {"within the snap distance", {{0, 0}, {0.05, 0}, {2, 0}}, 0.1, {{0.05, 0}, {2, 0}}},
      {"no snap distance", {{0, 0}, {0.05, 0}, {2, 0}}, 0, {{0, 0}, {0.05, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolyLineElement* line = Line(c.line);
    // This line is degenerate too, so it would lose a vertex if the tool went past the first run.
    TPolyLineElement* other = Line({{5, 5}, {5, 5}});
    ElementPtr<TLinesAbscEntity> list = ListOf(line);
    Append(list.get(), other);
    ElementPtr<TDeleteZeroAbscInFirstLine> tool = MakeElement<TDeleteZeroAbscInFirstLine>();
    tool->SnapDistance = c.snap;
    tool->SetInput(list.get());
    tool->DoIt();
    std::vector<TDoubleCoord> left;
    for (int i = 0; i < line->GetCoordsCount(); ++i) left.push_back({line->GetX(i), line->GetY(i)});
    // Stops here on a different count, because the loop below indexes both vectors.
    ASSERT_EQ(left.size(), c.left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(left[i].X, c.left[i].X);
      EXPECT_EQ(left[i].Y, c.left[i].Y);
    }
    EXPECT_EQ(other->GetCoordsCount(), 2);  // only the first run is cleaned
  }
}

TEST_F(SegmentLists, TreeOverTheListAnswersOverlaps) {
  ElementPtr<TLinesAbscEntity> list = ListOf(Line({{0, 0}, {10, 0}, {10, 10}}));
  ElementPtr<TCreateLinQTreeAbsc> tool = MakeElement<TCreateLinQTreeAbsc>();
  tool->SetInput(list.get());
  tool->DoIt();
  ElementPtr<TQTreeTopLinAbsc> tree(dynamic_cast<TQTreeTopLinAbsc*>(tool->GetOutput()));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->ElementsCount(), 2);
  EXPECT_TRUE(tree->HasElementOverRectangle(9, 5, 11, 6));
  // The rectangle lies inside the bounding box of the whole line but touches neither segment, so
  // the tree must answer for single segments.
  EXPECT_FALSE(tree->HasElementOverRectangle(2, 2, 8, 8));
}

TEST_F(SegmentLists, ProtocolLinesAndAFileThatCannotBeOpened) {
  ElementPtr<TDeleteZeroAbscInFirstLine> tool = MakeElement<TDeleteZeroAbscInFirstLine>();
  tool->ProtocoledLine = 5;
  EXPECT_FALSE(tool->MakeProtocol(5));  // off
  tool->UseProtocol = true;
  EXPECT_TRUE(tool->MakeProtocol(5));
  EXPECT_FALSE(tool->MakeProtocol(6));
  tool->ProtocoledLine = -1;
  EXPECT_TRUE(tool->MakeProtocol(6));

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ulmar_protocol.txt";
  // A file left by an earlier run must not supply the two lines checked below.
  std::filesystem::remove(file);
  tool->SetProtocol(file.string());
  tool->AddToProtocol("first");
  tool->CrdToProtocol(1.5, -2, " x");
  // The tool is still alive here, so each line has to be in the file as soon as its call returns.
  std::ifstream in(file);
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_EQ(l1, "first");
  // Both numbers are padded on the left and have eight decimals; the text follows unchanged, with
  // its own leading space.
  EXPECT_EQ(l2, "       1.50000000       -2.00000000 x");
  std::filesystem::remove(file);

  tool->SetProtocol("/dev/null");
  tool->AddToProtocol("lost");
  // A failed open switches the protocol off, so MakeProtocol refuses from then on, and the user
  // gets a single message.
  EXPECT_FALSE(tool->UseProtocol);
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"Protocol lost open error"}));
}

}  // namespace
}  // namespace ulmar::test

// The segments of processed lines near a new line join its list.
#include "geometry/joining/neighbour_segments.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

using NeighbourSegments = IndexTest;

TEST_F(NeighbourSegments, OnlyTheSegmentsNearTheNewLineAreAdded) {
  TPolyLineElement* fresh = Line({{0, 0}, {10, 0}});
  // One segment crosses near the new line, the other lies far above it.
  TPolyLineElement* old = Line({{5, -1}, {5, 1}, {5, 20}, {6, 20}});
  TPolyLineElement* far = Line({{100, 100}, {101, 100}});
  ElementPtr<TQTreeTopLin> done = MakeElement<TQTreeTopLin>();
  done->SetForRectangle(0, -10, 200, 200);
  for (TPolyLineElement* l : {fresh, old, far}) done->Add(l);

  ElementPtr<TCreateLinesAbscEntity> make_list = MakeElement<TCreateLinesAbscEntity>();
  make_list->SetInput(fresh);
  make_list->DoIt();
  ElementPtr<TLinesAbscEntity> list(dynamic_cast<TLinesAbscEntity*>(make_list->GetOutput()));
  ElementPtr<TCreateLinQTreeAbsc> make_tree = MakeElement<TCreateLinQTreeAbsc>();
  make_tree->SetInput(list.get());
  make_tree->DoIt();
  ElementPtr<TQTreeTopLinAbsc> near(dynamic_cast<TQTreeTopLinAbsc*>(make_tree->GetOutput()));

  ElementPtr<TAddLinesIntoLinesAbscEntity> add = MakeElement<TAddLinesIntoLinesAbscEntity>();
  add->SetInput(done.get());
  add->SetLinesAbsc(list.get());
  add->SetQTreeAbsc(near.get());
  add->Tolerance = 0.5;
  add->DoIt();
  EXPECT_EQ(add->GetOutput(), list.get());
  ASSERT_EQ(list->ElementsCount(), 2);
  EXPECT_EQ(list->GetLine(1), old);
  EXPECT_EQ(list->GetIndex(1), 0);
  EXPECT_FALSE(list->ContainLine(far));

  // A second run adds nothing: the old line is in the list already.
  add->DoIt();
  EXPECT_EQ(list->ElementsCount(), 2);
  add->SetLinesAbsc(nullptr);
  add->DoIt();
  EXPECT_EQ(add->GetOutput(), nullptr);
}

}  // namespace
}  // namespace ulmar::test

// Line and area walkers, finders and loaders.
#include <stdexcept>

#include "geometry/index/space_rect.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/walkers/finders.h"
#include "geometry/walkers/line_loaders.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

// A line with a kind, as the domain layers give their lines.
class TKindLine : public TPolyLineElement {
  ULMAR_CLASS(TKindLine, TPolyLineElement)

  int32_t DRUH = 0;

  // Publishes the field under its name, so code that knows just the base line class can still read
  // and write it.
  static void DescribeProperties(PropertyBuilder<TKindLine>& b) {
    b.Integer("DRUH", &TKindLine::DRUH, &TKindLine::DRUH);
  }
};
ULMAR_DEFINE_CLASS(TKindLine, "walkers_test")

class TFailingWalker : public TProchazecLinii {
  // Throws at the first element processed, so that DoIt is left by an exception in the middle of a
  // walk.
  ULMAR_CLASS(TFailingWalker, TProchazecLinii)
  void Process(TElement*) override { throw Exception("walk failed"); }
};
ULMAR_DEFINE_CLASS(TFailingWalker, "walkers_test")

class Walkers : public IndexTest {
protected:
  // A sub-layer of the layer.
  TRectEntity* Group() {
    auto* group = New<TRectEntity>();
    layer->AddElement(group);
    return group;
  }
  // Lists the result in the order the finder took the elements, so tests can compare order as well
  // as content. A finder without a result gives an empty list.
  template <class Finder>
  std::vector<TElement*> Found(Finder& finder) {
    std::vector<TElement*> found;
    TEntity* result = finder.GetResult();
    for (int i = 0; result && i < result->ElementsCount(); ++i) found.push_back(result->Get(i));
    return found;
  }
};

TEST_F(Walkers, TheLineFinderTakesEveryLineOnceAndAgainOnTheNextRun) {
  TPolyLineElement* top = Line({{0, 0}, {1, 1}});
  TRectEntity* group = Group();
  TPolyLineElement* nested = Line({{5, 5}, {6, 5}}, group);
  group->AddElement(top);  // shared by the layer and the group
  auto* area = New<TAreaElement>();
  group->AddElement(area);
  TPolyLineElement* boundary = Line({{8, 8}, {9, 9}}, area);
  auto* finder = static_cast<THledacLinii*>(layer->CreateElement("THledacLinii", "finder"));
  ASSERT_NE(finder, nullptr);
  // The hold is taken before the layer lets the finder go, so the finder survives its removal.
  // Once removed, it is no longer an element of the layer it walks.
  ElementPtr<THledacLinii> keep(finder);
  layer->RemoveElement(finder);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Without an output set, DoIt makes a new result list. Leaving the first run's list in place
    // would have the second run fill that one, as happens with a given output in the next test.
    finder->SetOutput(nullptr);
    finder->SetInput(layer.get());
    finder->DoIt();
    EXPECT_EQ(Found(*finder), (std::vector<TElement*>{top, nested, boundary}));
    // The walk goes depth first: top in the layer, then nested, top again and boundary inside the
    // group, which makes 4 examined and 3 taken.
    EXPECT_EQ(finder->Counter, 4);  // the shared line is examined twice, taken once
    // Run 0 leaves top marked as done, yet run 1 takes it again, so a mark from one run must not
    // count in the next.
    EXPECT_TRUE(top->GetIsDone());
    EXPECT_EQ(finder->GetOutput()->ClassName(), "TPolyLineString");
  }
  EXPECT_EQ(finder->ElementsCount(), 2);  // each run's result is held by the finder
}

TEST_F(Walkers, TheSearchRectangleSelectsAndAGivenOutputIsFilled) {
  TPolyLineElement* in = Line({{0, 0}, {2, 2}});
  Line({{10, 10}, {12, 12}});
  TPolyLineElement* touching = Line({{3, 3}, {4, 4}});
  ElementPtr<THledacLinii> finder = MakeElement<THledacLinii>();
  ElementPtr<TPolyLineString> out = MakeElement<TPolyLineString>();
  finder->SetOutput(out.get());
  finder->SetInput(layer.get());
  // The first line spans 0 to 2 and overlaps the rectangle, the second starts at 10 and misses it,
  // and the third meets it just at the corner (3, 3). Touching counts as inside.
  finder->SetRect(1, 1, 3, 3);
  finder->DoIt();
  EXPECT_EQ(out->ElementsCount(), 2);
  EXPECT_EQ(out->Get(0), in);
  EXPECT_EQ(out->Get(1), touching);
  EXPECT_EQ(out->GetMaxX(), 4);  // the result's rectangle grows by what it takes
  // A list supplied by the caller is not added to the finder's children, unlike a result the
  // finder makes itself.
  EXPECT_EQ(finder->ElementsCount(), 0);
}

// An area whose children were all lines is not gone into; once it holds another area the
// next walk finds that one, whether a walk or its maker noted the lines.
TEST_F(Walkers, AnAreaIsGoneIntoAgainOnceItsChildrenAreNotAllLines) {
  // The second pass finds the first pass's areas still in the layer, so the counts are compared
  // with each other and not with fixed numbers.
  for (bool noted_when_made : {false, true}) {
    SCOPED_TRACE(noted_when_made);
    auto* outer = New<TAreaElement>();
    layer->AddElement(outer);
    Line({{0, 0}, {10, 0}}, outer);
    Line({{10, 0}, {0, 10}}, outer);
    if (noted_when_made) NoteLinesOnly(outer);
    // Each call uses a new finder, so anything remembered between two walks must be stored in the
    // areas themselves.
    auto count = [&] {
      ElementPtr<THledacPloch> finder = MakeElement<THledacPloch>();
      finder->SetInput(layer.get());
      finder->DoIt();
      return Found(*finder).size();
    };
    const size_t before = count();
    // The area stores the version of its child list for which the children were all lines. While
    // both numbers agree, a walk may pass over the children.
    EXPECT_EQ(outer->LinesOnlyVersion, outer->ListVersion());
    auto* inner = MakePoly<TAreaElement>({{1, 1}, {1, 2}, {2, 2}});
    // Adding a child changes the list version, which makes the stored note stale; without that the
    // next walk would miss the inner area.
    outer->AddElement(inner);
    EXPECT_EQ(count(), before + 1);
    // The walk that met the inner area must not renew the note, or the following walk would skip
    // it.
    EXPECT_NE(outer->LinesOnlyVersion, outer->ListVersion());
  }
}

TEST_F(Walkers, TheAreaFinderSkipsHolesUnlessItIncludesThem) {
  auto* outer = MakePoly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  auto* hole = MakePoly<TAreaElement>({{2, 2}, {2, 4}, {4, 4}, {4, 2}});
  // The hole is a sibling of the outer area in the layer, so it is the flag that decides and not
  // the nesting.
  hole->IsHole = true;
  layer->AddElement(outer);
  layer->AddElement(hole);
  for (bool include : {false, true}) {
    SCOPED_TRACE(include);
    ElementPtr<THledacPloch> finder = MakeElement<THledacPloch>();
    finder->SetPropertyBooleanByName("IncludeHoles", include);
    finder->SetInput(layer.get());
    finder->DoIt();
    EXPECT_EQ(Found(*finder).size(), include ? 2u : 1u);
    // A skipped hole is neither counted nor marked as done: it is passed over before the finder
    // examines it.
    EXPECT_EQ(finder->Counter, include ? 2 : 1);
    EXPECT_EQ(hole->GetIsDone(), include);
  }
  ElementPtr<THledacPloch> on_a_line = MakeElement<THledacPloch>();
  ElementPtr<T2DCoordinate> point = MakeElement<T2DCoordinate>();
  on_a_line->SetInput(point.get());
  on_a_line->DoIt();
  EXPECT_EQ(on_a_line->GetOutput(), nullptr);  // no entity input: nothing happens
}

TEST_F(Walkers, ProgressStartsAboveHundredLinesAndEnds) {
  // These two sizes lie on either side of the limit: 100 lines report nothing, 101 report
  // progress.
  for (int lines : {100, 101}) {
    SCOPED_TRACE(lines);
    // Emptying the layer first makes the second round hold exactly 101 lines and not 201.
    layer->FreeAll();
    std::vector<std::string>& progress = RecordProgress();
    for (int i = 0; i < lines; ++i) Line({{i * 1.0, 0}, {i + 1.0, 0}});
    ElementPtr<THledacLinii> finder = MakeElement<THledacLinii>();
    finder->SetName("hledač");
    finder->SetInput(layer.get());
    finder->DoIt();
    // Pending messages are handled before the record is read, so late progress entries are not
    // missed.
    app->ProcessMessages();
    EXPECT_EQ(Found(*finder).size(), static_cast<size_t>(lines));
    if (lines == 100) {
      EXPECT_TRUE(progress.empty()) << ::testing::PrintToString(progress);
    } else {
      // The assertion guards the indexing below. The first and last positions are fixed, while the
      // number of steps between them is left open.
      ASSERT_GE(progress.size(), 3u);
      EXPECT_EQ(progress.front(), "start hledač 0-101");
      EXPECT_EQ(progress[1], "at 1");
      EXPECT_EQ(progress[progress.size() - 2], "at 101");
      EXPECT_EQ(progress.back(), "end");
    }
  }
}

TEST_F(Walkers, TheHourglassShowsDuringTheWalkAndIsRestoredOnEveryExit) {
  Line({{0, 0}, {1, 1}});
  ElementPtr<TOznacLinie> marker = MakeElement<TOznacLinie>();
  marker->SetInput(layer.get());
  marker->DoIt();
  EXPECT_EQ(user->HourglassShown(), 1);
  EXPECT_EQ(user->HourglassDepth(), 0);
  ElementPtr<TFailingWalker> failing = MakeElement<TFailingWalker>();
  // The layer still holds one line, which is needed for Process to be called and throw.
  failing->SetInput(layer.get());
  EXPECT_THROW(failing->DoIt(), Exception);
  // The shown count adds up over both walks, while the depth must be back at 0 even after the
  // exception; otherwise the hourglass would stay on.
  EXPECT_EQ(user->HourglassShown(), 2);
  EXPECT_EQ(user->HourglassDepth(), 0);
}

TEST_F(Walkers, TheLineLoaderTakesTheKindsOfItsList) {
  std::vector<TKindLine*> lines;
  for (int kind = 0; kind < 6; ++kind) {
    lines.push_back(MakePoly<TKindLine>({{kind * 1.0, 0}, {kind + 1.0, 1}}));
    lines.back()->DRUH = kind;
    layer->AddElement(lines.back());
  }
  struct Case {
    const char* druhy;  // nullptr: never written
    std::vector<int> taken;
  };
  // A list that was not written and one without a number, such as "x", both mean no selection, so
  // all six kinds are taken.
  for (const Case& c : {Case{nullptr, {0, 1, 2, 3, 4, 5}}, Case{"1, 2, 3", {1, 2, 3}},
                        Case{"5", {5}}, Case{"x", {0, 1, 2, 3, 4, 5}}}) {
    SCOPED_TRACE(c.druhy ? c.druhy : "none");
    ElementPtr<TNacitacLinii> loader = MakeElement<TNacitacLinii>();
    auto* into = New<TPolyLineString>();
    // The target list is handed over as a parameter, not through SetOutput, and the loader fills
    // it.
    loader->AddParameter(into);
    if (c.druhy) loader->SetPropertyStringByName("Druhy", c.druhy);
    loader->SetInput(layer.get());
    loader->DoIt();
    std::vector<int> taken;
    for (int i = 0; i < into->ElementsCount(); ++i)
      taken.push_back(static_cast<TKindLine*>(into->Get(i))->DRUH);
    EXPECT_EQ(taken, c.taken);
    // The counter covers the lines examined, including those whose kind is refused: for "5" it is
    // 6 although one line is taken.
    EXPECT_EQ(loader->Counter, 6);
  }
  ElementPtr<TNacitacLinii> loader = MakeElement<TNacitacLinii>();
  loader->SetDruhy("1");
  // Spaces separate the kinds as well as commas do. A second list replaces the first and its
  // object, so the loader's child count stays at 1.
  loader->SetDruhy("2 3");
  EXPECT_EQ(loader->ElementsCount(), 1);  // the previous list was let go
  EXPECT_TRUE(loader->GetKinds()->ValueExists(3));
}

TEST_F(Walkers, TheEndPointLoaderFilesBothEndsOfEveryLine) {
  layer->SetByDoubleRect({0, 0, 100, 100});
  // The ends stay within the layer's rectangle: i = 0 runs from (0, 1) to (99, 98) and i = 149
  // from (74.5, 1) to (24.5, 98).
  for (int i = 0; i < 150; ++i) Line({{i * 0.5, 1}, {99 - i * 0.5, 98}});
  TPolyLineElement* shared = Line({{50, 50}, {60, 60}});
  Group()->AddElement(shared);
  auto* loader =
      static_cast<TReadLinesIntoQTree*>(layer->CreateElement("TReadLinesIntoQTree", "loader"));
  ElementPtr<TReadLinesIntoQTree> keep(loader);
  layer->RemoveElement(loader);
  loader->SetInput(layer.get());
  loader->DoIt();
  ElementPtr<TElement> out(loader->GetOutput());
  auto* tree = dynamic_cast<TSpaceLineBegEndCell*>(out.get());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetName(), "QTREE");
  EXPECT_EQ(tree->GetMaxX(), 100);
  // 151 distinct lines with two ends each give 302. The shared line is met twice, in the layer and
  // in the group, so 152 are examined, but its ends are filed once.
  EXPECT_EQ(tree->GetCount(), 302);
  EXPECT_FALSE(tree->Last);
  EXPECT_EQ(loader->Counter, 152);
}

TEST_F(Walkers, TheEndPointLoaderNeedsAValidRectangle) {
  Line({{0, 0}, {1, 1}});
  ElementPtr<TReadLinesIntoQTree> loader = MakeElement<TReadLinesIntoQTree>();
  ElementPtr<TRectEntity> previous = MakeElement<TRectEntity>();
  loader->SetOutput(previous.get());
  loader->SetInput(layer.get());  // its rectangle is empty
  loader->DoIt();
  // A run that cannot start leaves the earlier output in place and makes no tree.
  EXPECT_EQ(loader->GetOutput(), previous.get());
  EXPECT_EQ(loader->GetTree(), nullptr);

  TRectEntity* bounds = Box(0, 0, 10, 10);  // a parameter gives the rectangle
  loader->AddParameter(bounds);
  // The same loader runs again, now with bounds, and its tree replaces the earlier output. The
  // single line contributes its two ends.
  loader->DoIt();
  ElementPtr<TElement> out(loader->GetOutput());
  ASSERT_NE(dynamic_cast<TSpaceLineBegEndCell*>(out.get()), nullptr);
  EXPECT_EQ(static_cast<TSpaceLineBegEndCell*>(out.get())->GetCount(), 2);
}

TEST_F(Walkers, WalkersByClassTakeTheLinesOfTheirContainers) {
  auto* block = New<TPolyLineCollection>();
  layer->AddElement(block);
  auto* lines = New<TPolyLineString>();
  block->AddElement(lines);
  TPolyLineElement* a = Line({{1, 1}, {2, 2}}, lines);
  TPolyLineElement* b = Line({{20, 20}, {30, 30}}, lines);
  Line({{5, 5}, {6, 6}});  // outside every container
  ElementPtr<THledacLiniiDleTridy> finder = MakeElement<THledacLiniiDleTridy>();
  finder->SetPropertyStringByName("ContainerClass", "TPolyLineCollection");
  EXPECT_EQ(finder->GetPropertyStringByName("ContainerClass"), "TPolyLineCollection");
  finder->SetInput(layer.get());
  // The rectangle takes a and leaves out b, which starts at (20, 20).
  finder->SetRect(0, 0, 10, 10);
  finder->DoIt();
  EXPECT_EQ(Found(*finder), (std::vector<TElement*>{a}));
  // Although b is not taken, it is marked and counted, so the rectangle is tested after both
  // steps. The line outside the containers is not counted at all.
  EXPECT_TRUE(b->GetIsDone());
  EXPECT_EQ(finder->Counter, 2);

  ElementPtr<THledacLiniiDleTridy> unknown = MakeElement<THledacLiniiDleTridy>();
  // An unknown class name is not kept, and the walk then takes nothing instead of falling back to
  // all lines.
  unknown->SetPropertyStringByName("ContainerClass", "TNoSuchClass");
  EXPECT_EQ(unknown->GetPropertyStringByName("ContainerClass"), "");
  unknown->SetInput(layer.get());
  unknown->DoIt();
  EXPECT_TRUE(Found(*unknown).empty());

  // The loader needs a valid rectangle from its input; 40 leaves room for the far end of b at (30,
  // 30).
  layer->SetByDoubleRect({0, 0, 40, 40});
  ElementPtr<TReadLinesIntoQTreeDleTridy> loader = MakeElement<TReadLinesIntoQTreeDleTridy>();
  loader->SetContainerClass("TPolyLineCollection");
  loader->SetInput(layer.get());
  loader->DoIt();
  auto* tree = dynamic_cast<TSpaceLineBegEndCell*>(loader->GetOutput());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetName(), "QTREE TPolyLineCollection");
  // The tree is appended to the layer as its last element, so later code can find it there by a
  // name that includes the container class.
  EXPECT_EQ(layer->IndexOf(tree), layer->ElementsCount() - 1);
  // Two ends each for a and b make 4; the line outside the containers adds none.
  EXPECT_EQ(tree->GetCount(), 4);
}

}  // namespace
}  // namespace ulmar::test

// Line elements copied between layers, and attributes carried to the lines at one place.
#include <gtest/gtest.h>

#include "geometry/copying/line_copying.h"
#include "geometry/index/qtree.h"
#include "geometry/index/qtree_tools.h"
#include "layer_fixtures.h"
#include "model/values/property_elements.h"
#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

// Copies line elements from `layer` to `target`, either sharing the geometry or doubling it, and
// carries attribute values from source lines to target lines at the same place. The derived
// fixture hands out a transfer tool with both layers already set; a test still has to add a pair
// of attribute names before the run can succeed. Several tests run one tool repeatedly, because a
// later run must replace what the tool kept from the run before.
class Copying : public LayerTest {
protected:
  void SetUp() override {
    LayerTest::SetUp();
    target.reset(New<TPolyLineCollection>());
  }
  // Copied elements may share geometry with those in `layer`, so the target is released first,
  // while the source still stands.
  void TearDown() override {
    target.reset();
    LayerTest::TearDown();
  }
  TPropertyGeometryElement* Attributed(const Pts& p, TEntity* into, const std::string& name,
                                       const std::string& kind) {
    TPropertyGeometryElement* e = LineElement(p, into, name);
    // Each element gets its own property bag before a value is written by name. With an empty
    // `kind` the bag receives no DRUH, which is how the target lines are made.
    e->SetProperties(New<TDynamicProperties>());
    if (!kind.empty()) e->SetPropertyStringByName("DRUH", kind);
    return e;
  }
  // The element at this index must be a geometry element, because the cast is used unchecked.
  TGeometry* GeometryAt(TEntity* e, int i) {
    return dynamic_cast<TGeometryElement*>(e->Get(i))->GetGeometry();
  }

  ElementPtr<TPolyLineCollection> target;
};

TEST_F(Copying, CopiesShareTheGeometryAndASecondCopyAddsNothing) {
  Attributed({{0, 0}, {1, 1}}, nullptr, "a", "5");
  Attributed({{2, 2}, {3, 3}}, nullptr, "b", "7");
  auto* bare = New<TPropertyGeometryElement>();
  layer->AddElement(bare);  // no geometry: skipped
  ElementPtr<TCopyLinesFromTo> tool(New<TCopyLinesFromTo>());
  tool->SetInput(layer.get());
  tool->SetOutput(target.get());
  tool->DoIt();
  ASSERT_EQ(Names(target.get()), (std::vector<std::string>{"a", "b"}));
  // Each copy is a new element around the same geometry object; the second run relies on that
  // sharing to see that a line is already there.
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(target->Get(i), layer->Get(i));
    EXPECT_EQ(GeometryAt(target.get(), i), GeometryAt(layer.get(), i)) << "shared geometry";
  }
  EXPECT_EQ(target->Get(1)->GetPropertyStringByName("DRUH"), "7") << "AfterCopy copies the bag";
  EXPECT_EQ(target->GetMaxX(), 3) << "the target's rectangle grew";
  ASSERT_NE(tool->GetNewLines(), nullptr);
  EXPECT_EQ(Names(tool->GetNewLines()), (std::vector<std::string>{"a", "b"}));
  // Nothing is added this time, and the list of new lines is empty, so it describes the last run
  // only and does not grow.
  tool->DoIt();
  EXPECT_EQ(target->ElementsCount(), 2) << "already there";
  EXPECT_EQ(tool->GetNewLines()->ElementsCount(), 0);
  // With the target emptied, both lines are copied again, which also shows that freeing the copies
  // left the shared geometry to the source. DontSaveNewLines affects the list alone, not the
  // copying.
  target->FreeAll();
  tool->DontSaveNewLines = true;
  tool->DoIt();
  EXPECT_EQ(target->ElementsCount(), 2);
  EXPECT_EQ(tool->GetNewLines()->ElementsCount(), 0);
  EXPECT_EQ(tool->ElementsCount(), 1) << "one NewLines child, the last run's";
}

TEST_F(Copying, AHardCopyDoublesAndLeavesTheSourceAlone) {
  Attributed({{0, 0}, {1, 1}, {2, 0}}, nullptr, "a", "5");
  ElementPtr<THardCopyLinesFromTo> tool(New<THardCopyLinesFromTo>());
  tool->SetInput(layer.get());
  // The target is given as the text of its handle, and the next check makes sure that it was
  // resolved before the runs depend on it.
  tool->SetPropertyNumber(3, IntToStr(target->Handle()));  // every position is Output
  ASSERT_EQ(tool->GetOutput(), target.get());
  // Two runs over one source line give two elements, unlike the sharing copy, which would stop at
  // one.
  tool->DoIt();
  tool->DoIt();
  ASSERT_EQ(target->ElementsCount(), 2) << "no duplicate check";
  auto* copy = dynamic_cast<TPolyLineElement*>(GeometryAt(target.get(), 0));
  auto* source = dynamic_cast<TPolyLineElement*>(GeometryAt(layer.get(), 0));
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->GetCoordsCount(), 3);
  EXPECT_EQ(copy->GetMaxX(), 2);
  EXPECT_EQ(copy->GetRefX(), source->GetRefX()) << "label point computed";
  // Moving vertex 1 of the copy from x = 1 to 100 must leave the source at 1, so the copy has
  // vertices of its own.
  copy->SetX(1, 100);
  EXPECT_EQ(source->GetX(1), 1);
  EXPECT_EQ(target->Get(0)->GetPropertyStringByName("DRUH"), "5");
}

TEST_F(Copying, Messages) {
  ElementPtr<TCopyLinesFromTo> tool(New<TCopyLinesFromTo>());
  tool->Comment = "K:";
  ElementPtr<TElement> plain(New<TElement>());
  // Each run stops at one text. The first has neither input nor output and reports the input, so
  // that is checked first; the later runs lack an output, then have an input and at last an output
  // that is no entity.
  tool->DoIt();
  tool->SetInput(layer.get());
  tool->DoIt();
  tool->SetInput(plain.get());
  tool->SetOutput(target.get());
  tool->DoIt();
  target->SetName("cilova");
  // The input is made valid again, since otherwise the run would stop there and not reach the
  // check of the output.
  tool->SetInput(layer.get());
  ElementPtr<TElement> not_entity(New<TElement>());
  tool->SetOutput(not_entity.get());
  tool->DoIt();
  EXPECT_EQ(user->Texts(),
            (std::vector<std::string>{"K: Chybí zdrojová vrstva!", "K: Chybí cílová vrstva!",
                                      "K: zdroj(TElement) není entita!",
                                      "K: cíl(TElement) není entita!"}));
}

class Transfer : public Copying {
protected:
  // The tool comes with an empty transfer model and SilentMode on; the caller adds the attribute
  // names, and the texts shown then hold only what the test is after.
  ElementPtr<TTransferLineAttributes> Tool(double tolerance) {
    ElementPtr<TTransferLineAttributes> tool(New<TTransferLineAttributes>());
    tool->SetSourceLevel(layer.get());
    tool->SetTargetLevel(target.get());
    tool->Tolerance = tolerance;
    tool->SilentMode = true;
    return tool;
  }
};

TEST_F(Transfer, TheLineAtTheSamePlaceReceivesTheAttribute) {
  Attributed({{0, 0}, {10, 0}}, nullptr, "zdroj", "12");
  // This line runs 0.05 from the source line, within the tolerance of 0.1, though it is shorter
  // and shares no end with it; `far` is 50 away.
  TPropertyGeometryElement* near = Attributed({{2, 0.05}, {8, 0.05}}, target.get(), "blizko", "");
  TPropertyGeometryElement* far = Attributed({{0, 50}, {10, 50}}, target.get(), "daleko", "");
  // An old value in the line out of reach shows that a line without a match keeps what it had and
  // is not blanked.
  far->SetPropertyStringByName("KOD", "puvodni");
  ElementPtr<TTransferLineAttributes> tool = Tool(0.1);
  // The first name is read from the source line and the second is written to the target line, so
  // DRUH = 12 arrives as KOD = 12.
  tool->GetTransferModel()->AddNameString("DRUH", "KOD");
  tool->DoIt();
  EXPECT_EQ(tool->Error, 0);
  EXPECT_EQ(tool->LCount, 1);
  EXPECT_EQ(near->GetPropertyStringByName("KOD"), "12");
  EXPECT_EQ(far->GetPropertyStringByName("KOD"), "puvodni");
  ASSERT_NE(tool->GetSourceTree(), nullptr);
  EXPECT_EQ(tool->GetSourceTree()->GetName(), "Source QT");
  // The second run must replace the source tree, not add another, or the tool would have four
  // children.
  tool->DoIt();
  EXPECT_EQ(tool->ElementsCount(), 3) << "the model, the finder and one source tree";
  EXPECT_TRUE(user->Texts().empty()) << "SilentMode";
  tool->SilentMode = false;
  tool->DoIt();
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"Asi hotovo (teda jako přenos Atributů)"}));
}

// The source line lies only in the leaf next to the one that holds the target's point.
TEST_F(Transfer, ASourceLineInTheNeighbouringLeafIsFound) {
  // Short lines along the bottom and the top of the region split the source tree.
  for (int i = 0; i < 70; ++i)
    Attributed({{3.0 * i, 12.0 * (i % 2)}, {3.0 * i + 0.5, 12.0 * (i % 2)}}, nullptr, "", "1");
  // The target needs some line already for the first run: with an empty target the tool ends with
  // an error and there is no tree to take the split from.
  Attributed({{500, 500}, {501, 500}}, target.get(), "daleko", "");
  ElementPtr<TTransferLineAttributes> tool = Tool(0.1);
  tool->GetTransferModel()->AddNameString("DRUH", "KOD");
  // Find the split of the source tree first, then place the lines on its two sides.
  tool->DoIt();
  TRectEntityQTree* tree = tool->GetSourceTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_FALSE(tree->GetIsLeaf());
  // The split is kept as a plain number, because the next run makes its own tree and this one must
  // not be used afterwards.
  const double split = tree->SubTree(1)->SquareMinX();
  // The source lies 0.05 left of the split and the target 0.03 right of it. They are 0.08 apart,
  // within the tolerance of 0.1, but on different sides.
  Attributed({{split - 0.05, 2}, {split - 0.05, 8}}, nullptr, "zdroj", "42");
  TPropertyGeometryElement* t =
      Attributed({{split + 0.03, 4}, {split + 0.03, 6}}, target.get(), "cil", "");
  tool->DoIt();
  TRectEntityQTree* again = tool->GetSourceTree();
  // The added source line could have moved the split; if it had, the two lines might share a leaf
  // and the test would prove nothing.
  ASSERT_EQ(again->SubTree(1)->SquareMinX(), split);
  ElementPtr<TFindRectEntityInQTreeByXY> leaf_finder(New<TFindRectEntityInQTreeByXY>());
  leaf_finder->X = t->GetRefX();
  leaf_finder->Y = t->GetRefY();
  TQTree* leaf = leaf_finder->GetQTreeForXY(again);
  ASSERT_NE(leaf, nullptr);
  // The source line was added to `layer` last, hence the last index. Its absence from the leaf at
  // the target's label point means that a search of that leaf alone would miss it.
  EXPECT_LT(leaf->IndexOf(layer->Get(layer->GetLastIndex())), 0) << "not in the point's leaf";
  EXPECT_EQ(t->GetPropertyStringByName("KOD"), "42");
}

TEST_F(Transfer, MissingPartsEndWithError1) {
  ElementPtr<TTransferLineAttributes> tool(New<TTransferLineAttributes>());
  // SilentMode holds back the closing text of a good run but not the error texts, which are all
  // expected below.
  tool->SilentMode = true;
  tool->DoIt();
  EXPECT_EQ(tool->Error, 1);
  tool->SetSourceLevel(layer.get());
  tool->SetTargetLevel(target.get());
  // One tool goes through three stages: no layers set, both layers set but without lines, and
  // lines on both sides but no attribute names. Each stage ends with its own text.
  tool->DoIt();
  Attributed({{0, 0}, {1, 0}}, nullptr, "a", "1");
  Attributed({{0, 0}, {1, 0}}, target.get(), "b", "");
  tool->DoIt();
  EXPECT_EQ(tool->Error, 1);
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{
                               "Nebyla nastavena zdrojová nebo cílová vrstva - The end",
                               "Zdrojová nebo cílová vrstva neobsahuje žádné linie - The end",
                               "Nejsou definovány atributy pro přenos - The end"}));
}

TEST_F(Copying, CopyFromALineScript) {
  Attributed({{0, 0}, {1, 1}}, nullptr, "a", "5");
  target->SetName("cil");
  // The target becomes a child of `layer` only so that the script can name it. It is then also
  // among the children being copied, but as it is no line element it does not turn up in the
  // result.
  layer->AddElement(target.get());
  RunScript({"ACTIVEELEMENT.THardCopyLinesFromTo(ACTIVEELEMENT.cil)",
             "ACTIVEELEMENT.THardCopyLinesFromTo(ACTIVEELEMENT.cil)"});
  EXPECT_EQ(Names(target.get()), (std::vector<std::string>{"a", "a"}));
  // The fixture still holds the target, so it is taken out of `layer` before either is released.
  layer->RemoveElement(target.get());
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TEST_F(Transfer, RunFromALineScript) {
  // Both layers sit under `layer` here, because the script reaches them by name from the active
  // element; this replaces the fixture's usual use of `layer` as the source.
  auto* source = New<TPolyLineCollection>();
  source->SetName("zdroj");
  layer->AddElement(source);
  target->SetName("cil");
  layer->AddElement(target.get());
  Attributed({{0, 0}, {10, 0}}, source, "s", "12");
  TPropertyGeometryElement* t = Attributed({{2, 0.05}, {8, 0.05}}, target.get(), "t", "");
  // The assignment 'DRUH=KOD' does in a script what AddNameString does in the tests above. The
  // last line reads Error, and its value is the single result, so "0" means that the run
  // succeeded.
  const std::vector<std::string> result =
      RunScript({"ACTIVEELEMENT.CREATEELEMENT(TTransferLineAttributes, tr)",
                 "ACTIVEELEMENT.tr.SourceLevel = ACTIVEELEMENT.zdroj",
                 "ACTIVEELEMENT.tr.TargetLevel = ACTIVEELEMENT.cil",
                 "ACTIVEELEMENT.tr.Tolerance = {0.1}", "ACTIVEELEMENT.tr.SilentMode = 'TRUE'",
                 "ACTIVEELEMENT.tr.TransferModel.NextNameIsValue = 'DRUH=KOD'",
                 "ACTIVEELEMENT.tr.DOIT()", "ACTIVEELEMENT.tr.Error"});
  EXPECT_EQ(result, (std::vector<std::string>{"0"}));
  EXPECT_EQ(t->GetPropertyStringByName("KOD"), "12");
  EXPECT_TRUE(user->Texts().empty());
  layer->RemoveElement(target.get());
}

}  // namespace
}  // namespace ulmar::test

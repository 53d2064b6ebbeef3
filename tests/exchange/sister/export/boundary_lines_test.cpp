// From an area to its boundary line objects, to those of its holes and to the areas filling
// its holes; the property names of an exporter.
#include "exchange/sister/export/boundary_lines.h"

#include "exchange/sister/export/export_elements.h"
#include "export_fixture.h"

namespace ulmar::test {
namespace {

using BoundaryLines = ExportTest;

std::vector<TElement*> Children(TElement* e) {
  std::vector<TElement*> out;
  auto* entity = dynamic_cast<TEntity*>(e);
  for (int i = 0; entity && i < entity->ElementsCount(); ++i) out.push_back(entity->Get(i));
  return out;
}

TEST_F(BoundaryLines, WithoutLinesTheLineObjectsOfTheBoundaryAreCollectedOnce) {
  ForestMap map;
  map.Areas();
  ElementPtr<TExtractBoundaryLinesForArea> one(New<TExtractBoundaryLinesForArea>());
  one->SetInput(map.A);
  one->DoIt();
  EXPECT_EQ(Children(one->GetOutput()), (std::vector<TElement*>{map.L[3], map.L[5]}));

  ElementPtr<TExtractLinesForAreas> all(New<TExtractLinesForAreas>());
  all->SetInput(map.areas.get());
  all->DoIt();
  EXPECT_EQ(Children(all->GetOutput()),
            (std::vector<TElement*>{map.L[2], map.L[1], map.L[3], map.L[5], map.L[4]}))
      << "the shared line once, the hole's lines only through the areas";
}

TEST_F(BoundaryLines, GivenLinesTheBoundaryNeedsEveryLineObjectInThem) {
  ForestMap map;
  map.Areas();
  ElementPtr<TExtractBoundaryLinesForArea> tool(New<TExtractBoundaryLinesForArea>());
  tool->SetLines(map.lines.get());
  tool->SetInput(map.B);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), map.lines.get());
  EXPECT_EQ(map.lines->ElementsCount(), 5) << "lines held already are not added again";
  EXPECT_EQ(tool->AddLine(map.L[4]), 4);
  EXPECT_EQ(map.lines->ElementsCount(), 5);

  // A boundary polyline of no line object in Lines stops the walk without output.
  ElementPtr<TPolyLineCollection> some(New<TPolyLineCollection>());
  some->AddAndUpdateRect(map.L[4]);
  ElementPtr<TExtractBoundaryLinesForArea> stop(New<TExtractBoundaryLinesForArea>());
  stop->SetLines(some.get());
  stop->SetInput(map.B);
  stop->DoIt();
  EXPECT_EQ(stop->GetOutput(), nullptr);
  EXPECT_EQ(some->ElementsCount(), 1);
}

TEST_F(BoundaryLines, AnAreaOfAPlainRingOrWithoutHolesYieldsNothing) {
  ForestMap map;
  map.Areas();
  ElementPtr<TAreaCollection> plain(New<TAreaCollection>());
  auto* ring = New<TAreaElement>();
  for (auto [x, y] : Points{{0, 0}, {0, 10}, {10, 10}, {0, 0}}) ring->AddXY(x, y);
  TFenraAreaElement* area = AddArea(plain.get(), ring);
  for (TElement* input : {static_cast<TElement*>(area), static_cast<TElement*>(map.L[1])}) {
    ElementPtr<TExtractBoundaryLinesForArea> tool(New<TExtractBoundaryLinesForArea>());
    tool->SetInput(input);
    tool->DoIt();
    EXPECT_EQ(tool->GetOutput(), nullptr);
  }
  ElementPtr<TExtractHolesLinesForArea> holes(New<TExtractHolesLinesForArea>());
  holes->SetInput(map.A);
  holes->DoIt();
  EXPECT_EQ(holes->GetOutput(), nullptr);
}

// P's hole is the very geometry of A; a sliver C shares A's lines.
TEST_F(BoundaryLines, SubAreasAreTheAreasAcrossTheHoleLines) {
  ForestMap map;
  const double o = 1000;
  TPolyLineAreaElement* outer = Ring({{map.L[2], false}, {map.L[1], false}}, o + 5, o + 5);
  TPolyLineAreaElement* inner = Ring({{map.L[3], true}, {map.L[4], true}}, o + 12, o + 15);
  TFenraAreaElement* a = AddArea(map.areas.get(), inner);
  outer->AddHole(inner);
  TFenraAreaElement* p = AddArea(map.areas.get(), outer);
  ElementPtr<TAreaCollection> elsewhere(New<TAreaCollection>());
  TFenraAreaElement* c = AddArea(elsewhere.get(), Ring({{map.L[4], false}}, o + 18, o + 15));

  ElementPtr<TExtractHolesLinesForArea> holes(New<TExtractHolesLinesForArea>());
  holes->SetInput(p);
  holes->DoIt();
  EXPECT_EQ(Children(holes->GetOutput()), (std::vector<TElement*>{map.L[3], map.L[4]}));

  ElementPtr<TExtractSubAreasForArea> sub(New<TExtractSubAreasForArea>());
  sub->SetInput(p);
  sub->DoIt();
  EXPECT_EQ(Children(sub->GetOutput()), (std::vector<TElement*>{c}));
  EXPECT_NE(Children(sub->GetOutput()).front(), a) << "the hole itself is no neighbour";

  ElementPtr<TExtractSubAreasForArea> only(New<TExtractSubAreasForArea>());
  only->SetAreaCollection(map.areas.get());
  only->SetInput(p);
  only->DoIt();
  EXPECT_TRUE(Children(only->GetOutput()).empty()) << "C is not in the collection";
}

TEST_F(BoundaryLines, PropertyNamesOfAnExporter) {
  ElementPtr<TExportElements> tool(New<TExportElements>());
  tool->SetPropertyStringByName("NextPropName", "");
  EXPECT_EQ(tool->GetExpProps()->ElementsCount(), 0);
  tool->SetPropertyStringByName("NextPropName", "NAZEV");
  tool->SetPropertyStringByName("NextPropName", "DRUH");
  tool->SetPropertyStringByName("Delimiter", ";");
  EXPECT_EQ(tool->GetExpProps()->GetNamesString(), "NAZEV,DRUH");
  EXPECT_EQ(tool->GetExpProps()->Delimiter, ";");
}

}  // namespace
}  // namespace ulmar::test

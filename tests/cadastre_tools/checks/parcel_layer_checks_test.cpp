/*
 * Tests two tools on a strip of two neighbouring parcel parts whose vertical lines are also
 * carried by a separate lines layer. One finds the areas bounded by a line of a given accuracy;
 * the other removes parcels of a colour together with the lines that then bound nothing. Both
 * depend on the carrier in the layer sharing its geometry with the area's border, which is why the
 * fixture wraps the strip's own lines.
 */
#include <gtest/gtest.h>

#include "cadastre_tools/checks/colour_removal.h"
#include "cadastre_tools/checks/line_accuracy.h"
#include "exchange/sister/fenra_elements.h"
#include "strip_fixture.h"

namespace ulmar::test {
namespace {

// Two parts side by side; the lines layer carries their three vertical lines.
class ParcelLayerTest : public StripTest {
protected:
  void SetUp() override {
    StripTest::SetUp();
    Strip({10, 10}, {1, 1}, 10);
    lines = New<TRectEntity>();
    keep->AddElement(lines);
    for (TPolyLineElement* v : verticals) carriers.push_back(Carrier(lines, v));
  }
  // The carrier takes the given line itself and not a copy, so carrier and part border refer to
  // one geometry element.
  TFenraLineElement* Carrier(TEntity* layer, TPolyLineElement* line) {
    auto* carrier = New<TFenraLineElement>();
    carrier->AddGeometry(line);
    layer->AddElement(carrier);
    return carrier;
  }
  TRectEntity* lines = nullptr;
  std::vector<TFenraLineElement*> carriers;
};

TEST_F(ParcelLayerTest, FindsTheAreasBoundedByALineOfTheAccuracy) {
  carriers[0]->Presnost = 1;
  carriers[1]->Presnost = 3;
  auto* other = New<TRectEntity>();
  keep->AddElement(other);
  Carrier(other, verticals[2])->Presnost = 5;  // not of the layer
  auto* areas = New<TEntity>();
  keep->AddElement(areas);
  for (Tgis_ParcelaCast* p : parts) areas->AddElement(p);
  struct Case {
    int32_t presnost;
    std::vector<bool> found;
  };
  // Accuracy 3 is on the middle line, which bounds both parts; 1 is on the left outer line, which
  // bounds only the first. Accuracy 5 exists only on a carrier outside the searched layer, so
  // nothing is found.
  for (const Case& c : {Case{3, {1, 1}}, Case{1, {1, 0}}, Case{5, {0, 0}}}) {
    SCOPED_TRACE(c.presnost);
    ElementPtr<TFindAreasWithLinePresnost> tool(New<TFindAreasWithLinePresnost>());
    tool->SetAreas(areas);
    tool->SetLines(lines);
    tool->Presnost = c.presnost;
    tool->DoIt();
    auto* result = dynamic_cast<TEntity*>(tool->GetOutput());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetName(), "ATR_PUV " + std::to_string(c.presnost));
    std::vector<bool> found;
    for (Tgis_ParcelaCast* p : parts) found.push_back(result->IndexOf(p) >= 0);
    EXPECT_EQ(found, c.found);
  }
  ElementPtr<TFindAreasWithLinePresnost> none(New<TFindAreasWithLinePresnost>());
  none->SetAreas(areas);
  none->DoIt();
  EXPECT_EQ(none->GetOutput(), nullptr) << "no lines layer";
}

TEST_F(ParcelLayerTest, RemovesParcelsOfTheColourAndTheirLoneLines) {
  auto* areas = New<TEntity>();
  keep->AddElement(areas);
  // Here the entity holds the parcels, not their parts as in the test above.
  for (Tgis_ParcelaCast* p : parts) areas->AddElement(p->GetParcela());
  parts[0]->GetParcela()->SetBarva(5);
  // Below a line of another kind: the walk from the end stops there and keeps this one.
  TFenraLineElement* beyond = Carrier(lines, Line(99, 0, 99, 10));
  auto* plain = New<TRectEntity>();
  lines->AddElement(plain);
  // Seen from the end, the three strip lines come first, then `plain`, which stops the walk, then
  // `beyond`. That last line bounds no area and would be removed if the walk reached it.
  lines->ReorderChildren({beyond, plain, carriers[0], carriers[1], carriers[2]});
  // Weak references, because the tool frees one of the carriers and its raw pointer must not be
  // used afterwards.
  const TWeakRef<TFenraLineElement> kept(carriers[1]);
  const TWeakRef<TFenraLineElement> gone(carriers[0]);
  ElementPtr<TTestTool> tool(New<TTestTool>());
  tool->SetAreasEntity(areas);
  tool->SetLinesEntity(lines);
  tool->AreaColor = 5;
  tool->DoIt();
  EXPECT_EQ(areas->ElementsCount(), 1);
  EXPECT_EQ(territory->GetParcelaCislo(1, 0), nullptr);
  EXPECT_NE(territory->GetParcelaCislo(2, 0), nullptr);
  EXPECT_GE(lines->IndexOf(beyond), 0);
  EXPECT_EQ(gone.Get(), nullptr);
  // The middle line also bounds the second parcel, which stays, so only the left line goes and
  // four of the five children remain.
  EXPECT_NE(kept.Get(), nullptr);
  EXPECT_EQ(lines->ElementsCount(), 4);
}

}  // namespace
}  // namespace ulmar::test

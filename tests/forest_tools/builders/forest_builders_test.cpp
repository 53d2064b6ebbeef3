/*
 * Builds small forests from made-up area records, or from lines and points, and checks the units,
 * rectangles and error codes that come out. A test hands a builder its target model or layer
 * first, then the data, calls CreateModel, and only then reads Error and the result; the first two
 * tests leave that sequence to BuildForest. The model carries the state shared between builder and
 * checks. Where a test frees the model's content itself, it releases the builder before that.
 */
#include "forest_tools/builders/forest_builders.h"

#include <cmath>
#include <functional>

#include "domain/forest/extra_elements.h"
#include "forest_layers.h"
#include "forest_tools_test.h"

namespace ulmar::test {
namespace {

using BuildersTest = ForestToolsTest;

// Gives the model's current stand rather than searching for one, so it suits a model just built
// from a single record.
Tgis_Porost* StandOf(Tgis_ForestModel* model) { return model->GetActualPorost(); }

TEST_F(BuildersTest, TheAttributesNameTheUnitsAsTheRulesSay) {
  struct Case {
    const char* dilec;
    const char* porost;
    const char* want_dilec;
    const char* want_porost;
  } cases[] = {
      {"B", "c", "B", "c"},
      {"12", "b", "B", "b"},  // a sub-compartment that is no letter: the stand's, upper case
      {"", "", "A", "a"},     // no stand: "a"
  };
  // Each case gets a model of its own, so units built for one row cannot satisfy the checks of the
  // next.
  for (const Case& c : cases) {
    ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
    // The record reads: corner x and y, side, plan number, compartment number, then the names of
    // the sub-compartment, stand and group. The 5 comes back below as the compartment's Cislo.
    BuildForest(model.get(), {AreaRecord{0, 0, 10, 3, 5, c.dilec, c.porost, "1"}});
    Tgis_Porost* stand = StandOf(model.get());
    // An assertion, not an expectation, because the lines after it dereference the stand; a
    // failure here also skips the remaining cases.
    ASSERT_NE(stand, nullptr) << c.dilec;
    EXPECT_EQ(stand->GetName(), c.want_porost);
    EXPECT_EQ(stand->Get_Dilec()->GetName(), c.want_dilec);
    EXPECT_EQ(stand->Get_LS()->Cislo, 1);  // no district: 1
    EXPECT_EQ(stand->Get_Oddeleni()->Cislo, 5);
  }
}

TEST_F(BuildersTest, TwoAreasOfOneGroupGiveOneGroupWithBothAndOneLayerEntry) {
  ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
  ElementPtr<TEntity> layer(New<TEntity>());  // a plain entity takes the groups as children
  BuildForest(
      model.get(),
      {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}, AreaRecord{20, 0, 10, 1, 1, "A", "a", "1"}},
      layer.get());
  // Both records agree in every unit from plan down to group, so the second area must join the
  // existing group and not enter the layer again.
  ASSERT_EQ(layer->ElementsCount(), 1);
  auto* group = dynamic_cast<Tgis_PorostniSkupina*>(layer->Get(0));
  ASSERT_NE(group, nullptr);
  // The squares span 0 to 10 and 20 to 30 in x, so the joint rectangle ends at 20 + 10 = 30; a
  // group left with its first area only would end at 10.
  EXPECT_EQ(group->GetMaxX(), 30);
  EXPECT_EQ(model->GetMaxX(), 30);
  EXPECT_EQ(group->GetPropertyStringByName("SKUP"), "1");
}

// What Error says after each builder's run: 0 whole, 1 nothing built, 2 in part.
TEST_F(BuildersTest, ErrorTellsAWholeModelFromAPartialOneAndFromNothing) {
  struct Case {
    const char* name;
    // Makes and configures the builder for one row. It returns the base type, so a single loop can
    // run every kind of builder; rows that need no target ignore the model.
    std::function<TCreateModelFromLayer*(Tgis_ForestModel*)> make;
    std::vector<AreaRecord> areas;
    // When false, the builder receives an empty entity instead of area data, not a null pointer.
    bool with_data;
    int32_t error;
  } cases[] = {
      {"forest, whole",
       [](Tgis_ForestModel* m) {
         auto* t = New<TCreateForestModel>();
         SetStandGroupNames(t);
         t->SetForestModel(m);
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       0},
      {"forest, an area without a compartment",
       [](Tgis_ForestModel* m) {
         // The second record has compartment number 0 and cannot be placed, while the first one
         // can; hence 2 and not 1.
         auto* t = New<TCreateForestModel>();
         SetStandGroupNames(t);
         t->SetForestModel(m);
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}, AreaRecord{0, 0, 10, 1, 0, "A", "a", "1"}},
       true,
       2},
      {"forest, no data",
       [](Tgis_ForestModel* m) {
         auto* t = New<TCreateForestModel>();
         SetStandGroupNames(t);
         t->SetForestModel(m);
         return t;
       },
       {},
       false,
       1},
      {"base, moved",
       [](Tgis_ForestModel* m) {
         auto* t = New<TCreateModelFromLayer>();
         t->SetAreasLayer(m);
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       0},
      {"base, no target layer",
       [](Tgis_ForestModel*) { return New<TCreateModelFromLayer>(); },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       2},
      {"hatched, moved",
       [](Tgis_ForestModel* m) {
         auto* t = New<TCreateSRFModel>();
         t->AreasGroup = -1;
         t->SetAreasLayer(m);
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       0},
      {"hunting districts, no layer",
       [](Tgis_ForestModel*) {
         // No areas layer is set. For this builder that counts as nothing built, 1, whereas the
         // base builder without a target reports 2.
         auto* t = New<TCreateREV>();
         t->AreasGroup = -1;
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       1},
      {"hunting districts, a plain entity as the layer",
       [](Tgis_ForestModel* m) {
         auto* t = New<TCreateREV>();
         t->AreasGroup = -1;
         // Districts are named by this attribute; both records carry "A" in it.
         t->RevPropertyName = "DIL";
         t->SetAreasLayer(m);
         return t;
       },
       {AreaRecord{0, 0, 10, 1, 1, "A", "a", "1"}, AreaRecord{20, 0, 10, 1, 1, "A", "a", "1"}},
       true,
       0},
  };
  for (const Case& c : cases) {
    ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
    ElementPtr<TCreateModelFromLayer> tool(c.make(model.get()));
    tool->SetNoProgress(true);
    tool->SetData(c.with_data ? AreaData(c.areas) : New<TRectEntity>());
    tool->CreateModel();
    // Error must be read before the builder is released below. The row's name is printed because
    // all rows share this one check.
    EXPECT_EQ(tool->Error, c.error) << c.name;
    tool.reset();
    model->FreeAll();
  }
}

TEST_F(BuildersTest, AHuntingDistrictCollectsTheAreasOfItsName) {
  ElementPtr<TEntity> layer(New<TEntity>());
  ElementPtr<TCreateREV> tool(New<TCreateREV>());
  tool->SetNoProgress(true);
  tool->AreasGroup = -1;
  // The sixth field of each record, "Sever" or "Jih", thus becomes the district's name.
  tool->RevPropertyName = "DIL";
  tool->SetAreasLayer(layer.get());
  tool->SetData(AreaData({AreaRecord{0, 0, 10, 1, 1, "Sever", "a", "1"},
                          AreaRecord{20, 0, 10, 1, 1, "Sever", "a", "1"},
                          AreaRecord{40, 0, 10, 1, 1, "Jih", "a", "1"}}));
  tool->CreateModel();
  // Three areas give two districts, in the order in which their names first occur, so "Sever" is
  // at index 0.
  ASSERT_EQ(layer->ElementsCount(), 2);
  EXPECT_EQ(static_cast<Tgis_LS*>(layer->Get(0))->Nazev, "Sever");
  // The two "Sever" squares end at 10 and 30. Had the "Jih" square been merged in as well, the
  // maximum would be 50.
  EXPECT_EQ(static_cast<Tgis_LS*>(layer->Get(0))->GetMaxX(), 30);
  EXPECT_EQ(tool->Error, 0);
}

TEST_F(BuildersTest, AHarvestAreaInAStandGroupIsLinkedByPosition) {
  ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
  BuildForest(model.get(), GridPlan(2, 100));
  ElementPtr<TEntity> layer(New<TEntity>());
  ElementPtr<TCreateTEZModel> tool(New<TCreateTEZModel>());
  tool->SetNoProgress(true);
  tool->AreasGroup = -1;
  tool->SetForestModel(model.get());
  tool->SetAreasLayer(layer.get());
  tool->GetTransferModel()->AddNameString("POR", "Poznamka");
  // Incomplete attributes: no forest unit; the position decides.
  tool->SetData(AreaData({AreaRecord{149, 149, 2, 0, 0, "", "", ""}}));
  tool->CreateModel();
  ASSERT_EQ(layer->ElementsCount(), 1);
  auto* harvest = dynamic_cast<TTEZPlocha*>(layer->Get(0));
  ASSERT_NE(harvest, nullptr);
  ASSERT_NE(harvest->Get_Skupina(), nullptr);
  // The record's own compartment is 0, so the 2 can only come from the stand group found under the
  // square, which covers 149 to 151 on both axes.
  EXPECT_EQ(harvest->Get_Skupina()->Get_Oddeleni()->Cislo, 2);
  EXPECT_EQ(tool->Error, 0);
  // The harvest area in the layer refers to a stand group of the model, so builder and layer go
  // before the model's content is freed.
  tool.reset();
  layer.reset();
  model->FreeAll();
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

TPropertyGeometryElement* LineOf(std::initializer_list<std::pair<double, double>> points) {
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : points) line->AddXY(x, y);
  // The rectangle is brought up to date once all points are in, before the line becomes an
  // element's geometry.
  line->RecalculateRect();
  auto* element = New<TPropertyGeometryElement>();
  element->SetGeometry(line);
  return element;
}

TPropertyGeometryElement* PointOf(double x, double y, const char* porost, const char* skupina) {
  auto* point = New<TPointElement>();
  point->SetMinX(x);
  point->SetMinY(y);
  auto* element = New<TPropertyGeometryElement>();
  // The property set is attached before the attributes below are written to the element.
  element->SetProperties(New<TDynamicProperties>());
  element->SetGeometry(point);
  element->SetPropertyStringByName("LHC", "1");
  element->SetPropertyStringByName("ODD", "2");
  element->SetPropertyStringByName("DIL", "A");
  element->SetPropertyStringByName("POR", porost);
  element->SetPropertyStringByName("SKUP", skupina);
  return element;
}

// Two squares parted by a line; of two points in the left one only the first names it.
TEST_F(BuildersTest, AreasBuiltFromLinesAreFoundByTheFirstPointInThem) {
  ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
  // A rectangle of 20 by 10, cut at x = 10. The top and bottom edges are split there too, so the
  // dividing line meets the others at end points.
  ElementPtr<TRectEntity> lines(New<TRectEntity>());
  for (TPropertyGeometryElement* line :
       {LineOf({{0, 0}, {10, 0}}), LineOf({{10, 0}, {20, 0}}), LineOf({{20, 0}, {20, 10}}),
        LineOf({{20, 10}, {10, 10}}), LineOf({{10, 10}, {0, 10}}), LineOf({{0, 10}, {0, 0}}),
        LineOf({{10, 0}, {10, 10}})})
    lines->AddAndUpdateRect(line);
  ElementPtr<TCreateForestModel> tool(New<TCreateForestModel>());
  SetStandGroupNames(tool.get());
  tool->CreateByLinesAndPoints = true;
  tool->SetForestModel(model.get());
  tool->SetLinesLayer(lines.get());
  auto* data = New<TRectEntity>();
  auto* layer = New<TRectEntity>();
  layer->SetName("PNT");
  auto* points = New<TPointCollection>();
  points->AddElement(PointOf(5, 5, "B", "1"));
  points->AddElement(PointOf(6, 6, "c", "9"));  // in the same area: passed over
  points->AddElement(PointOf(15, 5, "B", "2"));
  points->AddElement(PointOf(50, 50, "d", "1"));  // in no area
  layer->AddElement(points);
  data->AddElement(layer);
  tool->SetData(data);
  tool->CreateModel();
  // Neither the surplus point nor the one outside all areas makes the result partial.
  EXPECT_EQ(tool->Error, 0);
  // Clears the current plan, so the lookups below start at the top and go down level by level:
  // plan, district, compartment, sub-compartment, stand.
  model->SetActualLHC(nullptr);
  ASSERT_NE(model->GetLHCCislo(1), nullptr);
  ASSERT_NE(model->GetLSCislo(1), nullptr);
  ASSERT_NE(model->GetOddeleniCislo(2), nullptr);
  ASSERT_NE(model->GetDilecName("A"), nullptr);
  Tgis_Porost* stand = model->GetPorostName("b");
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->GetName(), "b") << "the stand's name in lower case";
  // Just one stand: the passed-over "c" and the outlying "d" have left none behind.
  EXPECT_EQ(model->GetActualDilec()->GetItems()->ElementsCount(), 1);
  // Groups "1" and "2", one for each square, both under the same stand.
  ASSERT_EQ(stand->GetItems()->ElementsCount(), 2);
  auto* left = static_cast<Tgis_PorostniSkupina*>(stand->GetItems()->Get(0));
  EXPECT_EQ(left->GetName(), "1");
  EXPECT_EQ(left->GetMinX(), 0);
  EXPECT_EQ(left->GetMaxX(), 10);
  // The absolute value keeps the check independent of the sign of the area; 10 by 10 gives 100.
  EXPECT_NEAR(std::fabs(dynamic_cast<TAreaElement*>(left->GetGeometry())->GetArea()), 100, 1e-9);
  tool.reset();
  model->FreeAll();
}

}  // namespace
}  // namespace ulmar::test

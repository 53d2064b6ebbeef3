// Area layers rebuilt from their lines, two area layers integrated, and area elements made
// from lines and label points.
#include "geometry/rebuild/area_rebuild.h"

#include <cmath>

#include "area_layer_fixtures.h"
#include "geometry/shapes/line_chain.h"
#include "model/values/property_elements.h"
#include "model/values/value_lists.h"

namespace ulmar::test {
namespace {

// Fixture for rebuilding: layer holds the lines, areas the elements whose geometry is replaced,
// and protocol the messages written meanwhile. A test builds areas from the lines, hands them to
// elements through Parcel or Carry, usually changes the lines, and calls Reconstruct, after which
// it looks at the same elements again.
class AreaRebuild : public AreaLayerTest {
protected:
  void SetUp() override {
    AreaLayerTest::SetUp();
    areas.reset(New<TAreaCollection>());
    // RunFromALineScriptByName reaches the layer under this name, so the script text there must
    // match it.
    areas->SetName("parcely");
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  void TearDown() override {
    areas.reset();
    AreaLayerTest::TearDown();
  }
  // Three parcels of 10 x 10 in a row; the borders at x = 10 and x = 20 have a middle vertex.
  void ThreeParcelLines() {
    // The outer boundary is split at x = 10 and x = 20, so that the inner borders meet it at line
    // ends. Eight outer lines and two borders enclose three faces of 100.
    for (const Pts& p : std::vector<Pts>{{{0, 0}, {10, 0}},
                                         {{10, 0}, {20, 0}},
                                         {{20, 0}, {30, 0}},
                                         {{30, 0}, {30, 10}},
                                         {{30, 10}, {20, 10}},
                                         {{20, 10}, {10, 10}},
                                         {{10, 10}, {0, 10}},
                                         {{0, 10}, {0, 0}},
                                         {{20, 0}, {20, 5}, {20, 10}}})
      LineElement(p);
    // Kept in a field because MoveBorder frees and replaces just this element.
    border = LineElement({{10, 0}, {10, 5}, {10, 10}}, nullptr, "border");
  }
  // A parcel element holding the built area at the point, with its code and official area.
  TPropertyGeometryElement* Parcel(const std::vector<TAreaElement*>& built, double x, double y,
                                   const std::string& name, double official, int index = 2) {
    TAreaElement* area = AreaAt(built, x, y);
    EXPECT_TRUE(area) << name;
    auto* e = New<TPropertyGeometryElement>();
    e->SetName(name);
    e->SetProperties(New<TDynamicProperties>());
    e->SetPropertyStringByName("KOD", name + "-kod");
    // The official area and its index are stored on the area, while KOD is stored on the element.
    // A rebuild that swaps the area therefore has to carry the first two over, and the third stays
    // with the element.
    area->FixedArea = official;
    area->FixedAreaIndex = static_cast<decltype(area->FixedAreaIndex)>(index);
    e->SetGeometry(area);
    areas->AddAndUpdateRect(e);
    return e;
  }
  // The border at x = 10 replaced by a new line whose middle vertex lies at x = 12.
  void MoveBorder() {
    // The old line has to go first: with both in the layer, a triangle of 10 x 2 / 2 = 10 would be
    // enclosed between them as a face of its own.
    border->Free();
    border = LineElement({{10, 0}, {12, 5}, {10, 10}}, nullptr, "border");
  }
  // Gives null when the geometry is not a TAreaElement. The element itself must be a
  // TGeometryElement, since the inner cast is used without a check.
  TAreaElement* AreaOf(TElement* e) {
    return dynamic_cast<TAreaElement*>(dynamic_cast<TGeometryElement*>(e)->GetGeometry());
  }
  // Tests that pass no argument run the partial rebuild. The tool works on areas in place, so the
  // results are read from the elements there and not from the tool.
  void Reconstruct(bool partial = true) {
    ElementPtr<TAreaLayerReconstruction> tool(New<TAreaLayerReconstruction>());
    tool->Partial = partial;
    tool->SetLines(layer.get());
    tool->SetAreas(areas.get());
    tool->DoIt();
  }

  ElementPtr<TAreaCollection> areas;
  TPropertyGeometryElement* border = nullptr;
  std::vector<std::string> protocol;
};

class EachParcel : public AreaRebuild, public ::testing::WithParamInterface<bool> {};

// The whole rebuild gives every element a new area; the partial one only those beside the
// moved border, the third keeping its own (the same face of the same lines).
TEST_P(EachParcel, KeepsItsElementAndGetsItsNewArea) {
  // The parameter is the tool's Partial switch, so each expectation below holds for both ways of
  // rebuilding unless it names partial.
  const bool partial = GetParam();
  ThreeParcelLines();
  const std::vector<TAreaElement*> built = BuildAreas(layer.get());
  std::vector<TPropertyGeometryElement*> parcels = {Parcel(built, 5, 5, "p1", 101),
                                                    Parcel(built, 15, 5, "p2", 102),
                                                    Parcel(built, 25, 5, "p3", 103)};
  // The old pointers are kept only to be compared after the rebuild; they are not followed, since
  // a replaced area may be gone by then.
  std::vector<TAreaElement*> old_areas;
  old_areas.reserve(parcels.size());
  for (auto* p : parcels) old_areas.push_back(AreaOf(p));
  MoveBorder();
  Reconstruct(partial);
  ASSERT_EQ(areas->ElementsCount(), 3);
  std::vector<double> got;
  for (size_t i = 0; i < parcels.size(); ++i) {
    TPropertyGeometryElement* p = parcels[i];
    TAreaElement* now = AreaOf(p);
    ASSERT_TRUE(now) << p->GetName();
    // Identity of the object is tested here, not equality of shape: the third area has the same
    // shape in both runs but stays the same object only in the partial one.
    EXPECT_EQ(now == old_areas[i], partial && i == 2) << p->GetName();
    EXPECT_EQ(p->GetPropertyStringByName("KOD"), p->GetName() + "-kod");
    // Matches the 101, 102 and 103 handed to Parcel above; the index 2 is Parcel's default.
    EXPECT_EQ(now->FixedArea, 101.0 + i) << p->GetName();
    EXPECT_EQ(now->FixedAreaIndex, 2) << p->GetName();
    got.push_back(std::fabs(now->GetArea()));
  }
  // Moving the middle vertex from x = 10 to x = 12 shifts a triangle of 10 x 2 / 2 = 10 from the
  // second parcel to the first.
  EXPECT_DOUBLE_EQ(got[0], 110);
  EXPECT_DOUBLE_EQ(got[1], 90);
  // Sorting comes after the checks by position, because the comparison with the independent
  // polygonizer goes by size alone: 90, 100, 110.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, GeosPolygonizeAreas(LinesOf(layer.get())));
  EXPECT_TRUE(protocol.empty());
}

INSTANTIATE_TEST_SUITE_P(WholeAndPartial, EachParcel, ::testing::Bool());

TEST_F(AreaRebuild, AnElementWithoutANewAreaKeepsItsOldOne) {
  ThreeParcelLines();
  const std::vector<TAreaElement*> built = BuildAreas(layer.get());
  Parcel(built, 5, 5, "p1", 0);
  TPropertyGeometryElement* p3 = Parcel(built, 25, 5, "p3", 0);
  TAreaElement* old = AreaOf(p3);
  // The right parcel's outer edge goes: no new area lies under its reference point.
  for (int i = layer->GetLastIndex(); i >= 0; --i) {
    // The walk goes from the last index down, so that freeing an element does not shift those
    // still to be visited.
    auto* e = dynamic_cast<TGeometryElement*>(layer->Get(i));
    // Only the edge (30, 0)-(30, 10) has its least x at 30; the other lines that reach x = 30
    // start at x = 20.
    if (e && e->GetGeometry()->GetMinX() == 30) e->Free();
  }
  Reconstruct();
  // The element is neither emptied nor dropped: it keeps the very same area object, and the
  // protocol names it.
  EXPECT_EQ(AreaOf(p3), old);
  EXPECT_EQ(protocol, std::vector<std::string>{"NewArea lost: p3"});
}

TEST_F(AreaRebuild, OverlappingElementsOneNewAreaGoesToTheFirst) {
  ThreeParcelLines();
  const std::vector<TAreaElement*> built = BuildAreas(layer.get());
  TPropertyGeometryElement* first = Parcel(built, 5, 5, "p1", 0, 0);
  // A second element whose area lies over the first parcel.
  auto* over = MakePoly<TAreaElement>({{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}});
  // The reference point (4, 4) lies in the first parcel, so both elements ask for the same new
  // area.
  over->SetAbsRefX(4);
  over->SetAbsRefY(4);
  TPropertyGeometryElement* second = Carry(over, areas.get(), "p1b");
  Reconstruct();
  EXPECT_NE(AreaOf(first), nullptr);
  // The new face measures 100, whereas the overlapping ring measures 8 x 8 = 64, so a mix-up of
  // the two would show.
  EXPECT_DOUBLE_EQ(std::fabs(AreaOf(first)->GetArea()), 100);
  // The second keeps its geometry, and the first's new area keeps the stored index 0: the
  // areas handed out are not marked in it.
  EXPECT_EQ(AreaOf(second), over);
  EXPECT_EQ(AreaOf(first)->FixedAreaIndex, 0);
  EXPECT_EQ(protocol, std::vector<std::string>{"NewArea lost: p1b"});
}

TEST_F(AreaRebuild, ThePartsOfAMultiAreaAreReplacedInTheirPlaces) {
  ThreeParcelLines();
  const std::vector<TAreaElement*> built = BuildAreas(layer.get());
  auto* multi = New<TMultiAreaElement>();
  // The right part is added first, against the order from left to right, so that a rebuild which
  // reordered the parts would be noticed.
  for (double x : {25.0, 5.0}) multi->AddAndUpdateRect(AreaAt(built, x, 5));
  TPropertyGeometryElement* parcel = Carry(multi, areas.get(), "m");
  MoveBorder();
  Reconstruct();
  // The multi-area object itself must survive; only the parts inside it are exchanged.
  ASSERT_EQ(parcel->GetGeometry(), multi);
  ASSERT_EQ(multi->ElementsCount(), 2);
  // The right part first, as before; the left one is the new area behind the moved border.
  EXPECT_EQ(multi->GetAreaElement(0)->GetMinX(), 20);
  EXPECT_DOUBLE_EQ(std::fabs(multi->GetAreaElement(1)->GetArea()), 110);
  // Both parts are new objects, even the right one, which the moved border does not touch. A
  // single area in that place keeps its object, as EachParcel shows.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(std::count(built.begin(), built.end(), multi->GetAreaElement(i)), 0) << i;
  EXPECT_TRUE(protocol.empty());
}

TEST_F(AreaRebuild, MissingLayersAndWrongElements) {
  ElementPtr<TAreaLayerReconstruction> tool(New<TAreaLayerReconstruction>());
  // Nothing is set yet and only the message about lines appears, so the lines are checked before
  // the areas. The second run has lines and gets the message about areas.
  tool->DoIt();
  LineElement({{0, 0}, {1, 0}});
  tool->SetLines(layer.get());
  tool->DoIt();
  EXPECT_EQ(user->Texts(),
            (std::vector<std::string>{"Rekonstrukce ploch vyžaduje funkčni vrstvu linií",
                                      "Rekonstrukce ploch vyžaduje funkčni vrstvu ploch"}));
}

// ---- integration of two area layers ----

class Integration : public AreaRebuild {
protected:
  // Areas1: one element over [0, 20] x [0, 10]; Areas2: one over [10, 20] x [0, 10]; their
  // lines are noded at (10, 0) and (10, 10).
  void TwoLayers() {
    // lines1 alone encloses one face of 200. Together with lines2, whose edge (10, 10)-(10, 0)
    // divides it, there are two faces of 100.
    lines1.reset(New<TPolyLineCollection>());
    lines2.reset(New<TPolyLineCollection>());
    for (const Pts& p : std::vector<Pts>{{{0, 0}, {10, 0}},
                                         {{10, 0}, {20, 0}},
                                         {{20, 0}, {20, 10}},
                                         {{20, 10}, {10, 10}},
                                         {{10, 10}, {0, 10}},
                                         {{0, 10}, {0, 0}}})
      LineElement(p, lines1.get());
    for (const Pts& p : std::vector<Pts>{
             {{10, 0}, {20, 0}}, {{20, 0}, {20, 10}}, {{20, 10}, {10, 10}}, {{10, 10}, {10, 0}}})
      LineElement(p, lines2.get());
    areas2.reset(New<TAreaCollection>());
    // Each line layer must enclose a face, or at(0) throws.
    Carry(BuildAreas(lines1.get()).at(0), areas.get(), "A1");
    Carry(BuildAreas(lines2.get()).at(0), areas2.get(), "B2");
  }
  // Sorted by name, so the tests do not depend on the order of the output's elements; a null
  // output gives an empty list.
  std::vector<std::pair<std::string, double>> Result(TEntity* output) {
    std::vector<std::pair<std::string, double>> r;
    for (int i = 0; output && i < output->ElementsCount(); ++i)
      r.emplace_back(output->Get(i)->GetName(), std::fabs(AreaOf(output->Get(i))->GetArea()));
    std::sort(r.begin(), r.end());
    return r;
  }
  void TearDown() override {
    areas2.reset();
    lines1.reset();
    lines2.reset();
    AreaRebuild::TearDown();
  }
  ElementPtr<TPolyLineCollection> lines1, lines2;
  ElementPtr<TAreaCollection> areas2;
};

TEST_F(Integration, ANewAreaInBothLayersCopiesTheSecondLayersElement) {
  TwoLayers();
  // Both passes use the same input layers, so the first run must leave them fit for the second.
  for (bool with_lines : {false, true}) {
    ElementPtr<TIntegrateAreaLayers> tool(New<TIntegrateAreaLayers>());
    tool->SetAreas1(areas.get());
    tool->SetAreas2(areas2.get());
    if (with_lines) {  // both line layers: the areas come from the two of them
      tool->SetLines1(lines1.get());
      tool->SetLines2(lines2.get());
    }
    tool->DoIt();
    // The left half lies only in A1 and copies that element. The right half lies in both A1 and B2
    // and takes B2.
    EXPECT_EQ(Result(dynamic_cast<TEntity*>(tool->GetOutput())),
              (std::vector<std::pair<std::string, double>>{{"A1", 100}, {"B2", 100}}))
        << with_lines;
    EXPECT_EQ(tool->Comment, "Area layers integration");
  }
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(Integration, OnlyOneLineLayerBuildsNothing) {
  TwoLayers();
  ElementPtr<TIntegrateAreaLayers> tool(New<TIntegrateAreaLayers>());
  tool->SetAreas1(areas.get());
  tool->SetAreas2(areas2.get());
  tool->SetLines1(lines1.get());
  tool->DoIt();
  EXPECT_EQ(user->Texts(),
            std::vector<std::string>{"Area layers integration Lines chybí nebo je prázdná!"});
  // The output entity exists even after the message; it is just empty.
  EXPECT_EQ(dynamic_cast<TEntity*>(tool->GetOutput())->ElementsCount(), 0);
}

// ---- areas from lines and points ----

TEST_F(AreaRebuild, AreasFromLinesAndPoints) {
  ThreeParcelLines();
  ElementPtr<TPolyLineCollection> points(New<TPolyLineCollection>());
  // Makes a label point whose property A is the text that should end up as the area element's
  // name.
  auto point = [&](double x, double y, const std::string& a) {
    TPropertyGeometryElement* p = PointElement(x, y, points.get());
    p->SetProperties(New<TDynamicProperties>());
    p->SetPropertyStringByName("A", a);
  };
  point(5, 5, "first");
  point(6, 6, "second");  // the same area: nothing
  point(25, 5, "third");
  point(50, 50, "outside");
  // The same points and lines serve both settings of NoLines, and the names, reference points and
  // sizes must not depend on it.
  for (bool no_lines : {false, true}) {
    ElementPtr<TCreateAreasFromLinesAndPoints> tool(New<TCreateAreasFromLinesAndPoints>());
    tool->AreaClassName = "TPropertyGeometryElement";
    tool->SetPointsEntity(points.get());
    tool->NoLines = no_lines;
    // Maps the point's property A to the new element's Name, which is what the check of the names
    // relies on.
    tool->GetTransferModel()->SetStringByName("A", "Name");
    tool->SetInput(layer.get());
    tool->DoIt();
    EXPECT_EQ(tool->Error, 0);
    TEntity* made = tool->GetAreasEntity();
    ASSERT_TRUE(made);
    // The middle parcel has no point and yields no element, and neither does a point outside all
    // parcels.
    EXPECT_EQ(Names(made), (std::vector<std::string>{"first", "third"}));
    TAreaElement* area = AreaOf(made->Get(0));
    // With lines the geometry is a TPolyLineAreaElement; with NoLines it is a TAreaElement of
    // another kind.
    EXPECT_EQ(dynamic_cast<TPolyLineAreaElement*>(area) == nullptr, no_lines);
    EXPECT_DOUBLE_EQ(area->GetRefX(), 5);
    EXPECT_DOUBLE_EQ(std::fabs(area->GetArea()), 100);
  }
}

// Error tells what stopped the tool: 1 for no lines, 2 for no points, 3 for a class that cannot be
// used, whether unknown or merely unsuitable, and 4 for an output that is not an entity.
TEST_F(AreaRebuild, AreasFromLinesAndPointsErrors) {
  ElementPtr<TPolyLineCollection> points(New<TPolyLineCollection>());
  ElementPtr<TElement> not_an_entity(New<TElement>());
  struct Case {
    bool lines, points;
    std::string cls;
    bool bad_output;
    int error;
  };
  const std::vector<Case> cases = {{false, true, "TPropertyGeometryElement", false, 1},
                                   {true, false, "TPropertyGeometryElement", false, 2},
                                   {true, true, "TPolyLineElement", false, 3},
                                   {true, true, "TNoSuchClass", false, 3},
                                   {true, true, "TPropertyGeometryElement", true, 4}};
  LineElement({{0, 0}, {1, 0}});
  for (const Case& c : cases) {
    // The points layer is shared by the cases, so a point left from an earlier one would hide
    // error 2.
    points->FreeAll();
    if (c.points) PointElement(0, 0, points.get());
    ElementPtr<TCreateAreasFromLinesAndPoints> tool(New<TCreateAreasFromLinesAndPoints>());
    tool->AreaClassName = c.cls;
    tool->SetPointsEntity(points.get());
    // The case without lines leaves the input unset, whereas the one without points passes an
    // empty layer.
    if (c.lines) tool->SetInput(layer.get());
    if (c.bad_output) tool->SetOutput(not_an_entity.get());
    tool->DoIt();
    EXPECT_EQ(tool->Error, c.error) << c.cls;
  }
}

TEST_F(AreaRebuild, RunFromALineScriptByName) {
  ThreeParcelLines();
  const std::vector<TAreaElement*> built = BuildAreas(layer.get());
  TPropertyGeometryElement* p1 = Parcel(built, 5, 5, "p1", 0);
  MoveBorder();
  // The script finds both layers by name under this entity, so they must be named and added before
  // it runs.
  ElementPtr<TOwnerEntity> holder(New<TOwnerEntity>());
  layer->SetName("linie");
  holder->AddElement(layer.get());
  holder->AddElement(areas.get());
  // The tool is created under the name r, given its two layers by assignment and started by DOIT,
  // the same steps Reconstruct takes in C++.
  RunScript({"ACTIVEELEMENT.CREATEELEMENT(TAreaLayerReconstruction, r)",
             "ACTIVEELEMENT.r.Lines = ACTIVEELEMENT.linie",
             "ACTIVEELEMENT.r.Areas = ACTIVEELEMENT.parcely", "ACTIVEELEMENT.r.DOIT()"},
            holder.get());
  EXPECT_DOUBLE_EQ(std::fabs(AreaOf(p1)->GetArea()), 110);
  // The fixture still holds both layers and releases them in its own tear-down, so they are taken
  // out before holder goes.
  holder->RemoveElement(layer.get());
  holder->RemoveElement(areas.get());
}

}  // namespace
}  // namespace ulmar::test

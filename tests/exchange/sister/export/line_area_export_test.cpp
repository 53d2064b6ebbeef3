// Lines numbered with their neighbours at both ends, areas with their parents and the areas
// on each side of a line, points numbered by position, attributes from an area layer.
#include "exchange/sister/export/area_export.h"

#include <filesystem>
#include <optional>
#include <set>

#include "exchange/sister/block_files.h"
#include "exchange/sister/block_records.h"
#include "exchange/sister/export/line_export.h"
#include "exchange/sister/export/point_export.h"
#include "export_fixture.h"
#include "geometry/index/qtree_tools.h"
#include "support/ogrinfo_dump.h"

namespace ulmar::test {
namespace {

using LineAreaExport = ExportTest;

// East and north start at (1000, 1000) and south-west ends there. Of a line's four links, 0 and 2
// belong to its start and 1 and 3 to its end, so the expected entries depend on which end touches
// the node.
TEST_F(LineAreaExport, ThreeLinesAtANodeHaveTheOtherTwoAsNeighbours) {
  ElementPtr<TPolyLineCollection> lines(New<TPolyLineCollection>());
  TFenraLineElement* east = AddLine(lines.get(), {{1000, 1000}, {1010, 1000}});
  TFenraLineElement* north = AddLine(lines.get(), {{1000, 1000}, {1000, 1010}});
  TFenraLineElement* south_west = AddLine(lines.get(), {{990, 990}, {1000, 1000}});
  for (TFenraLineElement* line : {east, north, south_west}) line->DrziSe.Links[1] = {99, true};
  // The tool holds the node tree through which lines find each other, so it has to live as long as
  // prepare is being run, although nothing reads the variable.
  ElementPtr<TExportLHCLines> nodes = Noded(lines.get());
  ElementPtr<TPrepareExportLinesToFenra> prepare(New<TPrepareExportLinesToFenra>());
  prepare->SetInput(lines.get());
  prepare->DoIt();
  EXPECT_EQ(east->ID, 1);
  EXPECT_EQ(south_west->ID, 3);
  struct End {
    TFenraLineElement* line;
    int right, left;  // entries at the shared node
    std::set<int32_t> others;
  };
  // The two neighbours are compared as a set, because which of them counts as right and which as
  // left is not fixed here, only that both are named once.
  for (const End& e :
       std::vector<End>{{east, 0, 2, {2, 3}}, {north, 0, 2, {1, 3}}, {south_west, 3, 1, {1, 2}}}) {
    const TDrziSe& d = e.line->DrziSe;
    EXPECT_EQ((std::set<int32_t>{d.Links[e.right].Line, d.Links[e.left].Line}), e.others)
        << "line " << e.line->ID;
    EXPECT_NE(d.Links[e.right].Line, d.Links[e.left].Line);
  }
  // The branch flags: east and north start at the node, south-west ends there.
  EXPECT_EQ(east->DrziSe.Links[0].Line == 2 ? east->DrziSe.Links[0].Orientation
                                            : east->DrziSe.Links[2].Orientation,
            true);
  EXPECT_FALSE(east->DrziSe.Links[0].Line == 3 ? east->DrziSe.Links[0].Orientation
                                               : east->DrziSe.Links[2].Orientation);
  // A free end turns back on the line itself.
  EXPECT_EQ(east->DrziSe.Links[1], (TDrziSeLink{1, false}));

  // A neighbour outside the input leaves its entry empty, never the link held before.
  ElementPtr<TPolyLineCollection> two(New<TPolyLineCollection>());
  two->AddAndUpdateRect(east);
  two->AddAndUpdateRect(north);
  prepare->SetInput(two.get());
  prepare->DoIt();
  const TDrziSe& d = east->DrziSe;
  EXPECT_EQ((std::set<int32_t>{d.Links[0].Line, d.Links[2].Line}), (std::set<int32_t>{-1, 2}));

  // The links of the run before are still in the lines, so NoTopology has to reset them and not
  // merely skip the search.
  prepare->NoTopology = true;
  prepare->DoIt();
  EXPECT_EQ(east->DrziSe, NedrziSe);
  EXPECT_EQ(north->DrziSe, NedrziSe);
}

// A and B each fill only half of P's hole, so neither matches the hole's ring alone. In "BAP" both
// children come before their parent, which rules out a single pass that knows only the areas
// already seen.
TEST_F(LineAreaExport, AHoleFilledByTwoAreasGivesBothTheParentWhateverTheOrder) {
  for (const std::string order : {"PAB", "BAP", "ABP"}) {
    ForestMap map;
    map.Areas(order);
    ElementPtr<TPrepareExportAreasToFenra> prepare(New<TPrepareExportAreasToFenra>());
    prepare->SetLines(map.lines.get());
    prepare->SetInput(map.areas.get());
    prepare->DoIt();
    // Numbers are positions counted from 1: in "BAP" the letter P has index 2, so P gets number 3.
    const int32_t p = static_cast<int32_t>(order.find('P')) + 1;
    EXPECT_EQ(map.P->ID, p) << order;
    EXPECT_EQ(map.P->Cislo, p);
    EXPECT_TRUE(map.P->HasChildren);
    EXPECT_EQ(map.P->PaterNo, -1);
    EXPECT_EQ(map.A->PaterNo, p) << order;
    EXPECT_EQ(map.B->PaterNo, p) << order;
    EXPECT_FALSE(map.A->HasChildren);
  }
}

// C lies in a hole of A, which lies in P's hole beside B.
TEST_F(LineAreaExport, TheParentIsTheNearestAreaWhateverTheOrder) {
  // C is added last in both orders and gets number 4. P's hole surrounds it as well, so the parent
  // has to be the innermost surrounding area, A, and not the first one found.
  for (const std::string order : {"PAB", "BAP"}) {
    ForestMap map;
    map.Areas(order);
    const double o = 1000;
    // A closed line of its own, one unit square inside A's half. It runs clockwise in world
    // coordinates, so C takes it forwards and A's hole takes it backwards.
    TFenraLineElement* ring = AddLine(
        map.lines.get(),
        {{o + 11, o + 11}, {o + 11, o + 12}, {o + 12, o + 12}, {o + 12, o + 11}, {o + 11, o + 11}});
    // The hole is added after A went into the map; it lies inside A's outline and leaves the
    // extent as it was.
    static_cast<TAreaElement*>(map.A->GetGeometry())
        ->AddHole(Ring({{ring, false}}, o + 11.5, o + 11.5));
    TFenraAreaElement* c = AddArea(map.areas.get(), Ring({{ring, true}}, o + 11.5, o + 11.5));
    ElementPtr<TPrepareExportAreasToFenra> prepare(New<TPrepareExportAreasToFenra>());
    prepare->SetLines(map.lines.get());
    prepare->SetInput(map.areas.get());
    prepare->DoIt();
    EXPECT_EQ(c->PaterNo, map.A->ID) << order;
    EXPECT_EQ(map.A->PaterNo, map.P->ID) << order;
    EXPECT_TRUE(map.A->HasChildren);
  }
}

// A ring that uses a line forwards has its area on the line's forward side, one that uses it
// backwards on the other. L5 is forward in B and backward in A, which gives the pair (b, a).
TEST_F(LineAreaExport, EachLineNamesTheAreasOnItsSides) {
  ForestMap map;
  map.Areas("BAP");
  ElementPtr<TPrepareExportAreasToFenra> prepare(New<TPrepareExportAreasToFenra>());
  prepare->SetLines(map.lines.get());
  prepare->SetInput(map.areas.get());
  prepare->DoIt();
  TEntity* areas = map.areas.get();
  struct Case {
    int line;
    int32_t forward, backward;
  };
  const int32_t a = map.A->ID, b = map.B->ID, p = map.P->ID;
  // The order "BAP" makes b 1, a 2 and p 3. The outer lines L1 and L2 are used only by P,
  // backwards, so their forward side has no area and answers -1.
  for (const Case& c : std::vector<Case>{{1, -1, p}, {2, -1, p}, {3, a, p}, {4, b, p}, {5, b, a}})
    EXPECT_EQ(std::make_pair(AreaNumberForLine(map.L[c.line], true, areas),
                             AreaNumberForLine(map.L[c.line], false, areas)),
              std::make_pair(c.forward, c.backward))
        << "L" << c.line;
}

// The text comes first and takes number 1 although it is no point, so the points get 2 and 3.
TEST_F(LineAreaExport, PointsAreNumberedByTheirPositionAmongAllChildren) {
  ElementPtr<TGeometryElementCollection> points(New<TGeometryElementCollection>());
  auto* text = New<TFenraTextElement>();
  text->SetGeometry(New<TTextElement>());
  points->AddElement(text);
  std::vector<TFenraPointElement*> made;
  for (double x : {1000.0, 1010.0}) {
    auto* point = New<TFenraPointElement>();
    auto* shape = New<TPointElement>();
    shape->SetMinX(-x);
    shape->SetMinY(-1000);
    point->SetGeometry(shape);
    points->AddElement(point);
    made.push_back(point);
  }
  ElementPtr<TExportPointsToFenra> exporter(New<TExportPointsToFenra>());
  exporter->BlockName = Dir("B.BLK");
  exporter->SetInput(points.get());
  exporter->DoIt();
  EXPECT_EQ(made[0]->ID, 2);
  EXPECT_EQ(made[1]->ID, 3);
  TBlockRecordFile pnt(BlockFilePath(exporter->BlockName, kPntFile), kPntRecordSize);
  // A record's index is the object's number. Numbers up to 3 need the records 0 to 3, four in all,
  // with the text's number keeping its place.
  ASSERT_EQ(pnt.RecordCount(), 4);
  // The shape holds -1010; the file has the world coordinate with its sign turned back.
  EXPECT_EQ(DecodeBod(pnt.Record(3)).X, 1010);
}

// The transfer script of the object's kind names what an area of the other layer under the
// object gives: kind 1 has one, kind 2 none.
TEST_F(LineAreaExport, AttributesFromTheAreaLayerByTheKindsTransferScript) {
  std::filesystem::create_directory(dir.File("ctl"));
  // Each line pairs a source name with a target field: BARVA goes to ZDROJ. The pair with the star
  // must leave ZNAK empty.
  WriteFile("ctl/P0001.TDS", "BARVA ZDROJ\r\n*ZNACKA ZNAK\r\n");
  // Both kinds get a table definition, so kind 2 still yields a table with two records, only
  // without values.
  for (const char* kind : {"P0001", "P0002"})
    WriteFile(std::string("ctl/") + kind + ".CRT", "ZDROJ N 4 0\r\nZNAK N 4 0\r\n");
  ElementPtr<TAreaCollection> sources(New<TAreaCollection>());
  auto* square = New<TAreaElement>();
  // The square covers the whole forest map, so A and B each have the source area under them.
  for (auto [x, y] : Points{{900, 900}, {1100, 900}, {1100, 1100}, {900, 1100}, {900, 900}})
    square->AddXY(-x, -y);
  square->RecalculateRect();
  TFenraAreaElement* source = AddArea(sources.get(), square, 50);
  source->Barva = 7;
  // Set to a value other than zero, so that a copy through the starred pair would be visible in
  // ZNAK.
  source->Znacka = 8;
  ElementPtr<TRectEntityQTree> tree(IndexChildren(sources.get(), "REQT", true));
  for (int16_t druh : {1, 2}) {
    SCOPED_TRACE(druh);
    ForestMap map;
    // P is left out, which makes the two records of the table exactly A and B.
    map.Areas("AB");
    // The kind chooses the script, the definition and the name of the table, so it has to be set
    // before the export runs.
    map.A->Druh = map.B->Druh = druh;
    ElementPtr<TExportLHCLines> nodes = Noded(map.lines.get());
    const std::string block = "Q" + std::to_string(druh) + ".BLK";
    ElementPtr<TExportAreasToFenraPropsFromAreaQTree> exporter(
        New<TExportAreasToFenraPropsFromAreaQTree>());
    exporter->SetAreaQTree(tree.get());
    exporter->SetInput(map.areas.get());
    exporter->SetLines(map.lines.get());
    exporter->BlockName = Dir(block);
    exporter->ControlDir = Dir("ctl");
    exporter->ExportDBF = true;
    exporter->DoIt();
    // The table is read back with ogrinfo, independently of the project's own DBF code.
    const testing::OgrDump dump = testing::ParseOgrinfo(
        testing::RunOgrinfo(dir.File(block + "/P000" + std::to_string(druh) + ".DBF")));
    ASSERT_EQ(dump.Features.size(), 2u);
    for (const testing::OgrFeature& f : dump.Features) {
      EXPECT_EQ(f.Value("ZDROJ"), druh == 1 ? std::optional<std::string>("7") : std::nullopt);
      EXPECT_EQ(f.Value("ZNAK"), std::nullopt) << "a source name with \"*\" is passed over";
    }
  }
}

}  // namespace
}  // namespace ulmar::test

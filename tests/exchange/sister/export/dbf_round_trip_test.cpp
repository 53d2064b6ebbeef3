// Areas and lines exported to a block read back by the block reader with the same shapes,
// holes, kinds and attributes; every attribute table checked by GDAL's ogrinfo; the area
// field in square metres or hectares, rounded.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "exchange/sister/block_reader.h"
#include "exchange/sister/export/area_export.h"
#include "exchange/sister/export/dbf_export.h"
#include "export_fixture.h"
#include "model/values/property_elements.h"
#include "support/ogrinfo_dump.h"

namespace ulmar::test {
namespace {

using testing::OgrDump;
using testing::ParseOgrinfo;
using testing::RunOgrinfo;

class DbfExport : public ExportTest {
protected:
  void SetUp() override {
    ExportTest::SetUp();
    std::filesystem::create_directory(dir.File("ctl"));
  }
  // One definition for every kind the test writes.
  void Definitions(const std::vector<std::string>& names, const std::string& fields) {
    for (const std::string& name : names) WriteFile("ctl/" + name + ".CRT", fields);
  }
  OgrDump Dump(const std::string& file) { return ParseOgrinfo(RunOgrinfo(dir.File(file))); }
};

constexpr const char* kFields = "NAZEV C 20 0\r\nPLOCHA N 14 4\r\nDELKA N 12 3\r\n";

TEST_F(DbfExport, AreasAndLinesComeBackThroughTheBlockReader) {
  ForestMap map;
  map.Areas();
  Definitions({"P0010", "P0011", "P0012", "L0001", "L0002", "L0003"}, kFields);
  {
    ElementPtr<TExportLHCLines> nodes = Noded(map.lines.get());
    ElementPtr<TExportAreasToFenra> exporter(New<TExportAreasToFenra>());
    exporter->SetInput(map.areas.get());
    exporter->SetLines(map.lines.get());
    exporter->BlockName = Dir("A.BLK");
    exporter->ControlDir = Dir("ctl");
    exporter->ExportDBF = true;
    exporter->DBFLinii = true;
    exporter->OnExportObject = [](TFenraElement* e, TDynamicProperties* props) {
      props->SetPropertyStringByName(
          "NAZEV", std::string(1, e->GetObjectType()) + " " + std::to_string(e->ID));
    };
    exporter->DoIt();
  }
  EXPECT_TRUE(protocol.empty()) << protocol.front();
  EXPECT_FALSE(std::filesystem::exists(dir.File("A.BLK/P0010.NEW.DBF"))) << "put in place";

  // The tables as GDAL reads them: fields, types, widths and values.
  struct Table {
    const char* file;
    std::vector<int> numbers;
    std::vector<double> plocha;  // empty: none
    std::vector<double> delka;
  };
  const Table tables[] = {
      {"P0010.DBF", {1}, {30 * 30 - 10 * 10}, {120}},  // the outer boundary
      {"P0011.DBF", {2}, {50}, {30}},
      {"P0012.DBF", {3}, {50}, {30}},
      {"L0001.DBF", {1, 2}, {}, {60, 60}},
      {"L0002.DBF", {3, 4}, {}, {20, 20}},
      {"L0003.DBF", {5}, {}, {10}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.file);
    const OgrDump dump = Dump(std::string("A.BLK/") + t.file);
    ASSERT_EQ(dump.Fields.size(), 4u) << "ogrinfo (gdal-bin) must be installed";
    const std::vector<std::tuple<std::string, std::string, int, int>> fields = {
        {"NAZEV", "String", 20, 0},
        {"PLOCHA", "Real", 14, 4},
        {"DELKA", "Real", 12, 3},
        {"CISLO", "Integer", 6, 0}};
    for (size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(std::make_tuple(dump.Fields[i].Name, dump.Fields[i].Type, dump.Fields[i].Width,
                                dump.Fields[i].Decimals),
                fields[i]);
    ASSERT_EQ(dump.Features.size(), t.numbers.size());
    for (size_t i = 0; i < t.numbers.size(); ++i) {
      const testing::OgrFeature& f = dump.Features[i];
      EXPECT_EQ(f.Value("CISLO"), std::to_string(t.numbers[i]));
      EXPECT_EQ(f.Value("NAZEV"), std::string(1, t.file[0]) + " " + std::to_string(t.numbers[i]));
      EXPECT_DOUBLE_EQ(std::stod(f.Value("DELKA").value_or("-1")), t.delka[i]);
      if (t.plocha.empty())
        EXPECT_EQ(f.Value("PLOCHA"), std::nullopt);
      else
        EXPECT_DOUBLE_EQ(std::stod(f.Value("PLOCHA").value_or("-1")), t.plocha[i]);
    }
  }

  // The block reader finds the same areas, holes, kinds and attributes.
  FreeWorld();
  CreateWorld();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(Dir("A.BLK"));
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_TRUE(areas);
  EXPECT_TRUE(protocol.empty()) << protocol.front();
  std::map<int32_t, TFenraAreaElement*> by_number;
  for (int i = 0; i < areas->ElementsCount(); ++i)
    if (auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i))) by_number[area->Cislo] = area;
  ASSERT_EQ(by_number.size(), 3u);
  struct Area {
    int32_t cislo;
    int16_t druh;
    double size;
    int holes;
  };
  for (const Area& a : std::vector<Area>{{1, 10, 800, 1}, {2, 11, 50, 0}, {3, 12, 50, 0}}) {
    SCOPED_TRACE(a.cislo);
    TFenraAreaElement* area = by_number[a.cislo];
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Druh, a.druh);
    auto* shape = dynamic_cast<TAreaElement*>(area->GetGeometry());
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(std::fabs(shape->GetArea()), a.size);
    EXPECT_EQ(shape->GetHoles() ? shape->GetHoles()->ElementsCount() : 0, a.holes);
    EXPECT_EQ(area->GetPropertyStringByName("NAZEV"), "P " + std::to_string(a.cislo));
  }
  areas.reset();
  reader.reset();
}

// An area of 12,345.678 m2 (and a point, which has neither length nor area).
TEST_F(DbfExport, TheAreaFieldInSquareMetresOrHectaresRounded) {
  Definitions({"P0007", "B0007"}, "PLOCHA N 16 4\r\nDELKA N 12 3\r\nX N 12 2\r\nY N 12 2\r\n");
  struct Case {
    bool hectares;
    int32_t round;
    const char* plocha;
  };
  const std::vector<Case> cases = {
      {false, 0, "12345.6780"}, {false, -2, "12345.6800"}, {false, 2, "12300.0000"},
      {true, 0, "1.2346"},      {true, -2, "1.2300"},      {true, -1, "1.2000"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const std::string block = "R" + std::to_string(i) + ".BLK";
    std::filesystem::create_directory(dir.File(block));
    ElementPtr<TAreaCollection> layer(New<TAreaCollection>());
    auto* ring = New<TAreaElement>();
    for (auto [x, y] : Points{{0, 0}, {100, 0}, {100, 123.45678}, {0, 123.45678}, {0, 0}})
      ring->AddXY(-1000 - x, -2000 - y);
    ring->RecalculateRect();
    TFenraAreaElement* area = AddArea(layer.get(), ring, 7);
    ElementPtr<TExportDBFClass> table(New<TExportDBFClass>());
    table->ExpBlockName = Dir(block);
    table->ControlDir = Dir("ctl");
    table->ObjectType = 'P';
    table->Druh = 7;
    table->PlochyVHa = c.hectares;
    table->RoundArea = c.round;
    table->SetInput(area);
    table->DoIt();
    table->Finish();
    const OgrDump dump = Dump(block + "/P0007.DBF");
    ASSERT_EQ(dump.Features.size(), 1u);
    EXPECT_EQ(dump.Features[0].Value("PLOCHA"), c.plocha);
    EXPECT_EQ(dump.Features[0].Value("DELKA"), "446.914");
  }
  // The point: its place with the axes swapped and negated, no length, no area.
  ElementPtr<TPointCollection> points(New<TPointCollection>());
  auto* point = New<TFenraPointElement>();
  auto* shape = New<TPointElement>();
  shape->SetMinX(-1000.5);
  shape->SetMinY(-2000.25);
  point->SetGeometry(shape);
  point->Druh = 7;
  points->AddElement(point);
  ElementPtr<TExportDBFClass> table(New<TExportDBFClass>());
  table->ExpBlockName = Dir("R0.BLK");
  table->ControlDir = Dir("ctl");
  table->ObjectType = 'B';
  table->Druh = 7;
  table->SetInput(point);
  table->DoIt();
  table.reset();
  const OgrDump dump = Dump("R0.BLK/B0007.DBF");
  ASSERT_EQ(dump.Features.size(), 1u);
  EXPECT_EQ(dump.Features[0].Value("PLOCHA"), std::nullopt);
  EXPECT_EQ(dump.Features[0].Value("DELKA"), std::nullopt);
  EXPECT_EQ(dump.Features[0].Value("X"), "2000.25");
  EXPECT_EQ(dump.Features[0].Value("Y"), "1000.50");
}

// Kind 7 goes to P0007.DBF; with JedenDruh 3 every object goes to the kind-3 table.
TEST_F(DbfExport, TheTableOfTheKindOrOfOneKindForAll) {
  Definitions({"P0003", "P0007", "P0008"}, "NAZEV C 10 0\r\n");
  for (int32_t jeden : {0, 3}) {
    SCOPED_TRACE(jeden);
    const std::string block = "K" + std::to_string(jeden) + ".BLK";
    std::filesystem::create_directory(dir.File(block));
    ForestMap map;
    map.Areas();
    map.A->Druh = 7;
    map.B->Druh = 8;
    ElementPtr<TExportFenraElements> exporter(New<TExportFenraElements>());
    exporter->BlockName = Dir(block);
    exporter->ControlDir = Dir("ctl");
    exporter->ExportDBF = true;
    exporter->JedenDruh = jeden;
    for (TFenraAreaElement* a : {map.A, map.B}) exporter->ExportObject(a);
    exporter->FinishTables();
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File(block)))
      made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    const std::vector<std::string> expected =
        jeden ? std::vector<std::string>{"P0003.DBF"}
              : std::vector<std::string>{"P0007.DBF", "P0008.DBF"};
    EXPECT_EQ(made, expected);
    EXPECT_EQ(exporter->ElementsCount(), jeden ? 1 : 2) << "one writer a table";
  }
}

}  // namespace
}  // namespace ulmar::test

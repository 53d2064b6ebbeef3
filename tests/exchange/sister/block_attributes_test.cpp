// Objects written as a block keep their attributes in the kind tables beside it: the tables
// made for the objects read back, checked by GDAL's ogrinfo, then read and written through
// the objects of a new reading.
#include <map>

#include "block_fixture.h"
#include "exchange/sister/block_reader.h"
#include "exchange/sister/block_writer.h"
#include "exchange/sister/fenra_dbf_table.h"
#include "exchange/table/table_definitions.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

class BlockAttributes : public BlockTest {
protected:
  std::string Host(const std::string& name) const { return *ToHostPath(name); }
  // Destroyed with the fixture, which is after TearDown, so the world has let go of its open
  // tables before this goes.
  ScratchDir dir;
};

// Builds a line of two vertices in internal coordinates, which are the world ones negated: for n =
// 1 the test passes x = 1010, and the vertices are (-1010, -2000) and (-1015, -2010). The caller
// owns the returned element.
TFenraLineElement* Line(int32_t n, int16_t druh, double x) {
  auto* shape = New<TPolyLineElement>();
  shape->AddXY(-x, -2000);
  shape->AddXY(-x - 5, -2010);
  shape->RecalculateRect();
  auto* line = New<TFenraLineElement>();
  line->ID = line->Cislo = n;
  line->Druh = druh;
  line->SetGeometry(shape);
  return line;
}

TEST_F(BlockAttributes, RoundTripThroughTheKindTables) {
  const std::string block = FromHostPath(dir.File("A.BLK"));
  {
    ElementPtr<TFenraLinWriter> lines(New<TFenraLinWriter>());
    lines->Open(block, true);
    for (auto [n, druh] : std::vector<std::pair<int, int16_t>>{{1, 7}, {2, 8}, {3, 7}}) {
      ElementPtr<TFenraLineElement> line(Line(n, druh, 1000 + 10 * n));
      ASSERT_TRUE(lines->WriteLin2(line.get()));
    }
    ElementPtr<TFenraPointWriter> points(New<TFenraPointWriter>());
    points->Open(block, true);
    ElementPtr<TFenraPointElement> point(New<TFenraPointElement>());
    auto* shape = New<TPointElement>();
    shape->SetMinX(-500);
    shape->SetMinY(-600);
    point->SetGeometry(shape);
    point->ID = point->Cislo = 1;
    point->Druh = 33;
    ASSERT_TRUE(points->WritePoint(point.get()));
  }
  // Each object read back gets its record in the table of its type and kind.
  ScratchDir::Put(dir.File("def.crt"), "NAZEV C 20 0\r\nHODNOTA N 8 2\r\n");
  {
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(block);
    ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
    ElementPtr<TGeometryElementCollection> points(reader->ReadPoints());
    ASSERT_TRUE(lines && points);
    // One table object serves all the records: AddForFenraEntity switches it to the table of the
    // given element, here L0007, L0008, L0007 and then B0033. The fields are therefore set after
    // that call, and Post ends a record before the next switch.
    ElementPtr<TFenraDBFTable> table(New<TFenraDBFTable>());
    table->CreateFileName = FromHostPath(dir.File("def.crt"));
    for (TGeometryElementCollection* c : {lines.get(), points.get()})
      for (int i = 0; i < c->ElementsCount(); ++i) {
        auto* e = static_cast<TFenraElement*>(c->Get(i));
        ASSERT_TRUE(table->AddForFenraEntity(e)) << e->GetDBFName();
        table->SetObjectNo(e->Cislo);
        table->SetFieldAsString("NAZEV", "objekt " + std::to_string(e->Cislo));
        // Object 1 gets "1.5", which the two decimals of the field turn into "1.50" in the checks
        // below.
        table->SetFieldAsString("HODNOTA", std::to_string(e->Cislo) + ".5");
        table->Table()->Post();
      }
    table->Close();
  }
  // Freeing the world closes the tables before ogrinfo opens them, and the reading further down
  // starts with no objects left from this one.
  FreeWorld();
  CreateWorld();

  struct Expected {
    const char* file;
    std::vector<int> numbers;
  } tables[] = {{"L0007.DBF", {1, 3}}, {"L0008.DBF", {2}}, {"B0033.DBF", {1}}};
  for (const Expected& t : tables) {
    SCOPED_TRACE(t.file);
    const testing::OgrDump dump =
        testing::ParseOgrinfo(testing::RunOgrinfo(dir.File(std::string("A.BLK/") + t.file)));
    // Two fields come from def.crt; the third, CISLO, is not named there and ties a record to its
    // object.
    ASSERT_EQ(dump.Fields.size(), 3u) << "ogrinfo (gdal-bin) must be installed";
    EXPECT_EQ(dump.Fields[0].Name, "NAZEV");
    EXPECT_EQ(dump.Fields[1].Type, "Real");
    EXPECT_EQ(dump.Fields[2].Name, "CISLO");
    ASSERT_EQ(dump.Features.size(), t.numbers.size());
    for (size_t i = 0; i < t.numbers.size(); ++i) {
      const std::string n = std::to_string(t.numbers[i]);
      EXPECT_EQ(dump.Features[i].Value("CISLO"), n);
      EXPECT_EQ(dump.Features[i].Value("NAZEV"), "objekt " + n);
      EXPECT_EQ(dump.Features[i].Value("HODNOTA"), n + ".50");
    }
  }

  // A new reading finds the attributes, and a property written goes to the object's record.
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(block);
  // Set before ReadLines, which applies it while reading. NAZEV exists only in the kind tables, so
  // a match proves that they were consulted.
  reader->Condition = "NAZEV = 'objekt 3'";
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 1);
  TElement* third = lines->Get(0);
  EXPECT_EQ(static_cast<TFenraLineElement*>(third)->Cislo, 3);
  EXPECT_EQ(third->GetPropertyStringByName("HODNOTA"), "3.50");
  third->SetPropertyStringByName("NAZEV", "hranice");
  lines.reset();
  reader.reset();
  FreeWorld();  // closes the tables
  CreateWorld();
  const testing::OgrDump dump =
      testing::ParseOgrinfo(testing::RunOgrinfo(dir.File("A.BLK/L0007.DBF")));
  ASSERT_EQ(dump.Features.size(), 2u);
  EXPECT_EQ(dump.Features[0].Value("NAZEV"), "objekt 1");
  EXPECT_EQ(dump.Features[1].Value("NAZEV"), "hranice");
}

}  // namespace
}  // namespace ulmar::test

/*
 * Reads shapefiles with the import tool and checks the shapes, attributes and messages that come
 * out. Fixtures from the data directory are compared with literal values or with saved ogrinfo
 * output; damaged and mixed files are made in a scratch directory, by cutting a fixture or writing
 * its bytes. A test sets the file name first, then calls ReadAreas or ReadLines, whose result it
 * owns and which is null when the file cannot be opened or holds only points. GetPartial, the
 * texts shown to the user and the protocol tell what was left out. The last test classifies rings
 * without a file.
 */
#include "exchange/shapefile/shapefile_import.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "../stream_test_support.h"
#include "exchange/shapefile/shape_rings.h"
#include "geometry/shapes/line_chain.h"
#include "model/world/world.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "platform/text/utf8.h"
#include "script/line/command_line.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// A host path ending in a slash, so file names are simply appended; it goes through FromHostPath
// before the tool gets it.
const std::string kData = ULMAR_TEST_DATA "/shapefile/";

class ShapefileImport : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    CreateWorld();
    tool.reset(New<TShapeFileImport>());
    tool->SetNoProgress(true);  // no main tool here to take the reports
  }
  // The reverse of SetUp: the tool was made after the world and goes before it.
  void TearDown() override {
    tool.reset();
    FreeWorld();
    StreamTest::TearDown();
  }
  ElementPtr<TShapeFileImport> tool;
};

// Lists the vertices in stored order with the closing one, so comparing two lists also checks the
// starting point and the direction of a ring.
std::vector<std::pair<double, double>> Points(TPolyElement* poly) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < poly->GetCoordsCount(); ++i) points.push_back({poly->GetX(i), poly->GetY(i)});
  return points;
}

using Ring = std::vector<std::pair<double, double>>;
// Runs clockwise from the lower left corner, with y pointing up, and repeats the first point at
// the end.
Ring Square(double x0, double y0, double x1, double y1) {  // as GDAL writes an outer ring
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}
// The same corners counter-clockwise, the direction of a hole.
Ring Hole(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// The rings of the fixture's records as `ogrinfo -al` gives them (plochy.ogrinfo.txt).
TEST_F(ShapefileImport, PolygonsKeepEveryOuterRingAndTheirHoles) {
  tool->SetFileName(FromHostPath(kData + "plochy.shp"));
  // Counted in bytes, although the file's header stores 16-bit words: 100 for the header, then
  // records of 288, 388, 640,072 and 136 bytes.
  EXPECT_EQ(tool->GetFileLength(), 640984);
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 4);
  EXPECT_FALSE(tool->GetPartial());
  EXPECT_EQ(areas->GetName(), tool->GetFileName());

  auto* first = dynamic_cast<TSHPAreaElement*>(areas->Get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RecNo, 1);
  EXPECT_EQ(first->ShapeType, 5);
  EXPECT_EQ(first->Barva, 10);
  EXPECT_EQ(first->Znacka, 1);
  auto* area = dynamic_cast<TAreaElement*>(first->GetGeometry());
  ASSERT_NE(area, nullptr);
  // The cast would also accept a descendant; the class name makes sure that a single outer ring
  // gives a plain area.
  ASSERT_EQ(area->ClassName(), "TAreaElement");
  EXPECT_EQ(Points(area), Square(0, 0, 10, 10));
  ASSERT_EQ(area->GetHoles()->ElementsCount(), 2) << "the triangle of four points is kept";
  EXPECT_EQ(Points(static_cast<TAreaElement*>(area->GetHoles()->Get(0))), Hole(1, 1, 3, 3));
  EXPECT_EQ(Points(static_cast<TAreaElement*>(area->GetHoles()->Get(1))),
            Ring({{5, 5}, {7, 5}, {6, 7}, {5, 5}}));
  // The square of 10 x 10 less the hole of 2 x 2 and the triangle of base 2 and height 2. The sign
  // is dropped so that the direction of the ring does not matter.
  EXPECT_DOUBLE_EQ(std::fabs(area->GetArea()), 100 - 4 - 2);

  // Two outer rings, one with a hole, and an island inside that hole.
  auto* multi = dynamic_cast<TMultiAreaElement*>(
      static_cast<TGeometryElement*>(areas->Get(1))->GetGeometry());
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(multi->ElementsCount(), 3);
  EXPECT_EQ(Points(multi->GetAreaElement(0)), Square(100, 0, 120, 20));
  ASSERT_NE(multi->GetAreaElement(0)->GetHoles(), nullptr);
  EXPECT_EQ(Points(static_cast<TAreaElement*>(multi->GetAreaElement(0)->GetHoles()->Get(0))),
            Hole(105, 5, 115, 15));
  EXPECT_EQ(Points(multi->GetAreaElement(1)), Square(108, 8, 112, 12));
  EXPECT_EQ(Points(multi->GetAreaElement(2)), Square(200, 0, 201, 1));
  // Outer ring 20 x 20, its hole 10 x 10, the island 4 x 4 and the unit square: 317 in all. The
  // island counts as a part of its own, not as something belonging to the hole.
  EXPECT_DOUBLE_EQ(multi->GetArea(), 400 - 100 + 16 + 1);

  // 40,000 vertices and the closing one, read whole; the record after it is read right.
  auto* circle =
      dynamic_cast<TAreaElement*>(static_cast<TGeometryElement*>(areas->Get(2))->GetGeometry());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetCoordsCount(), 40001);
  const double n = 40000;
  // The area of a regular polygon with n corners on a circle of radius 50: n triangles of ½ · 50²
  // · sin(2π/n). The ratio is compared, so the tolerance is relative.
  const double expected = 0.5 * n * 50 * 50 * std::sin(2 * std::numbers::pi / n);
  EXPECT_NEAR(std::fabs(circle->GetArea()) / expected, 1, 1e-9);
  auto* last = static_cast<TSHPFileElement*>(areas->Get(3));
  EXPECT_EQ(last->RecNo, 4);
  EXPECT_EQ(Points(static_cast<TPolyElement*>(last->GetGeometry())), Square(600, 0, 602, 2));
}

TEST_F(ShapefileImport, AttributesComeFromTheRecordOfTheSameNumber) {
  tool->SetFileName(FromHostPath(kData + "plochy.shp"));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 4);
  struct Case {
    int index;
    const char* nazev;
    const char* pocet;
    const char* plocha;
  } cases[] = {
      {0, "Dvůr s rybníkem", "3", "84.5"},
      {1, "Žluťoučký kůň", "-12", "0.25"},
      {2, "Kruh", "40000", "1"},
      {3, "Za kruhem", "0", "4"},
  };
  for (const Case& c : cases) {
    auto* e = static_cast<TSHPFileElement*>(areas->Get(c.index));
    // The table's name is the main file's with the extension replaced, written in capitals.
    EXPECT_EQ(e->GetDBFName(), ChangeFileExt(tool->GetFileName(), ".DBF"));
    EXPECT_TRUE(e->HasPropertyByName("nazev"));
    EXPECT_FALSE(e->HasPropertyByName("CHYBI"));
    EXPECT_EQ(e->GetPropertyStringByName("NAZEV"), c.nazev) << c.index;
    EXPECT_EQ(e->GetPropertyStringByName("Pocet"), c.pocet) << c.index;
    // Compared as numbers, so the test does not depend on how many decimals the field's text
    // carries.
    const double plocha = std::stod(e->GetPropertyStringByName("PLOCHA"));
    EXPECT_DOUBLE_EQ(plocha, std::stod(c.plocha)) << c.index;
    // The file name doubles as the name of the block register that the objects are registered in.
    EXPECT_EQ(e->GetBlockName(), tool->GetFileName());
  }
  auto* e = static_cast<TSHPFileElement*>(areas->Get(0));
  e->SetPropertyStringByName("NAZEV", "jiný");
  EXPECT_EQ(e->GetPropertyStringByName("NAZEV"), "Dvůr s rybníkem") << "fields are not written";
  auto* table = static_cast<TShapeDBFTable*>(e->GetDBFTable());
  // Moves the table to record 2, whose POCET is -12; the format then pads it to five characters.
  ASSERT_TRUE(table->SetForNameRecNo(e->GetDBFName(), 2));
  EXPECT_EQ(table->IntegerFieldAsFormatedString("POCET", "[%5d]"), "[  -12]");
  // Record numbers start at 1 and the file has four, so 5 and 0 lie just outside.
  EXPECT_FALSE(table->SetRecordForRecNo(5));
  EXPECT_FALSE(table->SetRecordForRecNo(0));
}

// dilce.shp (ogr2ogr, make_utf8.sh): UTF-8 texts, field names in lower and mixed case, and
// fields named like the element's own properties; the values are ogrinfo's.
TEST_F(ShapefileImport, FieldsOfAnyCaseAndNameReadAsOgrinfoReadsThem) {
  // The dump is UTF-8 while the elements answer in the Windows-1250 code page, hence Utf8ToAnsi
  // around expected texts that may hold accents.
  const testing::OgrDump dump =
      testing::ParseOgrinfo(ScratchDir::Contents(kData + "dilce.ogrinfo.txt"));
  ASSERT_EQ(dump.Features.size(), 3u);
  tool->SetFileName(FromHostPath(kData + "dilce.shp"));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* e = static_cast<TSHPFileElement*>(areas->Get(i));
    const testing::OgrFeature& f = dump.Features[i];
    // The table's field is found in any letter case, as the file itself does not write its names
    // in capitals.
    for (const std::string name : {"nazev", "NAZEV", "Nazev"}) {
      EXPECT_TRUE(e->HasPropertyByName(name)) << name;
      EXPECT_EQ(e->GetPropertyStringByName(name), Utf8ToAnsi(*f.Value("nazev"))) << name;
    }
    EXPECT_EQ(e->GetPropertyStringByName("popis"), Utf8ToAnsi(*f.Value("Popis")));
    // The element's own properties answer their names; "@" names the field.
    EXPECT_EQ(e->GetPropertyStringByName("ID"), IntToStr(e->ID));
    EXPECT_EQ(e->GetPropertyStringByName("@ID"), *f.Value("ID"));
    EXPECT_EQ(e->GetPropertyStringByName("@id"), *f.Value("ID"));
    EXPECT_EQ(e->GetPropertyStringByName("@Name"), Utf8ToAnsi(*f.Value("Name")));
    EXPECT_EQ(e->GetPropertyStringByName("@x"), *f.Value("x"));
    EXPECT_EQ(e->GetPropertyStringByName("@RecNo"), "") << "no field of that name";
    EXPECT_TRUE(e->HasPropertyByName("@Name"));
    EXPECT_FALSE(e->HasPropertyByName("@RecNo"));
  }
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(0))->GetPropertyStringByName("nazev"),
            "Dílec 1a");
  // The first letter of this name has no place in Windows-1250 and is read as a question mark.
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(1))->GetPropertyStringByName("nazev"),
            "?resund");
  // A script reads a field whatever its name.
  ElementPtr<TCommandLine> script(New<TCommandLine>());
  script->SetActiveElement(areas->Get(2));
  // Declares a text variable, fills it from the field of the active element and names it alone,
  // which puts its value among the result lines.
  script->SetLines({"T:STRING", "T = @Name", "T"});
  script->DoIt();
  EXPECT_EQ(script->GetResultLines(), std::vector<std::string>{"Třetí"});
}

// Characters that Windows-1250 lacks read as '?', said once for the file.
TEST_F(ShapefileImport, TextsOfAUtf8TableThatLoseCharactersAreReportedOnce) {
  tool->SetFileName(FromHostPath(kData + "dilce.shp"));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 3);
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(0))->GetPropertyStringByName("Popis"),
            "Žluťoučký kůň");
  // The text just read fits the code page, so nothing may be reported yet.
  EXPECT_TRUE(protocol.empty());
  // Reads every text twice over: several of them lose characters, yet the protocol must hold a
  // single message, and that one names the file.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 3; ++i)
      for (const char* name : {"nazev", "Popis", "Name"})
        static_cast<TSHPFileElement*>(areas->Get(i))->GetPropertyStringByName(name);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("dilce"), std::string::npos) << protocol[0];
  // These characters do exist in Windows-1250 and come through unchanged.
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(1))->GetPropertyStringByName("Popis"),
            "€ a ß");
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(2))->GetPropertyStringByName("nazev"),
            "? a ?");
}

// The polygons of a POLYGON or MULTIPOLYGON line of ogrinfo: rings of points, outer first.
using WktPolygon = std::vector<Ring>;
// Goes by the depth of the brackets. In POLYGON ((…),(…)) the first level opens a polygon and the
// second a ring; MULTIPOLYGON has one more level outside, so the same happens at the second and
// third.
std::vector<WktPolygon> ParseWktPolygons(const std::string& wkt) {
  std::vector<WktPolygon> polygons;
  const bool multi = wkt.find("MULTIPOLYGON") != std::string::npos;
  int depth = 0;
  // Without a bracket this is npos, the loop does not run and the result is empty.
  size_t i = wkt.find('(');
  while (i < wkt.size()) {
    const char c = wkt[i];
    if (c == '(') {
      ++depth;
      if (depth == (multi ? 2 : 1)) polygons.emplace_back();
      if (depth == (multi ? 3 : 2)) polygons.back().emplace_back();
      ++i;
    } else if (c == ')') {
      --depth;
      ++i;
    } else if (c == ',' || c == ' ') {
      ++i;
    } else {
      size_t used = 0;
      const double x = std::stod(wkt.substr(i), &used);
      // Steps over the number and the single space behind it: for "10 20," the two digits and the
      // space move i by 3, to the start of y. The comma after y is left to the branch above.
      i += used + 1;
      const double y = std::stod(wkt.substr(i), &used);
      i += used;
      polygons.back().back().push_back({x, y});
    }
  }
  return polygons;
}

// obracene.shp (shpadd, make_rings.sh) holds rings in the orientations of other writers; the
// parts and holes are those that ogrinfo reads with OGR_ORGANIZE_POLYGONS=DEFAULT.
TEST_F(ShapefileImport, RingsAreOrganizedByContainmentWhateverTheirOrientation) {
  std::vector<std::vector<WktPolygon>> expected;
  std::istringstream ogrinfo(ScratchDir::Contents(kData + "obracene.ogrinfo.txt"));
  for (std::string line; std::getline(ogrinfo, line);)
    if (line.find("POLYGON") != std::string::npos) expected.push_back(ParseWktPolygons(line));
  ASSERT_EQ(expected.size(), 4u);
  tool->SetFileName(FromHostPath(kData + "obracene.shp"));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 4);
  // Areas of whole records, holes taken off. The first three come out equal.
  const double sizes[] = {9600, 9600, 9600, 200};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* geometry = static_cast<TGeometryElement*>(areas->Get(i))->GetGeometry();
    // A record with one part gives a plain area and one with several a multi-area; both are
    // brought to one list so that a single loop compares them.
    std::vector<TAreaElement*> parts;
    if (auto* multi = dynamic_cast<TMultiAreaElement*>(geometry)) {
      for (int k = 0; k < multi->ElementsCount(); ++k) parts.push_back(multi->GetAreaElement(k));
    } else {
      parts.push_back(dynamic_cast<TAreaElement*>(geometry));
    }
    ASSERT_EQ(parts.size(), expected[i].size());
    double area = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      ASSERT_NE(parts[k], nullptr);
      const WktPolygon& want = expected[i][k];
      // Compared point by point, so a ring that the import turned round or started elsewhere would
      // fail, even with the right shape.
      EXPECT_EQ(Points(parts[k]), want[0]);
      // An area without holes may have no hole collection at all.
      const int holes = parts[k]->GetHoles() ? parts[k]->GetHoles()->ElementsCount() : 0;
      ASSERT_EQ(holes + 1, static_cast<int>(want.size()));
      for (int h = 0; h < holes; ++h)
        EXPECT_EQ(Points(static_cast<TAreaElement*>(parts[k]->GetHoles()->Get(h))), want[h + 1]);
      area += std::fabs(parts[k]->GetArea());
    }
    EXPECT_DOUBLE_EQ(area, sizes[i]);
  }
}

TEST_F(ShapefileImport, ConditionKeepsOnlyTheObjectsForWhichItHolds) {
  tool->SetFileName(FromHostPath(kData + "plochy.shp"));
  // Takes effect at the next ReadAreas. The values of POCET are 3, -12, 40000 and 0, so records 1
  // and 3 remain, keeping their own numbers.
  tool->Condition = "POCET > 0";
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 2);
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(0))->RecNo, 1);
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(1))->RecNo, 3);
  // A record refused by the condition is not registered either.
  EXPECT_EQ(tool->GetRegister()->GetObject('P', 2), nullptr);

  tool->Condition = "POCET >";
  EXPECT_THROW(ElementPtr<TAreaCollection>(tool->ReadAreas()), Exception)
      << "a condition that does not compile reads nothing";
}

TEST_F(ShapefileImport, PolylinePartsOfTwoPointsAreKept) {
  tool->SetFileName(FromHostPath(kData + "linie.shp"));
  ElementPtr<TAreaCollection> none(tool->ReadAreas());
  // An empty collection, not null: a readable file of the other kind is no failure here, unlike a
  // file of points.
  EXPECT_EQ(none->ElementsCount(), 0) << "a polyline file has no polygons";
  ElementPtr<TPolyLineCollection> lines(tool->ReadLines());
  ASSERT_EQ(lines->ElementsCount(), 2);
  auto* first = static_cast<TSHPLineElement*>(lines->Get(0));
  EXPECT_EQ(first->Barva, 13);
  EXPECT_EQ(first->Znacka, 0);
  auto* multi = dynamic_cast<TMultiPolyLineElement*>(first->GetGeometry());
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(multi->ElementsCount(), 2);
  Ring parabola;
  // The points (0, 0), (1, 1), (2, 4) and so on up to (9, 81).
  for (int i = 0; i < 10; ++i) parabola.push_back({i, i * i});
  EXPECT_EQ(Points(static_cast<TPolyElement*>(multi->Get(0))), parabola);
  EXPECT_EQ(Points(static_cast<TPolyElement*>(multi->Get(1))), Ring({{50, 0}, {51, 1}}));
  auto* second = static_cast<TSHPLineElement*>(lines->Get(1));
  EXPECT_EQ(Points(static_cast<TPolyElement*>(second->GetGeometry())), Ring({{0, 0}, {3, 4}}));
  EXPECT_EQ(second->GetPropertyStringByName("NAZEV"), "Průsek");
  // Lines are registered under 'L' with the record number, as polygons are under 'P'.
  EXPECT_EQ(tool->GetRegister()->GetObject('L', 2), second);
}

TEST_F(ShapefileImport, ADamagedRecordEndsTheReadingAndSaysItIsPartial) {
  ScratchDir dir;
  // The companions are copied whole, so the index still lists all four records and only the main
  // file is short.
  for (const char* ext : {".shx", ".dbf", ".cpg"})
    ScratchDir::Put(dir.File(std::string("cut") + ext),
                    ScratchDir::Contents(kData + "plochy" + ext));
  // The file ends inside the circle's record.
  ScratchDir::Put(dir.File("cut.shp"), ScratchDir::Contents(kData + "plochy.shp").substr(0, 5000));
  tool->SetFileName(FromHostPath(dir.File("cut.shp")));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  // The header and the first two records take 100 + 288 + 388 = 776 bytes; the third needs 640,072
  // more, far beyond the cut at 5000. What was read before the damage is kept.
  EXPECT_EQ(areas->ElementsCount(), 2);
  EXPECT_TRUE(tool->GetPartial());
  const auto texts = (*user).Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("záznam 3"), std::string::npos) << texts[0];

  tool->SetFileName(FromHostPath(dir.File("chybi.shp")));
  // A file that is not there has length 0; reading it gives null and a text for the user instead
  // of an exception.
  EXPECT_EQ(tool->GetFileLength(), 0);
  EXPECT_EQ(tool->ReadAreas(), nullptr);
  EXPECT_TRUE(HasText("Soubor " + dir.File("chybi.shp") + " nelze otevřít jako shapefile"));
}

TEST_F(ShapefileImport, ZRecordsAreReadInThePlaneWithOneProtocolText) {
  tool->SetFileName(FromHostPath(kData + "svah.shp"));
  // The file is read twice to tell one text per reading from one per tool: the protocol holds one
  // after the first run and two after the second.
  for (int run = 1; run <= 2; ++run) {
    ElementPtr<TAreaCollection> areas(tool->ReadAreas());
    ASSERT_EQ(areas->ElementsCount(), 1);
    auto* e = static_cast<TSHPFileElement*>(areas->Get(0));
    EXPECT_EQ(e->ShapeType, 15);
    EXPECT_EQ(Points(static_cast<TPolyElement*>(e->GetGeometry())), Square(0, 0, 4, 3));
    EXPECT_EQ(e->GetPropertyStringByName("NAZEV"), "Svah");
    EXPECT_EQ(protocol.size(), size_t(run)) << "once per reading of the file";
  }
}

// A main file and its index written byte by byte: GDAL writes one shape type a file.
struct ShapeBytes {
  // The bodies only; Write puts the headers in front. Offsets therefore add 100 for a header that
  // is not in the string yet.
  std::string shp, shx;
  // Highest byte first, as the format stores record headers and file lengths: 9994 becomes 00 00
  // 27 0A. The cast to unsigned keeps the shifts defined by the bits, also for negative values.
  static void Be(std::string& s, int32_t v) {
    for (int k = 3; k >= 0; --k)
      s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
  }
  // Lowest byte first, as the format stores the contents of records.
  static void Le(std::string& s, int32_t v) {
    for (int k = 0; k < 4; ++k)
      s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
  }
  // Copies the bytes as they lie in memory, so the result is right for the format on a
  // little-endian machine.
  static void Dbl(std::string& s, double d) {
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
  }
  // An index entry takes 8 bytes, so the size of shx gives the next record number, counted before
  // the entry is added. The offset is likewise taken before shp grows. Both offset and length are
  // in 16-bit words: a first square starts at 50 and its 128 bytes count 64; with the 8-byte
  // record header the next one starts at 118.
  void Record(const std::string& content) {
    const int32_t number = static_cast<int32_t>(shx.size() / 8) + 1;
    Be(shx, static_cast<int32_t>((100 + shp.size()) / 2));
    Be(shx, static_cast<int32_t>(content.size() / 2));
    Be(shp, number);
    Be(shp, static_cast<int32_t>(content.size() / 2));
    shp += content;
  }
  // The default -1 writes one part. Any value from 0 up is written as the start of a second part
  // without adding points, so an index outside the five points can be put in on purpose.
  void Square(double x0, double y0, double side, int32_t second_part = -1) {
    std::string c;
    Le(c, 5);
    for (double v : {x0, y0, x0 + side, y0 + side}) Dbl(c, v);
    Le(c, second_part < 0 ? 1 : 2);
    Le(c, 5);
    Le(c, 0);
    if (second_part >= 0) Le(c, second_part);
    const double xs[] = {x0, x0, x0 + side, x0 + side, x0},
                 ys[] = {y0, y0 + side, y0 + side, y0, y0};
    for (int i = 0; i < 5; ++i) {
      Dbl(c, xs[i]);
      Dbl(c, ys[i]);
    }
    Record(c);
  }
  // A record of type 1 in a file whose header announces type 5.
  void Point(double x, double y) {
    std::string c;
    Le(c, 1);
    Dbl(c, x);
    Dbl(c, y);
    Record(c);
  }
  // Makes up exactly 100 bytes: 4 for the file code, 20 unused, 4 for the length in words, 8 for
  // version and type, 64 for the bounding box, which is left at zero. The same function serves
  // both files, each with the size of its own body.
  static std::string Header(size_t body) {
    std::string h;
    Be(h, 9994);
    for (int i = 0; i < 5; ++i) Be(h, 0);
    Be(h, static_cast<int32_t>((100 + body) / 2));
    Le(h, 1000);
    Le(h, 5);
    for (int i = 0; i < 8; ++i) Dbl(h, 0);
    return h;
  }
  // Writes no attribute table, so elements read from these files have no fields.
  void Write(const ScratchDir& dir, const std::string& name) const {
    ScratchDir::Put(dir.File(name + ".shp"), Header(shp.size()) + shp);
    ScratchDir::Put(dir.File(name + ".shx"), Header(shx.size()) + shx);
  }
};

TEST_F(ShapefileImport, PointRecordsAmongPolygonsAreSkipped) {
  ScratchDir dir;
  ShapeBytes bytes;
  bytes.Square(0, 0, 1);
  bytes.Point(5, 5);
  bytes.Square(10, 0, 2);
  bytes.Write(dir, "smes");
  tool->SetFileName(FromHostPath(dir.File("smes.shp")));
  ElementPtr<TAreaCollection> areas(tool->ReadAreas());
  ASSERT_EQ(areas->ElementsCount(), 2);
  // Skipping a record of another type is not damage, so the result does not count as partial.
  EXPECT_FALSE(tool->GetPartial());
  EXPECT_EQ(static_cast<TSHPFileElement*>(areas->Get(0))->RecNo, 1);
  auto* last = static_cast<TSHPFileElement*>(areas->Get(1));
  // The skipped point keeps its number 2, so records stay matched with the rows of a table.
  EXPECT_EQ(last->RecNo, 3);
  EXPECT_EQ(Points(static_cast<TPolyElement*>(last->GetGeometry())), Square(10, 0, 12, 2));
  EXPECT_EQ(last->GetDBFName(), ChangeFileExt(tool->GetFileName(), ".DBF"));
  EXPECT_FALSE(last->HasPropertyByName("NAZEV")) << "no table beside";
}

// body.shp (ogr2ogr, make_points.sh): the import holds no points, and says so.
TEST_F(ShapefileImport, AFileOfPointsReadsNothingAndSaysSo) {
  tool->SetFileName(FromHostPath(kData + "body.shp"));
  EXPECT_GT(tool->GetFileLength(), 0);
  EXPECT_EQ(tool->ReadAreas(), nullptr);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("body.shp: body (typ 1) se nečtou"), std::string::npos) << protocol[0];
  // The text is repeated for each attempt to read, here one for areas and one for lines.
  EXPECT_EQ(tool->ReadLines(), nullptr);
  EXPECT_EQ(protocol.size(), 2u);
}

TEST_F(ShapefileImport, PartIndexesOutsideTheRecordAreADamage) {
  // The record has points 0 to 4 and its first part starts at 0: 7 and 6 lie past the points, and
  // 0 would leave the first part empty.
  for (int32_t bad : {7, 0, 6}) {
    ScratchDir dir;
    ShapeBytes bytes;
    bytes.Square(0, 0, 1);
    bytes.Square(10, 0, 2, bad);
    bytes.Square(20, 0, 2);
    bytes.Write(dir, "vadny");
    (*user).Clear();
    tool->SetFileName(FromHostPath(dir.File("vadny.shp")));
    ElementPtr<TAreaCollection> areas(tool->ReadAreas());
    // The third record is sound but is not read, because the reading ends at the damaged one.
    EXPECT_EQ(areas->ElementsCount(), 1) << bad;
    EXPECT_TRUE(tool->GetPartial()) << bad;
    ASSERT_EQ((*user).Texts().size(), 1u) << bad;
    EXPECT_NE((*user).Texts()[0].find("záznam 2"), std::string::npos) << (*user).Texts()[0];
  }
}

TEST(ShapeRings, ClassifiedByOrientationAndContainment) {
  const ShapeRing outer = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};       // clockwise
  const ShapeRing inner = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}};           // counter
  const ShapeRing island = {{1.2, 1.2}, {1.2, 1.8}, {1.8, 1.8}, {1.8, 1.2}};  // clockwise
  const ShapeRing stray = {{50, 50}, {51, 50}, {51, 51}, {50, 51}};           // counter, alone
  const ShapeRing line = {{0, 0}, {1, 1}};
  // Five rings give three parts, and the numbers in a part are positions in this list. The
  // two-point ring at position 4 is dropped. The island and the stray ring are not closed by a
  // repeated point and are accepted all the same.
  const auto parts = ClassifyRings({outer, inner, island, stray, line});
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].outer, 0);
  EXPECT_EQ(parts[0].holes, std::vector<int>({1}));
  // The island lies inside the hole, which lies inside the outer ring, so it starts a part of its
  // own.
  EXPECT_EQ(parts[1].outer, 2);
  EXPECT_TRUE(parts[1].holes.empty());
  EXPECT_EQ(parts[2].outer, 3) << "a hole in no outer ring is kept as a part";
}

}  // namespace
}  // namespace ulmar::test

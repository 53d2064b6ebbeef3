// A block read into lines, areas over their shared lines with sub-areas as holes, points and
// texts, filtered by kind, condition and rectangle; damaged blocks give protocol texts.
#include "exchange/sister/block_reader.h"

#include <cmath>

#include "../stream_test_support.h"
#include "block_fixture.h"
#include "exchange/table/dbf_table.h"
#include "model/world/world.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

class BlockReader : public BlockTest {
protected:
  // Two adjacent squares A (1) and B (2), a square C (3) inside A: L1 between A and B, L2
  // the rest of A, L3 the rest of B, L4 the ring of C.
  BlockBuilder TwoAreasAndASubArea(const std::string& name = "A.BLK") {
    BlockBuilder b(FromHostPath(dir.File(name)));
    const double o = 1000;
    // Link 2 names the line that follows on the left area's ring, link 3 the one that follows when
    // the line is walked backwards for the right area. L1 runs up with A on its left, so L2 comes
    // next; walked down for B, it is followed by L3.
    b.Line({{o + 10, o}, {o + 10, o + 10}}, 1, 2, {2, true}, {3, true});
    b.Line({{o + 10, o + 10}, {o, o + 10}, {o, o}, {o + 10, o}}, 1, 0, {1, true}, {3, false}, 2);
    b.Line({{o + 10, o}, {o + 20, o}, {o + 20, o + 10}, {o + 10, o + 10}}, 2, 0, {1, false},
           {2, false}, 3);
    // A closed ring is its own successor in both directions. C lies on its left and the
    // surrounding A on its right.
    b.Line({{o + 3, o + 3}, {o + 6, o + 3}, {o + 6, o + 6}, {o + 3, o + 6}, {o + 3, o + 3}}, 3, 1,
           {4, true}, {4, false}, 4);
    b.Area(1, 0, {o + 1, o + 1}, 11, true);
    b.Area(3, 0, {o + 15, o + 5}, 12);
    b.Area(4, 1, {o + 4.5, o + 4.5}, 13);
    return b;
  }
  ScratchDir dir;
};

// Finds an area by its number, not by its position, since filters can leave gaps. Gives nullptr
// when there is none, so a test that uses the result directly must first know that the area was
// read.
TFenraAreaElement* AreaOf(TGeometryElementCollection* c, int32_t cislo) {
  for (int i = 0; i < c->ElementsCount(); ++i)
    if (auto* a = dynamic_cast<TFenraAreaElement*>(c->Get(i)); a && a->Cislo == cislo) return a;
  return nullptr;
}

TEST_F(BlockReader, AreasShareTheLineGeometriesAndTheSubAreaIsAHoleOnce) {
  BlockBuilder b = TwoAreasAndASubArea();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 4);
  EXPECT_EQ(lines->Name, "LIN " + b.Dir());
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_TRUE(areas);
  ASSERT_EQ(areas->ElementsCount(), 3);
  // Line n stands at position n - 1. An element of another type gives nullptr, so the comparison
  // fails instead of a wrong cast being used.
  auto line_shape = [&](int n) {
    return lines->Get(n - 1)->Is<TFenraLineElement>()
               ? static_cast<TFenraLineElement*>(lines->Get(n - 1))->GetGeometry()
               : nullptr;
  };
  auto* a = static_cast<TPolyLineAreaElement*>(AreaOf(areas.get(), 1)->GetGeometry());
  auto* bb = static_cast<TPolyLineAreaElement*>(AreaOf(areas.get(), 2)->GetGeometry());
  ASSERT_EQ(a->ElementsCount(), 2);
  EXPECT_EQ(a->Get(0), line_shape(1));
  EXPECT_EQ(a->Get(1), line_shape(2));
  EXPECT_TRUE(a->GetOrigin(0));
  ASSERT_EQ(bb->ElementsCount(), 2);
  EXPECT_EQ(bb->Get(0), line_shape(3));
  EXPECT_EQ(bb->Get(1), line_shape(1)) << "the shared line is the same geometry";
  EXPECT_FALSE(bb->GetOrigin(1));
  // The sign of an area is left open here; only its size is checked.
  EXPECT_DOUBLE_EQ(std::fabs(bb->GetArea()), 100);
  ASSERT_TRUE(a->GetHoles());
  EXPECT_EQ(a->GetHoles()->ElementsCount(), 1);
  auto* hole = static_cast<TPolyLineAreaElement*>(a->GetHoles()->Get(0));
  EXPECT_EQ(hole->Get(0), line_shape(4));
  // The hole is the 3 by 3 square of C, so 9 is taken from the 10 by 10 of A.
  EXPECT_DOUBLE_EQ(std::fabs(a->GetArea()), 100 - 9);
  // Reading again takes the registered areas and adds no second hole.
  ElementPtr<TGeometryElementCollection> again(reader->ReadAreas());
  EXPECT_EQ(a->GetHoles()->ElementsCount(), 1);
  EXPECT_EQ(AreaOf(again.get(), 1), AreaOf(areas.get(), 1));
  // The streamed part is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(protocol.empty()) << protocol.front();
}

// A name with "!" keeps only the listed kinds and one with "-" drops them, in either letter case.
// With "!Druh" = 12,13 an empty or unreadable kind is dropped, while with "-druh" = 12 it stays. A
// name without a sign, or a list without a number, makes no filter.
TEST_F(BlockReader, KindFilterTable) {
  struct Case {
    std::string layer, name, value;
    bool made;
    std::vector<std::pair<std::string, bool>> verdicts;  // Druh text -> kept
  } cases[] = {
      {"ARE",
       "!Druh",
       "12,13",
       true,
       {{"12", true}, {"13", true}, {"14", false}, {"", false}, {"x", false}}},
      {"ARE", "-druh", "12", true, {{"12", false}, {"13", true}, {"", true}, {"x", true}}},
      {"LIN", "!Druh", "12", false, {}},  // a list for another type: every number passes
      {"ARE", "!Druh", "", false, {}},
      {"ARE", "!Druh", "a,b", false, {}},
      {"ARE", "Druh", "12", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer + " " + c.name + "=" + c.value);
    // The unrelated pair comes first, so the search must go past options it does not know.
    ElementPtr<TFiltrDruhuObjektu> f(CreateFiltrDruhu(c.layer, {{"X", "1"}, {c.name, c.value}}));
    // A list given for lines still makes a filter: kind 99 passes when asked as 'P' but fails when
    // asked as 'L', where only 12 is listed. This branch leaves before the column "made" is looked
    // at.
    if (c.layer == "LIN") {
      ASSERT_TRUE(f);
      ElementPtr<TFenraAreaElement> e(New<TFenraAreaElement>());
      e->Druh = 99;
      EXPECT_TRUE(f->OKDruh('P', e.get()));
      EXPECT_FALSE(f->OKDruh('L', e.get()));
      continue;
    }
    ASSERT_EQ(f != nullptr, c.made);
    if (!f) continue;
    EXPECT_EQ(f->PropName, "DRUH");
    for (const auto& [text, kept] : c.verdicts) {
      ElementPtr<TNameElement> e(New<TNameElement>());
      e->Name = text;
      // The filter reads the kind through a named property. Pointing it at Name lets the table try
      // texts such as "" and "x", which a numeric Druh could not hold.
      f->PropName = "Name";
      EXPECT_EQ(f->OKDruh('P', e.get()), kept) << text;
    }
  }
}

TEST_F(BlockReader, KindFilterAndConditionSelectAreasAndLines) {
  BlockBuilder b = TwoAreasAndASubArea();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  // The areas have kinds 11, 12 and 13, so dropping 12 removes area 2 and leaves two.
  reader->SetFiltr(CreateFiltrDruhu("ARE", {{"-Druh", "12"}}));
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_TRUE(areas);
  EXPECT_EQ(areas->ElementsCount(), 2);
  EXPECT_FALSE(AreaOf(areas.get(), 2));
  reader->SetFiltr(nullptr);
  reader->Condition = "Druh > 2";
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->ElementsCount(), 2);
}

TEST_F(BlockReader, AttributesOfTheKindTablesReachConditionsAndProperties) {
  BlockBuilder b = TwoAreasAndASubArea();
  // The lines of kind 3 and 4 have a table; only line 3 a record.
  for (const char* name : {"L0003.DBF", "L0004.DBF"})
    DbfTable::Create(b.Dir() + "\\" + name, {{"CISLO", 'N', 6, 0}, {"NAZEV", 'C', 20, 0}});
  auto t = DbfTable::Open(b.Dir() + "\\L0003.DBF", false);
  t->Append();
  t->SetAsInteger(0, 3);
  t->SetAsString(1, "hranice");
  t->Post();
  // The table is let go after Post, so the record is in the file before the reader looks for it.
  t.reset();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  reader->Condition = "NAZEV = 'hranice'";
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(static_cast<TFenraLineElement*>(lines->Get(0))->Cislo, 3);
  EXPECT_EQ(lines->Get(0)->GetPropertyStringByName("NAZEV"), "hranice");
}

// The failure is told by nullptr, not by an empty collection, which would mean that nothing
// matched. Each of the two readings reports it, hence the count of 2.
TEST_F(BlockReader, AConditionThatDoesNotCompileFailsTheLayer) {
  BlockBuilder b = TwoAreasAndASubArea();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  reader->Condition = "Druh > (";
  EXPECT_EQ(reader->ReadLines(), nullptr);
  EXPECT_EQ(reader->ReadAreas(), nullptr);
  EXPECT_EQ(CountText(b.Dir() + ": Condition does not compile: Druh > ("), 2);
}

TEST_F(BlockReader, RectangleLimitKeepsWhatOverlaps) {
  BlockBuilder b = TwoAreasAndASubArea();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  // Internal values are negated world: world x 1015 .. 1025 only touches L3.
  reader->SetRectLimit(TDoubleRect{-1025, -1010, -1015, -1000});
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  // In world x, L3 spans 1010 to 1020 and so overlaps the limit from 1015 without lying inside it.
  // The other lines end at 1010 or before.
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(static_cast<TFenraLineElement*>(lines->Get(0))->Cislo, 3);
}

// The register gives the line read under a number again: a second record of the number adds
// nothing, and a second reading gives the same lines, each once.
TEST_F(BlockReader, ARecordOfANumberReadBeforeAddsNoSecondLine) {
  BlockBuilder b = TwoAreasAndASubArea();
  TLin copy = b.GetLine(4);
  copy.Cislo = 2;
  // The block has the header and four lines, so record 5 is appended. It carries the ring of L4
  // under the number of L2.
  b.PutLine(5, copy);
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(static_cast<TFenraLineElement*>(lines->Get(i))->Cislo, i + 1);
  ElementPtr<TGeometryElementCollection> again(reader->ReadLines());
  ASSERT_TRUE(again);
  ASSERT_EQ(again->ElementsCount(), 4);
  // The elements themselves are compared, so a second reading that made equal copies would fail.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again->Get(i), lines->Get(i));
}

TEST_F(BlockReader, PointsInRangeAndTextsNumberedByPosition) {
  BlockBuilder b(FromHostPath(dir.File("P.BLK")));
  b.Point(500, 600, 7);
  // The x coordinate is beyond the accepted range: the point is left out and reported under its
  // number 2, and the first point is still read.
  b.Point(2000000.5, 600, 7);
  // The stored numbers 42 and 1 are there to be ignored: the texts come out as 1 and 2, by their
  // place in the file.
  b.Text("first", 42, 30);
  b.Text("second", 1, 0.5);
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> points(reader->ReadPoints());
  ASSERT_TRUE(points);
  ASSERT_EQ(points->ElementsCount(), 1);
  EXPECT_EQ(points->Get(0)->Is<TFenraPointElement>()
                ? static_cast<TGeometryElement*>(points->Get(0))->GetGeometry()->GetRefX()
                : 0,
            -500);
  EXPECT_TRUE(HasText("Bod.c.2 je mimo rozsah"));
  ElementPtr<TGeometryElementCollection> texts(reader->ReadTexts());
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->ElementsCount(), 2);
  auto* t1 = static_cast<TFenraTextElement*>(texts->Get(0));
  auto* t2 = static_cast<TFenraTextElement*>(texts->Get(1));
  EXPECT_EQ(t1->Cislo, 1);
  EXPECT_EQ(t1->GetText(), "first");
  // The record holds degrees and the element radians: 30 degrees become pi / 6.
  EXPECT_NEAR(t1->Slope, M_PI / 6, 1e-9);
  EXPECT_EQ(t2->Cislo, 2);
  EXPECT_EQ(t2->GetText(), "second");
  // The second text was stored with half a degree, which is taken as level, so the slope is
  // exactly 0.
  EXPECT_EQ(t2->Slope, 0);
}

TEST_F(BlockReader, DamagedBlocksGiveProtocolTexts) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing. Each one changes a block
    // that was complete when built.
    void (*damage)(BlockBuilder&);
    const char* text;
  } cases[] = {
      {"vertex beyond TN.CRD",
       [](BlockBuilder& b) {
         TLin r = b.GetLine(2);
         r.LastCrd = 10000;
         b.PutLine(2, r);
       },
       " Lin reader error CISLO: 2 invalid Coordinate"},
      {"first after last",
       [](BlockBuilder& b) {
         // L1 uses vertices 1 and 2 and L2 the four after them, so the swap gives 6 as the first
         // and 3 as the last. Both numbers exist; only their order is wrong.
         TLin r = b.GetLine(2);
         std::swap(r.FirstCrd, r.LastCrd);
         b.PutLine(2, r);
       },
       " Lin reader error CISLO: 2 invalid Coordinate"},
      {"link out of range",
       [](BlockBuilder& b) {
         // Just the link of L1 towards L2 is broken; its own vertices stay readable. With no text
         // given for this case, any protocol text will do.
         TLin r = b.GetLine(1);
         r.DrziSe.Links[1].Line = 77777;
         b.PutLine(1, r);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first four letters of the description name the block, so they must differ between the
    // cases: vert, firs, link.
    BlockBuilder b = TwoAreasAndASubArea(std::string(c.what).substr(0, 4) + ".BLK");
    c.damage(b);
    // Drops the texts of the case before, which would otherwise satisfy the checks below.
    protocol.clear();
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(b.Dir());
    ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
    ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
    ASSERT_TRUE(areas);
    // The damage costs at least one area but not the layer: a collection is still returned.
    EXPECT_LT(areas->ElementsCount(), 3);
    EXPECT_FALSE(protocol.empty());
    if (c.text) {
      EXPECT_TRUE(HasText(c.text));
    }
    FreeWorld();
    CreateWorld();
  }
}

TEST_F(BlockReader, AParentCycleIsRefused) {
  BlockBuilder b(FromHostPath(dir.File("C.BLK")));
  const double o = 1000;
  // Two nested rings, each naming the other as its parent.
  b.Line({{o, o}, {o + 10, o}, {o + 10, o + 10}, {o, o + 10}, {o, o}}, 1, 2, {1, true}, {1, false});
  b.Line({{o + 3, o + 3}, {o + 6, o + 3}, {o + 6, o + 6}, {o + 3, o + 6}, {o + 3, o + 3}}, 2, 1,
         {2, true}, {2, false});
  b.Area(1, 2, {o + 1, o + 1});
  b.Area(2, 1, {o + 4, o + 4});
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_TRUE(areas);
  EXPECT_EQ(areas->ElementsCount(), 2);
  // Following the parents would never end here. Both areas are still returned, and either one may
  // be named in the report, depending on where the cycle is noticed.
  EXPECT_TRUE(HasText("Import: plocha č.2 má chybně číslo otce !") ||
              HasText("Import: plocha č.1 má chybně číslo otce !"));
}

TEST_F(BlockReader, AnAreaWithMoreThanTenThousandBoundaryLinesIsRead) {
  BlockBuilder b(FromHostPath(dir.File("M.BLK")));
  // A square ring cut into 10,001 lines along its bottom edge, each linked to the next.
  const int n = 10001;
  const double o = 1000;
  // The records are written directly with both files held open; BlockBuilder::Line would open them
  // anew for each of the 10,001 lines.
  TBlockRecordFile crd(b.Path(kCrdFile), kCrdRecordSize);
  TBlockRecordFile lin(b.Path(kLinFile), kLinRecordSize);
  std::vector<TSour> ring;
  // This gives 9,999 points on the bottom edge. With the three below there are 10,002 points, the
  // last equal to the first, and so 10,001 segments.
  for (int i = 0; i <= n - 3; ++i) ring.push_back({o + i, o});
  ring.push_back({o + n - 3, o + 10});
  ring.push_back({o, o + 10});
  ring.push_back({o, o});
  Bytes crd_bytes, lin_bytes;
  for (int i = 0; i < n; ++i) {
    uint8_t c[kCrdRecordSize] = {};
    EncodeSour(c, ring[i]);
    crd.AppendRecord(c);
    EncodeSour(c, ring[i + 1]);
    crd.AppendRecord(c);
    TLin r;
    r.Cislo = i + 1;
    r.FirstCrd = 2 * i + 1;
    r.LastCrd = 2 * i + 2;
    r.LeftArea = 1;
    r.DrziSe.Links[1] = {i + 1 == n ? 1 : i + 2, true};
    r.Obdelnik = {o, o, o + n, o + 10};
    uint8_t l[kLinRecordSize] = {};
    EncodeLin(l, r);
    lin.AppendRecord(l);
  }
  b.Area(1, 0, {o + 1, o + 1});
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_TRUE(areas);
  ASSERT_EQ(areas->ElementsCount(), 1);
  // Each line must appear once in the boundary, so neither a fixed limit nor an early stop may cut
  // the walk short.
  EXPECT_EQ(static_cast<TGeometryElement*>(areas->Get(0))->GetGeometry()->ElementsCount(), n);
}

}  // namespace
}  // namespace ulmar::test

// Elements written as a block and read back; refused numbers and coordinates.
#include "exchange/sister/block_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../stream_test_support.h"
#include "block_fixture.h"
#include "exchange/sister/block_reader.h"
#include "geometry/shapes/poly_elements.h"
#include "model/world/world.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

class BlockWriter : public BlockTest {
protected:
  std::string Block(const std::string& name) { return FromHostPath(dir.File(name)); }
  ScratchDir dir;
};

// Internal values: the negated world.
TFenraLineElement* Line(int32_t id, std::vector<std::pair<double, double>> world) {
  auto* shape = New<TPolyLineElement>();
  for (auto [x, y] : world) shape->AddXY(-x, -y);
  shape->RecalculateRect();
  shape->Angle = 0.25;
  auto* line = New<TFenraLineElement>();
  line->ID = id;
  line->Cislo = id;
  line->Druh = 7;
  line->Barva = 3;
  line->Znacka = 9;
  line->Presnost = 2;
  line->Symbol = 1001;
  line->LeftArea = 4;
  line->RightArea = 5;
  line->DrziSe.Links[1] = {2, true};
  line->SetGeometry(shape);
  return line;
}

TEST_F(BlockWriter, LinesRoundTripWithVerticesKindsAndLinks) {
  const std::string block = Block("L.BLK");
  {
    ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
    w->Open(block, true);
    ElementPtr<TFenraLineElement> a(Line(1, {{1000, 2000}, {1010, 2000}, {1010, 2010.5}}));
    ElementPtr<TFenraLineElement> b(Line(3, {{1000, 2000}, {990, 1990}}));
    w->NoTopology = true;
    EXPECT_TRUE(w->WriteLin2(a.get()));
    w->NoTopology = false;
    w->Druh = 5;
    EXPECT_TRUE(w->WriteLinCisla(b.get(), 8, 9));
  }
  TBlockRecordFile lin(BlockFilePath(block, kLinFile), kLinRecordSize);
  ASSERT_EQ(lin.RecordCount(), 4) << "the file grows to the highest number";
  EXPECT_EQ(std::count(lin.Record(2), lin.Record(2) + kLinRecordSize, 0), kLinRecordSize)
      << "records between stay zero";
  const TLin r1 = DecodeLin(lin.Record(1));
  EXPECT_EQ(r1.Atrib, Netopologicka);
  EXPECT_EQ(r1.FirstCrd, 0);
  EXPECT_EQ(r1.LastCrd, 2);
  EXPECT_EQ(r1.Obdelnik, (TObdelnik{1000, 2000, 1010, 2010.5}));
  const TLin r3 = DecodeLin(lin.Record(3));
  EXPECT_EQ(r3.Atrib, 0);
  EXPECT_EQ(r3.Druh, 5);
  EXPECT_EQ(r3.FirstCrd, 3);
  EXPECT_EQ(r3.LeftArea, 8);

  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(block);
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 2);
  auto* back = static_cast<TFenraLineElement*>(lines->Get(0));
  EXPECT_EQ(back->Cislo, 1);
  EXPECT_EQ(back->Druh, 7);
  EXPECT_EQ(back->Barva, 3);
  EXPECT_EQ(back->Znacka, 9);
  EXPECT_EQ(back->Presnost, 2);
  EXPECT_EQ(back->Symbol, 1001);
  EXPECT_EQ(back->LeftArea, 4);
  EXPECT_EQ(back->DrziSe.Links[1], (TDrziSeLink{2, true}));
  auto* shape = static_cast<TPolyElement*>(back->GetGeometry());
  ASSERT_EQ(shape->GetCoordsCount(), 3);
  EXPECT_EQ(shape->GetCoordElement(2)->GetX(), -1010);
  EXPECT_EQ(shape->GetCoordElement(2)->GetY(), -2010.5);
  EXPECT_EQ(shape->Angle, 0.25);
}

TEST_F(BlockWriter, RefusesBadNumbersAndCoordinatesWithoutWriting) {
  const std::string block = Block("R.BLK");
  ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
  w->Open(block, true);
  ElementPtr<TFenraLineElement> ok(Line(2, {{1, 1}, {2, 2}}));
  ElementPtr<TFenraLineElement> zero(Line(0, {{1, 1}, {2, 2}}));
  ElementPtr<TFenraLineElement> negative(Line(-1, {{1, 1}, {2, 2}}));
  ElementPtr<TFenraLineElement> twice(Line(2, {{5, 5}, {6, 6}}));
  ElementPtr<TFenraLineElement> huge(Line(3, {{1, 1}, {1e300, 2}}));
  EXPECT_TRUE(w->WriteLin2(ok.get()));
  EXPECT_FALSE(w->WriteLin2(zero.get()));
  EXPECT_FALSE(w->WriteLin2(negative.get()));
  EXPECT_FALSE(w->WriteLin2(twice.get()));
  EXPECT_FALSE(w->WriteLin2(huge.get()));
  EXPECT_EQ(protocol.size(), 4u);
  TBlockRecordFile lin(BlockFilePath(block, kLinFile), kLinRecordSize);
  TBlockRecordFile crd(BlockFilePath(block, kCrdFile), kCrdRecordSize);
  EXPECT_EQ(lin.RecordCount(), 3);
  EXPECT_EQ(DecodeLin(lin.Record(0)).Atrib, ZrusenaL) << "the header stays";
  EXPECT_EQ(DecodeLin(lin.Record(2)).Obdelnik.Xmin, 1) << "not overwritten";
  EXPECT_EQ(crd.RecordCount(), 2) << "no vertex of a refused line";
}

TEST_F(BlockWriter, AreasPointsAndTextsRoundTrip) {
  const std::string block = Block("P.BLK");
  {
    ElementPtr<TFenraAreaWriter> aw(New<TFenraAreaWriter>());
    aw->Open(block, true);
    ElementPtr<TFenraAreaElement> area(New<TFenraAreaElement>());
    auto* ring = New<TAreaElement>();
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{0, 0}, {0, -10}, {-10, -10}, {-10, 0}, {0, 0}})
      ring->AddXY(x - 1000, y - 1000);
    ring->RecalculateRect();
    area->SetGeometry(ring);
    area->Cislo = 2;
    area->Druh = 12;
    area->PaterNo = 1;
    area->HasChildren = true;
    EXPECT_TRUE(aw->WriteArea(area.get(), 6));
    ElementPtr<TFenraPointWriter> pw(New<TFenraPointWriter>());
    pw->Open(block, true);
    ElementPtr<TFenraPointElement> point(New<TFenraPointElement>());
    auto* p = New<TPointElement>();
    p->SetMinX(-500);
    p->SetMinY(-600);
    p->Angle = 1.5;
    point->SetGeometry(p);
    point->ID = 1;
    point->Druh = 33;
    EXPECT_TRUE(pw->WritePoint(point.get()));
  }
  TBlockRecordFile are(BlockFilePath(block, kAreFile), kAreRecordSize);
  const TPlocha r = DecodePlocha(are.Record(2));
  EXPECT_EQ(r.LineNo, 6);
  EXPECT_EQ(r.PaterNo, 1);
  EXPECT_TRUE(r.HasChildren);
  EXPECT_EQ(r.Druh, 12);
  EXPECT_EQ(r.Obdelnik, (TObdelnik{1000, 1000, 1010, 1010}));
  EXPECT_DOUBLE_EQ(std::fabs(r.Plocha), 100);

  // Texts added to a block keep those it had, and the slope is written as read.
  BlockBuilder b(Block("T.BLK"));
  b.Text("old", 1, 0);
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  ElementPtr<TFenraTextElement> text(New<TFenraTextElement>());
  auto* t = New<TTextElement>();
  text->SetGeometry(t);
  text->SetText("new");
  text->Cislo = 2;
  text->Slope = M_PI / 4;
  text->Height = 3;
  text->GetStartPoint()->SetX(-100);
  text->GetStartPoint()->SetY(-200);
  {
    ElementPtr<TFenraTextWriter> tw(New<TFenraTextWriter>());
    tw->Open(b.Dir());
    EXPECT_FALSE(tw->WriteText(nullptr)) << "no second header";
    EXPECT_TRUE(tw->WriteText(text.get()));
  }
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> texts(reader->ReadTexts());
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->ElementsCount(), 2);
  auto* back = static_cast<TFenraTextElement*>(texts->Get(1));
  EXPECT_EQ(static_cast<TFenraTextElement*>(texts->Get(0))->GetText(), "old");
  EXPECT_EQ(back->GetText(), "new");
  EXPECT_NEAR(back->Slope, M_PI / 4, 1e-9);
  EXPECT_EQ(back->Height, 3);
  EXPECT_EQ(back->GetStartPoint()->GetX(), -100);

  reader->Open(block);
  ElementPtr<TGeometryElementCollection> points(reader->ReadPoints());
  ASSERT_TRUE(points);
  ASSERT_EQ(points->ElementsCount(), 1);
  auto* pb = static_cast<TFenraPointElement*>(points->Get(0));
  EXPECT_EQ(pb->Druh, 33);
  EXPECT_EQ(pb->GetGeometry()->GetRefX(), -500);
  EXPECT_EQ(pb->GetGeometry()->Angle, 1.5);
}

TEST_F(BlockWriter, NewTextsStartWithTheHeader) {
  const std::string block = Block("N.BLK");
  ElementPtr<TFenraTextWriter> tw(New<TFenraTextWriter>());
  std::filesystem::create_directories(dir.File("N.BLK"));
  tw->Open(block);
  EXPECT_TRUE(tw->WriteText(nullptr));
  ElementPtr<TFenraTextElement> text(New<TFenraTextElement>());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tw->WriteText(text.get()));
  const std::vector<std::string> lines = ReadTextLines(block);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ULMAR 2002");
  EXPECT_EQ(lines[1], "?");
  EXPECT_EQ(TBlockRecordFile(BlockFilePath(block, kTbxFile), kTbxRecordSize).RecordCount(), 4);
}

TEST_F(BlockWriter, VerticesAreAppendedAfterThoseTheCoordinateFileHolds) {
  const std::string block = Block("C.BLK");
  {
    ElementPtr<TFenraCoordWriter> coords(New<TFenraCoordWriter>());
    coords->Init(block, nullptr, true);
    ElementPtr<T2DCoordinate> c(New<T2DCoordinate>());
    for (int i = 0; i < 10; ++i) {
      c->X = -i;
      int32_t index = -1;
      coords->AddCoord(c.get(), index);
      EXPECT_EQ(index, i);
    }
  }
  ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
  w->Open(block, false);
  ElementPtr<TFenraLineElement> line(Line(1, {{1, 1}, {2, 2}}));
  ASSERT_TRUE(w->WriteLin2(line.get()));
  const TLin r =
      DecodeLin(TBlockRecordFile(BlockFilePath(block, kLinFile), kLinRecordSize).Record(1));
  EXPECT_EQ(r.FirstCrd, 10);
  EXPECT_EQ(r.LastCrd, 11);
  TBlockRecordFile crd(BlockFilePath(block, kCrdFile), kCrdRecordSize);
  EXPECT_EQ(crd.RecordCount(), 12);
  EXPECT_EQ(DecodeSour(crd.Record(9)).X, 9) << "world values";
  EXPECT_EQ(DecodeSour(crd.Record(11)).X, 2);
}

TEST_F(BlockWriter, ACoordinateOutOfRangeNamesItsValues) {
  ElementPtr<TFenraCoordWriter> coords(New<TFenraCoordWriter>());
  coords->Init(Block("V.BLK"), nullptr, true);
  ElementPtr<T2DCoordinate> c(New<T2DCoordinate>());
  c->X = -1e300;
  c->Y = -2;
  TSour s;
  try {
    coords->GetFenraSour(c.get(), s);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), FloatToStr(1e300) + " 2");
  }
  int32_t index = -1;
  EXPECT_THROW(coords->AddCoord(c.get(), index), EConvertError);
  EXPECT_EQ(coords->GetSize(), 0) << "nothing written";
}

TEST_F(BlockWriter, LinesFromATemplateKeepItsLinksAndRectangle) {
  const std::string block = Block("T.BLK");
  TSour ref;
  TDrziSe links;
  links.Links[0] = {7, true};
  links.Links[3] = {8, false};
  {
    ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
    w->Open(block, true);
    w->Druh = 5;  // not consulted here
    ElementPtr<TFenraLineElement> a(Line(1, {{1000, 2000}, {1010, 2000}}));
    ElementPtr<TFenraLineElement> b(Line(2, {{1000, 2000}, {1000, 2020}}));
    ElementPtr<TFenraLineElement> c(Line(3, {{1000, 2000}, {990, 2000}}));
    a->Cislo = 4;  // written at Cislo, not ID
    ref = {-a->GetGeometry()->GetRefX(), -a->GetGeometry()->GetRefY()};
    EXPECT_TRUE(w->WriteLin(a.get()));
    EXPECT_TRUE(w->WriteLinSVazbami(b.get(), links));
    TLin t;
    t.DrziSe = links;
    t.Obdelnik = {1, 2, 3, 4};
    t.Atrib = ZrusenaL;
    EXPECT_TRUE(w->WriteLinLin(c.get(), t));
    // A line whose geometry is not a polyline is skipped.
    ElementPtr<TFenraLineElement> ring(New<TFenraLineElement>());
    auto* area = New<TAreaElement>();
    area->AddXY(0, 0);
    area->AddXY(-1, -1);
    ring->SetGeometry(area);
    ring->Cislo = 6;
    EXPECT_FALSE(w->WriteLin(ring.get()));
    EXPECT_FALSE(w->WriteLin(a.get())) << "record 4 is written already";
  }
  TBlockRecordFile lin(BlockFilePath(block, kLinFile), kLinRecordSize);
  ASSERT_EQ(lin.RecordCount(), 5);
  const TLin r4 = DecodeLin(lin.Record(4));
  EXPECT_EQ(r4.Cislo, 4);
  EXPECT_EQ(r4.Druh, 7) << "the element's kind";
  EXPECT_EQ(r4.DrziSe, NedrziSe);
  EXPECT_EQ(r4.Obdelnik, (TObdelnik{})) << "a zeroed template's rectangle";
  EXPECT_EQ(r4.LeftArea, 4);
  EXPECT_EQ(r4.Symbol, 1001);
  EXPECT_EQ(r4.Atrib, 0);
  EXPECT_DOUBLE_EQ(r4.Delka, 10);
  EXPECT_EQ(r4.Ref, ref);
  EXPECT_EQ(DecodeLin(lin.Record(2)).DrziSe, links);
  const TLin r3 = DecodeLin(lin.Record(3));
  EXPECT_EQ(r3.DrziSe, links);
  EXPECT_EQ(r3.Obdelnik, (TObdelnik{1, 2, 3, 4}));
  EXPECT_EQ(r3.Atrib, 0) << "flags are always empty";
  EXPECT_EQ(r3.FirstCrd, 4);
  EXPECT_EQ(r3.LastCrd, 5);

  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(block);
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 3);
  auto* back = static_cast<TFenraLineElement*>(lines->Get(2));
  EXPECT_EQ(back->Cislo, 4);
  EXPECT_EQ(static_cast<TPolyElement*>(back->GetGeometry())->GetCoordElement(1)->GetX(), -1010);
}

TEST_F(BlockWriter, AnObjectWriterMakesOnlyTheDirectory) {
  const std::string block = Block("O/DEEP.BLK");
  ElementPtr<TFenraPointWriter> w(New<TFenraPointWriter>());
  w->Open(block, true);
  EXPECT_TRUE(DirectoryExists(block));
  EXPECT_TRUE(FileExists(BlockFilePath(block, kPntFile)));
  EXPECT_FALSE(FileExists(BlockFilePath(block, kLinFile)));
  ElementPtr<TFenraLinWriter> lw(New<TFenraLinWriter>());
  lw->Open(Block("N.BLK"), false);
  EXPECT_TRUE(FileExists(BlockFilePath(Block("N.BLK"), kTtxFile))) << "the line writer a block";
}

TEST_F(BlockWriter, ReplacingARecordTheBlockHadIsReported) {
  const std::string block = Block("U.BLK");
  ElementPtr<TFenraLineElement> a(Line(1, {{1, 1}, {2, 2}}));
  {
    ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
    w->Open(block, true);
    ASSERT_TRUE(w->WriteLin2(a.get()));
  }
  EXPECT_TRUE(protocol.empty());
  ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
  w->Open(block, false);
  ElementPtr<TFenraLineElement> b(Line(1, {{5, 5}, {6, 6}}));
  ElementPtr<TFenraLineElement> c(Line(2, {{5, 5}, {6, 6}}));
  ASSERT_TRUE(w->WriteLin2(b.get()));
  ASSERT_TRUE(w->WriteLin2(c.get()));
  EXPECT_EQ(protocol,
            (std::vector<std::string>{BlockFilePath(block, kLinFile) + ": záznam č.1 přepsán"}));
  EXPECT_EQ(DecodeLin(TBlockRecordFile(BlockFilePath(block, kLinFile), kLinRecordSize).Record(1))
                .Obdelnik.Xmin,
            5);
}

}  // namespace
}  // namespace ulmar::test

// The record readers of a block on their own and as the block reader drives them: streamed or
// whole-file reading, the progress gauge, the new-object event, line symbols, the vertices'
// coordinate system, whole-file questions and rasters.
#include <cmath>
#include <map>

#include "block_fixture.h"
#include "cartography/rasters/raster.h"
#include "exchange/sister/block_reader.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/element_handles.h"
#include "platform/numbers/float_text.h"
#include "platform/raster/raster_file.h"
#include "platform/streams/real48.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

// The progress reports and protocol texts that reach the main tool.
class TGaugeLog : public TOwnerEntity {
  ULMAR_CLASS(TGaugeLog, TOwnerEntity)
public:
  std::vector<std::string> Seen;
  // Marks each message as handled, whatever its type, so that none travels further, but records
  // just the progress ones. Start, step and end become short texts that the tests compare as plain
  // strings.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    handled = true;
    auto* p = dynamic_cast<TProgressMessage*>(message);
    if (!p) return;
    if (message->Message == tm_StartProgress)
      Seen.push_back("start " + p->ProcessName + std::to_string(p->MinProgress) + "-" +
                     std::to_string(p->MaxProgress));
    else if (message->Message == tm_Progress)
      Seen.push_back("at " + std::to_string(p->Progress));
    else if (message->Message == tm_EndProgress)
      Seen.push_back("end");
  }
};
ULMAR_DEFINE_CLASS(TGaugeLog, "record_readers_test")

namespace {

using testing::ScratchDir;

class RecordReaders : public BlockTest {
protected:
  std::string Dir(const std::string& name) { return FromHostPath(dir.File(name)); }
  // n separate lines of two vertices, line i of kind i, with point symbol 1000 + i on every
  // other one.
  BlockBuilder Lines(const std::string& name, int n) {
    BlockBuilder b(Dir(name));
    // Line i is vertical at x = 1000 + i from y = 2000 to 2010. Position and kind both follow from
    // the number, so a test can tell from either which record it got.
    for (int i = 1; i <= n; ++i) b.Line({{1000.0 + i, 2000}, {1000.0 + i, 2010}}, 0, 0, {}, {}, i);
    // Records 1, 3, 5 and so on are read back, changed and written in place; with n = 5 that gives
    // three symbols. The even lines keep the builder's values.
    for (int i = 1; i <= n; i += 2) {
      TLin r = b.GetLine(i);
      r.Symbol = 1000 + i;
      r.Angle = 0.5;
      r.Barva = 6;
      b.PutLine(i, r);
    }
    return b;
  }
  ScratchDir dir;
};

TEST_F(RecordReaders, StreamedReadingSeesTheFileAndUseMemoryItsCopy) {
  for (bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "memory" : "streamed");
    BlockBuilder b(Dir(memory ? "M.BLK" : "S.BLK"));
    b.Point(500, 600, 7);
    ElementPtr<TFenraPointReader> reader(New<TFenraPointReader>());
    reader->Init(b.Dir(), nullptr);
    EXPECT_FALSE(reader->UseMemory) << "the constructor's value";
    // The choice has to be made before OpenStream, which is where the whole file is copied into
    // memory or merely opened.
    reader->UseMemory = memory;
    reader->OpenStream();
    // The record changes in the file after it was opened.
    TBod r;
    r.Cislo = 1;
    r.Druh = 9;
    r.X = 500;
    r.Y = 600;
    uint8_t bytes[kPntRecordSize] = {};
    EncodeBod(bytes, r);
    // Writes straight to the file behind the reader's back. The streamed reader then finds kind 9,
    // while the one with a copy still returns kind 7.
    TBlockRecordFile(b.Path(kPntFile), kPntRecordSize).WriteRecord(1, bytes);
    ElementPtr<TFenraPointElement> point(reader->ReadPoint(1));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Druh, memory ? 7 : 9);
    EXPECT_EQ(point->GetGeometry()->GetRefX(), -500) << "no coordinate system: negated";
  }
}

TEST_F(RecordReaders, TheBlockReaderReadsTheSameWithUseMemory) {
  BlockBuilder b = Lines("L.BLK", 5);
  std::map<bool, std::vector<int32_t>> kinds;
  for (bool memory : {false, true}) {
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(b.Dir());
    reader->UseMemory = memory;
    // The minus sign excludes the listed kinds, so of 1 to 5 the kinds 1, 4 and 5 remain.
    reader->SetFiltr(CreateFiltrDruhu("LIN", {{"-Druh", "2,3"}}));
    ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
    ASSERT_TRUE(lines);
    for (int i = 0; i < lines->ElementsCount(); ++i)
      kinds[memory].push_back(static_cast<TFenraLineElement*>(lines->Get(i))->Druh);
    FreeWorld();  // a fresh register
    CreateWorld();
  }
  EXPECT_EQ(kinds[false], (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(kinds[true], kinds[false]);
}

TEST_F(RecordReaders, EachCollectionReportsItsProgressUnderTheHourglass) {
  struct Case {
    int lines;
    std::vector<std::string> reports;  // after "start"
  } cases[] = {
      {3, {"end"}},  // a step of at least 50
      {120, {"at 50", "at 100", "end"}},
      {2400, {}},  // a step of count / 40: 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    BlockBuilder b = Lines("G" + std::to_string(c.lines), c.lines);
    auto* log = New<TGaugeLog>();
    // Progress messages go to the main tool, so the log has to be installed before anything is
    // read.
    World->SetMainTool(log);
    const int hourglass = user->HourglassShown();
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(b.Dir());
    ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
    // The reports wait in the application's queue until this call delivers them; without it the
    // log would still be empty.
    Application().ProcessMessages();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->ElementsCount(), c.lines);
    // The hourglass came up exactly once for the collection, and the depth of 0 shows that showing
    // and hiding are balanced.
    EXPECT_EQ(user->HourglassShown(), hourglass + 1);
    EXPECT_EQ(user->HourglassDepth(), 0);
    ASSERT_FALSE(log->Seen.empty());
    EXPECT_EQ(log->Seen.front(),
              "start TFenraLinReader (" + b.Path(kLinFile) + ") 0-" + std::to_string(c.lines + 1));
    std::vector<std::string> rest(log->Seen.begin() + 1, log->Seen.end());
    if (c.lines == 2400) {
      // 2400 / 60 gives 40 steps, and the end message makes 41.
      ASSERT_EQ(rest.size(), 2400u / 60 + 1);
      EXPECT_EQ(rest[0], "at 60");
      EXPECT_EQ(rest[39], "at 2400");
      EXPECT_EQ(rest.back(), "end");
    } else {
      EXPECT_EQ(rest, c.reports);
    }
    // The elements are let go before their world is freed; the new world gives the next case a
    // clean start.
    lines.reset();
    FreeWorld();
    CreateWorld();
  }
}

TEST_F(RecordReaders, OnNewObjectSeesEachNewObjectOnce) {
  BlockBuilder b(Dir("A.BLK"));
  const double o = 1000;
  b.Line({{o, o}, {o + 10, o}, {o + 10, o + 10}, {o, o + 10}, {o, o}}, 1, 0, {1, true}, {1, false});
  b.Line({{o + 3, o + 3}, {o + 6, o + 3}, {o + 6, o + 6}, {o + 3, o + 3}}, 2, 1, {2, true},
         {2, false});
  b.Area(1, 0, {o + 1, o + 1});
  b.Area(2, 1, {o + 4, o + 3.5});
  b.Point(10, 20, 3);
  std::vector<std::string> seen;
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  // The handler has to be set before the first read, since it is called while the elements are
  // being made. The expected list follows the order of the three read calls.
  reader->OnNewObject = [&](TElement* e) { seen.push_back(e->ClassType()->Name()); };
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ElementPtr<TGeometryElementCollection> points(reader->ReadPoints());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"TFenraLineElement", "TFenraLineElement", "TFenraAreaElement",
                                      "TFenraAreaElement", "TFenraPointElement"}));
  seen.clear();
  // The areas of the first read are still held by the earlier collection, so this read finds them
  // in the register. It returns both again without calling the handler.
  ElementPtr<TGeometryElementCollection> again(reader->ReadAreas());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ElementsCount(), 2);
  EXPECT_TRUE(seen.empty()) << "registered areas are no new objects";
}

TEST_F(RecordReaders, LineSymbolsArePointsOfTheLinesReferencePoints) {
  BlockBuilder b = Lines("S.BLK", 5);
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  ElementPtr<TGeometryElementCollection> symbols(reader->ReadLineSymbols());
  ASSERT_TRUE(symbols);
  EXPECT_EQ(symbols->Name, "LINSYM " + b.Dir());
  ASSERT_EQ(symbols->ElementsCount(), 3);
  auto* first = static_cast<TFenraPointElement*>(symbols->Get(0));
  EXPECT_EQ(first->Cislo, 1);
  EXPECT_EQ(first->Znacka, 1001);
  EXPECT_EQ(first->Barva, 6);
  // The point sits on the line's first vertex (1001, 2000), with both coordinates negated as for
  // any geometry read without a coordinate system.
  EXPECT_EQ(first->GetGeometry()->GetRefX(), -1001);
  EXPECT_EQ(first->GetGeometry()->GetRefY(), -2000);
  // The symbol is turned a quarter circle further than the angle of 0.5 stored in the line record.
  EXPECT_DOUBLE_EQ(first->GetGeometry()->Angle, 0.5 + M_PI / 2);
  EXPECT_EQ(static_cast<TFenraPointElement*>(symbols->Get(2))->Znacka, 1005);

  // The kind filter and the rectangle limit pass on; the condition drops what fails it.
  reader->SetFiltr(CreateFiltrDruhu("LIN", {{"-Druh", "1"}}));
  reader->SetRectLimit(TDoubleRect{-1004.5, -2010, -1002.5, -1990});
  ElementPtr<TGeometryElementCollection> limited(reader->ReadLineSymbols());
  ASSERT_TRUE(limited);
  ASSERT_EQ(limited->ElementsCount(), 1);
  EXPECT_EQ(static_cast<TFenraPointElement*>(limited->Get(0))->Cislo, 3);
  // Filter and rectangle stay set on the reader between reads, so both are removed to let the
  // condition act alone. It lets kinds 4 and 5 through, and of these just 5 has a symbol.
  reader->SetFiltr(nullptr);
  reader->SetRectLimit(std::nullopt);
  reader->Condition = "Druh > 3";
  ElementPtr<TGeometryElementCollection> kept(reader->ReadLineSymbols());
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->ElementsCount(), 1);
  EXPECT_EQ(static_cast<TFenraPointElement*>(kept->Get(0))->Cislo, 5);

  ElementPtr<TFenraBlokReader> none(New<TFenraBlokReader>());
  none->Open(Dir("NONE.BLK"));
  // A missing block gives a null pointer, not an empty collection, and the user is told which file
  // was at fault.
  EXPECT_EQ(none->ReadLineSymbols(), nullptr);
  EXPECT_TRUE(HasText("Chybný soubor Linií -" + dir.File("NONE.BLK")));
}

TEST_F(RecordReaders, VerticesCarryTheSystemsIDAndShortLinesTheirEnds) {
  BlockBuilder b(Dir("V.BLK"));
  b.Line({{1000, 2000}, {1000.2, 2000.1}, {1000.4, 2000}}, 0, 0, {}, {});
  b.Line({{1000, 2000}, {1005, 2001}, {1010, 2000}}, 0, 0, {}, {});
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(b.Dir());
  // The first line spans 0.4 by 0.1 and falls below this size, so its middle vertex is left out.
  // The second spans 10 by 1 and keeps all three.
  reader->MinSize = 1;
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 2);
  auto* shortest =
      static_cast<TPolyElement*>(static_cast<TGeometryElement*>(lines->Get(0))->GetGeometry());
  auto* longer =
      static_cast<TPolyElement*>(static_cast<TGeometryElement*>(lines->Get(1))->GetGeometry());
  ASSERT_EQ(shortest->GetCoordsCount(), 2) << "smaller than MinSize: first and last vertex";
  // The file stores coordinates as 48-bit reals, in which 1000.4 has no exact form, so the
  // expected value has to go through the same rounding.
  EXPECT_EQ(shortest->GetCoordElement(1)->GetX(), -RoundToReal48(1000.4));
  ASSERT_EQ(longer->GetCoordsCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(longer->GetCoordElement(i)->CS, 1) << i;
}

TEST_F(RecordReaders, WholeFileQuestions) {
  BlockBuilder b = Lines("W.BLK", 3);
  // A deleted line far away counts for nothing.
  b.Line({{5000, 5000}, {5001, 5001}}, 0, 0, {}, {});
  TLin deleted = b.GetLine(4);
  deleted.Atrib = ZrusenaL;
  b.PutLine(4, deleted);
  b.Area(1, 0, {1001, 2001}, 21);
  b.Area(2, 0, {1002, 2002}, 22);

  ElementPtr<TReadBlokLines> lines(New<TReadBlokLines>());
  lines->Init(b.Dir());
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  ASSERT_TRUE(lines->GiveRectangle(min_x, min_y, max_x, max_y));
  // Negation swaps the ends of a range: x from 1001 to 1003 becomes -1003 to -1001, so the largest
  // file value gives the minimum.
  EXPECT_EQ(std::vector<double>({min_x, min_y, max_x, max_y}),
            std::vector<double>({-1003, -2010, -1001, -2000}));
  ElementPtr<TFenraLineElement> second(lines->GetLine(2));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Druh, 2);
  EXPECT_EQ(lines->GetLine(4), nullptr) << "deleted";
  EXPECT_EQ(lines->GetLine(99), nullptr);

  ElementPtr<TFenraAreaInfoReader> areas(New<TFenraAreaInfoReader>());
  areas->Init(b.Dir());
  TPlocha rec;
  ASSERT_TRUE(areas->ReadTPlocha(2, rec));
  EXPECT_EQ(rec.Druh, 22);
  // Record numbers start at 1 because record 0 is the header. With two areas in the file, 3 is the
  // first number past the end.
  EXPECT_FALSE(areas->ReadTPlocha(0, rec)) << "the header";
  EXPECT_FALSE(areas->ReadTPlocha(3, rec));

  ElementPtr<TReadBlokLines> empty(New<TReadBlokLines>());
  // This block was never written. The reader reports size 0, and GiveRectangle returns false, so
  // callers must check the result before using the four values.
  empty->Init(Dir("EMPTY"));
  EXPECT_EQ(empty->GetSize(), 0);
  EXPECT_FALSE(empty->GiveRectangle(min_x, min_y, max_x, max_y));
}

TEST_F(RecordReaders, AnAreaReaderOnItsOwnReadsRecordAfterRecord) {
  BlockBuilder b(Dir("R.BLK"));
  const double o = 1000;
  b.Line({{o, o}, {o + 10, o}, {o + 10, o + 10}, {o, o + 10}, {o, o}}, 1, 0, {1, true}, {1, false});
  b.Line({{o + 20, o}, {o + 30, o}, {o + 30, o + 10}, {o + 20, o}}, 2, 0, {2, true}, {2, false});
  b.Area(1, 0, {o + 1, o + 1}, 5);
  b.Area(2, 0, {o + 25, o + 2}, 6);
  for (bool boundary : {false, true}) {
    SCOPED_TRACE(boundary ? "copied boundary" : "shared lines");
    // Both readers run through the same base pointer. The plain area reader builds its area from
    // shared line elements, while its base copies the boundary, which the type check at the end of
    // the loop tells apart.
    ElementPtr<TFenraAreaBoundaryReader> reader(boundary ? New<TFenraAreaBoundaryReader>()
                                                         : New<TFenraAreaReader>());
    reader->Init(b.Dir(), nullptr);
    // The exclamation mark keeps the listed kind, the opposite of the minus sign.
    reader->SetFiltr(CreateFiltrDruhu("ARE", {{"!Druh", "6"}}));
    std::vector<ElementPtr<TFenraAreaElement>> read;
    // GetSize counts the header too, so the loop makes two calls for records 1 and 2. ReadArea
    // takes no number and moves on by itself; a filtered record still uses up its turn and returns
    // null.
    for (int i = 1; i < reader->GetSize(); ++i) read.emplace_back(reader->ReadArea());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0]) << "kind 5 fails the filter";
    ASSERT_TRUE(read[1]);
    EXPECT_EQ(read[1]->Cislo, 2);
    // The triangle has legs of 10, so its area is 50. The sign depends on the direction of the
    // ring, and negating both coordinates or walking the other way should not matter here.
    EXPECT_DOUBLE_EQ(std::fabs(static_cast<TAreaElement*>(read[1]->GetGeometry())->GetArea()), 50);
    EXPECT_EQ(read[1]->GetGeometry()->Is<TPolyLineAreaElement>(), !boundary);
  }
  // Around an area by link 2 (area on the left) or link 3; Vlevo takes the other one.
  ElementPtr<TFenraLinReader> lines(New<TFenraLinReader>());
  lines->Init(b.Dir(), nullptr);
  int32_t next = 0;
  bool left = false;
  ASSERT_TRUE(lines->OKVratDalsiLiniiVpravo(1, true, next, left));
  EXPECT_EQ(std::pair(next, left), std::pair(1, true));
  ASSERT_TRUE(lines->OKVratDalsiLiniiVlevo(1, true, next, left));
  EXPECT_EQ(std::pair(next, left), std::pair(1, false));
  TLin broken = b.GetLine(2);
  // Links counts from 0, so index 2 is link 3. With the area on the right, Vpravo follows that
  // link and fails on record 3, while Vlevo uses the intact link 2.
  broken.DrziSe.Links[2] = {3, true};  // no such record
  b.PutLine(2, broken);
  // The stream is opened again after the record has been rewritten, so that the reader works from
  // the changed file.
  lines->OpenStream();
  EXPECT_FALSE(lines->OKVratDalsiLiniiVpravo(2, false, next, left));
  EXPECT_TRUE(lines->OKVratDalsiLiniiVlevo(2, false, next, left));
}

TEST_F(RecordReaders, ARasterOfAnExistingFileIsActive) {
  const std::string file = dir.File("r.tif");
  {
    TRasterFile raster;
    raster.SetWidth(4);
    raster.SetHeight(3);
    raster.SetRasTyp(kRasGrey);
    raster.CreateRas(FromHostPath(file));
    for (int y = 0; y < 3; ++y) raster.WriteRow(y, std::vector<uint32_t>(4, 100));
    raster.CloseRas(0);
  }
  // The reader is never opened on a block: a raster is found by its own path alone.
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  ElementPtr<TRaster> raster(reader->ReadFenraRaster(FromHostPath(file)));
  ASSERT_TRUE(raster);
  EXPECT_TRUE(raster->GetActive());
  EXPECT_EQ(raster->GetPixelWidth(), 4);
  EXPECT_EQ(reader->ReadFenraRaster(FromHostPath(dir.File("none.tif"))), nullptr);
  // A file that is no raster gives none either.
  BlockBuilder b(Dir("X.BLK"));
  // The line file does exist, so this null comes from its content and not from a missing path.
  EXPECT_EQ(reader->ReadFenraRaster(b.Path(kLinFile)), nullptr);
}

TEST_F(RecordReaders, ColourAndSymbolOverridesComeFromTheLayersProperties) {
  BlockBuilder b = Lines("O.BLK", 3);
  b.Point(10, 20, 3);
  struct Case {
    TLayerProps props;
    int16_t barva, znacka;  // of line 1 (colour 6) and of the point (0, 0)
    int16_t point_barva;
  } cases[] = {
      {{}, 6, 0, 0},
      {{{"@Barva", "5"}}, 5, 0, 5},
      {{{"@Znacka", "44"}, {"Barva", "9"}}, 6, 44, 0},  // without "@" no property
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props.empty() ? "none" : c.props.front().first);
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(b.Dir());
    // Properties have to be set before reading, since the overrides are applied to the elements as
    // they are made.
    reader->SetProps(c.props);
    ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
    ElementPtr<TGeometryElementCollection> points(reader->ReadPoints());
    ASSERT_TRUE(lines && points);
    auto* line = static_cast<TFenraLineElement*>(lines->Get(0));
    EXPECT_EQ(line->Barva, c.barva);
    EXPECT_EQ(line->Znacka, c.znacka);
    EXPECT_EQ(static_cast<TFenraPointElement*>(points->Get(0))->Barva, c.point_barva);
    lines.reset();
    points.reset();
    FreeWorld();
    CreateWorld();
  }
}

TEST_F(RecordReaders, TheReadersAreRegisteredBaseFirstWithTheirPublishedProperties) {
  const char* order[] = {
      "TFenraManipulator", "TFenraReader",      "TFenraObjectReader",       "TFenraCoordReader",
      "TFenraLinReader",   "TReadBlokLines",    "TFenraAreaBoundaryReader", "TFenraAreaInfoReader",
      "TFenraAreaReader",  "TFenraPointReader", "TFenraTextReader",         "TFenraBlokInfoReader",
      "TFenraBlokReader",  "TFenraCoordWriter", "TFenraLinWriter",          "TFenraObjectWriter",
      "TFenraAreaWriter",  "TFenraPointWriter", "TFenraTextWriter"};
  int32_t previous = 0;
  for (const char* name : order) {
    TUlmarClass* entry = UlmarClasses->GetUlmarClassByName(name);
    ASSERT_TRUE(entry) << name;
    // Sequence numbers must rise strictly along the list, so a class registered before one listed
    // ahead of it fails here. The list has bases ahead of the classes derived from them.
    EXPECT_GT(entry->Sequence(), previous) << name;
    previous = entry->Sequence();
  }
  EXPECT_TRUE(GetUlmarClass("TFenraAreaInfoReader")
                  ->InheritsFrom(GetUlmarClass("TFenraAreaBoundaryReader")));
  EXPECT_TRUE(GetUlmarClass("TFenraLinWriter")->InheritsFrom(GetUlmarClass("TFenraLinReader")));
  EXPECT_TRUE(GetUlmarClass("TFenraAreaWriter")->InheritsFrom(GetUlmarClass("TFenraObjectReader")));

  BlockBuilder b(Dir("I.BLK"));
  // The info file has to be in place before BlockName is set, as the code page is taken from it:
  // 852 comes back as cpLatin2.
  ScratchDir::Put(dir.File("I.BLK/INFO.TXT"), "CODEPAGE=852\r\n");
  ElementPtr<TElement> reader(CreateElementByName("TFenraBlokReader"));
  reader->SetPropertyStringByName("BlockName", b.Dir());
  // Assigning the property also switches the colour override on, while the untouched symbol
  // override stays off.
  reader->SetPropertyStringByName("Barva", "3");
  EXPECT_EQ(reader->GetPropertyStringByName("CodePage"), "cpLatin2");
  auto* blok = static_cast<TFenraBlokReader*>(reader.get());
  EXPECT_TRUE(blok->BarvaOverride);
  EXPECT_FALSE(blok->ZnackaOverride);
  // The register is published as its handle in decimal text. Turning that text back into a handle
  // and looking it up must lead to the very object that GetRegister returns, not to a copy.
  const TElement* reg =
      ElementByHandle(static_cast<THandle>(StrToInt(reader->GetPropertyStringByName("Register"))));
  ASSERT_TRUE(reg);
  EXPECT_EQ(reg, blok->GetRegister());
  EXPECT_TRUE(reg->Is<TFenraBlockRegister>());
}

}  // namespace
}  // namespace ulmar::test

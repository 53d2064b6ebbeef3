// The forest-map export: lines joined at nodes of two lines and generalised, areas exported
// as they are or rebuilt from their lines, texts with the code page in INFO.TXT, and the
// source records that are missing summed up once.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "../sister/export/export_fixture.h"
#include "exchange/forest_map/lhc_areas.h"
#include "exchange/forest_map/lhc_points_texts.h"
#include "exchange/sister/block_files.h"
#include "exchange/sister/block_reader.h"
#include "exchange/sister/export/area_export.h"
#include "exchange/sister/sister_code_pages.h"
#include "support/ogrinfo_dump.h"

namespace ulmar::test {
namespace {

using LhcExport = ExportTest;

// Keyed by Cislo, so areas of one number leave a single entry, the last one; a size of 3 in the
// tests therefore proves three different numbers. A null collection gives an empty map. The
// pointers are borrowed: the collection must outlive the map.
std::map<int32_t, TFenraAreaElement*> AreasByNumber(TEntity* areas) {
  std::map<int32_t, TFenraAreaElement*> out;
  for (int i = 0; areas && i < areas->ElementsCount(); ++i)
    if (auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i))) out[area->Cislo] = area;
  return out;
}

TEST_F(LhcExport, TwoLinesOfOneKindAtANodeOfTwoAreJoined) {
  struct Case {
    int16_t symbol1, symbol2, druh2;
    int lines_after;
  };
  // Lines of one kind are joined when neither has a symbol or only one has: 0 with 4 leaves one
  // line. Two different symbols, 3 and 4, keep them apart, and so does a second line of kind 2.
  for (const Case& c : std::vector<Case>{{0, 0, 1, 1}, {0, 4, 1, 1}, {3, 4, 1, 2}, {0, 0, 2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.symbol1 << " " << c.symbol2 << " " << c.druh2);
    ElementPtr<TPolyLineCollection> lines(New<TPolyLineCollection>());
    TFenraLineElement* a = AddLine(lines.get(), {{1000, 1000}, {1010, 1000}});
    // Both lines end at (1010, 1000), so one of them has to be reversed for the join; simply
    // appending its vertices would run back and forth over the node.
    TFenraLineElement* b = AddLine(lines.get(), {{1020, 1000}, {1010, 1000}}, c.druh2);
    a->Symbol = c.symbol1;
    b->Symbol = c.symbol2;
    ElementPtr<TExportLHCLines> tool(New<TExportLHCLines>());
    tool->SetLinesEntity(lines.get());
    tool->JoinLinesAtNodes();
    ASSERT_EQ(lines->ElementsCount(), c.lines_after);
    if (c.lines_after == 1) {
      // The line with a symbol is kept; the other's vertices continue it.
      auto* kept = static_cast<TFenraLineElement*>(lines->Get(0));
      EXPECT_EQ(kept->Symbol, std::max(c.symbol1, c.symbol2));
      auto* shape = static_cast<TPolyElement*>(kept->GetGeometry());
      ASSERT_EQ(shape->GetCoordsCount(), 3);
      std::vector<double> xs;
      // Stored coordinates are negated world coordinates, hence the minus. Sorting leaves open in
      // which direction the joined line runs.
      for (int k = 0; k < 3; ++k) xs.push_back(-shape->GetCoordElement(k)->GetX());
      std::sort(xs.begin(), xs.end());
      EXPECT_EQ(xs, (std::vector<double>{1000, 1010, 1020}));
      // The sorted values cannot show a wrong vertex order, but the length can: 1000, 1010, 1020
      // measures 10 + 10 = 20, while 1010, 1000, 1020 would measure 10 + 20 = 30.
      EXPECT_DOUBLE_EQ(shape->GetLength(), 20);
    }
  }
}

TEST_F(LhcExport, GeneralisingDropsWhatLiesWithinTheTolerance) {
  ElementPtr<TPolyLineCollection> lines(New<TPolyLineCollection>());
  // The middle vertex lies 0.0005 off the straight line between the ends, under the 0.001 that
  // Generalize takes when the test sets no tolerance, so only the ends stay. The bent line below
  // is 1 off and keeps all three vertices.
  TFenraLineElement* almost = AddLine(lines.get(), {{1000, 1000}, {1005, 1000.0005}, {1010, 1000}});
  TFenraLineElement* bent = AddLine(lines.get(), {{1000, 1000}, {1005, 1001}, {1010, 1000}});
  ElementPtr<TExportLHCLines> tool(New<TExportLHCLines>());
  tool->SetLinesEntity(lines.get());
  tool->Generalize();
  EXPECT_DOUBLE_EQ(tool->GenerTolerance, 0.001) << "no tolerance becomes a millimetre";
  EXPECT_EQ(ShapeOf(almost)->GetCoordsCount(), 2);
  EXPECT_EQ(ShapeOf(bent)->GetCoordsCount(), 3);
}

// As they are, the areas keep their own kinds; rebuilt, an area under no source area takes
// the holes' kind, the others the area kind with the source's colour.
TEST_F(LhcExport, AreasAsTheyAreOrRebuiltFromTheirLines) {
  for (bool original : {true, false}) {
    SCOPED_TRACE(original);
    const std::string block = original ? "O.BLK" : "R.BLK";
    ForestMap map;
    // P is given only in the first pass. Without it the rebuilding meets a face under no source
    // area, which must come out with HolesGroup and HolesColor, 30 and 9, so three areas are
    // expected either way.
    map.Areas(original ? "PAB" : "AB");
    map.A->Barva = 5;
    map.B->Barva = 6;
    {
      ElementPtr<TExportLHCLinesAndAreas> exporter(New<TExportLHCLinesAndAreas>());
      exporter->BlockName = Dir(block);
      // The tool co-owns the areas: held by nothing else, they go with it.
      exporter->SetAreasEntity(map.areas.release());
      exporter->SetLinesEntity(map.lines.get());
      // The group and colour settings below are made in both passes, yet with AllInOriginal they
      // must change nothing: kinds 10, 11 and 12 come back with colours 0, 5 and 6.
      exporter->AllInOriginal = original;
      exporter->AreaGroup = 20;
      exporter->AreaColorPropertyName = "Barva";
      exporter->HolesGroup = 30;
      exporter->HolesColor = 9;
      exporter->FreeRegisterIfPossible = true;
      exporter->DoIt();
    }
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(Dir(block));
    ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
    std::map<int32_t, TFenraAreaElement*> read = AreasByNumber(areas.get());
    ASSERT_EQ(read.size(), 3u);
    // Kind and colour are compared without the area number, so the check does not depend on how
    // the rebuilt areas are numbered.
    std::multiset<std::pair<int, int>> kinds;
    for (auto& [n, area] : read) kinds.insert({area->Druh, area->Barva});
    const std::multiset<std::pair<int, int>> expected =
        original ? std::multiset<std::pair<int, int>>{{10, 0}, {11, 5}, {12, 6}}
                 : std::multiset<std::pair<int, int>>{{30, 9}, {20, 5}, {20, 6}};
    EXPECT_EQ(kinds, expected);
    // The hole must survive both ways of export. A and B fill it together, so the rebuilding has
    // to give P one hole around the two, not one for each.
    int holes = 0;
    for (auto& [n, area] : read)
      if (auto* shape = dynamic_cast<TAreaElement*>(area->GetGeometry()); shape->GetHoles())
        holes += shape->GetHoles()->ElementsCount();
    EXPECT_EQ(holes, 1) << "P's hole, filled by A and B";
    areas.reset();
    reader.reset();
    FreeWorld();
    CreateWorld();
  }
}

TEST_F(LhcExport, TextsWithTheirCodePageAndWithoutWhatIsNoText) {
  const TCodePage saved = DefaultCodePage;
  struct Case {
    TCodePage page;
    const char* value;
  };
  for (const Case& c : std::vector<Case>{
           {cpLatin2, "852"}, {cpWindows, "1250"}, {cpKamenickych, "867"}, {cpIBM, "0"}}) {
    SCOPED_TRACE(c.value);
    // The exporter is given no code page itself; what INFO.TXT says follows from this global, so
    // it is set before DoIt.
    DefaultCodePage = c.page;
    const std::string block = Dir(std::string("T") + c.value + ".BLK");
    ElementPtr<TTextCollection> texts(New<TTextCollection>());
    for (const char* word : {"Lipová", "", "Dub"}) {
      if (!*word) {
        // A point among the texts must be left out without stopping the export: the words read
        // back below include the one added after it.
        auto* point = New<TFenraPointElement>();
        point->SetGeometry(New<TPointElement>());
        texts->AddElement(point);
        continue;
      }
      auto* text = New<TFenraTextElement>();
      auto* shape = New<TTextElement>();
      shape->SetMinX(-1000);
      shape->SetMinY(-2000);
      shape->SetMaxX(-1000);
      shape->SetMaxY(-2000);
      text->SetGeometry(shape);
      text->SetText(word);
      texts->AddElement(text);
    }
    protocol.clear();
    ElementPtr<TExportLHCTexts> exporter(New<TExportLHCTexts>());
    exporter->BlockName = block;
    exporter->SetInput(texts.get());
    exporter->DoIt();
    EXPECT_EQ(protocol.size(), 1u) << "the point is left out and said";
    EXPECT_EQ(testing::ScratchDir::Contents(*ToHostPath(BlockFilePath(block, kInfoFile))),
              std::string("SOURADNYSYSTEM=JTSK\r\nCODEPAGE=") + c.value + "\r\n");
    EXPECT_EQ(GetCodePage(block), c.page) << "the block reader takes the same code page";
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(block);
    // Only the á tests the code page: read in a page that keeps this letter at another byte,
    // Lipová would come back changed, while Dub is the same in all four.
    ElementPtr<TGeometryElementCollection> read(reader->ReadTexts());
    ASSERT_TRUE(read);
    std::vector<std::string> words;
    for (int i = 0; i < read->ElementsCount(); ++i)
      if (auto* t = dynamic_cast<TFenraTextElement*>(read->Get(i))) words.push_back(t->GetText());
    EXPECT_EQ(words, (std::vector<std::string>{"Lipová", "Dub"}));
  }
  DefaultCodePage = saved;
}

// Block S has a table of kind 11 that holds no record of area 2: exported again with the
// attributes of the source tables, area 2 gets one protocol text and the run one summary.
TEST_F(LhcExport, AMissingSourceRecordIsOneTextAndOneSummary) {
  std::filesystem::create_directory(dir.File("ctl"));
  for (const char* kind : {"P0010", "P0011", "P0012"})
    WriteFile(std::string("ctl/") + kind + ".CRT", "NAZEV C 20 0\r\n");
  {
    ForestMap map;
    map.Areas();
    ElementPtr<TExportLHCLines> nodes = Noded(map.lines.get());
    ElementPtr<TExportAreasToFenra> exporter(New<TExportAreasToFenra>());
    exporter->SetInput(map.areas.get());
    exporter->SetLines(map.lines.get());
    exporter->BlockName = Dir("S.BLK");
    exporter->ControlDir = Dir("ctl");
    exporter->ExportDBF = true;
    exporter->OnExportObject = [](TFenraElement* e, TDynamicProperties* props) {
      props->SetPropertyStringByName("NAZEV", "plocha " + std::to_string(e->ID));
    };
    exporter->DoIt();
  }
  // Kind 12's table is a proper DBF with the same NAZEV field, but without a record of area 2. Put
  // in place of kind 11's, it can be opened and only the search for the record fails, which is
  // another case than a table that does not exist.
  std::filesystem::copy_file(dir.File("S.BLK/P0012.DBF"), dir.File("S.BLK/P0011.DBF"),
                             std::filesystem::copy_options::overwrite_existing);
  FreeWorld();
  CreateWorld();
  protocol.clear();
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(Dir("S.BLK"));
  ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
  ASSERT_EQ(AreasByNumber(areas.get()).size(), 3u);
  {
    ElementPtr<TExportAreasToFenra> exporter(New<TExportAreasToFenra>());
    exporter->SetInput(areas.get());
    exporter->BlockName = Dir("T.BLK");
    exporter->ExportDBF = true;
    // No callback and no ControlDir here: both the field NAZEV and its values have to come from
    // the tables of S.BLK.
    exporter->CreateFromSource = true;
    exporter->DoIt();
  }
  int missing = 0;
  // rfind with position 0 finds the text only at the very start, so messages are counted by their
  // beginning and may end in any way.
  for (const std::string& text : protocol) missing += text.rfind("Není nalezen záznam c.2", 0) == 0;
  EXPECT_EQ(missing, 1);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "Nenalezené záznamy zdrojových tabulek: 1 (seznam je v protokolu)");
  struct Table {
    const char* file;
    // nullopt stands for a field without a value: area 2 still gets its row in T.BLK, only NAZEV
    // is left unfilled.
    std::optional<std::string> nazev;
  };
  for (const Table& t : std::vector<Table>{{"T.BLK/P0010.DBF", "plocha 1"},
                                           {"T.BLK/P0011.DBF", std::nullopt},
                                           {"T.BLK/P0012.DBF", "plocha 3"}}) {
    SCOPED_TRACE(t.file);
    const testing::OgrDump dump = testing::ParseOgrinfo(testing::RunOgrinfo(dir.File(t.file)));
    ASSERT_EQ(dump.Features.size(), 1u);
    EXPECT_EQ(dump.Features[0].Value("NAZEV"), t.nazev);
  }

  // Attributes from dynamic properties alone: no source table is read, nothing is missing.
  protocol.clear();
  {
    ElementPtr<TExportAreasToFenra> exporter(New<TExportAreasToFenra>());
    exporter->SetInput(areas.get());
    exporter->BlockName = Dir("U.BLK");
    exporter->ExportDBF = true;
    exporter->CreateFromSource = true;
    // Besides the block name, this callback is the only difference from the export to T.BLK, so it
    // alone makes the message about area 2 disappear.
    exporter->OnExportObject = [](TFenraElement*, TDynamicProperties* props) {
      props->SetPropertyStringByName("NAZEV", "nova");
    };
    exporter->DoIt();
  }
  for (const std::string& text : protocol) EXPECT_NE(text.rfind("Není nalezen", 0), 0u) << text;
  EXPECT_EQ(user->Texts().size(), 1u) << "no second summary";
  const testing::OgrDump dump =
      testing::ParseOgrinfo(testing::RunOgrinfo(dir.File("U.BLK/P0011.DBF")));
  ASSERT_EQ(dump.Features.size(), 1u);
  EXPECT_EQ(dump.Features[0].Value("NAZEV"), "nova");
  areas.reset();
  reader.reset();
}

}  // namespace
}  // namespace ulmar::test

/*
 * Runs the DKM and DGN parcel imports on fixtures, hand-written text and damaged copies, and
 * checks the elements they leave behind. The base fixture makes an empty model and layers, Prepare
 * hands them to a tool, and DoIt fills them or sets Error. ImportDkm copies what must outlive its
 * tool into fixture fields; the DGN tests build the tool themselves, because they set levels or a
 * system first. Elements stay between runs inside one test, so a test that needs a fresh count
 * empties the layers itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "cadastre_tools/imports/dgn_parcel_builder.h"
#include "cadastre_tools/imports/dkm_import.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "parcel_import_test.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

class DkmDgnImportTest : public ParcelImportTest {
protected:
  // A DKM file of `text` in the scratch directory.
  std::string Dkm(const std::string& text, const std::string& name = "mapa.dkm") {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. A second call with the same name overwrites the first file, so a test that
    // needs two files at once must name them differently.
    std::ofstream(dir.File(name), std::ios::binary) << text;
    return dir.File(name);
  }
  // Runs a DKM import of `file`; Error of the run.
  int ImportDkm(const std::string& file, bool test = false, const std::string& second = "") {
    ElementPtr<TCreateParcelModelFromDKM> tool(New<TCreateParcelModelFromDKM>());
    Prepare(tool.get(), file);
    tool->Test = test;
    tool->FileName1 = second;
    tool->DoIt();
    built_areas = tool->GetAreas() ? tool->GetAreas()->ElementsCount() : 0;
    coordinate_system = tool->CoordinateSystem;
    return tool->Error;
  }
  TFenraLineElement* Line(int i) { return dynamic_cast<TFenraLineElement*>(lines->Get(i)); }
  void SetUp() override {
    ParcelImportTest::SetUp();
    SetProtocolHook([this](const std::string& s) { protocol.push_back(s); });
  }

  ScratchDir dir;
  int built_areas = 0;
  int coordinate_system = 0;
  std::vector<std::string> protocol;
};

// The three parcels of tests/data/cadastre: 15 (100 m2), 16/2 (150 m2) and the building
// parcel 15/2 (50 m2), by hand as DKM text and written by ogr2ogr as a DGN drawing.
TEST_F(DkmDgnImportTest, DkmTextAndTheDgnDrawingGiveTheSameParcels) {
  for (const bool dgn : {false, true}) {
    SCOPED_TRACE(dgn ? "DGN" : "DKM");
    // Both passes must meet the same counts, so the second starts empty: with the first pass's
    // elements left in there would be 20 lines instead of 10 and two parts in a parcel instead of
    // one.
    model->FreeAll();
    areas->FreeAll();
    lines->FreeAll();
    int error = -1, txerr = -1;
    if (dgn) {
      ElementPtr<TCreateParcelModelFromDGN> tool(New<TCreateParcelModelFromDGN>());
      Prepare(tool.get(), Fixture("cadastre/parcely.dgn"));
      tool->ParcelyLevels = "10,7";  // level 7 is not in the file
      tool->KatastrLevels = "11";
      tool->TextParcelyLevel = "20";
      tool->TextStavebniLevel = "21";
      tool->TextKatastrLevel = "22";
      tool->DoIt();
      error = tool->Error;
      txerr = tool->TXErr;
    } else {
      ElementPtr<TCreateParcelModelFromDKM> tool(New<TCreateParcelModelFromDKM>());
      Prepare(tool.get(), Fixture("cadastre/parcely.dkm"));
      tool->DoIt();
      error = tool->Error;
      txerr = tool->TXErr;
    }
    ASSERT_EQ(error, 0);
    EXPECT_EQ(txerr, 0);
    EXPECT_EQ(lines->ElementsCount(), 10);
    EXPECT_EQ(areas->ElementsCount(), 3);
    struct Expected {
      int stem, subdivision;
      double area;
    };
    // A negative stem stands for a building parcel, so {-15, 2, 50} is building parcel 15/2 and
    // cannot be mistaken for a land parcel 15/2.
    for (const Expected& e : {Expected{15, 0, 100}, Expected{16, 2, 150}, Expected{-15, 2, 50}}) {
      Tgis_Parcela* parcel = Parcel(600001, e.stem, e.subdivision);
      ASSERT_NE(parcel, nullptr) << e.stem << "/" << e.subdivision;
      ASSERT_EQ(parcel->PartCount(), 1);
      EXPECT_DOUBLE_EQ(parcel->GetPart(0)->GetPlocha(), e.area);
    }
    int parcel_lines = 0;
    for (int i = 0; i < lines->ElementsCount(); ++i) parcel_lines += Line(i)->Druh == 5;
    EXPECT_EQ(parcel_lines, 2) << "the two dividers in the parcel style, the rest territory";
  }
}

TEST_F(DkmDgnImportTest, PointRecordsMakeLinesOfTheirLevel) {
  // P opens a line and L extends it. The last vertex names no T, so Presnost is the 5 of the
  // vertex before it and not the 3 of the first. Signs turn on the way in: 100 200 becomes -100,
  // -200.
  ASSERT_EQ(ImportDkm(Dkm("P 1 1\n&U 1\nP 100 200 T=3 K=2190\nL 110 200 T=5\nL 110 210\n"
                          "P 5 5 K=128\nL 6 6\n&U 2\nP 7 7\nL 8 8\n"),
                      true),
            0);
  ASSERT_EQ(lines->ElementsCount(), 2) << "the records before &U 1 and at level 2 make none";
  EXPECT_EQ(Vertices(Line(0)),
            (std::vector<std::pair<double, double>>{{-100, -200}, {-110, -200}, {-110, -210}}));
  EXPECT_EQ(Line(0)->Presnost, 5);
  EXPECT_EQ(Line(0)->Druh, 5);
  EXPECT_EQ(Line(1)->Druh, 6) << "K=128: the territory style";
  EXPECT_EQ(model->ElementsCount(), 0) << "test mode builds lines only";
}

TEST_F(DkmDgnImportTest, RelativeCoordinatesAreOffsetsFromTheHeadersOrigin) {
  // The origin is added before the sign turns: 1000 + 1 and 2000 + 2 give -1001, -2002.
  ASSERT_EQ(ImportDkm(Dkm("&V K600001 1000 2000\n&R 0 0 0 0 x R\n&U 1\nP 1 2\nL 3 4\n"), true), 0);
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(Vertices(Line(0)),
            (std::vector<std::pair<double, double>>{{-1001, -2002}, {-1003, -2004}}));
}

TEST_F(DkmDgnImportTest, ALineOpenAtTheEndOfTheFileIsFinished) {
  ASSERT_EQ(ImportDkm(Dkm("&U 1\nP 1 1\nL 2 2"), true), 0);
  EXPECT_EQ(lines->ElementsCount(), 1);
}

TEST_F(DkmDgnImportTest, ASecondFileGoesIntoTheSameModel) {
  const std::string second = Dkm("&U 1\nP 5 5\nL 6 6\n", "druhy.dkm");
  ASSERT_EQ(ImportDkm(Dkm("&U 1\nP 1 1\nL 2 2\n"), true, second), 0);
  EXPECT_EQ(lines->ElementsCount(), 2);
  // The first file exists, so it is the missing second one that fails the run. The layer still
  // holds the 2 lines of the earlier run, which a failure must leave alone.
  EXPECT_EQ(ImportDkm(Dkm("&U 1\nP 1 1\nL 2 2\n"), true, dir.File("chybi.dkm")), 1);
  EXPECT_EQ(lines->ElementsCount(), 2) << "a failed run adds no line";
  EXPECT_NE(protocol.back().find("neexistuje .. KONEC!"), std::string::npos);
}

// An old cadastral system needs the sheet grids that the system lacks: no parcels in mixed
// coordinates, and none of the run's lines stay.
TEST_F(DkmDgnImportTest, ADrawingInAnOldSystemIsRefused) {
  ASSERT_EQ(ImportDkm(Dkm("&D X=1 S=3\n&U 1\nP -5 -5\nL -6 -7\n")), 1);
  EXPECT_EQ(coordinate_system, 3);
  EXPECT_EQ(lines->ElementsCount(), 0);
  EXPECT_EQ(model->ElementsCount(), 0);
  EXPECT_NE(protocol.back().find("stabilního katastru"), std::string::npos);
}

TEST_F(DkmDgnImportTest, TwoTextsInOneAreaGiveTwoPartsOfThatArea) {
  // One closed square of 10 by 10 holds two of the texts. Both parcels report its full 100 and not
  // 50 each, because the area is not divided between them.
  ASSERT_EQ(ImportDkm(Dkm("&V K9 0 0\n&U 1\nP 0 0\nL 10 0\nL 10 10\nL 0 10\nL 0 0\n"
                          "&U 2\n&T 2 5 \"7\"\n&T 8 5 \"8/1\"\n&T 50 50 \"9\"\n")),
            0);
  Tgis_Parcela* seven = Parcel(9, 7, 0);
  Tgis_Parcela* eight = Parcel(9, 8, 1);
  ASSERT_TRUE(seven && eight);
  EXPECT_DOUBLE_EQ(seven->GetPart(0)->GetPlocha(), 100);
  EXPECT_DOUBLE_EQ(eight->GetPart(0)->GetPlocha(), 100);
  EXPECT_EQ(Parcel(9, 9, 0), nullptr) << "a text outside every area makes no parcel";
}

// A drawing with positive y lies in an old system: refused when it names one, left as it is
// when it names none.
TEST_F(DkmDgnImportTest, ADgnDrawingAboveZeroNeedsTheNamedSystem) {
  // System 2 has to come first: the layers are not emptied between the passes, and the refused run
  // leaves 0 lines, so the 2 counted afterwards belong to the second pass alone.
  for (const int system : {2, 0}) {
    SCOPED_TRACE(system);
    ElementPtr<TCreateParcelModelFromDGN> tool(New<TCreateParcelModelFromDGN>());
    Prepare(tool.get(), Fixture("dgn/prvky.dgn"));
    tool->ParcelyLevels = "3";
    tool->CoordinateSystem = system;
    tool->DoIt();
    EXPECT_TRUE(tool->TrafoRequired);
    EXPECT_EQ(tool->Error, system ? 1 : 0);
    EXPECT_EQ(lines->ElementsCount(), system ? 0 : 2);
  }
}

TEST_F(DkmDgnImportTest, ASecondImportBuildsAreasOfItsOwnLinesOnly) {
  ASSERT_EQ(ImportDkm(Fixture("cadastre/parcely.dkm")), 0);
  EXPECT_EQ(built_areas, 3);
  ASSERT_EQ(ImportDkm(Fixture("cadastre/parcely.dkm")), 0);
  EXPECT_EQ(built_areas, 3) << "the first run's lines are not built again";
  EXPECT_EQ(lines->ElementsCount(), 20);
  // The second run adds a part to the parcel already in the model.
  EXPECT_EQ(Parcel(600001, 16, 2)->PartCount(), 2);
}

TEST_F(DkmDgnImportTest, MissingModelLayersOrFileStopTheRun) {
  struct Case {
    const char* what;
    bool model, layers;
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"no model", false, true, "x", "Model parcel chybí"},
      {"no layers", true, false, "x", "ARE_PAR nebo LIN_PAR  chybí"},
      {"no file", true, true, "", "neexistuje, operace končí"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementPtr<TCreateParcelModelFromDKM> tool(New<TCreateParcelModelFromDKM>());
    // A non-empty `file` selects the fixture and an empty one leaves FileName empty. Model and
    // layer are taken away after Prepare has set them, so each case lacks exactly one thing.
    Prepare(tool.get(), *c.file ? Fixture("cadastre/parcely.dkm") : std::string());
    if (!c.model) tool->SetParcelModel(nullptr);
    if (!c.layers) tool->SetARE_PAR(nullptr);
    tool->DoIt();
    EXPECT_EQ(tool->Error, 1);
    ASSERT_FALSE(protocol.empty());
    EXPECT_NE(protocol.back().find(c.says), std::string::npos);
    EXPECT_EQ(model->ElementsCount(), 0);
  }
}

// Damaged copies of the DKM fixture: the reading never stops on content, and a run gives a
// model or an error, never a crash.
TEST_F(DkmDgnImportTest, DamagedTextNeverCrashes) {
  const std::string good = ScratchDir::Contents(Fixture("cadastre/parcely.dkm"));
  // The fixed seed makes the rounds repeatable, so the round number printed on failure is enough
  // to find the damaged text again.
  std::mt19937 random(103);
  const char marks[] = {'&', '"', '=', '\n', ' ', '9', 'P', 'L', 'U', '-'};
  for (int round = 0; round < 200; ++round) {
    std::string text = good;
    // Every third round cuts the text, possibly to nothing; the check in the loop below then
    // avoids a modulo by zero. Otherwise 1 to 5 bytes are overwritten.
    if (round % 3 == 0) text.resize(random() % text.size());
    for (int k = 0; k < 1 + round % 5; ++k)
      if (!text.empty()) text[random() % text.size()] = marks[random() % sizeof marks];
    model->FreeAll();
    areas->FreeAll();
    lines->FreeAll();
    const int error = ImportDkm(Dkm(text));
    ASSERT_TRUE(error == 0 || error == 1) << round;
    if (error == 1) {
      EXPECT_EQ(lines->ElementsCount(), 0) << round;
    }
  }
}

}  // namespace
}  // namespace ulmar::test

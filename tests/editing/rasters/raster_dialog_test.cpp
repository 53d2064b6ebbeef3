// The raster dialog on the GUI model: its texts, the raster tab filled from a raster, the
// colour and folder choices, and every result as the manipulator acts on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "raster_editor_test.h"

namespace ulmar::test {
namespace {

// Each table pairs a code with its expected text, and the code is streamed into the message so
// that a failing row can be told. Codes 6 and -1 lie just outside the known run of 0 to 5, one on
// each side, and both must give the unknown text.
TEST(RasterDialogTexts, TypeAndCompressionTexts) {
  const std::pair<int, const char*> types[] = {
      {0, "Binární rastr"},
      {1, "8 bitový šedotónový rastr"},
      {2, "8 bitový barevný rastr"},
      {3, "4 bitový šedotónový rastr"},
      {4, "4 bitový barevný rastr"},
      {5, "24 bitový barevný rastr"},
      {6, "Neznámý"},
      {-1, "Neznámý"},
  };
  for (auto [code, text] : types) EXPECT_EQ(RasterTypeText(code), text) << code;
  // The raster server gives TIFF's compression codes.
  const std::pair<int, const char*> compressions[] = {
      {1, "Nekomprimovaný"}, {32773, "Packbits"}, {3, "CCITT Group 3"},
      {4, "CCITT Group 4"},  {5, "LZW"},          {2, "CCITT Group 3 modifikovaná"},
      {7, "Neznámá"},
  };
  for (auto [code, text] : compressions) EXPECT_EQ(RasterCompressionText(code), text) << code;
}

// Puts three rasters on the level in the fixed order a, b, c, so that LevelRaster(0), (1) and (2)
// mean them in the tests below. The base fixture has to be set up first, as it makes the level and
// the manipulator.
class RasterDialogTest : public RasterEditorTest {
protected:
  void SetUp() override {
    RasterEditorTest::SetUp();
    // A one-bit raster and a grey one overlapping at (50, 50), another far from both.
    a = GeoTiff("a.tif", 10, 10, 50, 50, 1, 0, 4);
    // From 40 with 30 pixels of 2 units this one reaches 100, while a covers 10 to 60; the two
    // share 40 to 60 on both axes. A point at 20 hits a alone and one at 65 hits b alone.
    b = GeoTiff("b.tif", 40, 40, 30, 30, 2, 1, 5);
    c = GeoTiff("c.tif", 150, 150, 40, 40);
    for (const std::string& file : {a, b, c}) manipulator->AddRasterFile(file);
    Pump();
    ASSERT_EQ(LevelNames(), (std::vector<std::string>{a, b, c}));
    LevelRaster(0)->Color = 0x0000FF;
    owner->told.clear();
  }
  TRasterDialog_Form& Form() { return *dialog->GetForm(); }
  std::string a, b, c;
};

TEST_F(RasterDialogTest, TheRasterTabShowsTheRaster) {
  ElementPtr<TRasterDialog> d(New<TRasterDialog>());
  ElementPtr<TRaster> rgb(New<TRaster>());
  rgb->SetFileName(GeoTiff("rgb.tif", 0, 0, 8, 8, 1, kRasRgb, 32773));
  rgb->SetActive(true);
  // The colour panel is usable just for the one-bit raster and shows that raster's own colour; the
  // grey and the RGB one get a disabled panel in 0xC0C0C0.
  struct {
    TRaster* raster;
    const char* type;
    const char* compression;
    const char* width;
    const char* res;
    TColor panel;
    bool enabled;
  } cases[] = {
      {LevelRaster(0), "Binární rastr", "CCITT Group 4", "50", "1", 0x0000FF, true},
      {LevelRaster(1), "8 bitový šedotónový rastr", "LZW", "30", "2", 0xC0C0C0, false},
      {rgb.get(), "24 bitový barevný rastr", "Packbits", "8", "1", 0xC0C0C0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    d->SetInput(k.raster);
    // Queued before DoIt, which runs it while the form is up. The references to k and d hold
    // because DoIt returns before the loop moves on.
    gui->QueueResponder([&](TForm&) {
      TRasterDialog_Form& f = *d->GetForm();
      EXPECT_EQ(f.l_FileName->Caption(), k.raster->GetFileName());
      EXPECT_EQ(f.l_FileSize->Caption(), std::to_string(k.raster->GetFileSize()));
      EXPECT_EQ(f.l_Type->Caption(), k.type);
      EXPECT_EQ(f.l_Compres->Caption(), k.compression);
      EXPECT_EQ(f.l_Tiled->Caption(), "Ne");
      EXPECT_EQ(f.l_PixelWidth->Caption(), k.width);
      EXPECT_EQ(f.l_PixelHeight->Caption(), k.width);
      EXPECT_EQ(f.l_HorizRes->Caption(), k.res);
      EXPECT_EQ(f.l_VertRes->Caption(), k.res);
      EXPECT_EQ(f.p_Color->Color(), k.panel);
      EXPECT_EQ(f.p_Color->Enabled(), k.enabled);
      EXPECT_FALSE(d->GetAllRasters());
      EXPECT_EQ(f.b_Delete->Caption(), "Odstranit rastr z modelu");
      return mrNone;  // the close box
    });
    d->DoIt();
    EXPECT_EQ(d->Result, 2);
  }
  // Without a raster only the other tab is there.
  d->SetInput(nullptr);
  gui->QueueResponder([&](TForm&) {
    EXPECT_TRUE(d->GetAllRasters());
    EXPECT_FALSE(d->GetForm()->ts_Raster->TabVisible());
    EXPECT_EQ(d->GetForm()->b_Delete->Caption(), "Odstranit všechny rastry z modelu");
    return 2;
  });
  d->DoIt();
}

TEST_F(RasterDialogTest, TheColourPanelsAndTheFolderChoice) {
  TRasterDialog_Form& f = Form();
  std::vector<std::string> asked;
  // One responder answers both common dialogs and tells them apart by type. It notes each request
  // first, so `asked` proves which clicks opened a dialog at all.
  gui->SetDialogResponder([&](TCommonDialog& common) {
    asked.push_back(common.Kind() + std::string(" ") + common.Title);
    if (auto* colour = dynamic_cast<TColorDialog*>(&common)) colour->Color = 0x123456;
    if (auto* folder = dynamic_cast<TDirectoryDialog*>(&common)) folder->Directory = "D:\\mapy";
    return true;
  });
  f.p_Color->SetEnabled(true);
  f.p_Color->SetColor(clBlack);
  f.p_Color->Click();
  EXPECT_EQ(f.p_Color->Color(), 0x123456);
  f.p_Color->SetEnabled(false);
  // Back to black first, or the 0x123456 left from the first click would hide whether this click
  // did anything.
  f.p_Color->SetColor(clBlack);
  f.p_Color->Click();
  EXPECT_EQ(f.p_Color->Color(), clBlack) << "a colour raster has no colour to choose";
  f.p_AllColor->Click();
  EXPECT_EQ(dialog->GetAllColor(), 0x123456);
  f.b_Browse->Click();
  EXPECT_EQ(dialog->GetDirectory(), "D:\\mapy");
  // Three entries for four clicks: the click on the disabled panel opened nothing. The blank after
  // "color" is the separator before an empty title.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"color ", "color ", "directory Výběr složky rastrů..."}));
}

// Declared ahead because Flow's check takes the fixture by reference while the fixture's Flows()
// returns a vector of Flow.
class RasterDialogFlows;

// One flow: a click at a point, the dialog's answers in turn (each may first act on the
// form), and what follows.
struct Flow {
  // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  double x, y;
  // One answer for each time the dialog is to run, returned as its result: 1 takes the settings
  // over, 2 leaves, 3 deletes, 4 loads a folder, 6 starts a shift and 8 goes on to the next
  // raster.
  std::vector<RasterEditorTest::DialogAction> answers;
  std::function<void(RasterDialogFlows&)> check;
};

class RasterDialogFlows : public RasterDialogTest, public ::testing::WithParamInterface<int> {
public:
  static const std::vector<Flow>& Flows();

protected:
  void SetUp() override {
    RasterDialogTest::SetUp();
    // Another folder with one raster, for the dialog's folder.
    std::filesystem::create_directory(dir.File("jine"));
    GeoTiff("jine/d.tif", 10, 10, 10, 10);
    manipulator->Directory = Folder();
  }
};

using Names = std::vector<std::string>;

// Being a static member, this gives its lambdas access to the fixture's protected members through
// `t`. The list is built once and stays alive, so references into it remain valid for each test.
const std::vector<Flow>& RasterDialogFlows::Flows() {
  using F = TRasterDialog_Form;
  static const std::vector<Flow> flows = {
      {"OkOnTheRasterTabSetsItsColour",
       20,
       20,
       {[](F& f) {
         f.p_Color->SetColor(0x00FF00);
         return 1;
       }},
       [](RasterDialogFlows& t) {
         EXPECT_EQ(t.LevelRaster(0)->Color, 0x00FF00);
         EXPECT_EQ(t.LevelRaster(1)->Color, 0);
         EXPECT_EQ(t.owner->Count(tm_ReviewByElement), 1);
         EXPECT_EQ(t.owner->Count(tm_ModelChanged), 1);
       }},
      {"OkOnTheAllRastersTabColoursEveryRaster",
       120,
       10,
       {[](F& f) {
         f.p_AllColor->SetColor(0x808080);
         return 1;
       }},
       [](RasterDialogFlows& t) {
         for (int i = 0; i < 3; ++i) EXPECT_EQ(t.LevelRaster(i)->Color, 0x808080);
         // No raster covers (120, 10), so the dialog opened on the tab for all of them.
         EXPECT_TRUE(t.shown[0].all);
         EXPECT_EQ(t.owner->Count(tm_BreakAndReview), 1);
       }},
      {"DeleteOnTheRasterTabRemovesThatRaster",
       65,
       65,
       {[](F&) { return 3; }},
       [](RasterDialogFlows& t) {
         EXPECT_EQ(t.LevelNames(), (Names{t.a, t.c}));
         EXPECT_EQ(t.owner->Count(tm_BreakAndReview), 1);
         EXPECT_EQ(t.owner->Count(tm_ModelChanged), 1);
       }},
      {"DeleteOnTheAllRastersTabRemovesThemAll",
       20,
       20,
       {[](F& f) {
         // The click hits a, which opens the raster tab; switching tabs first makes the same
         // result 3 mean all rasters.
         f.ShowTab(true);
         return 3;
       }},
       [](RasterDialogFlows& t) { EXPECT_TRUE(t.LevelNames().empty()); }},
      {"NextShowsTheOtherRasterUnderThePointRound",
       50,
       50,
       {[](F&) { return 8; }, [](F&) { return 8; }, [](F&) { return 2; }},
       [](RasterDialogFlows& t) {
         // Two results of 8 open the dialog twice more, and the second wraps from b back to a; the
         // 2 ends the round. The raster c is not offered, as it lies off the point.
         ASSERT_EQ(t.shown.size(), 3u);
         EXPECT_EQ(t.shown[0].file, t.a);
         EXPECT_EQ(t.shown[1].file, t.b);
         EXPECT_EQ(t.shown[2].file, t.a);
         EXPECT_TRUE(t.shown[0].next);
         EXPECT_EQ(t.LevelNames().size(), 3u);
         EXPECT_EQ(t.owner->Count(tm_ModelChanged), 0);
       }},
      {"ASingleRasterHasNoNext",
       180,
       180,
       {[](F&) { return 2; }},
       [](RasterDialogFlows& t) {
         ASSERT_EQ(t.shown.size(), 1u);
         EXPECT_EQ(t.shown[0].file, t.c);
         EXPECT_FALSE(t.shown[0].next);
       }},
      {"LoadReadsTheFolderOfTheEdit",
       120,
       10,
       {[](F& f) {
         // The text already ends with a backslash, so appending the plain name makes a full folder
         // path.
         f.ed_Directory->SetText(f.ed_Directory->Text() + "jine");
         return 4;
       }},
       [](RasterDialogFlows& t) {
         EXPECT_EQ(t.manipulator->Directory, t.Folder() + "jine");
         EXPECT_EQ(t.LevelNames(), Names{t.Folder() + "jine\\d.tif"});
       }},
      {"ShiftEntersTheShiftModeOnTheRaster",
       65,
       65,
       {[](F&) { return 6; }},
       [](RasterDialogFlows& t) {
         EXPECT_EQ(t.manipulator->EditorStatus, gesEdit);
         EXPECT_EQ(t.manipulator->GetSelStatus(), 1);
         EXPECT_EQ(t.manipulator->GetCursorIndex(), 1);
         EXPECT_EQ(t.manipulator->GetInput(), t.LevelRaster(1));
       }},
      {"StornoChangesNothing",
       20,
       20,
       {[](F& f) {
         f.p_Color->SetColor(0x00FF00);
         return 2;
       }},
       [](RasterDialogFlows& t) {
         EXPECT_EQ(t.LevelRaster(0)->Color, 0x0000FF);
         EXPECT_EQ(t.LevelNames().size(), 3u);
         EXPECT_EQ(t.owner->Count(tm_ModelChanged) + t.owner->Count(tm_BreakAndReview), 0);
       }},
  };
  return flows;
}

TEST_P(RasterDialogFlows, Flow) {
  const Flow& flow = Flows()[size_t(GetParam())];
  AnswerDialog(flow.answers);
  Click(flow.x, flow.y);
  Pump();
  flow.check(*this);
}

// The range follows the list's size, so a new flow runs as soon as it is added to Flows().
INSTANTIATE_TEST_SUITE_P(Results, RasterDialogFlows,
                         ::testing::Range(0, int(RasterDialogFlows::Flows().size())),
                         [](const auto& info) {
                           return RasterDialogFlows::Flows()[size_t(info.param)].name;
                         });

}  // namespace
}  // namespace ulmar::test

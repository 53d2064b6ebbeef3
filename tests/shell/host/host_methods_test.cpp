// The host's commands: the Error codes as one table, the forest selection shown from the
// registry, the view written and shown again, and the picture exported.
#include <gtest/gtest.h>

#include <functional>

#include "domain/forest/forest_units.h"
#include "host/host_fixture.h"
#include "platform/canvas/picture_io.h"
#include "render/thematic/thematic_maps.h"
#include "shell/controls/hatch_samples.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/data_models.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "support/sample_libraries.h"

namespace ulmar::test {
namespace {

// One row of the table: setup brings the host into the state, act gives the single command, and
// error is the code it must leave. With activate false, both run on a host that was never switched
// on.
struct ErrorCase {
  const char* name;
  bool activate;
  std::function<void(HostTest&, TUlmar01&)> setup;
  std::function<void(TUlmar01&)> act;
  int32_t error;
};

// Register and Model are public here because the table's functions stand outside the class and get
// the fixture as a HostTest.
class HostErrorTest : public HostTest, public ::testing::WithParamInterface<ErrorCase> {
public:
  // The sample unit in the registry, its project in the sample's "Ukazka".
  static TUlmar01LHCInfo* Register(TUlmar01& host, const std::string& project) {
    host.Directory_Project = "Ukazka\\";
    TUlmar01LHCInfo* info = host.Projects()->GetLHCInfo(216401);
    // An entry that exists is used again, so registering the same unit twice with another project
    // changes the entry and adds no second one.
    if (!info) info = host.Projects()->NewLHCInfo();
    info->SetLHCNumber(216401);
    info->ProjectName = project;
    // Also selects the unit on the host, so ShowTheForest works on the entry just made.
    host.LHC = 216401;
    return info;
  }
  using HostTest::Model;
};

const auto kNone = [](HostTest&, TUlmar01&) {};

// Each setup removes the other reasons to fail, so the code has one cause. "NoRegistry", for
// example, sets a positive unit first: with 0 the command would end in 3 and never reach the
// registry.
const ErrorCase kErrorCases[] = {
    {"InactiveView", false, kNone, [](TUlmar01& h) { h.ViewAll(); }, 1},
    {"InactiveZoom", false, kNone, [](TUlmar01& h) { h.ZoomIn(); }, 1},
    {"InactiveCadastreLoad", false, kNone, [](TUlmar01& h) { h.LoadKatastr("KATASTR_1.ulm"); }, 1},
    {"UnitNotPositive", true, [](HostTest&, TUlmar01& h) { h.LHC = 0; },
     [](TUlmar01& h) { h.ShowTheForest(false); }, 3},
    {"TerritoryNotPositive", true, kNone, [](TUlmar01& h) { h.ShowTheKatastr(false); }, 3},
    {"NoRegistry", true,
     [](HostTest& t, TUlmar01& h) {
       h.LHC = 216401;
       // The cast reaches the public Model of the derived fixture, since HostTest keeps its own
       // protected.
       World->GetObjectModel()->FreeElement(static_cast<HostErrorTest&>(t).Model("PROJECTS"));
     },
     [](TUlmar01& h) { h.ShowTheForest(false); }, 4},
    {"UnitNotInRegistry", true, [](HostTest&, TUlmar01& h) { h.LHC = 999; },
     [](TUlmar01& h) { h.ShowTheForest(false); }, 2},
    {"TerritoryNotInRegistry", true, [](HostTest&, TUlmar01& h) { h.par_KATASTR = 77; },
     [](TUlmar01& h) { h.ShowTheKatastr(false); }, 2},
    {"MainToolFailed", true, [](HostTest&, TUlmar01& h) { h.MainTool()->Error = 1; },
     [](TUlmar01& h) { h.NewKatastr("Nikde", 1); }, 5},
    {"ContinualUnitNotMarked", true,
     [](HostTest&, TUlmar01& h) {
       // The unit is registered, so the missing mark for continual mode is what remains to be
       // reported.
       HostErrorTest::Register(h, "LES");
       h.SetContinual(true);
     },
     [](TUlmar01& h) { h.ShowTheForest(false); }, 6},
    {"NoSuchSelectionEntity", true, kNone, [](TUlmar01& h) { h.SetActualSelectName("Nic"); }, 8},
    {"Done", true, [](HostTest&, TUlmar01& h) { HostErrorTest::Register(h, "LES"); },
     [](TUlmar01& h) { h.ShowTheForest(false); }, 0},
};

// Activation comes first, then Error is preset, then setup and act run, so the code checked was
// written after the start.
TEST_P(HostErrorTest, SetsTheCodeOfItsCase) {
  const ErrorCase& c = GetParam();
  if (c.activate) Activate();
  // No row expects -1. The row "Done" expects 0, which would pass unnoticed if Error started at 0
  // and the command never wrote it.
  host->Error = -1;
  c.setup(*this, *host);
  c.act(*host);
  EXPECT_EQ(host->Error, c.error);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

using HostMethodsTest = HostErrorTest;

// The selection narrows from compartment 12 over "A" and "1" to the group "1b", and the unit
// returned is the innermost one.
TEST_F(HostMethodsTest, ShowsTheForestUnitOfTheRegistryAndWritesTheSelectionBack) {
  Activate();
  Register(*host, "LES");
  host->ODDELENI = 12;
  host->DILEC = "A";
  host->POROST = "1";
  host->SKUPINA = "1b";
  Tgis_ForestUnit* unit = host->ShowTheForest(true);
  EXPECT_EQ(host->Error, 0);
  ASSERT_NE(host->Project(), nullptr);
  EXPECT_EQ(host->Project()->GetName(), "LES");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetName(), "1b");
  EXPECT_EQ(host->SKUPINA, "1b");
  // The view fits the stand group: its rectangle lies in the view.
  TDoubleRect view = host->LinkTool()->GetProjection()->GetModelView();
  auto* group = dynamic_cast<TRectEntity*>(unit);
  EXPECT_LE(view.MinX, group->GetMinX());
  EXPECT_GE(view.MaxX, group->GetMaxX());

  // The same project again is not loaded again; a name differing in case is (loading read
  // the sample's empty registry anew).
  Register(*host, "LES");
  // The number of "OnNewDATA" events stands for loads. It must stay the same for the same project
  // name and rise for "les", so the names are compared with case.
  const int loads = Count("OnNewDATA");
  host->ShowTheForest(false);
  EXPECT_EQ(Count("OnNewDATA"), loads);
  Register(*host, "les");
  host->ShowTheForest(false);
  EXPECT_GT(Count("OnNewDATA"), loads);
}

// The same failing command runs twice, with unit 0 and code 3. The loaded forest survives the
// first run and goes in the second, so the switch alone decides and the error does not.
TEST_F(HostMethodsTest, AnUnknownUnitEmptiesTheDataWhenAsked) {
  OpenSample();
  ASSERT_NE(DataForestModel()->GetLHCCislo(216401), nullptr);
  host->LHC = 0;
  host->ShowTheForest(false);
  EXPECT_NE(DataForestModel()->GetLHCCislo(216401), nullptr) << "kept without the switch";
  host->ClearIfLHCNotFound = true;
  host->ShowTheForest(false);
  EXPECT_EQ(host->Error, 3);
  EXPECT_EQ(DataForestModel()->GetLHCCislo(216401), nullptr);
}

// The setters just store the new centre and scale. Even a pump draws and announces nothing until
// ReView() does both, once for the two writes together.
TEST_F(HostMethodsTest, AWrittenViewIsDrawnAndAnnouncedOnceByReView) {
  OpenSample();
  events.clear();
  projections.clear();
  const int refreshes = host->MapFrame()->Image->RefreshCount();
  // Any value other than the present centre will do, since an unchanged view raises no event.
  const double x = host->GetCenterX() + 50;
  host->SetCenterX(x);
  host->SetScale(host->GetScale() / 2);
  Pump();
  EXPECT_EQ(host->MapFrame()->Image->RefreshCount(), refreshes) << "nothing drawn yet";
  EXPECT_EQ(Count("OnProjectionCHanged"), 0);
  host->ReView();
  EXPECT_EQ(host->Error, 0);
  EXPECT_GT(host->MapFrame()->Image->RefreshCount(), refreshes);
  // Stops here if nothing was announced, because the next lines index projections.
  ASSERT_EQ(Count("OnProjectionCHanged"), 1);
  EXPECT_DOUBLE_EQ(projections[0][0], x);
  EXPECT_DOUBLE_EQ(projections[0][2], host->GetScale());
  host->ReView();
  EXPECT_EQ(Count("OnProjectionCHanged"), 1) << "an unchanged view is not announced again";
}

// Zooming in divides the scale by 1.5 and zooming out multiplies it again, so 3000 would go to
// 2000 and back to 3000. Unlike the setters, these commands announce themselves: two zooms and one
// shift make three events.
TEST_F(HostMethodsTest, ZoomsAndShiftsTheViewAndAnnouncesEachChange) {
  OpenSample();
  events.clear();
  const double scale = host->GetScale();
  host->ZoomIn();
  EXPECT_NEAR(host->GetScale(), scale / 1.5, 1e-9);
  host->ZoomOut();
  EXPECT_NEAR(host->GetScale(), scale, 1e-9);
  const double x = host->GetCenterX();
  host->SetShiftView("RIGHT");
  EXPECT_GT(host->GetCenterX(), x);
  EXPECT_EQ(Count("OnProjectionCHanged"), 3);
}

TEST_F(HostMethodsTest, ListsTheThematicMapsQuotedAndJoinedByCommas) {
  Activate();
  // Comes after Activate(), because the maps are put into the world's object model.
  TThematicMaps* maps = SetMaps({"A", "B"});
  EXPECT_EQ(host->FillMapsString(), "\"A\",\"B\"");
  host->SetActualMap("B");
  EXPECT_EQ(maps->MapName, "B");
  EXPECT_EQ(host->GetActualMap(), "B");
}

TEST_F(HostMethodsTest, OffersTheHatchesOfTheSymbolLibraryOnTheirPictures) {
  ScopedSampleLibraries libraries;
  Activate();
  // A leftover entry shows that the list is replaced and not appended to.
  std::vector<std::string> codes{"stale"};
  host->FillAreSymbolsList(codes);
  ASSERT_EQ(codes, (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005"}));
  TComboBox box(nullptr);
  TImageList images;
  box.SetImages(&images);
  // One picture of 24 x 16 is made for each item, into the image list that was set on the box
  // before.
  host->FillAreSymbolsComboBoxEx(box, codes, 24, 16);
  ASSERT_EQ(box.Items().Count(), 6) << "a plain sample first";
  // Item 0 is the plain sample, so the five codes stand at 1 to 5 and the last of them at index 5.
  EXPECT_EQ(box.Items()[5], "1005");
  ASSERT_EQ(images.Count(), 6);
  EXPECT_EQ(images.Image(5).Width(), 24);
}

// The host takes paths in its own form, so they go through FromHostPath, while LoadBitmapFile
// reads the plain path of the scratch directory.
TEST_F(HostMethodsTest, ExportsTheMapAsBMPAndAsJPEG) {
  OpenSample();
  const std::string bmp = scratch.File("mapa.bmp"), jpg = scratch.File("mapa.jpg");
  EXPECT_TRUE(host->ExportToBMPFile(FromHostPath(bmp)));
  auto picture = LoadBitmapFile(bmp);
  // BMP loses nothing, so the file must match the bitmap pixel for pixel. JPEG does not allow
  // that, and the second half checks size and greyness instead.
  EXPECT_TRUE(*picture == host->MapFrame()->Image->Bitmap());
  // Out of range on purpose: after the export the quality reads 100 and the pixel format 1, so the
  // host writes the corrected values back into its properties.
  host->JPEGCompressionQuality = 150;
  host->JPEGGrayscale = true;
  host->JPEGPixelFormat = 7;
  EXPECT_TRUE(host->ExportToJPGFile(FromHostPath(jpg)));
  EXPECT_EQ(host->JPEGCompressionQuality, 100);
  EXPECT_EQ(host->JPEGPixelFormat, 1);
  auto gray = LoadBitmapFile(jpg);
  ASSERT_EQ(gray->Width(), 400);
  // Every seventh pixel each way is enough: 58 x 43 = 2494 samples instead of 120000.
  for (int y = 0; y < gray->Height(); y += 7)
    for (int x = 0; x < gray->Width(); x += 7) {
      // The three lowest bytes are the colour channels. The lowest is compared with each of the
      // other two, which makes all three equal.
      const uint32_t p = gray->Pixel(x, y);
      ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF) << "grey: every channel the same";
      ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    }
}

}  // namespace
}  // namespace ulmar::test

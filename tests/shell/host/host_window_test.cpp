// The host program's window on the GUI model: its tool bar from the host's actions, its
// status line fed by the host's events and position monitor, its menu of thematic maps and
// its exports through a file dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_fixture.h"
#include "platform/gui/dialogs.h"
#include "render/thematic/thematic_maps.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_window.h"
#include "shell/host/position_monitor.h"
#include "shell/links/graphic_link_tool.h"

namespace ulmar::test {
namespace {

// Each test gets a fresh window, already shown and started on the scratch directory. It drives
// that window through its tool bar, menus and export call, then reads the outcome from the status
// panels, the event log, the map's input or the disk. SetUp starts with a bare project name, which
// leaves no project loaded, so a test that needs the sample loads it by its relative path. Clicks
// and loads leave messages in the queue, and a test pumps them before it reads what they changed.
class HostWindowTest : public HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    window = std::make_unique<THostWindow>();
    window->Show();
    ASSERT_TRUE(window->Start(FromHostPath(scratch.Path().string()) + "\\", "LES"))
        << "a bare name is a project of the project directory";
    Pump();
  }
  void TearDown() override {
    // The window must go before the base fixture is taken down; left to the member's destructor,
    // it would outlive that teardown.
    window.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<THostWindow> window;
};

TEST_F(HostWindowTest, ShowsTheProjectWithItsToolsEventsAndPosition) {
  EXPECT_EQ(window->Ulmar->Project(), nullptr) << "the sample project lies in Ukazka";
  window->Ulmar->LoadProject("Ukazka\\LES.jpv");
  Pump();
  std::vector<std::string> buttons;
  for (TControl* c : window->ToolBar->Controls()) buttons.push_back(c->Caption());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Lupa", "Posun", "Výběr", "Délka", "Plocha"}));
  window->ToolBar->FindButton("Lupa")->UserClick();
  Pump();
  EXPECT_EQ(window->Ulmar->GetActiveToolName(), "TStandardViewer");
  EXPECT_TRUE(window->ToolBar->FindButton("Lupa")->Down());

  // Zooming out through the menu changes the view, so the projection event is the newest log entry
  // and the first panel has a centre and scale to show.
  window->MainMenu->Items().Find("Mapa")->Find("Oddálit")->Click();
  Pump();
  EXPECT_EQ(window->EventLog.back(), "OnProjectionCHanged");
  const std::string view = window->StatusBar->Panels()[0].Text;
  EXPECT_EQ(view.rfind("Střed ", 0), 0u) << view;
  const std::string label = "  měřítko 1:";
  const size_t scale = view.find(label);
  ASSERT_NE(scale, std::string::npos) << view;
  // An empty rest would pass the digit check below, since find_first_not_of returns npos for it
  // too, so at least one character after the label is required first.
  ASSERT_GT(view.size(), scale + label.size()) << view;
  EXPECT_EQ(view.substr(scale + label.size()).find_first_not_of("0123456789"), std::string::npos)
      << "a whole denominator: " << view;
  // Report takes model coordinates, which are the S-JTSK ones negated and swapped: model x -744910
  // is shown as Y 744910, and model y -1051930 as X 1051930. The panels are read without a pump,
  // so they must be filled within the call.
  window->Ulmar->PositionMonitor()->Report(-744910, -1051930);
  EXPECT_EQ(window->StatusBar->Panels()[1].Text, "X: 1051930  Y: 744910");
  EXPECT_EQ(window->StatusBar->Panels()[2].Text, "216401 12A1 1b");
}

TEST_F(HostWindowTest, OffersTheThematicMapsOfTheProjectAndShowsTheOneChosen) {
  EXPECT_TRUE(window->MapsMenu->Enabled()) << "the sample's maps";
  TThematicMaps* maps = SetMaps({"Dřeviny", "Věk"});
  // The menu is filled by this call, so it has to follow the change of maps before the count of
  // two can hold.
  window->RebuildMapsMenu();
  ASSERT_EQ(window->MapsMenu->Count(), 2);
  window->MapsMenu->Find("Věk")->Click();
  Pump();
  EXPECT_EQ(maps->MapName, "Věk");
  EXPECT_TRUE(window->MapsMenu->Find("Věk")->Checked());
  // The link tool's input is an envelope around the map, so the chosen map is looked for as its
  // first element and not as the input itself.
  auto* envelope = dynamic_cast<TEntity*>(window->Ulmar->LinkTool()->GetInput());
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(envelope->Get(0), maps->FindElementName("Věk")) << "the map shows the one chosen";
}

TEST_F(HostWindowTest, ExportsThePictureToTheFileTheDialogGives) {
  window->Ulmar->LoadProject("Ukazka\\LES.jpv");
  Pump();
  const std::string file = scratch.File("okno.jpg");
  // The responder has to be queued before the export opens its dialog. It sets the file name and
  // returns true to accept, and its capture of the local path is good because it runs inside
  // ExportPicture.
  gui->QueueDialogResponder([&](TCommonDialog& dialog) {
    static_cast<TSaveDialog&>(dialog).FileName = FromHostPath(file);
    return true;
  });
  window->ExportPicture(true);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(window->StatusBar->Panels()[0].Text.rfind("Uloženo: ", 0), 0u);
  window->ExportPicture(false);  // the dialog left: nothing
  EXPECT_FALSE(std::filesystem::exists(scratch.File("okno.bmp")));
}

}  // namespace
}  // namespace ulmar::test

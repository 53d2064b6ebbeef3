// Switching the host component on over the sample root: the start scripts in their order,
// the link tool bound to the panel's frame, the first redraw, the published properties in
// their order, and what changes nothing (a second switch, switching off, design time).
#include <gtest/gtest.h>

#include "host/host_fixture.h"
#include "model/values/value_lists.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/position_monitor.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar::test {
namespace {

using ActivationTest = HostTest;

// Follows one start from the scripts to the drawn map, in the order in which things come to exist.
TEST_F(ActivationTest, StartsTheSystemOnTheSampleRootAndDrawsItsFirstMap) {
  // Called directly and not through Activate(), which would pump the queue; the first redraw must
  // still be waiting further down.
  host->SetActive(true);
  ASSERT_TRUE(host->GetActive());
  EXPECT_EQ(host->Error, 0);
  // The start scripts made the object model's entities in their order.
  std::vector<std::string> made;
  TObjectModel* model = World->GetObjectModel();
  // Collects the names in the model's own order, so the comparison also fails when a script runs
  // too early or too late.
  for (int i = 0; i < model->ElementsCount(); ++i) made.push_back(model->Get(i)->GetName());
  EXPECT_EQ(made, (std::vector<std::string>{"SYSINFO", "DATA", "WORK", "MAPS", "PROJECTS",
                                            "RASTERS", "KATASTRS", "USERLAYERS"}));
  // The ini file was read before the host's directories: the sample's options stand.
  EXPECT_EQ(host->MainTool()->GetNOptions()->ProjectDirectory, "Projekty\\");

  TGraphicLinkTool* link = host->LinkTool();
  // The checks below go through link, so the test stops here when there is none.
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GFrame(), host->MapFrame());
  EXPECT_EQ(host->MapFrame()->Tool(), link);
  // An index of 0 or more means that the main tool's list holds the link. The monitor is looked up
  // in the link's own list in the same way.
  EXPECT_GE(host->MainTool()->GetTools()->IndexOf(link), 0);
  ASSERT_NE(host->PositionMonitor(), nullptr);
  EXPECT_GE(link->GetMonitors()->GetTools()->IndexOf(host->PositionMonitor()), 0);
  // The monitor shares the link's device, so both work on the same frame.
  EXPECT_EQ(host->PositionMonitor()->GetDevice(), link->GetDevice());

  // The first redraw waits in the queue; delivered, it draws into the frame's bitmap.
  const int refreshes = host->MapFrame()->Image->RefreshCount();
  // Read before Pump(), which empties the queue. The refresh count was taken just above for the
  // same reason.
  EXPECT_GT(app->PendingMessages(), 0u);
  Pump();
  EXPECT_GT(host->MapFrame()->Image->RefreshCount(), refreshes);

  host->LoadProject("Ukazka\\LES.jpv");
  Pump();
  EXPECT_EQ(host->Project()->GetName(), "LES");
  // The view has 400 x 300 = 120000 pixels, so more than 60000 of them must differ from white.
  EXPECT_GT(DrawnPixels(), 400 * 300 / 2) << "the sample forest fills the view";
}

// The directories are written before the switch-on, and the start must put them over those of the
// ini file. The sample's ini names "Projekty\", so reading "Jinde\" shows which of the two came
// last.
TEST_F(ActivationTest, HostDirectoriesOverrideTheIniFile) {
  host->Directory_Script = "Skripty\\";
  host->Directory_Project = "Jinde\\";
  host->Directory_Store = "Sklad\\";
  Activate();
  // The pointer is kept over the later write, so the last check sees the same options object
  // change in place.
  TOptions* options = host->MainTool()->GetNOptions();
  EXPECT_EQ(options->ProjectDirectory, "Jinde\\");
  EXPECT_EQ(options->StoreDirectory, "Sklad\\");
  // Written while active, a directory reaches the options at once.
  host->SetDirectory_Project("Projekty\\");
  EXPECT_EQ(options->ProjectDirectory, "Projekty\\");
}

// Goes through the refusal at design time first, because after a successful switch-on the
// component stays active and the inactive state could not be tested any more.
TEST_F(ActivationTest, OnlyTheFirstSwitchOnAtRunTimeDoesAnything) {
  host->Designing = true;
  host->SetActive(true);
  EXPECT_FALSE(host->GetActive());
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "Set Active in runtime only!");
  // No world exists, so the refusal came before any part of the system was built.
  EXPECT_EQ(World, nullptr);

  host->Designing = false;
  Activate();
  // Kept to compare identity: a second start would have made another main tool.
  TMainTool* main = host->MainTool();
  host->SetActive(false);
  EXPECT_TRUE(host->GetActive()) << "there is no way back";
  host->SetActive(true);
  EXPECT_EQ(host->MainTool(), main) << "a second switch-on starts nothing";
}

// Reading a view property of an inactive host gives 0 and sets Error to 1, and writing one reports
// in the same way.
TEST_F(ActivationTest, ViewPropertiesReadZeroAndReportWhileInactive) {
  host->Error = 0;
  EXPECT_EQ(host->GetScale(), 0);
  EXPECT_EQ(host->Error, 1);
  // Cleared so that the 1 checked next comes from reading the centre and is not left over from the
  // scale.
  host->Error = 0;
  EXPECT_EQ(host->GetCenterX(), 0);
  EXPECT_EQ(host->Error, 1);
  host->SetCenterY(5);
  EXPECT_EQ(host->Error, 1);
  OpenSample();
  // The same getter now has a view to read, so it gives a positive scale and leaves no error.
  EXPECT_GT(host->GetScale(), 0);
  EXPECT_EQ(host->Error, 0);
}

// The comparison covers number, order and exact spelling, capitals such as those in
// "OnProjectionCHanged" included. A property added, moved or respelled in the component needs the
// same change in this list.
TEST_F(ActivationTest, PublishesItsPropertiesAndEventsInTheirOrder) {
  std::vector<std::string> names;
  for (const auto& p : TUlmar01::PublishedProperties()) names.push_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Active",
                                             "Error",
                                             "Directory_Root",
                                             "Directory_Script",
                                             "Directory_Service",
                                             "Directory_Store",
                                             "Directory_Project",
                                             "UlmarActionList",
                                             "LHC",
                                             "ODDELENI",
                                             "DILEC",
                                             "POROST",
                                             "SKUPINA",
                                             "par_KATASTR",
                                             "par_CISLO",
                                             "par_PODLOMENI",
                                             "SkupinaSelected",
                                             "ParcelaSelected",
                                             "OnSelect",
                                             "OnNewModel",
                                             "OnNewDATA",
                                             "OnRastersChange",
                                             "OnMapsChange",
                                             "OnVrsChange",
                                             "OnContinualChanged",
                                             "OnContinualLoadStart",
                                             "OnContinualLoadEnd",
                                             "OnProjectionCHanged",
                                             "OnLengthChanged",
                                             "OnAreaChanged",
                                             "OnUserLHCAreaDialog",
                                             "OnSaveUserData",
                                             "OnMonitorCoordsChange",
                                             "OnMonitorLHCCHange",
                                             "OnMonitorParcelyCHange",
                                             "Scale",
                                             "CenterX",
                                             "CenterY",
                                             "NoProtocol",
                                             "MonitorCoords",
                                             "MonitorLHC",
                                             "MonitorParcely",
                                             "MonitorActive",
                                             "Continual",
                                             "ClearIfLHCNotFound",
                                             "No_BDE"}));
  // By name, as the form designer streams them; a text that is no value is refused.
  EXPECT_TRUE(host->SetPropertyText("lhc", "216401"));
  // The name was given as "lhc", so the lookup by name ignores case although the list above does
  // not.
  EXPECT_EQ(host->LHC, 216401);
  EXPECT_FALSE(host->SetPropertyText("LHC", "dvanáct"));
  // A refused text leaves the old value standing; it does not reset the number to 0.
  EXPECT_EQ(host->LHC, 216401);
  EXPECT_TRUE(host->SetPropertyText("MonitorLHC", "true"));
  // The text read back is the property's own form of the value, "True", and not the "true" that
  // was written.
  EXPECT_EQ(host->GetPropertyText("MonitorLHC"), "True");
  EXPECT_FALSE(host->SetPropertyText("OnSelect", "x")) << "events take no text";
  // A name that is not published is refused by the return value, without an exception.
  EXPECT_FALSE(host->SetPropertyText("Nic", "1"));
}

// The link is set from the host's side and must appear on the list's side. Each end is then freed
// in turn, and the end that remains must read null instead of keeping a dangling pointer.
TEST_F(ActivationTest, TheActionListLinkGoesBothWaysAndLetsGoOfAFreedEnd) {
  // Made without an owner, so the test alone decides when the list goes.
  auto list = std::make_unique<TUlmarActionList>(nullptr);
  host->SetUlmarActionList(list.get());
  EXPECT_EQ(list->Ulmar01.Get(), host);
  list.reset();
  EXPECT_EQ(host->GetUlmarActionList(), nullptr);

  auto other = std::make_unique<TUlmarActionList>(nullptr);
  host->SetUlmarActionList(other.get());
  // Frees the host together with its form. The member host dangles from here on, so just the list
  // is looked at.
  form.reset();
  EXPECT_EQ(other->Ulmar01.Get(), nullptr);
}

}  // namespace
}  // namespace ulmar::test

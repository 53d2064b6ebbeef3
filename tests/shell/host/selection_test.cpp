// What the host hears of the map: a selected stand group or parcel part fills its selection
// fields and raises OnSelect once, the position monitor reports what lies under the mouse,
// and a component destroyed while redraws wait in the queue leaves nothing behind.
#include <gtest/gtest.h>

#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_units.h"
#include "host/host_fixture.h"
#include "model/core/message_kinds.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/data_models.h"
#include "shell/host/position_monitor.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

class SelectionTest : public HostTest {
protected:
  // The link tool hears of a selected element, as a selector tells it (kind 7).
  void Select(TElement* element) {
    TGraphicLinkTool* link = host->LinkTool();
    link->PostMsg(tm_ElementSelected, link, element, false);
    Pump();
  }
  // A parcel model in the data: territory 600001, parcel 12/3 with one part.
  Tgis_ParcelaCast* AddParcel() {
    auto* parcels = New<Tgis_ParcelModel>();
    parcels->SetName("PARCELY");
    DataEntity()->AddElement(parcels);
    parcels->CreateKatastrCislo(600001);
    parcels->CreateParcelaCislo(12, 3);
    return parcels->CreateParCast();
  }
  // The sample's stand group of that name.
  static Tgis_PorostniSkupina* Group(TEntity* in, const std::string& name) {
    for (int i = 0; in && i < in->ElementsCount(); ++i) {
      auto* group = dynamic_cast<Tgis_PorostniSkupina*>(in->Get(i));
      if (group && group->GetName() == name) return group;
      if (auto* found = Group(dynamic_cast<TEntity*>(in->Get(i)), name)) return found;
    }
    return nullptr;
  }
  static Tgis_PorostniSkupina* Group(const std::string& name) {
    return Group(DataForestModel(), name);
  }
  // The pixel of the map that shows the model point.
  std::pair<int, int> PixelOf(double x, double y) {
    TPageProjection* p = host->LinkTool()->GetProjection();
    for (int py = 0; py < 300; ++py)
      for (int px = 0; px < 400; ++px) {
        const TDoubleCoord at = p->GetModelPoint(px, py);
        if (std::abs(at.X - x) < 2 && std::abs(at.Y - y) < 2) return {px, py};
      }
    return {-1, -1};
  }
};

TEST_F(SelectionTest, AStandGroupFillsTheFiveForestFieldsAndRaisesOnSelectOnce) {
  OpenSample();
  Tgis_PorostniSkupina* group = Group("1b");
  ASSERT_NE(group, nullptr);
  host->ParcelaSelected = true;
  Select(group);
  EXPECT_TRUE(host->SkupinaSelected);
  EXPECT_FALSE(host->ParcelaSelected);
  EXPECT_EQ(host->LHC, 216401);
  EXPECT_EQ(host->ODDELENI, 12);
  EXPECT_EQ(host->DILEC, "A");
  EXPECT_EQ(host->POROST, "1");
  EXPECT_EQ(host->SKUPINA, "1b");
  EXPECT_EQ(Count("OnSelect"), 1);
}

TEST_F(SelectionTest, AParcelPartFillsTheParcelFields) {
  OpenSample();
  Tgis_ParcelaCast* part = AddParcel();
  ASSERT_NE(part, nullptr);
  host->SkupinaSelected = true;
  Select(part);
  EXPECT_TRUE(host->ParcelaSelected);
  EXPECT_FALSE(host->SkupinaSelected);
  EXPECT_EQ(host->par_KATASTR, 600001);
  EXPECT_EQ(host->par_CISLO, 12);
  EXPECT_EQ(host->par_PODLOMENI, 3);
  EXPECT_EQ(Count("OnSelect"), 1);
}

TEST_F(SelectionTest, AnyOtherElementClearsBothFlagsAndRaisesNothing) {
  OpenSample();
  host->SkupinaSelected = host->ParcelaSelected = true;
  host->LHC = 7;
  Select(DataForestModel());
  Select(nullptr);
  EXPECT_FALSE(host->SkupinaSelected);
  EXPECT_FALSE(host->ParcelaSelected);
  EXPECT_EQ(host->LHC, 7);
  EXPECT_EQ(Count("OnSelect"), 0);
}

TEST_F(SelectionTest, ThePositionMonitorReportsCoordinatesAndTheStandGroupUnderTheMouse) {
  std::vector<std::pair<double, double>> coords;
  std::vector<std::string> groups;
  host->OnMonitorCoordsChange = [&](double x, double y) { coords.push_back({x, y}); };
  host->OnMonitorLHCCHange = [&](int32_t lhc, int32_t odd, const std::string& dil,
                                 const std::string& por, const std::string& skup) {
    groups.push_back(std::to_string(lhc) + "/" + std::to_string(odd) + dil + por + skup);
  };
  host->SetMonitorCoords(true);
  host->SetMonitorLHC(true);
  host->SetMonitorActive(true);
  OpenSample();
  // Inside the stand group "1b": model (-744910, -1051930), S-JTSK Y 744910, X 1051930.
  Tgis_PorostniSkupina* group = Group("1b");
  ASSERT_TRUE(group->IsHitByXY(-744910, -1051930, 0));
  const auto [px, py] = PixelOf(-744910, -1051930);
  ASSERT_GE(px, 0);
  TImage* image = host->MapFrame()->Image;
  image->MouseMove(0, px, py);
  Pump();
  ASSERT_EQ(coords.size(), 1u);
  EXPECT_NEAR(coords[0].first, 1051930, 2) << "X of S-JTSK";
  EXPECT_NEAR(coords[0].second, 744910, 2) << "Y of S-JTSK";
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], "216401/12A11b");
  // Within the same group nothing new is reported of it; reactivated, it is.
  image->MouseMove(0, px + 1, py);
  Pump();
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(coords.size(), 2u);
  host->PositionMonitor()->Reactivate();
  image->MouseMove(0, px, py);
  Pump();
  EXPECT_EQ(groups.size(), 2u);
  // Switched off, the monitor says nothing.
  host->SetMonitorActive(false);
  image->MouseMove(0, px + 2, py);
  Pump();
  EXPECT_EQ(coords.size(), 3u);
}

TEST_F(SelectionTest, ThePositionMonitorReportsTheParcelPartUnderTheMouse) {
  std::vector<std::vector<int32_t>> parcels;
  host->OnMonitorParcelyCHange = [&](int32_t k, int32_t c, int32_t p) {
    parcels.push_back({k, c, p});
  };
  host->SetMonitorParcely(true);
  host->SetMonitorActive(true);
  OpenSample();
  Tgis_ParcelaCast* part = AddParcel();
  part->AddGeometry(RectangleRing(-745000, -1052000, -744900, -1051900));
  host->PositionMonitor()->Report(-744950, -1051950);
  host->PositionMonitor()->Report(-744000, -1051000);
  EXPECT_EQ(parcels, (std::vector<std::vector<int32_t>>{{600001, 12, 3}, {0, 0, 0}}));
}

TEST_F(SelectionTest, DestroyedWhileRedrawsWaitTheComponentLeavesNothingBehind) {
  OpenSample();
  TWeakRef<TGraphicLinkTool> link = host->LinkTool();
  TWeakRef<TLHCPositionMonitor> monitor = host->PositionMonitor();
  host->LinkTool()->DoIt();
  host->ZoomIn();
  host->LinkTool()->DoIt();
  host->LinkTool()->SetZoom("OUT");
  host->MapFrame()->Image->MouseMove(0, 10, 10);
  ASSERT_GT(app->PendingMessages(), 0u);
  form.reset();
  EXPECT_EQ(link.Get(), nullptr);
  EXPECT_EQ(monitor.Get(), nullptr);
  Pump();  // nothing left reaches the freed frame (AddressSanitizer would see it)
  EXPECT_EQ(app->PendingMessages(), 0u);
}

}  // namespace
}  // namespace ulmar::test

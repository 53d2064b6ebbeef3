// The host window with the program's editing tools: the area selector on the picker's button
// selects the stand group clicked and raises OnSelect once; the border editor, chosen from the
// tool bar, moves a vertex of a stand group's outline dragged on the map, Esc asks and
// Ctrl+Enter stores; the raster editor takes a georeferenced picture dropped on the map; the
// parcel selector selects the parcel part clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "domain/cadastre/parcel_model.h"
#include "editing/editing_classes.h"
#include "editing/editor_actions/editor_actions.h"
#include "editing/editors/level_line_editor.h"
#include "editing/selectors/unit_selectors.h"
#include "geometry/shapes/poly_elements.h"
#include "host_actions.h"
#include "host_program_fixture.h"
#include "platform/canvas/picture_io.h"
#include "render/page/projection.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/data_models.h"
#include "shell/host/host_window.h"
#include "shell/links/graphic_link_tool.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

constexpr uint16_t vkReturn = 13, vkEscape = 27;

class HostActionsTest : public HostProgramTest {
protected:
  void Choose(const char* caption) {
    TToolButton* button = window->ToolBar->FindButton(caption);
    ASSERT_NE(button, nullptr) << caption;
    button->UserClick();
    Pump();
  }
  TImage& Image() { return *window->Ulmar->MapFrame()->Image; }
  TPageProjection& Projection() { return *window->Ulmar->LinkTool()->GetProjection(); }
  // Gestures at internal model points.
  void MoveTo(double x, double y, TShiftState shift = 0) {
    Image().MouseMove(shift, Projection().GetPageX(x), Projection().GetPageY(y));
    Pump();
  }
  void Click(double x, double y) {
    MoveTo(x, y);
    const int px = Projection().GetPageX(x), py = Projection().GetPageY(y);
    Image().MouseDown(TMouseButton::mbLeft, ssLeft, px, py);
    Image().MouseUp(TMouseButton::mbLeft, 0, px, py);
    Pump();
  }
  void Drag(double fx, double fy, double tx, double ty) {
    MoveTo(fx, fy);
    const int px = Projection().GetPageX(fx), py = Projection().GetPageY(fy);
    Image().MouseDown(TMouseButton::mbLeft, ssLeft, px, py);
    Image().MouseMove(ssLeft, px + 1, py);
    Pump();
    MoveTo(tx, ty, ssLeft);
    Image().MouseUp(TMouseButton::mbLeft, 0, Projection().GetPageX(tx), Projection().GetPageY(ty));
    Pump();
  }
  void Key(uint16_t key, TShiftState shift) {
    window->OnKeyDown(*window, key, shift);
    Pump();
  }

  int Logged(const std::string& event) const {
    return int(std::count(window->EventLog.begin(), window->EventLog.end(), event));
  }
};

TEST_F(HostActionsTest, TheToolBarOffersTheSelectorTheBorderEditorAndTheRasterEditor) {
  for (const std::string& text : user->Texts())
    EXPECT_EQ(text.find("LIN_DET"), std::string::npos)
        << "the start looked for the level: " << text;
  std::vector<std::string> buttons;
  for (TControl* c : window->ToolBar->Controls()) buttons.push_back(c->Caption());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Lupa", "Posun", "Výběr", "Délka", "Plocha",
                                               "Hranice", "Rastry"}));
  Choose("Výběr");
  EXPECT_EQ(window->Ulmar->GetActiveToolName(), "Tgis_PorostniSkupinaSelector");
  Choose("Hranice");
  EXPECT_EQ(window->Ulmar->GetActiveToolName(), "TPolyLineEditorNoFrame");
  Choose("Rastry");
  EXPECT_EQ(window->Ulmar->GetActiveToolName(), "TRasterManipulator");
}

TEST_F(HostActionsTest, TheRasterEditorLoadsARasterDroppedOnTheMap) {
  auto* level = ElementAs<TEntity>(Model("RASTERS"));
  ASSERT_NE(level, nullptr) << kRasterLevel;
  const int before = level->ElementsCount();
  // A picture of 20 x 10 pixels of 2 m with its world file, south-west of the forest.
  SaveBmp(TBitmap(20, 10), scratch.File("mapa.bmp"));
  std::ofstream(scratch.File("mapa.bpw")) << "2\n0\n0\n-2\n-744999\n-1052001\n";
  Choose("Rastry");
  ASSERT_TRUE(window->Ulmar->MapFrame()->UserDropFiles({Internal("mapa.bmp")}))
      << "the map takes files";
  Pump();
  ASSERT_EQ(level->ElementsCount(), before + 1);
  auto* raster = dynamic_cast<TRectEntity*>(level->Get(before));
  ASSERT_NE(raster, nullptr);
  EXPECT_DOUBLE_EQ(raster->GetMinX(), -745000);
  EXPECT_DOUBLE_EQ(raster->GetMaxX(), -744960);
  EXPECT_DOUBLE_EQ(raster->GetMaxY(), -1052000);
  EXPECT_DOUBLE_EQ(raster->GetMinY(), -1052020);
}

// The border editor chosen, the outline of "1c" (S-JTSK X 1051850..1052000, Y 744600..744800)
// picked on its edge and its corner at X 1052000, Y 744600 dragged away.
class BorderEditorTest : public HostActionsTest {
protected:
  void DragACorner() {
    Choose("Hranice");
    editor = ElementAs<TPolyLineEditorNoFrame>(window->Ulmar->LinkTool()->GetActiveTool());
    ASSERT_NE(editor, nullptr);
    level = ElementAs<TEntity>(editor->GetLevel());
    ASSERT_NE(level, nullptr) << kBorderLevel;
    ASSERT_EQ(level->ElementsCount(), 6) << "the outlines of the sample's stand groups";
    outline = level->Get(3);
    ASSERT_NE(Line(), nullptr);
    ASSERT_EQ(Line()->GetCoordsCount(), 5);
    ASSERT_EQ(Corner(), (std::pair<double, double>{-744600, -1052000}));
    Click(-744700, -1052000);
    ASSERT_EQ(editor->GetGElement(), outline);
    ASSERT_EQ(level->IndexOf(outline), -1) << "the line leaves its level while it is edited";

    Drag(-744600, -1052000, -744630, -1051980);
    pixel = Projection().GetModelLength(1);
    EXPECT_NEAR(Corner().first, -744630, pixel);
    EXPECT_NEAR(Corner().second, -1051980, pixel);
    EXPECT_EQ(Line()->GetX(2), -744600) << "the other vertices stay";
  }
  TPolyElement* Line() { return ElementAs<TPolyElement>(ElementAs<TEntity>(outline)->Get(0)); }
  std::pair<double, double> Corner() { return {Line()->GetX(3), Line()->GetY(3)}; }
  // The line is back in its level and the editor picks the next.
  void ExpectStored() {
    EXPECT_GE(level->IndexOf(outline), 0);
    EXPECT_EQ(editor->EditorStatus, gesSelect);
  }

  TPolyLineEditorNoFrame* editor = nullptr;
  TEntity* level = nullptr;
  TElement* outline = nullptr;
  double pixel = 0;
};

TEST_F(BorderEditorTest, CtrlEnterStoresTheMovedVertex) {
  ASSERT_NO_FATAL_FAILURE(DragACorner());
  const size_t shown = user->Records().size();
  Key(vkReturn, ssCtrl);
  EXPECT_EQ(user->Records().size(), shown) << "nothing asked";
  ExpectStored();
  EXPECT_NEAR(Corner().first, -744630, pixel);
  EXPECT_NEAR(Corner().second, -1051980, pixel);
}

TEST_F(BorderEditorTest, EscAsksAndNoKeepsTheLineAsItWas) {
  ASSERT_NO_FATAL_FAILURE(DragACorner());
  const size_t shown = user->Records().size();
  user->QueueAnswers({DialogAnswer::No});
  Key(vkEscape, 0);
  ASSERT_EQ(user->Records().size(), shown + 1);
  EXPECT_EQ(user->Records().back().text, kLineChangedText);
  ExpectStored();
  EXPECT_EQ(Corner(), (std::pair<double, double>{-744600, -1052000}));
}

TEST_F(HostActionsTest, TheSelectorSelectsTheStandGroupClicked) {
  Choose("Výběr");
  const int before = Logged("OnSelect");
  // The middle of the stand group "1b" (S-JTSK Y 744910, X 1051930).
  Click(-744910, -1051930);
  EXPECT_EQ(Logged("OnSelect"), before + 1);
  TUlmar01& host = *window->Ulmar;
  EXPECT_TRUE(host.SkupinaSelected);
  EXPECT_EQ(host.LHC, 216401);
  EXPECT_EQ(host.ODDELENI, 12);
  EXPECT_EQ(host.DILEC, "A");
  EXPECT_EQ(host.POROST, "1");
  EXPECT_EQ(host.SKUPINA, "1b");
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "Skupina 216401 12A1 1b");
  const int selected = Logged("OnSelect");
  Click(-740000, -1040000);  // off the forest and the parcels
  EXPECT_EQ(Logged("OnSelect"), selected) << "nothing under the click selects nothing";
}

TEST_F(HostActionsTest, TheParcelSelectorSelectsTheParcelPartClickedOverTheStandGroup) {
  auto* parcels = New<Tgis_ParcelModel>();
  parcels->SetName("PARCELY");
  DataEntity()->AddElement(parcels);
  parcels->CreateKatastrCislo(600001);
  parcels->CreateParcelaCislo(12, 3);
  parcels->CreateParCast()->AddGeometry(RectangleRing(-744950, -1051970, -744870, -1051890));
  auto& action = window->Actions->Create<Tgis_ParcelaSelectAction>("VyberParcel");
  action.sel_MultiSelect = false;
  // The map's tools are made from the list when it is given.
  auto* links = window->Ulmar->LinkTool()->GetLinkTools();
  links->SetActionList(nullptr);
  links->SetActionList(window->Actions);
  Pump();
  ASSERT_NE(dynamic_cast<Tgis_ParcelaCastSelector*>(action.Tool()), nullptr);
  action.Execute();
  Pump();
  const int before = Logged("OnSelect");
  Click(-744910, -1051930);  // inside "1b" too
  EXPECT_EQ(Logged("OnSelect"), before + 1);
  TUlmar01& host = *window->Ulmar;
  EXPECT_TRUE(host.ParcelaSelected);
  EXPECT_FALSE(host.SkupinaSelected);
  EXPECT_EQ(host.par_KATASTR, 600001);
  EXPECT_EQ(host.par_CISLO, 12);
  EXPECT_EQ(host.par_PODLOMENI, 3);
}

}  // namespace
}  // namespace ulmar::test

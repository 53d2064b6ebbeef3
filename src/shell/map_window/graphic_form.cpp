/*
 * Joins a map frame in its own window to the graphic link tool that draws in it. The frame is
 * handed to the map after construction; status texts come back from the map to the window, and the
 * window's keys go to the map. Most properties pass straight through to the map. Quitting takes
 * one of two paths: at once when the map is idle, or after the map reports its end when a pass is
 * running.
 */
#include "shell/map_window/graphic_form.h"

#include "model/core/message_kinds.h"
#include "shell/map_window/link_properties.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicForm, "t_GraphicForm")

TGraphic_Form::TGraphic_Form(TComponent* owner) : TExtendedULMAR_Form(owner) {
  // Hides the menu through which a user would switch the status bar and the menu; the tool's Menu
  // property still works, as it goes through the action and not this item.
  View->SetEnabled(false);
  View->SetVisible(false);
  MenuBar1 = &TopBar->Create<TMenuBar>("MenuBar1");
  // The base constructor fitted TopBar before MenuBar1 existed, so it is fitted again.
  TopBar->Fit();
  // The top bar is left as it was, but AutoDock() reads false from here on until all four are
  // switched on.
  for (TBarContainer* bar : {LeftBar, RightBar, BottomBar}) bar->DockSite = false;
  Map = &Create<TUlmarGraphic_Frame>("Panel1");
  Map->SetAlign(TAlign::alClient);
}

void TGraphicForm::DescribeProperties(PropertyBuilder<TGraphicForm>& b) {
  using F = TGraphicForm;
  using G = TGraphicLinkTool;
  using links::Read;
  using links::Write;
  b.Float("MinScale", &F::MinScale, &F::MinScale);
  b.Boolean("FreeForm", nullptr, &F::SetFreeForm).Command();
  b.Element<TElement>("ElementForProjection", nullptr, &F::SetElementForProjection).Command();
  b.Element<TGraphicLinkTool>("Map", &F::Map, nullptr).StoredNever();
  // The rest are the map's, as its own properties of the same names.
  b.Element<TTool>("NextTool", nullptr, [](F&, TTool*) {}).Command();
  b.String("ActiveToolName", Read<&G::GetActiveToolName, &F::Map>(),
           Write<&G::SetActiveToolName, &F::Map>())
      .StoredNever();
  b.String("ActiveToolClassName", Read<&G::GetActiveToolClassName, &F::Map>(),
           Write<&G::SetActiveToolClassName, &F::Map>())
      .StoredNever();
  // Written out because the colour is converted to and from an integer; without a map it reads 0
  // and a write does nothing.
  b.Integer(
       "PageColor", [](F& f) { return f.Map() ? int32_t(f.Map()->GetPageColor()) : 0; },
       [](F& f, int32_t c) {
         if (f.Map()) f.Map()->SetPageColor(TColor(c));
       })
      .StoredNever();
  b.Element<TPageProjection>("Projection", Read<&G::GetProjection, &F::Map>(), nullptr)
      .StoredNever();
  b.Element<TElement>(
       "InterpretScript",
       [](F& f) -> TElement* { return f.Map() ? f.Map()->GetInterpretScript() : nullptr; },
       Write<&G::SetInterpretScript, &F::Map>())
      .StoredNever();
  b.Boolean("BreakReView", nullptr, Write<&G::SetBreakReView, &F::Map>()).Command();
  b.Element<TElement>("ElementForReView", nullptr, Write<&G::SetElementForReView, &F::Map>())
      .Command();
  b.Element<TElement>("ElementForKillReView", nullptr,
                      Write<&G::SetElementForKillReView, &F::Map>())
      .Command();
  b.Element<TElement>("ElementForPattern", nullptr, Write<&G::SetElementForPattern, &F::Map>())
      .Command();
  b.Element<TElement>("ReViewByElement", nullptr, Write<&G::SetReViewByElement, &F::Map>())
      .Command();
  b.String("ShiftView", nullptr, Write<&G::SetShiftView, &F::Map>()).Command();
  b.String("Zoom", nullptr, Write<&G::SetZoom, &F::Map>()).Command();
  b.Boolean("ViewAll", nullptr, Write<&G::SetViewAll, &F::Map>()).Command();
}

void TGraphicForm::CreateForm() {
  auto* form = new TGraphic_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // The window sees keys before the focused control does; without it the key handler set in
  // AfterConstruction would miss keys typed while a control has the focus.
  form->KeyPreview = true;
  SetForm(form);
}

TGraphic_Form* TGraphicForm::GraphicForm() const { return dynamic_cast<TGraphic_Form*>(Form()); }

void TGraphicForm::AfterConstruction() {
  // Makes the window and the link tool, which are both needed for the binding below.
  inherited::AfterConstruction();
  TGraphicLinkTool* map = Map();
  if (TGraphic_Form* form = GraphicForm(); form && map) {
    map->SetGFrame(form->Map);
    // The handlers are kept by the map and the window, so they hold the tool weakly and do nothing
    // once it is gone.
    TWeakRef<TGraphicForm> self = this;
    map->OnText = [self](const std::string& text) {
      if (TGraphicForm* tool = self.Get()) tool->SetText(text);
    };
    // Keys of the window reach the map.
    form->OnKeyDown = [self](TComponent&, uint16_t& key, TShiftState shift) {
      // The map is looked up at each key, not captured, so a key that comes after the map has gone
      // is ignored.
      if (TGraphicForm* tool = self.Get(); tool && tool->Map())
        tool->Map()->PostKeyEvent(tm_Keydown, tool->Map(), key, shift);
    };
  }
}

void TGraphicForm::SetInput(TElement* element) {
  inherited::SetInput(element);
  if (TGraphicLinkTool* map = Map()) {
    map->SetInput(element);
    // After the input is set, so that the view is fitted to the new element. MinScale is not
    // applied on this path.
    map->SetViewAll(true);
  }
}

void TGraphicForm::SetVisible(bool visible) {
  inherited::SetVisible(visible);
  // Runs on hiding as well as on showing, and is skipped while the map has no device.
  if (TGraphicLinkTool* map = Map(); map && map->GetDevice()) map->GetDevice()->SetupPage(nullptr);
}

void TGraphicForm::DoIt() {
  // The bars are filled before the window shows, and the map is drawn last, when the window is
  // visible and its page set up.
  UpdateGroupBars();
  SetVisible(true);
  if (TGraphicLinkTool* map = Map()) map->DoIt();
}

void TGraphicForm::SetFreeForm(bool free) {
  // False is ignored: a freed window is not brought back by it.
  if (!free) return;
  // The map draws on nothing from now on.
  if (TGraphicLinkTool* map = Map()) map->SetIdle(true);
  delete Form();
}

void TGraphicForm::SetElementForProjection(TElement* element) {
  TGraphicLinkTool* map = Map();
  if (!map) return;
  map->SetElementForProjection(element);
  TPageProjection* projection = map->GetProjection();
  // The fit comes first and is then corrected: with MinScale 1000 a fitted scale of 400 becomes
  // 1000, while 2500 stays. A MinScale of 0 or less switches the limit off.
  if (projection && MinScale > 0 && projection->Scale < MinScale) projection->SetScale(MinScale);
}

void TGraphicForm::on_tm_QuitTask(TUlmarMessage*& message, bool& handled) {
  // The map ends when its pass has ended; the window goes with it.
  TGraphicLinkTool* map = Map();
  if (TInterpret* interpret = map ? map->GetInterpret() : nullptr;
      interpret && interpret->GetBusy()) {
    // A running pass still uses the window, so just the map is told to quit; on_tm_EndTask
    // finishes the job when the map reports back.
    map->on_tm_QuitTask(message, handled);
    return;
  }
  SetFreeForm(true);
  inherited::on_tm_QuitTask(message, handled);
}

void TGraphicForm::on_tm_EndTask(TUlmarMessage*& message, bool& handled) {
  // Compared before the inherited handler, which may free the map and leave nothing to compare
  // with.
  const bool map_ended = message->Sender.Get() == Map();
  inherited::on_tm_EndTask(message, handled);
  if (!map_ended) return;
  SetFreeForm(true);
  // Names TTool's handler directly, passing over this class's own, which would ask again whether
  // the map is busy and free the window a second time.
  TTool::on_tm_QuitTask(message, handled);
}

}  // namespace ulmar

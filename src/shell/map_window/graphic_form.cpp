#include "shell/map_window/graphic_form.h"

#include <type_traits>

#include "model/core/message_kinds.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicForm, "t_GraphicForm")

TGraphic_Form::TGraphic_Form(TComponent* owner) : TULMARForm(owner) {
  MainMenu = &Create<TMainMenu>("MainMenu");
  SetMenu(MainMenu);
  StatusBar = &Create<TStatusBar>("StatusBar");
  StatusBar->SetAlign(TAlign::alBottom);
  StatusBar->AddPanel("", 300);
  StatusBar->AddPanel("", 300);
  Map = &Create<TUlmarGraphic_Frame>("Panel1");
  Map->SetAlign(TAlign::alClient);
}

namespace {
// The window's property that is its map's: read from the map (a value-initialised one
// without a map) and written to it (nothing without one).
template <auto Getter>
auto FromMap() {
  return [](TGraphicForm& f) {
    using V = std::decay_t<decltype((f.Map()->*Getter)())>;
    return f.Map() ? (f.Map()->*Getter)() : V{};
  };
}
template <auto Setter>
auto ToMap() {
  return [](TGraphicForm& f, auto value) {
    if (TGraphicLinkTool* map = f.Map()) (map->*Setter)(value);
  };
}
}  // namespace

void TGraphicForm::DescribeProperties(PropertyBuilder<TGraphicForm>& b) {
  using F = TGraphicForm;
  using G = TGraphicLinkTool;
  b.Float("MinScale", &F::MinScale, &F::MinScale);
  b.String("Text", &F::GetText, &F::SetText).StoredNever();
  b.String("Text1", &F::GetText1, &F::SetText1).StoredNever();
  b.Boolean("FreeForm", nullptr, &F::SetFreeForm).Command();
  b.Element<TElement>("ElementForProjection", nullptr, &F::SetElementForProjection).Command();
  b.Element<TGraphicLinkTool>("Map", &F::Map, nullptr).StoredNever();
  // The rest are the map's, as its own properties of the same names.
  b.Element<TTool>("NextTool", nullptr, [](F&, TTool*) {}).Command();
  b.String("ActiveToolName", FromMap<&G::GetActiveToolName>(), ToMap<&G::SetActiveToolName>())
      .StoredNever();
  b.String("ActiveToolClassName", FromMap<&G::GetActiveToolClassName>(),
           ToMap<&G::SetActiveToolClassName>())
      .StoredNever();
  b.Integer(
       "PageColor", [](F& f) { return f.Map() ? int32_t(f.Map()->GetPageColor()) : 0; },
       [](F& f, int32_t c) {
         if (f.Map()) f.Map()->SetPageColor(TColor(c));
       })
      .StoredNever();
  b.Element<TPageProjection>("Projection", FromMap<&G::GetProjection>(), nullptr).StoredNever();
  b.Element<TElement>(
       "InterpretScript",
       [](F& f) -> TElement* { return f.Map() ? f.Map()->GetInterpretScript() : nullptr; },
       ToMap<&G::SetInterpretScript>())
      .StoredNever();
  b.Boolean("BreakReView", nullptr, ToMap<&G::SetBreakReView>()).Command();
  b.Element<TElement>("ElementForReView", nullptr, ToMap<&G::SetElementForReView>()).Command();
  b.Element<TElement>("ElementForKillReView", nullptr, ToMap<&G::SetElementForKillReView>())
      .Command();
  b.Element<TElement>("ElementForPattern", nullptr, ToMap<&G::SetElementForPattern>()).Command();
  b.Element<TElement>("ReViewByElement", nullptr, ToMap<&G::SetReViewByElement>()).Command();
  b.String("ShiftView", nullptr, ToMap<&G::SetShiftView>()).Command();
  b.String("Zoom", nullptr, ToMap<&G::SetZoom>()).Command();
  b.Boolean("ViewAll", nullptr, ToMap<&G::SetViewAll>()).Command();
  b.Element<TTools>("Groups", FromMap<&G::GetGroups>(), nullptr).StoredNever();
  b.String("NewGroupName", nullptr, ToMap<&G::SetNewGroupName>()).Command();
  b.Element<TExtendedLinkToolGroup>("LinkTools", FromMap<&G::GetLinkTools>(), nullptr)
      .StoredNever();
  b.Element<TTechnology>("Monitors", FromMap<&G::GetMonitors>(), nullptr).StoredNever();
  b.Element<TTechnology>("FrameSelectors", FromMap<&G::GetFrameSelectors>(), nullptr).StoredNever();
}

void TGraphicForm::CreateForm() {
  auto* form = new TGraphic_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  form->KeyPreview = true;
  SetForm(form);
}

TGraphic_Form* TGraphicForm::GraphicForm() const { return dynamic_cast<TGraphic_Form*>(Form()); }

void TGraphicForm::AfterConstruction() {
  inherited::AfterConstruction();
  auto* map = New<TGraphicLinkTool>();
  map->SetName("MAPA");
  TTechnology::AddTool(map);
  map_ = map;
  if (TGraphic_Form* form = GraphicForm()) {
    map->SetGFrame(form->Map);
    TWeakRef<TGraphicForm> self = this;
    map->OnText = [self](const std::string& text) {
      if (TGraphicForm* tool = self.Get()) tool->SetText(text);
    };
    // Keys of the window reach the map.
    form->OnKeyDown = [self](TComponent&, uint16_t& key, TShiftState shift) {
      if (TGraphicForm* tool = self.Get(); tool && tool->Map())
        tool->Map()->PostKeyEvent(tm_Keydown, tool->Map(), key, shift);
    };
  }
}

void TGraphicForm::SetInput(TElement* element) {
  inherited::SetInput(element);
  if (TGraphicLinkTool* map = Map()) {
    map->SetInput(element);
    map->SetViewAll(true);
  }
}

void TGraphicForm::SetVisible(bool visible) {
  inherited::SetVisible(visible);
  if (TGraphicLinkTool* map = Map(); map && map->GetDevice()) map->GetDevice()->SetupPage(nullptr);
}

void TGraphicForm::DoIt() {
  SetVisible(true);
  if (TGraphicLinkTool* map = Map()) map->DoIt();
}

std::string TGraphicForm::GetText() {
  TGraphic_Form* form = GraphicForm();
  return form ? form->StatusBar->Panels()[0].Text : std::string();
}
void TGraphicForm::SetText(const std::string& text) {
  if (TGraphic_Form* form = GraphicForm()) form->StatusBar->SetPanelText(0, text);
}
std::string TGraphicForm::GetText1() {
  TGraphic_Form* form = GraphicForm();
  return form ? form->StatusBar->Panels()[1].Text : std::string();
}
void TGraphicForm::SetText1(const std::string& text) {
  if (TGraphic_Form* form = GraphicForm()) form->StatusBar->SetPanelText(1, text);
}

void TGraphicForm::SetFreeForm(bool free) {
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
  if (projection && MinScale > 0 && projection->Scale < MinScale) projection->SetScale(MinScale);
}

void TGraphicForm::on_tm_QuitTask(TUlmarMessage*& message, bool& handled) {
  // The map ends when its pass has ended; the window goes with it.
  TGraphicLinkTool* map = Map();
  if (TInterpret* interpret = map ? map->GetInterpret() : nullptr;
      interpret && interpret->GetBusy()) {
    map->on_tm_QuitTask(message, handled);
    return;
  }
  SetFreeForm(true);
  inherited::on_tm_QuitTask(message, handled);
}

void TGraphicForm::on_tm_EndTask(TUlmarMessage*& message, bool& handled) {
  const bool map_ended = message->Sender.Get() == Map();
  inherited::on_tm_EndTask(message, handled);
  if (!map_ended) return;
  SetFreeForm(true);
  TTool::on_tm_QuitTask(message, handled);
}

}  // namespace ulmar

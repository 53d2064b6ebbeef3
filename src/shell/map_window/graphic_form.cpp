#include "shell/map_window/graphic_form.h"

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

void TGraphicForm::DescribeProperties(PropertyBuilder<TGraphicForm>& b) {
  using F = TGraphicForm;
  b.Float("MinScale", &F::MinScale, &F::MinScale);
  b.String("Text", &F::GetText, &F::SetText).StoredNever();
  b.String("Text1", &F::GetText1, &F::SetText1).StoredNever();
  b.Boolean("FreeForm", nullptr, &F::SetFreeForm).Command();
  b.Element<TElement>("ElementForProjection", nullptr, &F::SetElementForProjection).Command();
  b.Element<TGraphicLinkTool>("Map", &F::Map, nullptr).StoredNever();
  // The view commands are the map's.
  b.String("Zoom", nullptr, [](F& f, const std::string& t) {
     if (f.Map()) f.Map()->SetZoom(t);
   }).Command();
  b.String("ShiftView", nullptr, [](F& f, const std::string& t) {
     if (f.Map()) f.Map()->SetShiftView(t);
   }).Command();
  b.Boolean("ViewAll", nullptr, [](F& f, bool all) {
     if (f.Map()) f.Map()->SetViewAll(all);
   }).Command();
  b.Element<TElement>("ElementForReView", nullptr, [](F& f, TElement* e) {
     if (f.Map()) f.Map()->SetElementForReView(e);
   }).Command();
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

/*
 * Builds a narrow modal window, fills it from a line and a snap tool, and turns the way it was
 * closed into Result. CreateForm must run before DoIt, since it makes the controls that DoIt later
 * looks up by name. The two FreeTo flags decide which action buttons show, and the snap box
 * decides whether its companions are enabled. The snap tool's values go into the controls before
 * the form is shown and come back from them afterwards.
 */
#include "editing/dialogs/line_dialog.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/property_text.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLineDialog, "line_dialog")

void TLineDialog::DescribeProperties(PropertyBuilder<TLineDialog>& b) {
  using T = TLineDialog;
  b.Element<TPointLineSnapTool>("SnapTool", &T::GetSnapTool, &T::SetSnapTool);
  b.Boolean("FreeToDelete", &T::GetFreeToDelete, &T::SetFreeToDelete);
  b.Boolean("FreeToChangeGeometry", &T::GetFreeToChangeGeometry, &T::SetFreeToChangeGeometry);
  b.Boolean("AllowSwapDirection", &T::AllowSwapDirection, &T::AllowSwapDirection);
}

// Judges the rounded text, not the number: 0.0004 becomes "0.000" and -0.0002 becomes "-0.000",
// both made only of the characters sought, so both give the message, while 12.5 gives "12.500".
std::string LineLengthText(double length) {
  const std::string text = FloatToFixed(length, 3);
  // The zero section is for what shows as zero, not only for an exact 0.
  return text.find_first_not_of("-0.,") == std::string::npos ? "Neni co měřit" : text;
}

TLineDialog_Form::TLineDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  BorderStyle = TFormBorderStyle::bsToolWindow;
  SetBounds(Left(), Top(), 118, 327);
  auto& length_caption = Create<TLabel>("Label1");
  length_caption.SetCaption("Délka:");
  length_caption.SetBounds(4, 4, 40, 13);
  l_length = &Create<TLabel>("l_length");
  l_length->SetBounds(48, 4, 66, 13);
  auto& count_caption = Create<TLabel>("Label2");
  count_caption.SetCaption("Počet bodů:");
  count_caption.SetBounds(4, 20, 56, 13);
  l_Count = &Create<TLabel>("l_Count");
  l_Count->SetBounds(64, 20, 50, 13);
  // The panels are stacked from the bottom of the 327 high form: Panel1 starts at 327 - 217 = 110
  // and SnapPanel at 110 - 74 = 36, just below the count label, which ends at 33. A change of one
  // height moves the others.
  Panel1->SetBounds(0, 327 - 217, 118, 217);
  SnapPanel = &Create<TPanel>("SnapPanel");
  SnapPanel->SetBounds(0, 327 - 217 - 74, 118, 74);
  SnapPanel->BevelOuter = TBevelCut::bvLowered;
  auto& distance_caption = SnapPanel->Create<TLabel>("Label3");
  distance_caption.SetCaption("vzdálenost(m):");
  distance_caption.SetBounds(4, 52, 70, 13);
  b_OK->SetCaption("&Ukončit linii");
  b_OK->SetBounds(6, 4, 105, 25);
  b_Storno->SetBounds(6, 154, 105, 25);
}

// Null when there is no form or it is of another class.
TLineDialog_Form* TLineDialog::GetForm() const { return dynamic_cast<TLineDialog_Form*>(Form()); }

// The control is made as a tool of the dialog, so Button finds it again by `name`; `result` is
// what ShowModal returns when it is pressed.
TUlmar_Button* TLineDialog::AddButton(const char* name, const char* caption, int result,
                                      TControl* parent, int left, int top, int width, int height) {
  auto* tool = ElementAs<TUlmar_Button>(CreateTool("TUlmar_Button", name));
  tool->SetParent(parent);
  tool->SetCaption(caption);
  tool->Typed()->ModalResult = result;
  tool->Typed()->SetBounds(left, top, width, height);
  return tool;
}

TUlmar_CheckBox* TLineDialog::AddBox(const char* name, const char* caption, int left, int top) {
  auto* tool = ElementAs<TUlmar_CheckBox>(CreateTool("TUlmar_CheckBox", name));
  tool->SetParent(GetForm()->SnapPanel);
  tool->SetCaption(caption);
  tool->Typed()->SetBounds(left, top, 100, 17);
  return tool;
}

void TLineDialog::CreateForm() {
  auto* form = new TLineDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // Has to come before the AddBox calls, which take their parent panel from GetForm.
  SetForm(form);
  // The handlers belong to the form, so they hold the dialog weakly and do nothing once it is
  // gone.
  TWeakRef<TLineDialog> self = this;
  form->OnShow = [self](TComponent&) {
    if (TLineDialog* dialog = self.Get()) {
      dialog->OnFormShow();
      if (TLineDialog_Form* f = dialog->GetForm()) f->b_OK->SetFocus();
    }
  };
  TPanel* panel = form->Panel1;
  AddButton("b_DeletePoint", "Zrušit &bod", 4, panel, 6, 32, 105, 25);
  AddButton("b_Close", "U&zavřít", 5, panel, 6, 60, 52, 25);
  AddButton("b_Swap", "O&točit", 9, panel, 59, 60, 52, 25);
  AddButton("b_DeleteLine", "Zrušit linii", 3, panel, 6, 88, 105, 25);
  AddButton("b_Continue", "&Pokračovat", 6, panel, 6, 116, 105, 25);
  AddButton("BitBtn1", "&Další", 8, panel, 6, 182, 105, 25);
  // Lies over the delete-point, close and swap buttons: it spans 32 to 90, they span 32 to 57 and
  // 60 to 85. It may therefore be visible only while those are hidden, which
  // SetFreeToChangeGeometry sees to.
  TUlmar_Button* copy = AddButton("b_CreateCopy", "vytvořit kopii linie", 7, panel, 6, 32, 105, 58);
  copy->SetFontColor(int32_t(clRed));
  copy->Typed()->SetVisible(false);
  TUlmar_CheckBox* snap = AddBox("cb_SnapToLine", "Chytání", 4, 2);
  AddBox("cb_SnapToLinePoint", "Bodu linie", 16, 18);
  AddBox("cb_SnapToLineBody", "Těla linie", 16, 34);
  snap->Typed()->OnClick = [self](TComponent&) {
    if (TLineDialog* dialog = self.Get()) dialog->CHeckSnap();
  };
  auto* edit = ElementAs<TUlmar_Edit>(CreateTool("TUlmar_Edit", "ed_SnapDistance"));
  edit->SetParent(form->SnapPanel);
  edit->Typed()->SetBounds(76, 50, 38, 21);
  // Stands until DoIt copies in the distance of a snap tool.
  edit->SetText("2");
  // Both setters run here to apply the flags to the new buttons, which also resets values set
  // before the form was made. Ending the line, Storno and the next line stay available.
  SetFreeToDelete(false);
  SetFreeToChangeGeometry(false);
}

TUlmar_Button* TLineDialog::Button(const std::string& name) {
  return ElementAs<TUlmar_Button>(GetToolByName(name));
}
TUlmar_CheckBox* TLineDialog::Box(const std::string& name) {
  return ElementAs<TUlmar_CheckBox>(GetToolByName(name));
}
TUlmar_Edit* TLineDialog::DistanceEdit() {
  return ElementAs<TUlmar_Edit>(GetToolByName("ed_SnapDistance"));
}

// Leaves b_CreateCopy as it is; that button follows only at the next SetFreeToChangeGeometry.
void TLineDialog::SetFreeToDelete(bool value) {
  free_to_delete_ = value;
  if (TUlmar_Button* b = Button("b_DeleteLine")) b->Typed()->SetVisible(value);
}

void TLineDialog::SetFreeToChangeGeometry(bool value) {
  free_to_change_ = value;
  for (const char* name : {"b_DeletePoint", "b_Close", "b_Swap", "b_Continue"})
    if (TUlmar_Button* b = Button(name)) b->Typed()->SetVisible(value);
  // A copy is offered for a line that may be deleted but not reshaped: change false and delete
  // true shows the button, any other pair hides it.
  if (TUlmar_Button* b = Button("b_CreateCopy")) b->Typed()->SetVisible(!value && free_to_delete_);
}

void TLineDialog::CHeckSnap() {
  TUlmar_CheckBox* snap = Box("cb_SnapToLine");
  // A missing box counts as not ticked, so the dependent controls are disabled.
  const bool on = snap && snap->GetChecked();
  for (const char* name : {"cb_SnapToLinePoint", "cb_SnapToLineBody"})
    if (TUlmar_CheckBox* box = Box(name)) box->SetEnabled(on);
  if (TUlmar_Edit* edit = DistanceEdit()) edit->SetEnabled(on);
}

void TLineDialog::DoIt() {
  TElement* input = GetInput();
  TPolyLineElement* line = nullptr;
  if (auto* g = ElementAs<TGeometryElement>(input))
    line = ElementAs<TPolyLineElement>(g->GetGeometry());
  else
    line = ElementAs<TPolyLineElement>(input);
  TLineDialog_Form* form = GetForm();
  if (!line || !form) return;
  form->l_length->SetCaption(LineLengthText(line->GetLength()));
  form->l_Count->SetCaption(IntToStr(line->ElementsCount()));
  TPointLineSnapTool* snap = GetSnapTool();
  TUlmar_CheckBox* on = Box("cb_SnapToLine");
  TUlmar_CheckBox* point = Box("cb_SnapToLinePoint");
  TUlmar_CheckBox* body = Box("cb_SnapToLineBody");
  TUlmar_Edit* distance = DistanceEdit();
  if (snap) {
    on->SetChecked(snap->SnapToLine);
    point->SetChecked(snap->SnapToLinePoint);
    body->SetChecked(snap->SnapToLineBody);
    // The distance passes as property text in both directions, so the edit needs no number
    // conversion of its own.
    distance->SetText(snap->GetPropertyStringByName("SnapDistance"));
    CHeckSnap();
  }
  TTool::DoIt();
  if (DontShowForm) {
    // Without a form the answer is the one for ending the line.
    Result = 1;
  } else {
    // Messages handled during the modal loop can free the dialog, so this is checked before any
    // member is touched again.
    const TWeakRef<TLineDialog> self = this;
    const int answer = form->ShowModal();
    if (!self.Get()) return;
    // Each button gives its own result; the close box gives Storno.
    Result = answer == mrNone ? 2 : answer;
  }
  // The snap tool may have been replaced or freed while the form was open; the values go back only
  // to the tool they were read from.
  if (snap && GetSnapTool() == snap) {
    snap->SnapToLine = on->GetChecked();
    snap->SnapToLinePoint = point->GetChecked();
    snap->SnapToLineBody = body->GetChecked();
    snap->SetPropertyStringByName("SnapDistance", distance->GetText());
  }
}

}  // namespace ulmar

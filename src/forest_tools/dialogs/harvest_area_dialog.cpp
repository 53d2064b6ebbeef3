/*
 * Shows and edits a harvest area: its size, method, urgency and hatch. DoIt copies the dialog's
 * switches and the input's values into the form, runs it modally, and on OK lets Apply write the
 * fields to the element, which is made first when the input is a bare area. The form checks its
 * own fields before OK may close it, so Apply stores texts that have passed. SRFOnly narrows the
 * dialog to the hatch, and SRFPictures decides whether that is typed or picked from samples; both
 * must reach the form before it is shown.
 */
#include "forest_tools/dialogs/harvest_area_dialog.h"

#include "domain/forest/extra_elements.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTezPDialog, "tezpdialog")

TTezPDialog_Form::TTezPDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TTezPDialog_Form");
  SetCaption("Plocha těžby");
  SetBounds(Left(), Top(), 300, 262);
  PlaceControl<TLabel>(*this, "Label_Plocha", 8, 8, 50, 16, "Plocha:");
  l_Area = PlaceControl<TLabel>(*this, "l_Area", 64, 8, 100, 16);
  PlaceControl<TLabel>(*this, "Label_m", 166, 8, 10, 16, "m");
  PlaceControl<TLabel>(*this, "Label_2", 176, 4, 8, 12, "2");  // the square's superscript
  l_Skupina = PlaceControl<TLabel>(*this, "l_Skupina", 8, 28, 284, 16);
  // Font is changed on a copy, so the bold style reaches the label only through SetFont.
  TFont bold = l_Skupina->Font();
  bold.Style |= FontStyleBit(fsBold);
  l_Skupina->SetFont(bold);
  Label_Vymera = PlaceControl<TLabel>(*this, "Label_Vymera", 8, 54, 80, 16, "Výměra");
  ed_Area = PlaceControl<TEdit>(*this, "ed_Area", 96, 50, 100, 21);
  b_SetArea = PlaceControl<TButton>(*this, "b_SetArea", 200, 49, 23, 23, "=");
  b_SetArea->SetHint("Znovu nastaví výměru dle porostní skupiny nebo plochy");
  Label_Zpusob = PlaceControl<TLabel>(*this, "Label_Zpusob", 8, 82, 80, 16, "Způsob");
  ed_Zpusob = PlaceControl<TEdit>(*this, "ed_Zpusob", 96, 78, 100, 21);
  Label_Nalehavost = PlaceControl<TLabel>(*this, "Label_Nalehavost", 8, 110, 80, 16, "Naléhavost");
  ed_Nalehavost = PlaceControl<TEdit>(*this, "ed_Nalehavost", 96, 106, 100, 21);
  PlaceControl<TLabel>(*this, "Label_Srafa", 8, 138, 80, 16, "Šrafa");
  ed_Srafa = PlaceControl<TEdit>(*this, "ed_Srafa", 96, 134, 100, 21);
  // Lies on the same spot as ed_Srafa; DoIt shows exactly one of the two, and HatchText reads the
  // visible one.
  ComboSRF = PlaceControl<TComboBox>(*this, "ComboSRF", 96, 134, 100, 24);
  ComboSRF->SetVisible(false);
  ComboSRF->SetImages(&ImageList);
  cb_SRFPictures =
      PlaceControl<TCheckBox>(*this, "cb_SRFPictures", 8, 164, 140, 17, "Šrafy graficky");
  cb_ReturnLines = PlaceControl<TCheckBox>(*this, "cb_ReturnLines", 150, 164, 145, 17,
                                           "Po zrušení vrátit linie");
  b_SLU = PlaceControl<TButton>(*this, "b_SLU", 8, 188, 110, 25, "Hranici do SLU");
  // This 4 and the 3 of b_Delete are the answers DoIt gets back, so the bound it passes to
  // RunDialogForm must not be lower than 4.
  b_SLU->ModalResult = 4;
  Panel1->SetBounds(0, 262 - 43, 300, 43);
  b_Storno->SetLeft(88);
  b_Delete = PlaceControl<TButton>(*Panel1, "b_Delete", 190, 10, 100, 25, "Zrušit plochu");
  b_Delete->ModalResult = 3;
  // Enter walks the fields as the user fills them, and ends on OK.
  EnterMovesTo(ed_Zpusob, ed_Nalehavost);
  EnterMovesTo(ed_Nalehavost, ed_Srafa);
  EnterMovesTo(ed_Srafa, b_OK);
  EnterMovesTo(ed_Area, b_OK);
}

std::string TTezPDialog_Form::HatchText() const {
  // Both the check and Apply read the hatch here, so the text checked is the text stored.
  return ComboSRF->Visible() ? ComboSRF->Text() : ed_Srafa->Text();
}

TControl* TTezPDialog_Form::RefusedField(std::string& reason) const {
  double area = 0;
  int64_t number = 0;
  // Fields hidden by SRFOnly are skipped: the user could not correct them, and Apply does not
  // store them.
  if (!SRFOnly) {
    if (!TryStrToFloat(ed_Area->Text(), area) || area < 0) {
      reason = "Výměra musí být nezáporné číslo (ha).";
      return ed_Area;
    }
    if (!TryStrToInt(ed_Zpusob->Text(), number)) {
      reason = "Způsob musí být celé číslo.";
      return ed_Zpusob;
    }
    if (!TryStrToInt(ed_Nalehavost->Text(), number)) {
      reason = "Naléhavost musí být celé číslo.";
      return ed_Nalehavost;
    }
  }
  if (!TryStrToInt(HatchText(), number)) {
    reason = "Šrafa musí být celé číslo.";
    // The refused field gets the focus, so it has to be the visible one. The cast gives both
    // branches a common pointer type.
    return ComboSRF->Visible() ? static_cast<TControl*>(ComboSRF) : ed_Srafa;
  }
  return nullptr;
}

void TTezPDialog::DescribeProperties(PropertyBuilder<TTezPDialog>& b) {
  using T = TTezPDialog;
  b.Element<TElement>("BigFrame", &T::GetBigFrame, &T::SetBigFrame);
  b.Element<TElement>("Frame", &T::GetFrame, &T::SetFrame);
  b.Boolean("SRFOnly", &T::SRFOnly, &T::SRFOnly);
  b.Boolean("CarryAreaFromFrame", &T::CarryAreaFromFrame, &T::CarryAreaFromFrame);
  b.String("FrameAreaPropertyName", &T::FrameAreaPropertyName, &T::FrameAreaPropertyName);
  // Write-only: setting it to true runs SetCarryArea, which is how the "=" button works too.
  b.Boolean("CarryArea", nullptr, &T::SetCarryArea).Command();
  b.Boolean("ReturnLines", &T::ReturnLines, &T::ReturnLines);
  b.Boolean("SRFPictures", &T::SRFPictures, &T::SRFPictures);
  b.Boolean("BordToSluAllow", &T::BordToSluAllow, &T::BordToSluAllow);
}

void TTezPDialog::CreateForm() {
  auto* form = new TTezPDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  CheckFieldsOnOk(*form, [form](std::string& reason) { return form->RefusedField(reason); });
  TWeakRef<TTezPDialog> self = this;
  form->OnShow = [self, form](TComponent&) {
    TTezPDialog* dialog = self.Get();
    if (!dialog) return;
    // SRFOnly hides the area and SRFPictures the hatch edit, so the focus goes to the first of the
    // three controls that is showing.
    if (form->ed_Area->Visible())
      form->ed_Area->SetFocus();
    else if (form->ed_Srafa->Visible())
      form->ed_Srafa->SetFocus();
    else
      form->ComboSRF->SetFocus();
    dialog->OnFormShow();
  };
  form->b_SetArea->OnClick = [self](TComponent&) {
    if (TTezPDialog* dialog = self.Get()) dialog->SetPropertyStringByName("CARRYAREA", "TRUE");
  };
  SetForm(form);
}

TTezPDialog_Form* TTezPDialog::TezForm() const { return dynamic_cast<TTezPDialog_Form*>(Form()); }

std::string TTezPDialog::NewAreaText(double area) {
  // Square metres become hectares: 12500 gives "1.25". With CarryAreaFromFrame the frame's
  // FixedArea is used instead, and the text is empty when Frame is no area.
  if (!CarryAreaFromFrame) return FormatArea(area / 10000);
  auto* frame = ElementAs<TAreaElement>(GetFrame());
  return frame ? frame->GetPropertyStringByName("FixedArea") : std::string();
}

void TTezPDialog::SetCarryArea(bool carry) {
  TTezPDialog_Form* form = TezForm();
  if (!carry || !form) return;
  TGeometryElement* element = nullptr;
  TAreaElement* area = DialogArea(GetInput(), element);
  if (!area) {
    form->ed_Area->SetText("000");
  } else if (!SRFOnly) {
    form->ed_Area->SetText(NewAreaText(area->GetArea()));
  }
  Application().ProcessMessages();
}

void TTezPDialog::ShowHatch(const std::string& code) {
  TTezPDialog_Form* form = TezForm();
  if (!form->ComboSRF->Visible()) {
    form->ed_Srafa->SetText(code);
    return;
  }
  // The lookup needs the samples in the list already, so DoIt fills the combo before it calls
  // this.
  const int index = form->ComboSRF->Items().IndexOf(code);
  form->ComboSRF->SetItemIndex(index);
  if (index < 0) form->ComboSRF->SetText(code);  // a code without a sample stays as typed
}

void TTezPDialog::DoIt() {
  // TFormTool's version is named outright; the form is filled below and then shown by
  // RunDialogForm.
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  Result = 0;
  TTezPDialog_Form* form = TezForm();
  TElement* input = GetInput();
  if (!form || !input) return;
  form->b_SLU->SetVisible(BordToSluAllow);
  // RefusedField sees only the form, so the form needs its own copy of the switch.
  form->SRFOnly = SRFOnly;
  form->ed_Srafa->SetVisible(!SRFPictures);
  form->ComboSRF->SetVisible(SRFPictures);
  form->cb_SRFPictures->SetChecked(SRFPictures);
  // The samples are loaded on the first run that shows pictures and kept for later ones.
  if (SRFPictures && !pictures_filled_) {
    ElementPtr<TPrepareARESymbols> samples(New<TPrepareARESymbols>());
    std::vector<std::string> codes;
    samples->FillARESymbolsList(codes);
    samples->FillComboBoxEx(*form->ComboSRF, codes, 30, 20);
    pictures_filled_ = true;
  }
  for (TControl* c : std::initializer_list<TControl*>{
           form->b_SetArea, form->ed_Nalehavost, form->ed_Zpusob, form->ed_Area, form->Label_Zpusob,
           form->Label_Nalehavost, form->Label_Vymera})
    c->SetVisible(!SRFOnly);

  TGeometryElement* element = nullptr;
  TAreaElement* area = DialogArea(input, element);
  // An input without an area ends here with Result 0, and the form is never shown.
  if (!area) return;
  std::string where = "***";
  if (TElement* group = GetBigFrame()) {
    where.clear();
    for (const char* name : {"LHC", "Oddeleni", "Dilec", "Porost"})
      where += group->GetPropertyStringByName(name) + " ";
    where += group->GetName();
  }
  form->l_Skupina->SetCaption(where);
  form->l_Area->SetCaption(FormatArea(area->GetArea()));
  form->cb_ReturnLines->SetChecked(ReturnLines);
  // An existing element shows its stored values. A new area gets only a size, so method, urgency
  // and hatch keep what the form already holds.
  if (element) {
    if (!SRFOnly) {
      form->ed_Area->SetText(area->GetPropertyStringByName("FixedArea"));
      form->ed_Nalehavost->SetText(element->GetPropertyStringByName("NALEHAVOST"));
      form->ed_Zpusob->SetText(element->GetPropertyStringByName("ZPUSOB"));
    }
    ShowHatch(element->GetPropertyStringByName("ZNACKA"));
  } else if (!SRFOnly) {
    form->ed_Area->SetText(NewAreaText(area->GetArea()));
  }
  form->b_Delete->SetEnabled(element != nullptr);
  form->cb_ReturnLines->SetEnabled(element != nullptr);

  // Code that runs while the form is open may free the input or the element, so both are held
  // weakly across the modal run.
  const TWeakRef<TElement> heldInput = input;
  const TWeakRef<TGeometryElement> heldElement = element;
  Result = RunDialogForm(*this, 4);
  if (Result == 0 || !(form = TezForm())) return;
  // Taken after every answer, not just OK, because the box is about what follows a deletion, which
  // is answer 3.
  ReturnLines = form->cb_ReturnLines->Checked();
  // An element that existed before but is gone now must stop Apply, or Apply could not tell it
  // from a new area.
  if (Result == 1 && heldInput.Get() && (!element || heldElement.Get()))
    Apply(heldInput.Get(), heldElement.Get());
  // Read after Apply and put into effect by the next DoIt; ticking the box does not swap the hatch
  // controls of an open form.
  SRFPictures = form->cb_SRFPictures->Checked();
}

void TTezPDialog::Apply(TElement* input, TGeometryElement* element) {
  TTezPDialog_Form* form = TezForm();
  // This sets `element` anew from the input, whatever was passed: none for a bare area, which then
  // gets a new element around it.
  TAreaElement* area = DialogArea(input, element);
  if (!element) {
    element = SRFOnly ? static_cast<TGeometryElement*>(New<TSRFPlocha>())
                      : static_cast<TGeometryElement*>(New<TTEZPlocha>());
    element->SetGeometry(area);
  }
  SetOutput(element);
  if (!SRFOnly) {
    // FixedArea belongs to the geometry, the other values to the element, matching where DoIt
    // reads them.
    if (area) area->SetPropertyStringByName("FixedArea", form->ed_Area->Text());
    element->SetPropertyStringByName("NALEHAVOST", form->ed_Nalehavost->Text());
    element->SetPropertyStringByName("ZPUSOB", form->ed_Zpusob->Text());
  }
  // Written on every OK, so an existing element loses any other value it had here.
  element->SetPropertyStringByName("Barva", "15");
  element->SetPropertyStringByName("ZNACKA", form->HatchText());
}

}  // namespace ulmar

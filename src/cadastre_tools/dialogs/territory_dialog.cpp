/*
 * Builds the form that edits one cadastral territory and carries the confirmed values into the
 * parcel model. A run clears and refills the form from the input area and the output territory,
 * shows it, and on result 1 first settles which territory receives the geometry, then writes the
 * fields to that one. The number checks and the merge check are hooked to OK, so placing and
 * writing rely on input that was already accepted. Model, owners and edited elements are held
 * through weak references and looked up again once the dialog has closed.
 */
#include "cadastre_tools/dialogs/territory_dialog.h"

#include "cadastre_tools/dialogs/cadastre_dialog_support.h"
#include "domain/cadastre/parcel_model.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/shapes/poly_elements.h"
#include "model/world/data_root.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TKUPDialog, "kupdialog")

namespace {

// Null for an index outside the list, including the -1 a combo box reports when nothing is
// selected.
Tgis_Katastr* TerritoryOfItem(const TComboBox& box, int index) {
  if (index < 0 || index >= box.Items().Count()) return nullptr;
  return ElementAs<Tgis_Katastr>(ElementByHandle(static_cast<THandle>(box.Items().Object(index))));
}

}  // namespace

TKUPDialog_Form::TKUPDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TKUPDialog_Form");
  SetCaption("Katastr");
  SetBounds(Left(), Top(), 420, 330);
  PlaceLabel(*this, 8, 8, "Počet geom.ploch :", 110);
  l_AreaCount = PlaceControl<TLabel>(*this, "l_AreaCount", 120, 8, 40, 14);
  PlaceLabel(*this, 8, 28, "Plocha:", 50);
  l_Area = PlaceControl<TLabel>(*this, "l_Area", 60, 28, 80, 14);
  PlaceLabel(*this, 142, 28, "ha", 20);
  PlaceLabel(*this, 200, 28, "celkem:", 50);
  l_SumArea = PlaceControl<TLabel>(*this, "l_SumArea", 252, 28, 80, 14);
  PlaceLabel(*this, 334, 28, "ha", 20);
  PlaceLabel(*this, 8, 52, "Katastr");
  ed_KU = PlaceControl<TEdit>(*this, "ed_KU", 8, 68, 110, 21);
  c_KU = PlaceControl<TComboBox>(*this, "c_KU", 8, 92, 110, 21);
  // Sorting breaks any match between item positions and the model's order, so the items carry
  // handles and a choice is resolved through those.
  c_KU->SetSorted(true);
  PlaceLabel(*this, 128, 52, "Název");
  ed_Nazev = PlaceControl<TEdit>(*this, "ed_Nazev", 128, 68, 280, 21);
  c_Nazev = PlaceControl<TComboBox>(*this, "c_Nazev", 128, 92, 280, 21);
  c_Nazev->SetSorted(true);
  PlaceLabel(*this, 8, 122, "Vlastník");
  ed_Vlastnik = PlaceControl<TComboBox>(*this, "ed_Vlastnik", 8, 138, 110, 21);
  cb_IsKUMajitel = PlaceControl<TCheckBox>(*this, "cb_IsKUMajitel", 128, 140, 90, 17, "(Celé KU)");
  cb_IsKUMajitel->SetChecked(true);
  cb_IsKUMajitel->SetEnabled(false);
  l_MajName = PlaceControl<TLabel>(*this, "l_MajName", 220, 142, 190, 14, ".....");
  PlaceLabel(*this, 8, 166, "Jiný kód katastru", 120);
  ed_Cislo_ = PlaceControl<TEdit>(*this, "ed_Cislo_", 8, 182, 110, 21);
  PlaceLabel(*this, 8, 208, "ORP.................Název", 200);
  ed_ORP = PlaceControl<TEdit>(*this, "ed_ORP", 8, 224, 110, 21);
  ed_ORP_Nazev = PlaceControl<TEdit>(*this, "ed_ORP_Nazev", 128, 224, 280, 21);
  PlaceLabel(*this, 8, 250, "Kraj...................Název", 200);
  ed_Kraj = PlaceControl<TEdit>(*this, "ed_Kraj", 8, 266, 110, 21);
  ed_Kraj_Nazev = PlaceControl<TEdit>(*this, "ed_Kraj_Nazev", 128, 266, 280, 21);
  cb_AreaOnly = PlaceControl<TCheckBox>(*this, "cb_AreaOnly", 8, 292, 400, 17,
                                        "Změny jen pro aktuální geometrickou plochu");
  cb_AreaOnly->SetHint(
      "Zaškrtnutí znamená, že potvrzené změny se týkají jediné geometrické plochy, v opačném "
      "případě zahrnují celý objekt");
  // The last check box ends at 292 + 17 = 309 and the panel starts at 360 - 43 = 317, so a control
  // added between them needs a larger height here and in the next line.
  SetBounds(Left(), Top(), 420, 360);
  Panel1->SetBounds(0, 360 - 43, 420, 43);
  b_Delete = PlaceControl<TButton>(*Panel1, "b_Delete", 96, 10, 100, 25, "Z&rušit plochu");
  // Closes the form with result 3, which DoIt hands to its caller without placing or writing
  // anything.
  b_Delete->ModalResult = 3;
  b_Storno->SetLeft(210);
  c_KU->OnChange = [this](TComponent&) { TerritoryChosen(*c_KU, c_KU->ItemIndex()); };
  c_Nazev->OnChange = [this](TComponent&) { TerritoryChosen(*c_Nazev, c_Nazev->ItemIndex()); };
}

void TKUPDialog_Form::SetParcelModel(Tgis_ParcelModel* model) {
  model_ = model;
  // Both texts are read before the lists are rebuilt and put back afterwards, so refilling the
  // lists leaves the fields as they were. A null model just leaves the lists empty.
  const std::string number = ed_KU->Text(), name = ed_Nazev->Text();
  c_KU->ClearItems();
  c_Nazev->ClearItems();
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* k = dynamic_cast<Tgis_Katastr*>(model->Get(i))) {
      c_KU->AddItem(k->GetName(), static_cast<intptr_t>(k->Handle()));
      c_Nazev->AddItem(k->Nazev.empty() ? std::string("?") : k->Nazev,
                       static_cast<intptr_t>(k->Handle()));
    }
  ed_KU->SetText(number);
  ed_Nazev->SetText(name);
}

void TKUPDialog_Form::SetMajitele(Tgis_Majitele* owners) {
  owners_ = owners;
  ListOwners(*ed_Vlastnik, owners);
}

void TKUPDialog_Form::TerritoryChosen(TComboBox& box, int index) {
  // Filling the fields or switching the actual territory may raise another change event; the flag
  // makes such a nested call return at once.
  if (busy_) return;
  busy_ = true;
  Tgis_Katastr* territory = TerritoryOfItem(box, index);
  Tgis_ParcelModel* model = ParcelModel();
  // Choosing the territory that is already actual does nothing, so values typed into the fields
  // are kept. Choosing another one fills the fields but does not touch the tool's output: OK then
  // treats the new number like a typed one, as a merge or as a move of the single area.
  if (territory && model && territory != model->GetActualKatastr()) {
    model->SetActualKatastr(territory);
    ShowTerritory(territory);
  }
  busy_ = false;
}

// Expects a territory that is not null; both callers test it. A territory without an owner shows
// owner number 0.
void TKUPDialog_Form::ShowTerritory(Tgis_Katastr* k) {
  ed_KU->SetText(IntToStr(k->GetCislo()));
  ed_Cislo_->SetText(IntToStr(k->Cislo_));
  ed_Nazev->SetText(k->Nazev);
  ed_ORP->SetText(IntToStr(k->ORP));
  ed_ORP_Nazev->SetText(k->ORP_Nazev);
  ed_Kraj->SetText(k->Kraj);
  ed_Kraj_Nazev->SetText(k->Kraj_Nazev);
  Tgis_Majitel* owner = k->GetMajitel();
  ed_Vlastnik->SetText(IntToStr(owner ? owner->Cislo : 0));
  l_MajName->SetCaption(OwnerText(owner));
}

// Covers the four fields that are later read as numbers. ed_Kraj is not among them because Kraj is
// stored as text.
TControl* TKUPDialog_Form::RefusedField(std::string& reason) const {
  const NumberField numbers[] = {{ed_KU, "Katastr"},
                                 {ed_Cislo_, "Jiný kód katastru"},
                                 {ed_ORP, "ORP"},
                                 {ed_Vlastnik, "Vlastník"}};
  return RefusedNumberField(numbers, reason);
}

void TKUPDialog::DescribeProperties(PropertyBuilder<TKUPDialog>& b) {
  using T = TKUPDialog;
  b.Element<TElement>("Frame", &T::GetFrame, &T::SetFrame);
  b.String("Comment", &T::Comment, &T::Comment);
  b.String("NewObjectText", &T::NewObjectText, &T::NewObjectText);
  b.String("OldObjectText", &T::OldObjectText, &T::OldObjectText);
  b.Integer("Color", &T::Color, &T::Color);
}

void TKUPDialog::CreateForm() {
  auto* form = new TKUPDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  TWeakRef<TKUPDialog> self = this;
  // The number check runs first because RefusedMerge reads ed_KU as a number. The tool is captured
  // weakly, so a handler that runs after it is gone finds null and refuses nothing.
  CheckFieldsOnOk(*form, [self, form](std::string& reason) -> TControl* {
    if (TControl* field = form->RefusedField(reason)) return field;
    TKUPDialog* dialog = self.Get();
    return dialog ? dialog->RefusedMerge(reason) : nullptr;
  });
  form->OnShow = [self](TComponent&) {
    if (TKUPDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

TKUPDialog_Form* TKUPDialog::TerritoryForm() const {
  return dynamic_cast<TKUPDialog_Form*>(Form());
}

TControl* TKUPDialog::RefusedMerge(std::string& reason) {
  TKUPDialog_Form* form = TerritoryForm();
  auto* edited = ElementAs<Tgis_Katastr>(GetOutput());
  // Only a whole territory can collide with another. A new one brings just its area, and a single
  // moved area takes no groups or parcels along. The check box counts only while visible, as in
  // DoIt.
  if (!form || !edited || (form->cb_AreaOnly->Visible() && form->cb_AreaOnly->Checked()))
    return nullptr;
  // The edited territory is left out of the search, so an unchanged number finds no other and
  // passes.
  Tgis_Katastr* other =
      TerritoryNumbered(form->ParcelModel(), NumberOfField(form->ed_KU->Text()), edited);
  if (!other) return nullptr;
  std::string clash;
  // Stops at the first clash, since the message names one. If both territories have group 2, clash
  // becomes "skupinu parcel 2" and the parcels are not compared any more.
  if (Tgis_SkupinyParcel* groups = edited->GetSkupinyParcel())
    for (int i = 0; i < groups->ElementsCount() && clash.empty(); ++i)
      if (auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i));
          g && other->GetSkupinaParcelCislo(g->GetCislo()))
        clash = "skupinu parcel " + IntToStr(g->GetCislo());
  if (clash.empty() && !ParcelsFit(other, edited->GetParcely(), clash)) clash = "parcelu " + clash;
  if (clash.empty()) return nullptr;
  reason = "Katastr " + other->GetName() + " už má " + clash + ": katastry nelze sloučit.";
  return form->ed_KU;
}

void TKUPDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  // Set before the early returns, so a run that cannot start, for instance because the output is
  // not a territory, reports 0.
  Result = 0;
  TKUPDialog_Form* form = TerritoryForm();
  auto* area = ElementAs<TAreaElement>(GetInput());
  TElement* output = GetOutput();
  auto* territory = ElementAs<Tgis_Katastr>(output);
  if (!form || !area || (output && !territory)) return;
  NewObject = territory == nullptr;
  form->NewObject = NewObject;
  // Without a territory nothing below fills these fields, so values from an earlier run would
  // otherwise stay in them.
  for (TControl* c : std::initializer_list<TControl*>{
           form->ed_KU, form->ed_Cislo_, form->ed_Nazev, form->ed_ORP, form->ed_ORP_Nazev,
           form->ed_Kraj, form->ed_Kraj_Nazev, form->ed_Vlastnik})
    c->SetText("");
  form->l_MajName->SetCaption(".....");
  Tgis_ParcelModel* model = FirstInData<Tgis_ParcelModel>();
  form->SetParcelModel(model);
  form->SetMajitele(FirstInData<Tgis_Majitele>());
  form->SetCaption((NewObject ? NewObjectText : OldObjectText) + Comment);
  // The labels are in hectares: an area of 25000 is passed on as 2.5.
  form->l_Area->SetCaption(FormatArea(area->GetArea() / 10000));
  form->l_SumArea->SetCaption(FormatArea(area->GetArea() / 10000));
  form->l_AreaCount->SetCaption("1");
  form->cb_AreaOnly->SetVisible(false);
  if (territory) {
    // With a single part the defaults above already hold: count 1, and a total equal to the area.
    if (auto* multi = ElementAs<TMultiAreaElement>(territory->GetGeometry());
        multi && multi->ElementsCount() > 1) {
      form->cb_AreaOnly->SetVisible(true);
      form->l_AreaCount->SetCaption(IntToStr(multi->ElementsCount()));
      double sum = 0;
      for (int i = 0; i < multi->ElementsCount(); ++i)
        if (TAreaElement* part = multi->GetAreaElement(i)) sum += part->GetArea();
      form->l_SumArea->SetCaption(FormatArea(sum / 10000));
    }
    if (model) model->SetActualKatastr(territory);
    form->ShowTerritory(territory);
  }
  // With several parts the narrower change is preselected; with one part the hidden box is also
  // unchecked.
  form->cb_AreaOnly->SetChecked(form->cb_AreaOnly->Visible());

  // The plain pointers are used after the dialog only if these references show that both elements
  // outlived it.
  const TWeakRef<TAreaElement> heldArea = area;
  const TWeakRef<Tgis_Katastr> heldTerritory = territory;
  Result = RunDialogForm(*this, 3);
  if (Result == 0 || !(form = TerritoryForm())) return;
  // Stored before the test for result 1, so a caller that handles result 3 can read the choice
  // too.
  ChangeAreaOnly = form->cb_AreaOnly->Visible() && form->cb_AreaOnly->Checked();
  if (Result != 1 || !heldArea.Get() || (territory && !heldTerritory.Get())) return;
  if (!(model = form->ParcelModel())) return;
  Tgis_Katastr* result = Place(area, territory);
  if (!result) return;
  SetOutput(result);
  Apply(result);
}

// DoIt has already checked the form and the model. Take territory 100 with three areas and 200
// typed. With ChangeAreaOnly one area moves to 200, which is created if needed. Otherwise all of
// 100 merges into an existing 200, or, if there is none, 100 stays in place and Apply gives it the
// new number.
Tgis_Katastr* TKUPDialog::Place(TAreaElement* area, Tgis_Katastr* territory) {
  TKUPDialog_Form* form = TerritoryForm();
  Tgis_ParcelModel* model = form->ParcelModel();
  const int32_t code = NumberOfField(form->ed_KU->Text());
  if (!territory) {
    Tgis_Katastr* found = model->CreateKatastrCislo(code);
    found->AddGeometry(area);
    return found;
  }
  if (ChangeAreaOnly) {
    Tgis_Katastr* target = model->CreateKatastrCislo(code);
    // With the number unchanged the target is the territory itself, and the area stays where it
    // is.
    if (target != territory) MoveArea(area, territory, target);
    return target;
  }
  Tgis_Katastr* target = TerritoryNumbered(model, code, territory);
  if (!target) return territory;  // renumbered in Apply
  // The whole territory goes over: geometry, groups and parcels, and the empty one is freed.
  MoveGeometry(territory, target);
  if (Tgis_SkupinyParcel* groups = territory->GetSkupinyParcel()) {
    // Each removal shortens the list, so the first group is taken every time; a rising index would
    // skip every second one. RefusedMerge has already excluded equal group numbers.
    while (groups->ElementsCount() > 0) {
      TElement* group = groups->Get(0);
      target->SetNextSkupinaParcel(ElementAs<Tgis_SkupinaParcel>(group));
      groups->RemoveElement(group);
    }
  }
  MoveParcels(target, territory->GetParcely());
  target->ResetAndUpdate();
  // The target's own owner wins. This has to happen before the next line, after which territory
  // may no longer exist and must not be used.
  if (territory->GetMajitel() && !target->GetMajitel()) target->SetMajitel(territory->GetMajitel());
  FreeIfEmpty(territory);
  model->SetActualKatastr(target);
  return target;
}

void TKUPDialog::Apply(Tgis_Katastr* k) {
  TKUPDialog_Form* form = TerritoryForm();
  // This is where a territory that Place returned unmerged gets its new number.
  k->SetCislo(NumberOfField(form->ed_KU->Text()));
  k->Cislo_ = NumberOfField(form->ed_Cislo_->Text());
  k->Nazev = form->ed_Nazev->Text();
  k->ORP = NumberOfField(form->ed_ORP->Text());
  k->ORP_Nazev = form->ed_ORP_Nazev->Text();
  k->Kraj = form->ed_Kraj->Text();
  k->Kraj_Nazev = form->ed_Kraj_Nazev->Text();
  // If no owner is found for the field, the territory keeps the one it has.
  if (Tgis_Majitel* owner = OwnerOfField(form->Majitele(), form->ed_Vlastnik->Text()))
    k->SetMajitel(owner);
  k->Barva = Color;
  k->Znacka = 1;
}

}  // namespace ulmar

/*
 * Places a drawn area in the forest plan and edits what is recorded there: with DET for a stand
 * group, without it for a stand. DoIt fills the form from the output object, or for a new area
 * from what lies under it, and runs it. After OK it calls Place, Apply and AssignTaxator in that
 * order, since Place decides which object the others write to. While the form is open, change
 * handlers keep lists, categories, age degree and colour in step; filling_ and the form's
 * visibility tell the user's changes from the dialog's own writes.
 */
#include "forest_tools/dialogs/stand_dialog.h"

#include <algorithm>
#include <vector>

#include "domain/cadastre/cadastral_elements.h"
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_collections.h"
#include "domain/forest/forest_model.h"
#include "domain/forest/persons.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "forest_tools/selector/forest_model_selector.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/text/text_helpers.h"
#include "model/values/property_elements.h"
#include "model/world/data_root.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLHCPDialog, "lhcpdialog")

namespace {

// Keys of the three lists kept through SetColorListText: colours by age degree, then the colours
// and hatches that SetKvezChange picks from.
constexpr const char* kColors = "COLORS";
constexpr const char* kKvezColors = "KVEZ_COLORS";
constexpr const char* kKvezHatches = "KVEZ_SRAFY";

std::string CisloText(Tgis_ForestUnit* unit) {
  return unit ? unit->GetPropertyStringByName("Cislo") : std::string();
}

std::string NameText(Tgis_ForestUnit* unit) { return unit ? unit->GetName() : std::string(); }

}  // namespace

// The number a group name begins with, after leading spaces: " 12a" gives 12, "7/8" gives 7, and a
// name without leading digits gives 0. The result is never negative.
int32_t AgeNumber(const std::string& name) {
  size_t i = 0;
  while (i < name.size() && name[i] == ' ') ++i;
  int64_t n = 0;
  // The limit ends the loop after at most nine significant digits, so the result fits 32 bits:
  // "1234567890" gives 123456789.
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 100000000; ++i)
    n = n * 10 + (name[i] - '0');
  return static_cast<int32_t>(n);
}

TLHCPDIalog_Form::TLHCPDIalog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TLHCPDIalog_Form");
  SetCaption("Porost");
  SetBounds(Left(), Top(), 470, 564);
  Panel4 = PlaceControl<TPanel>(*this, "Panel4", 0, 0, 470, 48);
  PlaceLabel(*Panel4, 8, 6, "Počet geometrických ploch:", 160);
  l_AreaCount = PlaceControl<TLabel>(*Panel4, "l_AreaCount", 170, 6, 40, 14);
  PlaceLabel(*Panel4, 8, 26, "Plocha:");
  l_Area = PlaceControl<TLabel>(*Panel4, "l_Area", 60, 26, 90, 14);
  PlaceLabel(*Panel4, 230, 26, "Výměra:");
  ed_Vymera = PlaceControl<TEdit>(*Panel4, "ed_Vymera", 290, 22, 80, 21);
  PlaceLabel(*Panel4, 374, 26, "ha");
  PlaceLabel(*Panel4, 230, 6, "Kval:", 30);
  l_Kval = PlaceControl<TLabel>(*Panel4, "l_Kval", 262, 6, 30, 14);
  l_Svym = PlaceControl<TLabel>(*Panel4, "l_Svym", 300, 6, 90, 14);

  Panel_Porost = PlaceControl<TPanel>(*this, "Panel_Porost", 0, 48, 470, 214);
  const char* cadastre[] = {"Katastr", "Sk.parcel", "Katpar_kod", "Vlastník"};
  // The addresses of the members are listed so that one loop can create the controls and assign
  // them; the parallel arrays must keep the same order.
  TComboBox** parcel_boxes[] = {&ed_KU, &ed_SkParc, &ed_Kategorie, &ed_Vlastnik};
  const char* parcel_names[] = {"ed_KU", "ed_SkParc", "ed_Kategorie", "ed_Vlastnik"};
  TLabel** stored[] = {&l_ku, &l_SKP, &l_katparkod, &l_vlastnik};
  const char* stored_names[] = {"l_ku", "l_SKP", "l_katparkod", "l_vlastnik"};
  // Each column has a box for the parcel group found under the area and, below it, a label for
  // what the object itself has stored. Columns start at 8, 120, 232 and 344.
  for (int i = 0; i < 4; ++i) {
    PlaceLabel(*Panel_Porost, 8 + i * 112, 4, cadastre[i]);
    *parcel_boxes[i] =
        PlaceControl<TComboBox>(*Panel_Porost, parcel_names[i], 8 + i * 112, 20, 106, 21);
    (*parcel_boxes[i])->SetTabStop(false);
    *stored[i] = PlaceControl<TLabel>(*Panel_Porost, stored_names[i], 8 + i * 112, 44, 106, 14);
  }
  p_Achtung = PlaceControl<TPanel>(*Panel_Porost, "p_Achtung", 8, 57, 446, 12,
                                   "! ! ! SKP nenalezena ! ! !");
  p_Achtung->SetColor(clRed);
  p_Achtung->SetVisible(false);
  const char* levels[] = {"LHC", "LS", "Oddělení", "Dílec", "Porost"};
  TComboBox** boxes[] = {&ed_LHC, &ed_LS, &ed_Oddeleni, &ed_Dilec, &ed_Porost};
  const char* names[] = {"ed_LHC", "ed_LS", "ed_Oddeleni", "ed_Dilec", "ed_Porost"};
  // Five columns of 84 with a step of 90, so the last one starts at 368 and ends at 452 within the
  // width of 470.
  for (int i = 0; i < 5; ++i) {
    PlaceLabel(*Panel_Porost, 8 + i * 90, 70, levels[i]);
    *boxes[i] = PlaceControl<TComboBox>(*Panel_Porost, names[i], 8 + i * 90, 86, 84, 21);
  }
  PlaceLabel(*Panel_Porost, 8, 114, "Kategorie");
  ed_KAT = PlaceControl<TComboBox>(*Panel_Porost, "ed_KAT", 8, 130, 84, 21);
  PlaceLabel(*Panel_Porost, 98, 114, "KATS");
  ed_KATS = PlaceControl<TEdit>(*Panel_Porost, "ed_KATS", 98, 130, 174, 21);
  PlaceLabel(*Panel_Porost, 278, 114, "Nová:");
  ed_NewKAT = PlaceControl<TComboBox>(*Panel_Porost, "ed_NewKAT", 278, 130, 84, 21);
  PlaceLabel(*Panel_Porost, 368, 114, "ZVL_STATUT:");
  ed_ZVL_STATUT = PlaceControl<TEdit>(*Panel_Porost, "ed_ZVL_STATUT", 368, 130, 94, 21);
  PlaceLabel(*Panel_Porost, 8, 162, "kat pozn:");
  ed_KAT_Poznamka = PlaceControl<TEdit>(*Panel_Porost, "ed_KAT_Poznamka", 98, 158, 364, 21);
  PlaceLabel(*Panel_Porost, 8, 190, "Taxátor:");
  combo_Taxator = PlaceControl<TComboBox>(*Panel_Porost, "combo_Taxator", 98, 186, 174, 21);
  Combo_TaxPro = PlaceControl<TComboBox>(*Panel_Porost, "Combo_TaxPro", 278, 186, 84, 21);
  Combo_TaxPro->SetItems({"ODD", "DIL", "POR"});
  Combo_TaxPro->SetItemIndex(0);

  Panel_Skupina = PlaceControl<TPanel>(*this, "Panel_Skupina", 0, 262, 470, 108);
  PlaceLabel(*Panel_Skupina, 8, 6, "Skupina");
  ed_Skupina = PlaceControl<TComboBox>(*Panel_Skupina, "ed_Skupina", 8, 22, 84, 21);
  PlaceLabel(*Panel_Skupina, 98, 26, "Věk. stupeň");
  ed_VS = PlaceControl<TEdit>(*Panel_Skupina, "ed_VS", 180, 22, 40, 21);
  PlaceLabel(*Panel_Skupina, 230, 26, "Šrafa");
  ed_Srafa = PlaceControl<TEdit>(*Panel_Skupina, "ed_Srafa", 280, 22, 60, 21);
  p_Color = PlaceControl<TPanel>(*Panel_Skupina, "p_Color", 350, 16, 60, 34);
  cb_Bezlesi = PlaceControl<TCheckBox>(*Panel_Skupina, "cb_Bezlesi", 8, 56, 80, 17, "Bezlesí");
  cb_Bezlesi->SetEnabled(false);
  ed_MezBezlesi = PlaceControl<TEdit>(*Panel_Skupina, "ed_MezBezlesi", 98, 54, 40, 21);
  PlaceLabel(*Panel_Skupina, 142, 58, "Mez bezlesí");
  PlaceLabel(*Panel_Skupina, 230, 58, "LVS :");
  ed_LVS = PlaceControl<TEdit>(*Panel_Skupina, "ed_LVS", 280, 54, 40, 21);
  cb_Kvez = PlaceControl<TCheckBox>(*Panel_Skupina, "cb_Kvez", 8, 82, 100, 17, "Kvez ...");

  PanelDynamic = PlaceControl<TPanel>(*this, "PanelDynamic", 0, 370, 470, 80);
  SG = PlaceControl<TStringGrid>(*PanelDynamic, "SG", 8, 4, 454, 72);
  SG->SetColCount(2);
  SG->SetRowCount(0);
  SG->FixedRows = 0;
  SG->Options |= goEditing;
  SG->SetColWidth(0, 150);
  SG->SetColWidth(1, 290);
  // Hidden until SetDynamicProps is given names; Relayout then leaves room for it.
  PanelDynamic->SetVisible(false);
  PanelAreaOnly = PlaceControl<TPanel>(*this, "PanelAreaOnly", 0, 450, 470, 28);
  cb_AreaOnly = PlaceControl<TCheckBox>(*PanelAreaOnly, "cb_AreaOnly", 8, 6, 450, 17,
                                        "Změny jen pro aktuální geometrickou plochu");
  cb_AreaOnly->SetHint(
      "Zaškrtnutí znamená, že potvrzené změny se týkají jediné vybrané plochy, v opačném "
      "případě celého objektu");
  Panel1->SetBounds(0, 564 - 43, 470, 43);
  b_Delete = PlaceControl<TButton>(*Panel1, "b_Delete", 96, 10, 100, 25, "Z&rušit plochu");
  b_Delete->ModalResult = 3;
  b_Storno->SetLeft(210);
  // Enter walks down the plan's levels to the group and ends on OK.
  EnterMovesTo(ed_LHC, ed_LS);
  EnterMovesTo(ed_LS, ed_Oddeleni);
  EnterMovesTo(ed_Oddeleni, ed_Dilec);
  EnterMovesTo(ed_Dilec, ed_Porost);
  EnterMovesTo(ed_Porost, ed_Skupina);
  EnterMovesTo(ed_Skupina, b_OK);
  EnterMovesTo(ed_Srafa, b_OK);
}

// A text that is no integer, or one outside 32 bits, counts as a limit of 100, so this field never
// blocks OK.
int32_t TLHCPDIalog_Form::GetMezBezlesi() const {
  int64_t value = 0;
  return TryStrToInt(ed_MezBezlesi->Text(), value) && value >= INT32_MIN && value <= INT32_MAX
             ? static_cast<int32_t>(value)
             : 100;
}

void TLHCPDIalog_Form::SetMezBezlesi(int32_t value) { ed_MezBezlesi->SetText(IntToStr(value)); }

// Stacks the visible panels without gaps and fits the form's height to them, so it must run after
// their visibility is set. With only Panel4 and Panel_Porost shown, the buttons go to 48 + 214 =
// 262 and the height is 305; Panel_Skupina adds 108 to both.
void TLHCPDIalog_Form::Relayout() {
  int top = 0;
  for (TPanel* panel : {Panel4, Panel_Porost, Panel_Skupina, PanelDynamic, PanelAreaOnly}) {
    if (!panel->Visible()) continue;
    panel->SetTop(top);
    top += panel->Height();
  }
  Panel1->SetTop(top);
  SetBounds(Left(), Top(), Width(), top + Panel1->Height());
}

// One row per name, with the value column emptied so that nothing of an earlier object remains. An
// empty list hides the panel.
void TLHCPDIalog_Form::SetDynamicProps(const std::vector<std::string>& names) {
  SG->SetRowCount(int(names.size()));
  for (int row = 0; row < int(names.size()); ++row) {
    SG->SetCell(0, row, names[size_t(row)]);
    SG->SetCell(1, row, "");
  }
  PanelDynamic->SetVisible(!names.empty());
}

// The first row with the name answers, and a name without a row gives an empty text.
// SetDynamicProp differs in that it fills every row of that name.
std::string TLHCPDIalog_Form::GetDynamicProp(const std::string& name) const {
  for (int row = 0; row < SG->RowCount(); ++row)
    if (SG->Cell(0, row) == name) return SG->Cell(1, row);
  return {};
}

void TLHCPDIalog_Form::SetDynamicProp(const std::string& name, const std::string& value) {
  for (int row = 0; row < SG->RowCount(); ++row)
    if (SG->Cell(0, row) == name) SG->SetCell(1, row, value);
}

// Checks what Place and Apply later convert without asking again, so a field they start to convert
// needs its check here. The first failing field is returned with its reason, in the order of the
// tests below; null lets OK through.
TControl* TLHCPDIalog_Form::RefusedField(std::string& reason) const {
  // Place moves or creates something only when all five levels are filled. An incomplete place is
  // therefore allowed for an existing object, which then stays where it is.
  const bool whole = !ed_LHC->Text().empty() && !ed_LS->Text().empty() &&
                     !ed_Oddeleni->Text().empty() && !ed_Dilec->Text().empty() &&
                     !ed_Porost->Text().empty();
  int32_t number = 0;
  if (whole) {
    const std::pair<TComboBox*, const char*> numbered[] = {
        {ed_LHC, "LHC"}, {ed_LS, "LS"}, {ed_Oddeleni, "Oddělení"}};
    // The full 32-bit range is the bound because Place casts these numbers to int32_t; number only
    // receives the parsed value and is not used further.
    for (auto [box, name] : numbered)
      if (!ReadIntegerField(box->Text(), INT32_MIN, INT32_MAX, number)) {
        reason = std::string(name) + " musí být celé číslo.";
        return box;
      }
  }
  if (!DET && ed_Porost->Text().empty()) {
    reason = "Porost není zadán.";
    return ed_Porost;
  }
  if (NewObject && !whole) {
    reason = "Umístění plochy v plánu není úplné (LHC, LS, oddělení, dílec, porost).";
    return ed_LHC;
  }
  double area = 0;
  const std::string vymera = Trimmed(ed_Vymera->Text());
  // A blank area is accepted and leaves the stored one alone; 0 is accepted as well.
  if (!vymera.empty() && (!TryStrToFloat(vymera, area) || area < 0)) {
    reason = "Výměra musí být nezáporné číslo (ha).";
    return ed_Vymera;
  }
  // The remaining fields belong to the group panel, which is hidden without DET, so they must not
  // hold up OK there.
  if (!DET) return nullptr;
  // The group name matters only with a complete place, as Place does not look at it otherwise.
  if (whole && Trimmed(ed_Skupina->Text()).empty()) {
    reason = "Skupina není zadána.";
    return ed_Skupina;
  }
  if (!ReadIntegerField(ed_VS->Text(), 0, 255, number)) {
    reason = "Věkový stupeň musí být celé číslo od 0 do 255.";
    return ed_VS;
  }
  if (!ReadIntegerField(ed_LVS->Text(), 0, 255, number)) {
    reason = "LVS musí být celé číslo od 0 do 255.";
    return ed_LVS;
  }
  if (!ReadIntegerField(ed_Srafa->Text(), INT32_MIN, INT32_MAX, number)) {
    reason = "Šrafa musí být celé číslo.";
    return ed_Srafa;
  }
  return nullptr;
}

void TLHCPDialog::DescribeProperties(PropertyBuilder<TLHCPDialog>& b) {
  using T = TLHCPDialog;
  b.Element<TElement>("Frame", &T::GetFrame, &T::SetFrame);
  b.String("Comment", &T::Comment, &T::Comment);
  b.String("NewObjectText", &T::NewObjectText, &T::NewObjectText);
  b.String("OldObjectText", &T::OldObjectText, &T::OldObjectText);
  b.Boolean("DET", &T::DET, &T::DET);
  b.Integer("MezBezlesi", &T::MezBezlesi, &T::MezBezlesi);
  b.String("ColorList", &T::GetColorList, &T::SetColorList);
  b.String("Kvez_ColorList", &T::GetKvez_ColorList, &T::SetKvez_ColorList);
  b.String("Kvez_PorostList", &T::Kvez_PorostList, &T::Kvez_PorostList);
  b.String("Kvez_SrafaList", &T::GetKvez_SrafaList, &T::SetKvez_SrafaList);
  // Computed from the form's fields on each read, so it has no setter and is not stored.
  b.Integer("Color", &T::GetColor, nullptr).StoredNever();
  b.Integer("ZAKColor", &T::ZAKColor, &T::ZAKColor);
  // ShowColor and KvezChange are write-only commands: writing true repaints the colour panel or
  // recomputes the fields, and writing false does nothing.
  b.Boolean("ShowColor", nullptr, &T::SetShowColor).Command();
  b.String("DynamicProps", &T::DynamicProps, &T::DynamicProps);
  b.String("txLHC", &T::txLHC, &T::txLHC);
  b.String("txLS", &T::txLS, &T::txLS);
  b.String("txOddeleni", &T::txOddeleni, &T::txOddeleni);
  b.String("txDilec", &T::txDilec, &T::txDilec);
  b.String("txPorost", &T::txPorost, &T::txPorost);
  b.String("txTaxator", &T::txTaxator, &T::txTaxator);
  b.String("txTaxPro", &T::txTaxPro, &T::txTaxPro);
  b.Boolean("Kvez", &T::Kvez, &T::Kvez);
  b.Boolean("KvezChange", nullptr, &T::SetKvezChange).Command();
  b.String("KATSList", &T::KATSList, &T::KATSList);
}

// Builds the form and ties its events to the dialog. The handlers hold the dialog weakly, so an
// event that arrives after the dialog is gone is ignored.
void TLHCPDialog::CreateForm() {
  auto* form = new TLHCPDIalog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  CheckFieldsOnOk(*form, [form](std::string& reason) { return form->RefusedField(reason); });
  TWeakRef<TLHCPDialog> self = this;
  form->OnShow = [self, form](TComponent&) {
    // The group box takes the focus with DET; without it the group panel is hidden and the first
    // plan level takes the focus.
    if (form->Panel_Skupina->Visible())
      form->ed_Skupina->SetFocus();
    else
      form->ed_LHC->SetFocus();
    if (TLHCPDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  form->ed_Skupina->OnChange = [self](TComponent&) {
    if (TLHCPDialog* dialog = self.Get()) dialog->SkupinaChanged();
  };
  TComboBox* levels[] = {form->ed_LHC, form->ed_LS, form->ed_Oddeleni, form->ed_Dilec,
                         form->ed_Porost};
  // The level number is captured by value, so each box reports its own position, from 0 for the
  // LHC to 4 for the stand.
  for (int level = 0; level < 5; ++level)
    levels[level]->OnChange = [self, level](TComponent&) {
      if (TLHCPDialog* dialog = self.Get()) dialog->LevelChanged(level);
    };
  // While cb_Kvez is checked the colour comes from SetKvezChange, and an edit of the age degree
  // must not replace it with an entry of the ordinary list.
  const auto showColor = [self, form](TComponent&) {
    TLHCPDialog* dialog = self.Get();
    if (dialog && !form->cb_Kvez->Checked()) dialog->SetShowColor(true);
  };
  const std::pair<TControl*, void (TLHCPDialog::*)()> categories[] = {
      {form->ed_KATS, &TLHCPDialog::KatsChanged},
      {form->ed_NewKAT, &TLHCPDialog::NewKatChosen},
      {form->ed_KAT, &TLHCPDialog::KatChosen}};
  // The table mixes edits and combo boxes, whose OnChange must be reached through their own types.
  // A control that is no TComboBox is taken for a TEdit without a check, so a new row must be one
  // of the two.
  for (auto [control, handler] : categories) {
    auto run = [self, handler](TComponent&) {
      if (TLHCPDialog* dialog = self.Get()) (dialog->*handler)();
    };
    if (auto* box = dynamic_cast<TComboBox*>(control))
      box->OnChange = run;
    else
      static_cast<TEdit*>(control)->OnChange = run;
  }
  // The list is rebuilt at each opening, so it always offers the categories that ed_KATS holds at
  // that moment.
  form->ed_KAT->OnDropDown = [self](TComponent&) {
    if (TLHCPDialog* dialog = self.Get()) dialog->KatDroppedDown();
  };
  form->ed_VS->OnChange = showColor;
  form->ed_LVS->OnChange = showColor;
  SetForm(form);
}

TLHCPDIalog_Form* TLHCPDialog::StandForm() const { return dynamic_cast<TLHCPDIalog_Form*>(Form()); }

std::string TLHCPDialog::GetColorList() { return GetColorListText(*this, kColors); }
void TLHCPDialog::SetColorList(const std::string& t) { SetColorListText(*this, kColors, t); }
std::string TLHCPDialog::GetKvez_ColorList() { return GetColorListText(*this, kKvezColors); }
void TLHCPDialog::SetKvez_ColorList(const std::string& t) {
  SetColorListText(*this, kKvezColors, t);
}
std::string TLHCPDialog::GetKvez_SrafaList() { return GetColorListText(*this, kKvezHatches); }
void TLHCPDialog::SetKvez_SrafaList(const std::string& t) {
  SetColorListText(*this, kKvezHatches, t);
}

// The colour that the panel shows and that Apply stores for a group. With cb_Kvez checked it is
// the one SetKvezChange last computed; otherwise the age degree picks an entry of the list, where
// a text that is no number becomes -1 and so matches no entry.
int32_t TLHCPDialog::GetColor() {
  TLHCPDIalog_Form* form = StandForm();
  if (!form) return 0;
  if (form->cb_Kvez->Checked()) return kvez_color_;
  return ColorListEntry(*this, kColors, StrToIntDef(form->ed_VS->Text(), -1));
}

void TLHCPDialog::SetShowColor(bool show) {
  if (TLHCPDIalog_Form* form = StandForm(); show && form)
    form->p_Color->SetColor(static_cast<TColor>(GetColor()));
}

// Derives age degree, hatch and colour from the leading number of the group name and from the
// stand. The first digit is the degree if it is 1 to 3 and the number does not exceed the limit;
// anything else gives degree 0, hatch 1 and colour 15. With a limit of 100, "17a" gives degree 1
// and hatch 1, while "25" gives degree 2 and the first entry of the hatch list.
void TLHCPDialog::SetKvezChange(bool change) {
  TLHCPDIalog_Form* form = StandForm();
  if (!change || !form) return;
  const int32_t n = AgeNumber(form->ed_Skupina->Text());
  int32_t degree = 0, hatch = 1, colour = 15;
  if (n <= form->GetMezBezlesi()) {
    const std::string digits = IntToStr(n);
    // AgeNumber gives no negative value, so the first character is a digit and not a sign.
    degree = digits[0] - '0';
    if (degree >= 1 && degree <= 3) {
      // Entry P, counted from 0, for the stand letter at position P, counted from 1.
      const std::string stand = form->ed_Porost->Text();
      // An empty text would be found at position 0, so it is treated as not found and gets colour
      // 13. With the list "ABC", stand "B" is found at 1 and takes entry 2.
      const size_t at = stand.empty() ? std::string::npos : Kvez_PorostList.find(stand);
      colour = at == std::string::npos ? 13 : ColorListEntry(*this, kKvezColors, int64_t(at) + 1);
      // Degree 2 takes entry 0 of the hatch list and degree 3 entry 1; degree 1 keeps hatch 1.
      if (degree >= 2) hatch = ColorListEntry(*this, kKvezHatches, degree - 2);
    } else {
      degree = 0;
    }
  }
  form->ed_VS->SetText(IntToStr(degree));
  form->ed_Srafa->SetText(IntToStr(hatch));
  // The panel is painted after ed_VS is set, because the change handler of that field may repaint
  // it from the ordinary list when cb_Kvez is not checked.
  form->p_Color->SetColor(static_cast<TColor>(colour));
  kvez_color_ = colour;
}

// Recomputes the dependent fields after the user changes the group. Without cb_Kvez the hatch goes
// back to 1 and the leading number becomes the age degree, unless it exceeds the limit: with a
// limit of 100, "9b" gives degree 9, while "101" checks cb_Bezlesi and gives degree 0.
void TLHCPDialog::SkupinaChanged() {
  TLHCPDIalog_Form* form = StandForm();
  if (!form || !form->Visible()) return;  // the dialog fills the fields itself
  if (form->cb_Kvez->Checked()) {
    SetKvezChange(true);
    return;
  }
  form->ed_Srafa->SetText("1");
  int32_t n = AgeNumber(form->ed_Skupina->Text());
  const bool bare = n > form->GetMezBezlesi();
  if (bare) n = 0;
  form->cb_Bezlesi->SetChecked(bare);
  form->ed_VS->SetText(IntToStr(n));
}

namespace {

// The texts a box offers for the units among the children (through a collection child).
std::vector<std::string> UnitTexts(TEntity* parent, bool numbered) {
  std::vector<std::string> texts;
  if (!parent) return texts;
  for (int i = 0; i < parent->ElementsCount(); ++i) {
    TElement* child = parent->Get(i);
    // A collection is only a container, so its members are listed in its place, at whatever depth
    // they lie.
    if (auto* collection = dynamic_cast<Tgis_ForestModelCollection*>(child)) {
      for (const std::string& t : UnitTexts(collection, numbered)) texts.push_back(t);
    } else if (auto* group = ElementAs<Tgis_PorostniSkupina>(child)) {
      texts.push_back(group->GetSkupina());
    } else if (auto* unit = ElementAs<Tgis_ForestUnit>(child)) {
      texts.push_back(numbered ? CisloText(unit) : unit->GetName());
    }
  }
  return texts;
}

// Null for a unit that holds no items; UnitTexts turns that into an empty list, so callers need no
// check of their own.
TEntity* ItemsOf(Tgis_ForestUnit* unit) {
  auto* items = ElementAs<Tgis_ItemsForestUnit>(unit);
  return items ? items->GetItems() : nullptr;
}

}  // namespace

// Looks up the unit named by the boxes from the LHC down to the given level, 0 to 4. The first
// level not found ends the search with null, so a stand is never returned for a wrong section. It
// uses the model's Get calls, where Place uses the Create ones.
Tgis_ForestUnit* TLHCPDialog::FindLevels(int level) {
  TLHCPDIalog_Form* form = StandForm();
  Tgis_ForestModel* model = ForestSelector()->GetForestModel();
  if (!form || !model) return nullptr;
  // The calls below pass only a number or a name, so the model itself keeps the place reached so
  // far. Clearing it makes the search start from the top, and the levels must follow in this
  // order.
  model->SetActualLHC(nullptr);
  // A text that is no number is looked up as -1.
  const auto number = [](TComboBox* box) { return int32_t(StrToIntDef(box->Text(), -1)); };
  Tgis_ForestUnit* unit = model->GetLHCCislo(number(form->ed_LHC));
  if (unit && level >= 1) unit = model->GetLSCislo(number(form->ed_LS));
  if (unit && level >= 2) unit = model->GetOddeleniCislo(number(form->ed_Oddeleni));
  if (unit && level >= 3) unit = model->GetDilecName(form->ed_Dilec->Text());
  if (unit && level >= 4) unit = model->GetPorostName(form->ed_Porost->Text());
  return unit;
}

// After a change at one level, offers the units below it and empties what no longer fits. Changing
// the LS (level 1) refills the Oddělení list, empties the lists of Dílec, Porost and Skupina, and
// clears the texts of Oddělení, Dílec and Porost. The text of the group box is kept.
void TLHCPDialog::LevelChanged(int level) {
  TLHCPDIalog_Form* form = StandForm();
  if (!form) return;
  // The Kvez colour depends on the stand, so it is recomputed even while the dialog fills the
  // boxes itself, before the guard below.
  if (level == 4 && form->cb_Kvez->Checked()) SetKvezChange(true);
  if (filling_ || !form->Visible()) return;  // the dialog fills the boxes itself
  // Clearing the lower boxes can fire their own change handlers; the flag keeps those calls from
  // starting this work again.
  filling_ = true;
  Tgis_ForestUnit* unit = FindLevels(level);
  TComboBox* boxes[] = {form->ed_LHC,   form->ed_LS,     form->ed_Oddeleni,
                        form->ed_Dilec, form->ed_Porost, form->ed_Skupina};
  // The first three boxes show numbers and the others names, hence the limit of 2 on the index of
  // the box being filled.
  boxes[level + 1]->SetItems(UnitTexts(ItemsOf(unit), level + 1 <= 2));
  for (int below = level + 2; below < 6; ++below) boxes[below]->SetItems({});
  for (int below = level + 1; below < 5; ++below) boxes[below]->SetText("");
  // A stand that exists in the plan brings its own categories and note, replacing what the fields
  // held.
  if (auto* stand = ElementAs<Tgis_Porost>(unit); stand && level == 4) {
    form->ed_KATS->SetText(stand->GetPropertyStringByName("KATS"));
    form->ed_ZVL_STATUT->SetText(stand->GetPropertyStringByName("ZVL_STATUT"));
    form->ed_KAT_Poznamka->SetText(stand->GetPropertyStringByName("KAT_Poznamka"));
  }
  filling_ = false;
}

// The first category of the list is the current one and is shown in ed_KAT. The whole text turns
// red as soon as one category is not among those offered in ed_NewKAT; an empty list counts as
// known. The flag stops the change of ed_KAT from being taken for the user's choice.
void TLHCPDialog::KatsChanged() {
  TLHCPDIalog_Form* form = StandForm();
  if (!form || filling_) return;
  filling_ = true;
  const std::vector<std::string> kats = SplitCommaList(form->ed_KATS->Text());
  form->ed_KAT->SetText(kats.empty() ? std::string() : kats[0]);
  bool known = true;
  for (const std::string& k : kats) known = known && form->ed_NewKAT->Items().IndexOf(k) >= 0;
  TFont font = form->ed_KATS->Font();
  font.Color = known ? clWindowText : TColor(255);
  form->ed_KATS->SetFont(font);
  filling_ = false;
}

void TLHCPDialog::KatDroppedDown() {
  if (TLHCPDIalog_Form* form = StandForm())
    form->ed_KAT->SetItems(SplitCommaList(form->ed_KATS->Text()));
}

// Adds the chosen category at the end, so the current one, which stands first, does not change:
// "10,32" and the choice "31" give "10,32,31". A category already in the text is not added again.
void TLHCPDialog::NewKatChosen() {
  TLHCPDIalog_Form* form = StandForm();
  if (!form || filling_ || !form->Visible()) return;
  const std::string chosen = form->ed_NewKAT->Text();
  const std::string kats = form->ed_KATS->Text();
  if (chosen.empty() || kats.find(chosen) != std::string::npos) return;
  form->ed_KATS->SetText(kats.empty() ? chosen : kats + "," + chosen);
}

// Makes the chosen category the current one by moving it to the front: from "10,31,32" the choice
// "32" gives "32,10,31". A text that is not in the list, or is already first, changes nothing.
void TLHCPDialog::KatChosen() {
  TLHCPDIalog_Form* form = StandForm();
  if (!form || filling_ || !form->Visible()) return;
  const std::string chosen = form->ed_KAT->Text();
  std::vector<std::string> kats = SplitCommaList(form->ed_KATS->Text());
  auto at = std::find(kats.begin(), kats.end(), chosen);
  if (at == kats.end() || at == kats.begin()) return;
  kats.erase(at);
  kats.insert(kats.begin(), chosen);
  std::string text;
  for (const std::string& k : kats) text += (text.empty() ? "" : ",") + k;
  form->ed_KATS->SetText(text);
}

// Fills all the lists for the texts DoIt has put into the boxes, so it must run after them. Each
// list depends on the level above; an empty or unknown level leaves the next list empty. A missing
// model leaves them all empty.
void TLHCPDialog::FillLevelLists() {
  TLHCPDIalog_Form* form = StandForm();
  Tgis_ForestModel* model = ForestSelector()->GetForestModel();
  if (!form) return;
  TComboBox* boxes[] = {form->ed_LHC,   form->ed_LS,     form->ed_Oddeleni,
                        form->ed_Dilec, form->ed_Porost, form->ed_Skupina};
  boxes[0]->SetItems(UnitTexts(model, true));
  for (int level = 0; level < 5; ++level) {
    Tgis_ForestUnit* unit = boxes[level]->Text().empty() ? nullptr : FindLevels(level);
    boxes[level + 1]->SetItems(UnitTexts(ItemsOf(unit), level + 1 <= 2));
  }
}

// Creates the selector on first use and keeps it for later runs. It is made by class name, so
// where that class is not registered the result is null and the dialog works without parcel
// groups.
TFrameSelector* TLHCPDialog::ParcelSelector() {
  if (TFrameSelector* held = parcel_selector_.Get()) return held;
  if (!GetUlmarClass("TParcelModelSelector")) return nullptr;
  auto* selector = dynamic_cast<TFrameSelector*>(CreateElementByName("TParcelModelSelector"));
  if (!selector) return nullptr;
  selector->SetNoProgress(true);
  AddElement(selector);  // freed with the dialog
  parcel_selector_ = selector;
  return selector;
}

namespace {

void ShowLabel(TLabel* label, const std::string& text, TColor color) {
  label->SetCaption(text);
  TFont font = label->Font();
  font.Color = color;
  label->SetFont(font);
}

}  // namespace

// Finds the parcel group at the area's reference point and shows it in the cadastre boxes. It must
// run before ShowObjectCadastre, which compares against parcel_group_ and overwrites the
// placeholder labels set here.
void TLHCPDialog::ShowCadastre(TAreaElement* area) {
  TLHCPDIalog_Form* form = StandForm();
  // Cleared first, so that a search that finds nothing cannot leave the group of an earlier area
  // for Apply to assign.
  parcel_group_ = nullptr;
  if (TFrameSelector* selector = ParcelSelector()) {
    selector->FindInput();
    if (auto* parcels = ElementAs<Tgis_ParcelModel>(GetObjectPropByName(selector, "ParcelModel")))
      parcels->UpdateAll();
    selector->SetPropertyStringByName("SelectByParcely", "True");
    selector->X = area->GetRefX();
    selector->Y = area->GetRefY();
    selector->DoIt();
    parcel_group_ = ElementAs<Tgis_SkupinaParcel>(selector->GetOutput());
  }
  for (TLabel* label : {form->l_ku, form->l_SKP, form->l_katparkod, form->l_vlastnik})
    ShowLabel(label, "---", clBlue);
  ShowLabel(form->l_Kval, "-", clBlack);
  ShowLabel(form->l_Svym, "---", clBlack);
  Tgis_SkupinaParcel* group = parcel_group_.Get();
  form->p_Achtung->SetVisible(group == nullptr);
  form->ed_KU->SetText(group ? group->GetPropertyStringByName("KU_KOD") : "");
  form->ed_SkParc->SetText(group ? group->GetName() : "");
  form->ed_Kategorie->SetText(group ? group->GetPropertyStringByName("KATPAR_KOD") : "");
  form->ed_Vlastnik->SetText(group ? group->GetPropertyStringByName("VLASTNIK") : "");
}

// Shows what the object has stored about its parcels, next to what ShowCadastre found. With DET
// this is read from the group, otherwise from the stand, also when the object is a group of that
// stand. An object of the wrong kind leaves the placeholders.
void TLHCPDialog::ShowObjectCadastre(Tgis_ForestUnit* object) {
  TLHCPDIalog_Form* form = StandForm();
  auto* group = ElementAs<Tgis_PorostniSkupina>(object);
  Tgis_Porost* stand = group ? group->Get_Porost() : ElementAs<Tgis_Porost>(object);
  if (DET && !group) return;
  if (!DET && !stand) return;
  Tgis_ForestUnit* holder = DET ? static_cast<Tgis_ForestUnit*>(group) : stand;
  Tgis_SkupinaParcel* own = DET ? group->GetSkupinaParcel() : stand->GetSkupinaParcel();
  // Red where the object's parcel group is not the one under the area.
  const TColor color = own != parcel_group_.Get() ? TColor(255) : clBlue;
  const std::pair<TLabel*, const char*> stored[] = {{form->l_ku, "KU_KOD"},
                                                    {form->l_SKP, "SK_PARC"},
                                                    {form->l_katparkod, "KATPAR_KOD"},
                                                    {form->l_vlastnik, "VLASTNIK"}};
  for (auto [label, name] : stored) ShowLabel(label, holder->GetPropertyStringByName(name), color);
  if (group) {
    const std::string kval = group->GetPropertyStringByName("KVAL_P");
    ShowLabel(form->l_Kval, kval, kval == "1" ? clBlue : TColor(255));
    ShowLabel(form->l_Svym, "(" + group->GetPropertyStringByName("Vymera") + ")", clBlack);
  }
}

// Passing false only looks, so opening the dialog adds nothing to the data. With true a missing
// collection is created there; the result is still null when there is no data entity.
Tgis_Taxator_Collection* TLHCPDialog::Taxators(bool make) {
  if (auto* held = FirstInData<Tgis_Taxator_Collection>()) return held;
  TEntity* data = make ? DataEntity() : nullptr;
  if (!data) return nullptr;
  auto* made = New<Tgis_Taxator_Collection>();
  data->AddElement(made);
  return made;
}

// Assigns the surveyor to the unit that txTaxPro names: ODD the section, DIL the part, POR the
// stand. An empty name leaves the present surveyor in place, and an unknown code or missing level
// does nothing and creates no collection. A name not yet listed is added as a new surveyor.
void TLHCPDialog::AssignTaxator(Tgis_ForestUnit* object) {
  if (txTaxator.empty()) return;
  auto* group = ElementAs<Tgis_PorostniSkupina>(object);
  Tgis_ForestUnit* level = txTaxPro == "ODD"   ? object->Get_Oddeleni()
                           : txTaxPro == "DIL" ? object->Get_Dilec()
                           : txTaxPro == "POR" ? (group ? group->Get_Porost() : object)
                                               : nullptr;
  Tgis_Taxator_Collection* taxators = level ? Taxators(true) : nullptr;
  if (!taxators) return;
  Tgis_Taxator* taxator = nullptr;
  for (int i = 0; i < taxators->ElementsCount() && !taxator; ++i)
    if (auto* t = ElementAs<Tgis_Taxator>(taxators->Get(i)); t && t->GetName() == txTaxator)
      taxator = t;
  if (!taxator) {
    taxator = New<Tgis_Taxator>();
    taxator->SetName(txTaxator);
    taxators->AddElement(taxator);
  }
  level->Set_Taxator(taxator);
}

TForestModelSelector* TLHCPDialog::ForestSelector() {
  if (TForestModelSelector* held = selector_.Get()) return held;
  auto* selector = New<TForestModelSelector>();
  AddElement(selector);  // freed with the dialog
  selector_ = selector;
  return selector;
}

// Copies the object's place and attributes into the form. For a stand the group fields keep their
// defaults, which is how DoIt prefills a new group from the stand under its area.
void TLHCPDialog::ShowObject(Tgis_ForestUnit* object) {
  TLHCPDIalog_Form* form = StandForm();
  auto* group = ElementAs<Tgis_PorostniSkupina>(object);
  Tgis_Porost* stand = group ? group->Get_Porost() : ElementAs<Tgis_Porost>(object);
  TComboBox* boxes[] = {form->ed_LHC, form->ed_LS, form->ed_Oddeleni, form->ed_Dilec,
                        form->ed_Porost};
  const std::string texts[] = {CisloText(object->Get_LHC()), CisloText(object->Get_LS()),
                               CisloText(object->Get_Oddeleni()), NameText(object->Get_Dilec()),
                               stand ? stand->GetName() : std::string()};
  for (int i = 0; i < 5; ++i) boxes[i]->SetText(texts[i]);
  if (group) {
    form->ed_Skupina->SetText(group->GetSkupina());
    form->ed_Srafa->SetText(IntToStr(group->Znacka));
    form->ed_VS->SetText(IntToStr(group->VEK_ST));
    form->ed_LVS->SetText(IntToStr(group->LVS));
  }
  if (stand) {
    form->ed_KATS->SetText(stand->GetPropertyStringByName("KATS"));
    form->ed_ZVL_STATUT->SetText(stand->GetPropertyStringByName("ZVL_STATUT"));
    form->ed_KAT_Poznamka->SetText(stand->GetPropertyStringByName("KAT_Poznamka"));
  }
}

void TLHCPDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  // Stays 0 when the input is no area or there is no form.
  Result = 0;
  TLHCPDIalog_Form* form = StandForm();
  auto* area = ElementAs<TAreaElement>(GetInput());
  if (!form || !area) return;
  // The caller says which object to edit through the output; none there means that the area is
  // new.
  auto* object = ElementAs<Tgis_ForestUnit>(GetOutput());
  TForestModelSelector* selector = ForestSelector();
  selector->FindInput();
  // Stands carry no shape of their own here: the group under the point gives its stand.
  if (DET) {
    selector->SetFrameClassName("Tgis_PorostniSkupina");
    selector->SetReferenceFrameClassName("Tgis_Porost");
  }
  Tgis_ForestModel* model = selector->GetForestModel();

  form->DET = DET;
  form->NewObject = object == nullptr;
  form->ed_NewKAT->SetItems(SplitCommaList(KATSList));
  form->Panel_Skupina->SetVisible(DET);
  form->Panel_Porost->SetEnabled(true);
  form->SetMezBezlesi(MezBezlesi);
  form->cb_Kvez->SetChecked(Kvez);
  // The form is kept between runs, so each run starts from empty fields and the defaults below
  // before anything is shown.
  for (TControl* c : std::initializer_list<TControl*>{
           form->ed_LHC, form->ed_LS, form->ed_Oddeleni, form->ed_Dilec, form->ed_Porost,
           form->ed_Skupina, form->ed_KATS, form->ed_ZVL_STATUT, form->ed_KAT_Poznamka,
           form->combo_Taxator})
    c->SetText("");
  form->Combo_TaxPro->SetText("ODD");
  form->ed_VS->SetText("0");
  form->ed_LVS->SetText("0");
  form->ed_Srafa->SetText("1");
  const std::vector<std::string> extra = SplitCommaList(DynamicProps);
  form->SetDynamicProps(extra);
  ShowCadastre(area);
  if (!object) {
    form->SetCaption(NewObjectText + Comment);
    // Trims to nothing, so unless the user enters a figure no fixed area is written.
    form->ed_Vymera->SetText(" ");
    if (DET && model) {
      // The stand under the area, when there is one, is where the new group goes.
      selector->X = area->GetRefX();
      selector->Y = area->GetRefY();
      selector->DoIt();
      auto* found = ElementAs<Tgis_PorostniSkupina>(selector->GetActualFrame());
      if (Tgis_Porost* stand = found ? found->Get_Porost() : nullptr) ShowObject(stand);
    }
  } else {
    form->SetCaption(OldObjectText + Comment);
    form->ed_Vymera->SetText(area->GetPropertyStringByName("FixedArea"));
    ShowObject(object);
    ShowObjectCadastre(object);
    // Without DET the surveyor shown is that of the stand, even when the object is one of its
    // groups.
    auto* shown_group = ElementAs<Tgis_PorostniSkupina>(object);
    Tgis_ForestUnit* surveyed =
        DET || !shown_group ? object : static_cast<Tgis_ForestUnit*>(shown_group->Get_Porost());
    form->combo_Taxator->SetText(surveyed->GetTaxatorName());
    const std::string pro = surveyed->GetTaxPro();
    // A "?" or an empty level from the object falls back to ODD, as does the text read back after
    // OK.
    form->Combo_TaxPro->SetText(pro == "?" || pro.empty() ? "ODD" : pro);
    for (const std::string& name : extra)
      form->SetDynamicProp(name, object->GetPropertyStringByName(name));
  }
  form->l_Area->SetCaption(FormatArea(area->GetArea()));
  // A geometry that is no multi-area counts as one part, as does the area of a new object.
  auto* multi = ElementAs<TMultiAreaElement>(object ? object->GetGeometry() : nullptr);
  form->l_AreaCount->SetCaption(IntToStr(multi ? multi->ElementsCount() : 1));
  // Only a picked part of an object of several parts can be moved alone.
  form->cb_AreaOnly->SetChecked(true);
  form->PanelAreaOnly->SetVisible(multi && multi->ElementsCount() > 1 && multi->IndexOf(area) >= 0);

  FillLevelLists();
  form->Relayout();
  std::vector<std::string> surveyors;
  if (Tgis_Taxator_Collection* taxators = Taxators(false))
    for (int i = 0; i < taxators->ElementsCount(); ++i)
      surveyors.push_back(taxators->Get(i)->GetName());
  form->combo_Taxator->SetItems(surveyors);

  const TWeakRef<TAreaElement> heldArea = area;
  const TWeakRef<Tgis_ForestUnit> heldObject = object;
  Result = RunDialogForm(*this, 3);
  // The form is fetched again because it may be gone after its run.
  if (Result == 0 || !(form = StandForm())) return;
  // These three are taken over for every result but 0, so a caller that handles result 3 also
  // finds ChangeAreaOnly as the user left it.
  MezBezlesi = form->GetMezBezlesi();
  Kvez = form->cb_Kvez->Checked();
  ChangeAreaOnly = form->PanelAreaOnly->Visible() && form->cb_AreaOnly->Checked();
  // The area or the object may have been freed while the form was open; the plain pointers below
  // may be used only after this check.
  if (Result != 1 || !heldArea.Get() || (object && !heldObject.Get())) return;
  txLHC = form->ed_LHC->Text();
  txLS = form->ed_LS->Text();
  txOddeleni = form->ed_Oddeleni->Text();
  txDilec = form->ed_Dilec->Text();
  txPorost = form->ed_Porost->Text();
  txTaxator = Trimmed(form->combo_Taxator->Text());
  // A "-" stands for no entry, and AssignTaxator then leaves the surveyor as it is.
  if (txTaxator == "-") txTaxator.clear();
  txTaxPro = form->Combo_TaxPro->Text();
  if (txTaxPro == "?" || txTaxPro.empty()) txTaxPro = "ODD";
  const std::string vymera = Trimmed(form->ed_Vymera->Text());
  if (!vymera.empty()) area->SetPropertyStringByName("FixedArea", vymera);
  // Place may return another object than the one shown, and that one must become the output before
  // the attributes are written.
  object = Place(area, object);
  if (!object) return;
  SetOutput(object);
  Apply(object);
  AssignTaxator(object);
  if (!extra.empty()) {
    // An object without a bag of its own gets one for the attributes it has no field of.
    if (auto* bag = ElementAs<TPropertyGeometryElement>(object); bag && !bag->GetProperties())
      bag->SetProperties(New<TDynamicProperties>());
    for (const std::string& name : extra)
      object->SetPropertyStringByName(name, form->GetDynamicProp(name));
  }
}

// Puts the area where the tx fields say, creating missing levels on the way, and returns the
// object that now holds it. Null makes DoIt stop without writing attributes.
Tgis_ForestUnit* TLHCPDialog::Place(TAreaElement* area, Tgis_ForestUnit* object) {
  TLHCPDIalog_Form* form = StandForm();
  Tgis_ForestModel* model = ForestSelector()->GetForestModel();
  if (txLHC.empty() || txLS.empty() || txOddeleni.empty() || txDilec.empty() || txPorost.empty())
    return object;  // an existing object keeps its place; a new area was refused
  if (!model) return object;
  // The texts were checked before the dialog closed.
  model->SetActualLHC(nullptr);
  // Each level is created only below one that succeeded, as the model works from the place last
  // reached. A failure leaves an existing object where it was.
  Tgis_ForestUnit* levels[] = {model->CreateLHCCislo(int32_t(StrToInt(txLHC))), nullptr, nullptr,
                               nullptr};
  if (levels[0]) levels[1] = model->CreateLSCislo(int32_t(StrToInt(txLS)));
  if (levels[1]) levels[2] = model->CreateOddeleniCislo(int32_t(StrToInt(txOddeleni)));
  if (levels[2]) levels[3] = model->CreateDilecName(txDilec);
  if (!levels[3]) return object;
  // Without DET only the first character names the stand: "A12" places the area in stand "A".
  const std::string standName = DET ? txPorost : txPorost.substr(0, 1);
  Tgis_Porost* stand = model->CreatePorostName(standName);
  if (!stand) return object;
  if (!DET) {
    if (!object) {
      stand->AddGeometry(area);
      return stand;
    }
    if (ChangeAreaOnly) return MovePart(area, object, stand);
    Tgis_Porost* named = stand;
    if (named != object) {
      // The geometry is given to the named stand before the old one lets go of it, so it has a
      // holder throughout. The old stand remains, without geometry.
      named->AddGeometry(object->GetGeometry());
      object->SetGeometry(nullptr);
      return named;
    }
    return object;
  }
  const std::string name = Trimmed(form->ed_Skupina->Text());
  if (!object) {
    Tgis_PorostniSkupina* group = model->CreateSkupinaName(name);
    if (group) group->AddGeometry(area);
    return group;
  }
  if (ChangeAreaOnly) return MovePart(area, object, model->CreateSkupinaName(name));
  // Looked up and not created: if the group already exists, the geometry joins it, otherwise the
  // present object is kept and Apply gives it the new name. Changing "5" to "6" thus merges into
  // an existing "6" or renames group "5".
  Tgis_PorostniSkupina* named = model->GetSkupinaName(name);
  if (named && named != object) {
    named->AddGeometry(object->GetGeometry());
    object->SetGeometry(nullptr);
    return named;
  }
  auto* group = ElementAs<Tgis_PorostniSkupina>(object);
  if (group && group->Get_Porost() != stand) {
    // The group is added to its new stand before it leaves the old one. The weak reference shows
    // whether it survived the move; if not, null is returned.
    const TWeakRef<Tgis_PorostniSkupina> held = group;
    stand->CheckItems()->AddElement(group);
    if (Tgis_Porost* old = group->Get_Porost(); old && old != stand && old->GetItems())
      old->GetItems()->RemoveElement(group);
    if (!held.Get()) return nullptr;
  }
  return object;
}

// Moves one part of a multi-area object to another object and returns the receiver, which then
// gets the attributes. Without a receiver, with the same object, or when the area is not one of
// the parts, nothing moves and the object is returned.
Tgis_ForestUnit* TLHCPDialog::MovePart(TAreaElement* area, Tgis_ForestUnit* object,
                                       Tgis_ForestUnit* named) {
  auto* multi = ElementAs<TMultiAreaElement>(object->GetGeometry());
  if (!named || named == object || !multi || multi->IndexOf(area) < 0) return object;
  named->AddGeometry(area);  // held there before the object lets go of it
  multi->RemoveElement(area);
  multi->ResetAndUpdate();
  return named;
}

// Writes the form's fields to the object chosen by Place. GetColor reads the form as well, so the
// form must still exist.
void TLHCPDialog::Apply(Tgis_ForestUnit* object) {
  TLHCPDIalog_Form* form = StandForm();
  auto* group = ElementAs<Tgis_PorostniSkupina>(object);
  Tgis_Porost* stand = group ? group->Get_Porost() : ElementAs<Tgis_Porost>(object);
  if (DET && group) {
    group->SetSkupina(Trimmed(form->ed_Skupina->Text()));
    group->SetPropertyStringByName("VEK_ST", form->ed_VS->Text());
    group->SetPropertyStringByName("LVS", form->ed_LVS->Text());
    // The text was checked for OK, so the conversion holds. Code 31 is stored as 1, while 1001 is
    // kept.
    const int32_t hatch = int32_t(StrToInt(form->ed_Srafa->Text()));
    // Codes below 999 are plain colours: only the colour tells them apart.
    group->Znacka = hatch < 999 ? 1 : hatch;
    group->Barva = GetColor();
  } else if (!DET) {
    // Without DET there is no age degree to choose by, so the objects all get the same symbol and
    // the configured colour.
    object->Znacka = 1;
    object->Barva = ZAKColor;
  }
  // With DET this is the stand of the group, so the categories and the note apply to its other
  // groups too.
  if (stand) {
    stand->SetPropertyStringByName("KATS", form->ed_KATS->Text());
    stand->SetPropertyStringByName("ZVL_STATUT", form->ed_ZVL_STATUT->Text());
    stand->SetPropertyStringByName("KAT_Poznamka", form->ed_KAT_Poznamka->Text());
  }
  // The parcel group under the area, when there is one, is the object's.
  if (Tgis_SkupinaParcel* parcels = parcel_group_.Get()) {
    if (DET && group)
      group->SetSkupinaParcel(parcels);
    else if (!DET && stand)
      stand->SetSkupinaParcel(parcels);
  }
}

}  // namespace ulmar

/*
 * Runs one modal edit of a cadastre area and writes the fields back to the parcel model once OK
 * passes. DoIt clears the form, fills it from the edited object or from the place found for a new
 * area, and runs it; on OK it hands over to ApplyPart or ApplyGroup, then WriteDynamic. Form and
 * dialog share the parcel model's current territory and group: the show and search steps set them,
 * and FormShow reads them back to fill the lists. The Apply methods convert fields without
 * checking again, so they rely on RefusedField and RefusedMove having let OK through.
 */
#include "cadastre_tools/dialogs/parcel_dialog.h"

#include "cadastre_tools/dialogs/cadastre_dialog_support.h"
#include "cadastre_tools/selector/parcel_model_selector.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/text_helpers.h"
#include "model/values/property_elements.h"
#include "model/world/data_root.h"
#include "platform/application/user_service.h"
#include "platform/gui/grids.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TKatastrPDialog, "katastrpdialog")

namespace {

constexpr int kWidth = 480;
constexpr TColor kWrongOwner = 255;  // red: no owner number
constexpr TColor kNewOwner = 65280;  // green: an owner the register does not have yet
constexpr TColor kWindowText = clWindowText;

// The alTop alignment does more than stack the panels: Relayout counts visible panels with that
// alignment, so a panel built here adds to the form's height while it is shown.
TPanel* TopPanel(TWinControl& form, const char* name, int height) {
  auto* panel = PlaceControl<TPanel>(form, name, 0, 0, kWidth, height);
  panel->SetAlign(TAlign::alTop);
  return panel;
}

}  // namespace

// Builds the controls once and wires their events; values, visibility and final height come later,
// from DoIt and FormShow. The arrays of pointers to members let one loop both place a control and
// store it in its field, so the entries of parallel arrays must stay in the same order.
TKatastrPDialog_Form::TKatastrPDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TKatastrPDialog_Form");
  SetCaption("Parcela");
  SetBounds(Left(), Top(), kWidth, 520);
  Panel4 = TopPanel(*this, "Panel4", 88);
  Label_AreaCount = PlaceLabel(*Panel4, 8, 6, "Počet částí parcely:", 130);
  l_AreaCount = PlaceControl<TLabel>(*Panel4, "l_AreaCount", 140, 6, 40, 14);
  PlaceLabel(*Panel4, 8, 26, "Plocha:", 50);
  l_Area = PlaceControl<TLabel>(*Panel4, "l_Area", 60, 26, 80, 14);
  PlaceLabel(*Panel4, 142, 26, "ha", 20);
  PlaceLabel(*Panel4, 230, 26, "Výměra:", 56);
  ed_Vymera = PlaceControl<TEdit>(*Panel4, "ed_Vymera", 290, 22, 90, 21);
  PlaceLabel(*Panel4, 384, 26, "ha", 20);
  Label_pcNumber = PlaceLabel(*Panel4, 8, 46, "Číslo části parcely :", 130);
  l_pcNumber = PlaceControl<TLabel>(*Panel4, "l_pcNumber", 140, 46, 40, 14);
  Label_pcArea = PlaceLabel(*Panel4, 8, 66, "Plocha části:", 80);
  l_pcArea = PlaceControl<TLabel>(*Panel4, "l_pcArea", 90, 66, 80, 14);
  PlaceLabel(*Panel4, 200, 66, "Výměra části:", 88);
  ed_PCVymera = PlaceControl<TEdit>(*Panel4, "ed_PCVymera", 290, 62, 90, 21);
  PlaceLabel(*Panel4, 384, 66, "ha", 20);

  Panel_skupina = TopPanel(*this, "Panel_skupina", 96);
  const char* heads[] = {"Katastr", "Sk.parcel", "Katpar_kod", "Vlastník"};
  TComboBox** boxes[] = {&ed_KU, &ed_SkParc, &ed_Kategorie, &ed_Vlastnik};
  const char* names[] = {"ed_KU", "ed_SkParc", "ed_Kategorie", "ed_Vlastnik"};
  // A step of 116 with a width of 108 leaves a gap of 8: the columns start at 8, 124, 240 and 356,
  // and the last ends at 464, inside the 480 of the form.
  for (int i = 0; i < 4; ++i) {
    PlaceLabel(*Panel_skupina, 8 + i * 116, 6, heads[i]);
    *boxes[i] = PlaceControl<TComboBox>(*Panel_skupina, names[i], 8 + i * 116, 22, 108, 21);
  }
  l_KUNazev = PlaceControl<TLabel>(*Panel_skupina, "l_KUNazev", 8, 50, 220, 14, ".....");
  cb_IsKUMajitel =
      PlaceControl<TCheckBox>(*Panel_skupina, "cb_IsKUMajitel", 356, 48, 110, 17, "(Celé KU)");
  l_MajName = PlaceControl<TLabel>(*Panel_skupina, "l_MajName", 8, 72, 460, 14, ".....");

  Panel_Parcela = TopPanel(*this, "Panel_Parcela", 176);
  PlaceLabel(*Panel_Parcela, 8, 6, "Číslo");
  ed_Cislo = PlaceControl<TEdit>(*Panel_Parcela, "ed_Cislo", 8, 22, 70, 21);
  PlaceLabel(*Panel_Parcela, 82, 26, "/", 8);
  PlaceLabel(*Panel_Parcela, 92, 6, "Podlomení");
  ed_Podlomeni = PlaceControl<TEdit>(*Panel_Parcela, "ed_Podlomeni", 92, 22, 50, 21);
  ed_Parcela = PlaceControl<TComboBox>(*Panel_Parcela, "ed_Parcela", 150, 22, 110, 21);
  const char* registerHeads[] = {"LV", "LVc", "Kultura", "Super ID"};
  TEdit** registerEdits[] = {&ed_LV, &ed_LVC, &ed_Kultura, &ed_SuperID};
  const char* registerNames[] = {"ed_LV", "ed_LVC", "ed_Kultura", "ed_SuperID"};
  for (int i = 0; i < 4; ++i) {
    PlaceLabel(*Panel_Parcela, 8 + i * 116, 50, registerHeads[i]);
    *registerEdits[i] =
        PlaceControl<TEdit>(*Panel_Parcela, registerNames[i], 8 + i * 116, 66, 108, 21);
  }
  PlaceLabel(*Panel_Parcela, 8, 94, "PK Číslo");
  ed_PKCis = PlaceControl<TEdit>(*Panel_Parcela, "ed_PKCis", 8, 110, 70, 21);
  PlaceLabel(*Panel_Parcela, 82, 114, "/", 8);
  PlaceLabel(*Panel_Parcela, 92, 94, "- Podlomení");
  ed_PKPod = PlaceControl<TEdit>(*Panel_Parcela, "ed_PKPod", 92, 110, 50, 21);
  PlaceLabel(*Panel_Parcela, 168, 94, "PK_Dil");
  ed_PK_Dil = PlaceControl<TEdit>(*Panel_Parcela, "ed_PK_Dil", 168, 110, 50, 21);
  PlaceLabel(*Panel_Parcela, 240, 114, "PAR_SKU_KN:", 80);
  l_PARSKUKN = PlaceControl<TLabel>(*Panel_Parcela, "l_PARSKUKN", 322, 114, 30, 14);
  const char* flags[] = {"Stavební", "PUPFL", "PUPFLc", "PARZAR", "Grafický příděl"};
  TCheckBox** checks[] = {&cb_Stavebni, &cb_PUPFL, &cb_PUPFLc, &cb_PARZAR, &cb_GP};
  const char* flagNames[] = {"cb_Stavebni", "cb_PUPFL", "cb_PUPFLc", "cb_PARZAR", "cb_GP"};
  const int flagLefts[] = {8, 84, 150, 222, 300};
  for (int i = 0; i < 5; ++i)
    *checks[i] = PlaceControl<TCheckBox>(*Panel_Parcela, flagNames[i], flagLefts[i], 146,
                                         i == 4 ? 120 : 70, 17, flags[i]);

  PanelDynamic = TopPanel(*this, "PanelDynamic", 80);
  SG = PlaceControl<TStringGrid>(*PanelDynamic, "SG", 8, 4, 460, 72);
  SG->SetColCount(2);
  SG->SetRowCount(1);
  // Without a heading row, grid row i belongs to dynamic name i, which DoIt and WriteDynamic count
  // on.
  SG->FixedRows = 0;
  SG->SetColWidth(0, 150);
  SG->SetColWidth(1, 300);
  SG->Options |= goEditing;

  PanelAreaOnly = TopPanel(*this, "PanelAreaOnly", 28);
  cb_AreaOnly = PlaceControl<TCheckBox>(*PanelAreaOnly, "cb_AreaOnly", 8, 6, 450, 17,
                                        "Změny jen pro aktuální geometrickou plochu");
  cb_AreaOnly->SetHint(
      "Zaškrtnutí znamená, že potvrzené změny se týkají jediné geometrické plochy, v opačném "
      "případě zahrnují celý objekt");

  // The 520 is just a starting height. Relayout works out the real one from the height of this
  // button panel and the panels shown above it.
  Panel1->SetBounds(0, 520 - 43, kWidth, 43);
  b_Delete = PlaceControl<TButton>(*Panel1, "b_Delete", 96, 10, 100, 25, "Z&rušit plochu");
  // DoIt writes for result 1 and no other, so closing with 3 leaves the object as it was and
  // passes the 3 on in Result.
  b_Delete->ModalResult = 3;
  b_Storno->SetLeft(210);

  // A choice in a box acts; typing into it does not until OK.
  ed_KU->OnClick = [this](TComponent&) { KUChosen(); };
  // The item index tells a choice from typing. DoIt sets it to -1 before it fills the boxes, so
  // text set by the program does not pass for a choice either.
  ed_KU->OnChange = [this](TComponent&) {
    if (ed_KU->ItemIndex() >= 0) KUChosen();
  };
  ed_SkParc->OnClick = [this](TComponent&) { SkParcChosen(); };
  ed_SkParc->OnChange = [this](TComponent&) {
    if (ed_SkParc->ItemIndex() >= 0) SkParcChosen();
  };
  ed_Parcela->OnChange = [this](TComponent&) { ParcelaChosen(ed_Parcela->ItemIndex()); };
  ed_Cislo->OnChange = [this](TComponent&) { NumberChanged(); };
  ed_PKCis->OnChange = [this](TComponent&) { NumberChanged(); };
  cb_Stavebni->OnClick = [this](TComponent&) { StavebniClicked(); };
  // The graphic allotment flag is one of the three inputs of ParSkuKn, so the shown code is worked
  // out again here, as NumberChanged and StavebniClicked do for the others.
  cb_GP->OnClick = [this](TComponent&) { l_PARSKUKN->SetCaption(IntToStr(ParSkuKn())); };
  ed_Vlastnik->OnChange = [this](TComponent&) { VlastnikChanged(); };
}

// The list is held weakly and serves two later steps: VlastnikChanged looks up the typed number in
// it, and ApplyPart takes the owner to write from it.
void TKatastrPDialog_Form::SetMajitele(Tgis_Majitele* owners) {
  owners_ = owners;
  ListOwners(*ed_Vlastnik, owners);
}

// An empty list still leaves one grid row, so the row count cannot tell whether there are names.
// The panel's visibility does, and WriteDynamic tests that before it writes anything.
void TKatastrPDialog_Form::SetDynamicNames(const std::vector<std::string>& names) {
  SG->SetRowCount(names.empty() ? 1 : int(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    SG->SetCell(0, int(i), names[i]);
    SG->SetCell(1, int(i), "");
  }
  PanelDynamic->SetVisible(!names.empty());
}

// Number -12 with older-register number 30 gives 1 + 3 = 4, and with the graphic allotment ticked
// 1 + 5 = 6, because the tick is tested first and hides the older number. Number 120 alone gives
// 2. A number of zero counts as not negative, so it also starts from 2.
uint8_t TKatastrPDialog_Form::ParSkuKn() const {
  const uint8_t kind = NumberOfField(ed_Cislo->Text()) < 0 ? 1 : 2;
  if (cb_GP->Checked()) return kind + 5;
  return NumberOfField(ed_PKCis->Text()) > 0 ? kind + 3 : kind;
}

// Empties both lists before anything else, so a null territory leaves them empty rather than
// showing those of the previous one. ed_Parcela and parcels_ are cleared and filled together,
// because ParcelaChosen uses the item index as an index into parcels_.
void TKatastrPDialog_Form::FillTerritoryLists(Tgis_Katastr* territory) {
  ed_SkParc->ClearItems();
  ed_Parcela->ClearItems();
  parcels_.clear();
  l_KUNazev->SetCaption(territory ? territory->Nazev : std::string("....."));
  if (!territory) return;
  std::vector<std::string> groups;
  // The owner comes from the field's text, not from the model, so ed_Vlastnik must be filled
  // before this runs. ShowGroup does so even though the field is disabled in group mode.
  const int32_t owner = NumberOfField(ed_Vlastnik->Text());
  if (Tgis_SkupinyParcel* list = territory->GetSkupinyParcel())
    for (int i = 0; i < list->ElementsCount(); ++i) {
      auto* group = dynamic_cast<Tgis_SkupinaParcel*>(list->Get(i));
      if (!group) continue;
      // In the restricted mode just the groups whose VLASTNIK equals the shown owner are offered;
      // otherwise all groups of the territory are.
      if (OnlyPSKManipulate && group->GetPropertyLongIntByName("VLASTNIK") != owner) continue;
      groups.push_back(IntToStr(group->GetCislo()));
    }
  ed_SkParc->SetItems(groups);
  // The parcel panel is visible in part mode alone, so in group mode the parcel list and parcels_
  // stay empty.
  if (!Panel_Parcela->Visible()) return;
  std::vector<std::string> parcels;
  if (Tgis_KParcely* list = territory->GetParcely())
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (auto* parcel = dynamic_cast<Tgis_Parcela*>(list->Get(i))) {
        // Name and handle are added in the same step to keep item i and parcels_[i] the same
        // parcel. A handle is kept instead of a pointer so that the element is looked up again
        // when the user chooses it.
        parcels.push_back(parcel->GetName());
        parcels_.push_back(parcel->Handle());
      }
  ed_Parcela->SetItems(parcels);
}

// Clears the lists before reading the number, so each early return leaves no groups or parcels of
// the former territory on offer. The box text must read as a whole number, also when it comes from
// a listed name. A number the model does not have ends in FillTerritoryLists with null, which
// shows dots for the name.
void TKatastrPDialog_Form::KUChosen() {
  ed_SkParc->ClearItems();
  ed_Parcela->ClearItems();
  parcels_.clear();
  int32_t number = 0;
  const std::string text = Trimmed(ed_KU->Text());
  if (text.empty() || !ReadNumberField(text, number)) {
    // Said, not raised: this runs inside a GUI event.
    if (!text.empty()) ShowError("Katastr musí být celé číslo.");
    l_KUNazev->SetCaption(".....");
    return;
  }
  Tgis_ParcelModel* model = ParcelModel();
  Tgis_Katastr* territory = model ? model->GetKatastrCislo(number) : nullptr;
  FillTerritoryLists(territory);
  // The group number shown so far belonged to the former territory; left in place, OK would look
  // for that number in the new one.
  ed_SkParc->SetText("");
}

// The lookup is called for what it does to the model's current group, so its result is dropped. A
// number that is not found raises no message here, since OK may create that group.
void TKatastrPDialog_Form::SkParcChosen() {
  int32_t number = 0;
  const std::string text = Trimmed(ed_SkParc->Text());
  if (text.empty()) return;
  if (!ReadNumberField(text, number)) {
    ShowError("Skupina parcel musí být celé číslo.");
    return;
  }
  // The box keeps the number: OK takes the group it shows.
  if (Tgis_ParcelModel* model = ParcelModel()) model->GetSkupinaParcelCislo(number);
}

// The index is -1 while the text is typed and not chosen, which the first test turns away. The
// handle may no longer lead to a parcel, and then the fields keep what they had.
void TKatastrPDialog_Form::ParcelaChosen(int index) {
  if (index < 0 || size_t(index) >= parcels_.size()) return;
  auto* parcel = ElementAs<Tgis_Parcela>(ElementByHandle(parcels_[size_t(index)]));
  if (!parcel) return;
  ed_Cislo->SetText(IntToStr(parcel->GetCislo()));
  ed_Podlomeni->SetText(IntToStr(parcel->GetPARPOD()));
  Tgis_SkupinaParcel* group = parcel->GetSkupinaParcel();
  ed_SkParc->SetText(group ? IntToStr(group->GetCislo()) : std::string());
}

// Serves ed_Cislo and ed_PKCis alike, since ParSkuKn reads both. The sign of the number drives the
// building check: -12 ticks it and 12 clears it. Zero has no sign to go by, so the check stays as
// the user left it.
void TKatastrPDialog_Form::NumberChanged() {
  const int32_t n = NumberOfField(ed_Cislo->Text());
  if (n != 0) cb_Stavebni->SetChecked(n < 0);
  l_PARSKUKN->SetCaption(IntToStr(ParSkuKn()));
}

// The reverse of NumberChanged: the check sets the sign of the number. The two agree on what a
// sign means, so if one sets off the other the values settle: ticking turns 12 into -12, and -12
// ticks the box again.
void TKatastrPDialog_Form::StavebniClicked() {
  const int32_t n = NumberOfField(ed_Cislo->Text());
  // INT32_MIN has no positive counterpart in 32 bits, so std::abs on it would be undefined; that
  // one value is left as typed.
  if (n != 0 && n != INT32_MIN)
    ed_Cislo->SetText(IntToStr(cb_Stavebni->Checked() ? -std::abs(n) : std::abs(n)));
  l_PARSKUKN->SetCaption(IntToStr(ParSkuKn()));
}

// Sorts the typed number into three cases. Text that is no number, or 0, is red; a number in the
// owner list has the normal colour and shows the name; another number is green. Without an owner
// list, each nonzero number falls into the green case.
void TKatastrPDialog_Form::VlastnikChanged() {
  int32_t n = 0;
  Tgis_Majitele* owners = Majitele();
  TFont font = ed_Vlastnik->Font();
  if (!ReadNumberField(ed_Vlastnik->Text(), n) || n == 0) {
    font.Color = kWrongOwner;
    l_MajName->SetCaption(".....");
  } else if (Tgis_Majitel* owner = owners ? owners->GetMajitelCislo(n) : nullptr) {
    font.Color = kWindowText;
    l_MajName->SetCaption(IntToStr(owner->Cislo) + " " + owner->GetFullName());
  } else {
    font.Color = kNewOwner;
    l_MajName->SetCaption(".....");
  }
  ed_Vlastnik->SetFont(font);
}

// Adds up the visible top panels and the button panel. In part mode with the dynamic and area-only
// panels hidden that is 88 + 96 + 176 + 43 = 403; in group mode, with the parcel panel hidden as
// well, 227. It has to run after visibility and panel heights are settled.
void TKatastrPDialog_Form::Relayout() {
  int height = Panel1->Height();
  for (TControl* panel : Controls())
    if (panel != Panel1 && panel->Visible() && panel->Align() == TAlign::alTop)
      height += panel->Height();
  SetBounds(Left(), Top(), Width(), height);
  AlignControls();
}

// Runs as the form appears, after DoIt has filled the fields and made the territory and group
// current. The grid is sized before Relayout because its panel's height goes into the sum.
void TKatastrPDialog_Form::FormShow() {
  // Each row takes its height and one more for the grid line. Three rows with a default height of
  // 24 give 3 * 25 + 2 = 77, and the panel around them becomes 85.
  SG->SetHeight(SG->RowCount() * (SG->DefaultRowHeight + 1) + 2);
  PanelDynamic->SetHeight(SG->Height() + 8);
  Relayout();
  // The text is kept aside because replacing the items may disturb it. A current territory
  // overwrites it further down; without one, a new object keeps it.
  const std::string typed = ed_KU->Text();
  std::vector<std::string> territories;
  Tgis_ParcelModel* model = ParcelModel();
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* k = dynamic_cast<Tgis_Katastr*>(model->Get(i))) territories.push_back(k->GetName());
  ed_KU->SetItems(territories);
  ed_KU->SetText(typed);
  Tgis_Katastr* territory = model ? model->GetActualKatastr() : nullptr;
  if (territory) {
    Tgis_SkupinaParcel* group = model->GetActualSkupinaParcel();
    ed_KU->SetText(territory->GetName());
    FillTerritoryLists(territory);
    // Comes after FillTerritoryLists, which clears this box before it fills in the new groups.
    ed_SkParc->SetText(group ? IntToStr(group->GetCislo()) : std::string());
  } else if (!NewObject) {
    // An edited object without a current territory shows none, so that text left in the box is not
    // taken for its place.
    ed_KU->SetText("");
    ed_SkParc->SetText("");
  }
}

// Checks each number before anything is written, which is why the Apply methods can convert
// without handling errors. The entries that carry `part` are those ApplyPart alone reads, so their
// content cannot hold up OK in group mode.
TControl* TKatastrPDialog_Form::RefusedField(std::string& reason) const {
  const bool part = Panel_Parcela->Visible();
  const NumberField numbers[] = {
      {ed_KU, "Katastr"},
      {ed_SkParc, "Sk.parcel"},
      {ed_Kategorie, "Katpar_kod"},
      {ed_Vlastnik, "Vlastník", part},
      {ed_Cislo, "Číslo", part},
      {ed_Podlomeni, "Podlomení", part},
      {ed_LV, "LV", part},
      {ed_LVC, "LVc", part},
      {ed_Kultura, "Kultura", part},
      {ed_SuperID, "Super ID", part},
      {ed_PKCis, "PK Číslo", part},
      {ed_PKPod, "PK Podlomení", part},
      {ed_PK_Dil, "PK_Dil", part},
  };
  if (TControl* refused = RefusedNumberField(numbers, reason)) return refused;
  const std::pair<TControl*, const char*> areas[] = {{ed_Vymera, "Výměra"},
                                                     {ed_PCVymera, "Výměra části"}};
  double area = 0;
  // The area of the whole is checked in both modes, that of the part in part mode alone. Text such
  // as -0.5 reads well as a number and is still refused for being negative.
  for (auto [control, name] : areas)
    if ((control == ed_Vymera || part) && (!ReadAreaField(control->Text(), area) || area < 0)) {
      reason = std::string(name) + " musí být nezáporné číslo (ha).";
      return control;
    }
  return nullptr;
}

// The strings are the names by which properties are addressed from outside, so changing one breaks
// whoever uses it. ChangeAreaOnly and NewObject are left out because each run of DoIt sets them.
void TKatastrPDialog::DescribeProperties(PropertyBuilder<TKatastrPDialog>& b) {
  using T = TKatastrPDialog;
  b.Element<TElement>("Frame", &T::GetFrame, &T::SetFrame);
  b.String("Comment", &T::Comment, &T::Comment);
  b.String("NewObjectText", &T::NewObjectText, &T::NewObjectText);
  b.String("OldObjectText", &T::OldObjectText, &T::OldObjectText);
  b.Integer("Color", &T::Color, &T::Color);
  b.Boolean("PAR", &T::PAR, &T::PAR);
  b.Boolean("OnlyPSKManipulate", &T::OnlyPSKManipulate, &T::OnlyPSKManipulate);
  b.String("DynamicProps", &T::DynamicProps, &T::DynamicProps);
}

// The callbacks hold the form by plain pointer, as they are set on the form itself, but the dialog
// by weak reference, since it may be gone when they run.
void TKatastrPDialog::CreateForm() {
  auto* form = new TKatastrPDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  TWeakRef<TKatastrPDialog> self = this;
  CheckFieldsOnOk(*form, [self, form](std::string& reason) -> TControl* {
    // The field check goes first because RefusedMove converts the territory number and needs it to
    // be readable.
    if (TControl* field = form->RefusedField(reason)) return field;
    TKatastrPDialog* dialog = self.Get();
    return dialog ? dialog->RefusedMove(reason) : nullptr;
  });
  form->OnShow = [self, form](TComponent&) {
    form->FormShow();
    if (TKatastrPDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

// Gives null when the form is absent or of another class. DoIt asks for it again after the modal
// run instead of keeping the earlier pointer.
TKatastrPDialog_Form* TKatastrPDialog::ParcelForm() const {
  return dynamic_cast<TKatastrPDialog_Form*>(Form());
}

// Creates the selector on first use and gives the same one afterwards. The reference is weak
// because the dialog's element list owns it; if it has been removed, the next call makes another.
TParcelModelSelector* TKatastrPDialog::Selector() {
  if (TParcelModelSelector* held = selector_.Get()) return held;
  auto* selector = New<TParcelModelSelector>();
  AddElement(selector);  // freed with the dialog
  selector_ = selector;
  return selector;
}

// Searches by the reference point of the new area and leaves the outcome in the model's current
// territory and group, from which FormShow fills the fields. A found group brings its own
// territory; failing that, a found territory is taken alone; with neither, the current territory
// is set to null so that an earlier place is not offered. DoIt must clear the fields first, or the
// territory text written here would be lost.
void TKatastrPDialog::FindPlaceOfNewArea(TAreaElement* area) {
  TKatastrPDialog_Form* form = ParcelForm();
  TParcelModelSelector* selector = Selector();
  Tgis_ParcelModel* model = selector->GetParcelModel();
  if (!model) return;
  selector->X = area->GetRefX();
  selector->Y = area->GetRefY();
  selector->SetActualSkupinaParcel(nullptr);  // a new search, not the group of a last run
  selector->DoIt();
  if (Tgis_SkupinaParcel* group = selector->GetActualSkupinaParcel()) {
    model->SetActualKatastr(group->GetKatastr());
    model->SetActualSkupinaParcel(group);
  } else if (Tgis_Katastr* territory = selector->GetActualKatastr()) {
    model->SetActualKatastr(territory);
    form->ed_KU->SetText(territory->GetName());
    form->l_KUNazev->SetCaption(territory->Nazev);
  } else {
    model->SetActualKatastr(nullptr);
  }
}

void TKatastrPDialog::ShowPart(Tgis_ParcelaCast* part) {
  TKatastrPDialog_Form* form = ParcelForm();
  Tgis_Parcela* parcel = part->GetParcela();
  Tgis_Katastr* territory = part->GetKatastr();
  Tgis_SkupinaParcel* group = part->GetSkupinaParcel();
  // DoIt has just shown this panel for an existing object. Hiding it makes ChangeAreaOnly false
  // later, whatever the check inside it says.
  form->PanelAreaOnly->SetVisible(false);
  // Square metres become the hectares of the label: 12500 / 10000 shows 1.25. The same division is
  // used for the other geometric areas, while the Vymera values are shown undivided.
  form->l_Area->SetCaption(parcel ? FormatArea(parcel->GetPlocha() / 10000) : std::string("?"));
  form->ed_Vymera->SetText(parcel ? FloatToStr(parcel->GetVymera()) : std::string());
  form->ed_PCVymera->SetText(FloatToStr(part->GetVymera()));
  form->l_pcNumber->SetCaption(IntToStr(part->GetPARCAST()));
  // FormShow fills territory and group again from the model's current ones, so they must be those
  // of this part, or the form would open on another place.
  if (Tgis_ParcelModel* model = Selector()->GetParcelModel()) {
    model->SetActualKatastr(territory);
    model->SetActualSkupinaParcel(group);
    model->SetActualParcela(parcel);
    model->SetActualParCast(part);
  }
  form->ed_KU->SetText(territory ? territory->GetName() : std::string());
  form->ed_SkParc->SetText(group ? IntToStr(group->GetCislo()) : std::string());
  form->ed_Kategorie->SetText(IntToStr(part->KATPAR_KOD));
  form->ed_Cislo->SetText(parcel ? IntToStr(parcel->GetCislo()) : std::string());
  form->ed_Podlomeni->SetText(parcel ? IntToStr(parcel->GetPARPOD()) : std::string());
  form->ed_LV->SetText(IntToStr(parcel ? parcel->LV : 0));
  form->ed_LVC->SetText(IntToStr(part->LVC));
  form->ed_Kultura->SetText(IntToStr(parcel ? parcel->Kultura : 0));
  form->ed_PKCis->SetText(IntToStr(part->PKCIS));
  form->ed_PKPod->SetText(IntToStr(part->PKPOD));
  form->ed_PK_Dil->SetText(IntToStr(part->PK_Dil));
  form->ed_SuperID->SetText(IntToStr(part->SuperID));
  form->cb_PUPFL->SetChecked(parcel && parcel->PUPFL);
  // Shown as they are, so that OK without a change keeps them.
  form->cb_PUPFLc->SetChecked(part->PUPFLc);
  form->cb_PARZAR->SetChecked(part->ParZar);
  form->cb_GP->SetChecked(part->GP);
  form->cb_Stavebni->SetChecked(parcel && parcel->GetCislo() < 0);
  Tgis_Majitel* owner = part->GetMajitel();
  form->ed_Vlastnik->SetText(IntToStr(owner ? owner->Cislo : 0));
  // Ticked when the territory itself has an owner. The tick decides in ApplyPart whether the owner
  // is written to the territory or to the part.
  form->cb_IsKUMajitel->SetChecked(territory && territory->GetMajitel());
  form->l_KUNazev->SetCaption(territory ? territory->Nazev : std::string("....."));
  form->l_MajName->SetCaption(OwnerText(owner));
}

// Counterpart of ShowPart for group mode. The choice between one area and the whole object makes
// sense from two areas up, so the panel appears just then, with the real count in place of the 1
// that DoIt put there.
void TKatastrPDialog::ShowGroup(Tgis_SkupinaParcel* group) {
  TKatastrPDialog_Form* form = ParcelForm();
  Tgis_Katastr* territory = group->GetKatastr();
  auto* multi = ElementAs<TMultiAreaElement>(group->GetGeometry());
  const bool parts = multi && multi->ElementsCount() > 1;
  form->PanelAreaOnly->SetVisible(parts);
  if (parts) form->l_AreaCount->SetCaption(IntToStr(multi->ElementsCount()));
  form->ed_Vymera->SetText(FloatToStr(group->GetVymera()));
  if (Tgis_ParcelModel* model = Selector()->GetParcelModel()) {
    model->SetActualKatastr(territory);
    model->SetActualSkupinaParcel(group);
  }
  form->ed_KU->SetText(territory ? territory->GetName() : std::string());
  form->ed_SkParc->SetText(IntToStr(group->GetCislo()));
  form->ed_Kategorie->SetText(IntToStr(group->KATPAR_KOD));
  form->l_Area->SetCaption(FormatArea(group->GetPlocha() / 10000));
  Tgis_Majitel* owner = group->GetMajitel();
  // The field is disabled in group mode, yet its text matters: with OnlyPSKManipulate set,
  // FillTerritoryLists compares the groups' owners with it.
  form->ed_Vlastnik->SetText(IntToStr(owner ? owner->Cislo : 0));
  form->l_KUNazev->SetCaption(territory ? territory->Nazev : std::string("....."));
  form->l_MajName->SetCaption(OwnerText(owner));
}

// Prepares, runs and applies one edit. Result is set to 0 first, so a run that cannot start, for
// want of a form, of an area or of an output of the right kind, ends with 0 and no change.
void TKatastrPDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  Result = 0;
  TKatastrPDialog_Form* form = ParcelForm();
  auto* area = ElementAs<TAreaElement>(GetInput());
  if (!form || !area) return;
  TElement* output = GetOutput();
  auto* part = ElementAs<Tgis_ParcelaCast>(output);
  auto* group = ElementAs<Tgis_SkupinaParcel>(output);
  if (output && !(PAR ? part != nullptr : group != nullptr)) return;  // not this mode's object
  NewObject = output == nullptr;

  TParcelModelSelector* selector = Selector();
  // The selector has to find its input before it can be asked for the parcel model, which the form
  // then uses throughout the run.
  selector->FindInput();
  const std::vector<std::string> names = SplitCommaList(DynamicProps);
  form->SetDynamicNames(names);
  form->SetParcelModel(selector->GetParcelModel());
  form->SetMajitele(FirstInData<Tgis_Majitele>());
  form->NewObject = NewObject;

  form->Panel_Parcela->SetVisible(PAR);
  form->Label_AreaCount->SetCaption(PAR ? "Počet částí parcely:" : "Počet Geom.ploch");
  for (TControl* c :
       {static_cast<TControl*>(form->Label_pcNumber), static_cast<TControl*>(form->l_pcNumber),
        static_cast<TControl*>(form->Label_pcArea), static_cast<TControl*>(form->l_pcArea)})
    c->SetVisible(PAR);
  form->ed_Vlastnik->SetEnabled(PAR);
  form->cb_IsKUMajitel->SetEnabled(PAR);
  form->OnlyPSKManipulate = OnlyPSKManipulate;
  form->ed_KU->SetEnabled(!OnlyPSKManipulate);
  form->ed_Kategorie->SetEnabled(!OnlyPSKManipulate);
  form->b_Delete->SetEnabled(!OnlyPSKManipulate);

  // What the dialog fills in is no choice of the user's.
  for (TComboBox* box : {form->ed_KU, form->ed_SkParc, form->ed_Parcela}) box->SetItemIndex(-1);
  // The same form can serve several runs, so each field and check is emptied before the new values
  // go in. What ShowPart, ShowGroup or FindPlaceOfNewArea then leaves unset stays blank.
  for (TControl* c : std::initializer_list<TControl*>{
           form->ed_KU, form->ed_SkParc, form->ed_Kategorie, form->ed_Vlastnik, form->ed_Cislo,
           form->ed_Podlomeni, form->ed_LV, form->ed_LVC, form->ed_Kultura, form->ed_SuperID,
           form->ed_PKCis, form->ed_PKPod, form->ed_PK_Dil, form->ed_Vymera, form->ed_PCVymera})
    c->SetText("");
  for (TCheckBox* c : {form->cb_Stavebni, form->cb_PUPFL, form->cb_PUPFLc, form->cb_PARZAR,
                       form->cb_GP, form->cb_IsKUMajitel})
    c->SetChecked(false);
  form->l_KUNazev->SetCaption(".....");
  form->l_MajName->SetCaption(".....");
  form->l_pcNumber->SetCaption("");

  form->SetCaption((NewObject ? NewObjectText : OldObjectText) + Comment);
  if (NewObject && PAR) FindPlaceOfNewArea(area);
  form->l_pcArea->SetCaption(FormatArea(area->GetArea() / 10000));
  // These are defaults for a new object; ShowPart and ShowGroup come after them and replace what
  // they know better.
  form->l_AreaCount->SetCaption("1");
  form->l_Area->SetCaption("?");
  form->cb_AreaOnly->SetChecked(PAR);
  form->PanelAreaOnly->SetVisible(!NewObject);
  if (part) ShowPart(part);
  if (group) ShowGroup(group);
  for (size_t i = 0; i < names.size(); ++i)
    form->SG->SetCell(1, int(i),
                      output ? output->GetPropertyStringByName(names[i]) : std::string());
  // ParSkuKn reads the number, the older number and the allotment check, so the label is set once
  // all three hold their final values.
  form->l_PARSKUKN->SetCaption(IntToStr(form->ParSkuKn()));

  // While the form is open the area or the object may be freed elsewhere. The weak references show
  // that afterwards, and the raw pointers are used again just when both are still alive.
  const TWeakRef<TAreaElement> heldArea = area;
  const TWeakRef<TElement> heldObject = output;
  Result = RunDialogForm(*this, 3);
  if (Result == 0 || !(form = ParcelForm())) return;
  // Worked out before the result is tested, so the caller also finds it after result 3, where it
  // tells whether one area or the whole object is meant. A hidden panel counts as unticked.
  ChangeAreaOnly = form->PanelAreaOnly->Visible() && form->cb_AreaOnly->Checked();
  if (Result != 1 || !heldArea.Get() || (output && !heldObject.Get())) return;
  if (!form->ParcelModel()) return;
  TElement* written = PAR ? static_cast<TElement*>(ApplyPart(area, part))
                          : static_cast<TElement*>(ApplyGroup(area, group));
  if (!written) return;
  // The written object can differ from the one edited, for instance after a merge, so the output
  // is set anew.
  SetOutput(written);
  WriteDynamic(written);
}

// Matters when a whole existing group changes territory, because its parcels then go with it. Part
// mode, a new group, an empty group number and a single-area change pass at once, as none of them
// moves a group's parcels. A territory that is not found, or the group's own, passes too.
TControl* TKatastrPDialog::RefusedMove(std::string& reason) {
  TKatastrPDialog_Form* form = ParcelForm();
  auto* group = ElementAs<Tgis_SkupinaParcel>(GetOutput());
  if (PAR || !form || !group || Trimmed(form->ed_SkParc->Text()).empty()) return nullptr;
  if (form->PanelAreaOnly->Visible() && form->cb_AreaOnly->Checked()) return nullptr;
  const std::string ku = Trimmed(form->ed_KU->Text());
  Tgis_Katastr* to =
      ku.empty() ? nullptr : TerritoryNumbered(form->ParcelModel(), NumberOfField(ku));
  std::string clash;
  if (!to || to == group->GetKatastr() || ParcelsFit(to, group->GetParcely(), clash))
    return nullptr;
  reason = "Katastr " + to->GetName() + " už má parcelu " + clash + ".";
  return form->ed_KU;
}

// Works from the outside in: territory, group, parcel, part. The later calls are given no
// territory, so they depend on the one made current by the first; another order would place the
// parcel elsewhere.
Tgis_ParcelaCast* TKatastrPDialog::ApplyPart(TAreaElement* area, Tgis_ParcelaCast* part) {
  TKatastrPDialog_Form* form = ParcelForm();
  Tgis_ParcelModel* model = form->ParcelModel();
  model->CreateKatastrCislo(NumberOfField(form->ed_KU->Text()));
  const std::string groupText = Trimmed(form->ed_SkParc->Text());
  Tgis_SkupinaParcel* group = nullptr;
  if (groupText.empty())
    model->SetActualSkupinaParcel(nullptr);  // no group typed: none is joined
  else
    group = model->CreateSkupinaParcelCislo(NumberOfField(groupText));
  Tgis_Parcela* parcel = model->CreateParcelaCislo(NumberOfField(form->ed_Cislo->Text()),
                                                   NumberOfField(form->ed_Podlomeni->Text()));
  if (!parcel) return nullptr;
  // A changed number moves this part alone to the other parcel and does not rename the old one. If
  // the part of parcel 12 is retyped to 15, it joins 15, and parcel 12 is freed if that was its
  // last part. The count is read after SetParcela because the part still belongs to the old parcel
  // before it.
  if (part) {
    Tgis_Parcela* old = part->GetParcela();
    if (old != parcel) {
      part->SetParcela(parcel);
      if (old && old->PartCount() == 0) old->Free();
      parcel->ResetAndUpdate();
    }
  } else {
    // The new part is created without naming a parcel, so this relies on CreateParcelaCislo having
    // run just before.
    part = model->CreateParCast();
    if (!part) return nullptr;
    part->AddGeometry(area);
    parcel->ResetAndUpdate();
  }
  // An empty group field leaves an existing part in the group it has; it does not take it out.
  if (group) part->SetSkupinaParcel(group);
  double vymera = 0;
  ReadAreaField(form->ed_Vymera->Text(), vymera);
  // Parcel values are shared by all parts of the parcel, so editing one part changes them for the
  // others. The values set on `part`, such as LVC and PUPFLc, stay with this one.
  parcel->SetVymera(vymera);
  ReadAreaField(form->ed_PCVymera->Text(), vymera);
  part->SetVymera(vymera);
  parcel->SetCislo(NumberOfField(form->ed_Cislo->Text()));
  parcel->SetPARPOD(NumberOfField(form->ed_Podlomeni->Text()));
  part->PKCIS = NumberOfField(form->ed_PKCis->Text());
  part->PKPOD = NumberOfField(form->ed_PKPod->Text());
  part->PK_Dil = NumberOfField(form->ed_PK_Dil->Text());
  part->GP = form->cb_GP->Checked();
  part->KATPAR_KOD = NumberOfField(form->ed_Kategorie->Text());
  parcel->LV = NumberOfField(form->ed_LV->Text());
  part->LVC = NumberOfField(form->ed_LVC->Text());
  parcel->Kultura = NumberOfField(form->ed_Kultura->Text());
  parcel->PUPFL = form->cb_PUPFL->Checked();
  part->PUPFLc = form->cb_PUPFLc->Checked();
  part->ParZar = form->cb_PARZAR->Checked();
  part->SuperID = NumberOfField(form->ed_SuperID->Text());
  part->Znacka = 1;
  part->Barva = Color;
  // Without an owner list the owners of part and territory stay as they are. With one, a ticked
  // box gives the owner to the territory and leaves the part's own owner alone; an unticked one
  // clears the territory's owner, which concerns its other parts too, and sets the part's.
  if (Tgis_Majitele* owners = form->Majitele()) {
    Tgis_Majitel* owner = OwnerOfField(owners, form->ed_Vlastnik->Text());
    Tgis_Katastr* territory = part->GetKatastr();
    if (form->cb_IsKUMajitel->Checked()) {
      if (territory) territory->SetMajitel(owner);
    } else {
      if (territory) territory->SetMajitel(nullptr);
      part->SetMajitel(owner);
    }
  }
  return part;
}

// Empties `group` into `target` and then tries to free it, so the caller must go on with `target`.
// Parcels change territory first, where RefusedMove has already ruled out equal numbers, and join
// the target group afterwards.
void TKatastrPDialog::MergeGroup(Tgis_SkupinaParcel* group, Tgis_SkupinaParcel* target) {
  Tgis_Katastr* territory = target->GetKatastr();
  if (territory != group->GetKatastr()) MoveParcels(territory, group->GetParcely());
  // Moving an element changes the list being walked, and an index loop over the live list would
  // skip some. The copy holds weak references, so an element freed by an earlier move is passed
  // over.
  const auto children = [](TEntity* list) {
    std::vector<TWeakRef<TElement>> held;
    for (int i = 0; list && i < list->ElementsCount(); ++i) held.emplace_back(list->Get(i));
    return held;
  };
  for (const TWeakRef<TElement>& e : children(group->GetParcely()))
    if (auto* parcel = ElementAs<Tgis_Parcela>(e.Get())) parcel->SetSkupinaParcel(target);
  for (const TWeakRef<TElement>& e : children(group->GetParCasti()))
    if (auto* part = ElementAs<Tgis_ParcelaCast>(e.Get())) part->SetPCSkupinaParcel(target);
  for (const TWeakRef<TElement>& e : children(group->GetPorosty()))
    if (TElement* stand = e.Get()) {
      // The target takes the stand before the old group lets go of it, so there is no moment when
      // neither group has it. The stand groups below follow the same order.
      target->SetNextPorost(stand);
      group->RemovePorost(stand);
    }
  for (const TWeakRef<TElement>& e : children(group->GetSkupiny()))
    if (TElement* standGroup = e.Get()) {
      target->SetNextSkupina(standGroup);
      group->RemoveSkupina(standGroup);
    }
  // The geometry goes last, then the target is refreshed with all it received. FreeIfEmpty has to
  // be the final step, since it judges what is left in the group.
  MoveGeometry(group, target);
  target->ResetAndUpdate();
  FreeIfEmpty(group);
}

// Suppose group 4 is edited and 7 is typed. For a single area, that area moves to group 7, created
// if need be. For the whole object, group 4 merges into an existing 7, or else becomes 7 itself.
// If 4 stays typed in the same territory, the target is the group itself and nothing moves. With
// territory or number blank, an edited group stays where it is and just takes the attributes.
Tgis_ParcelaElement* TKatastrPDialog::ApplyGroup(TAreaElement* area, Tgis_SkupinaParcel* group) {
  TKatastrPDialog_Form* form = ParcelForm();
  Tgis_ParcelModel* model = form->ParcelModel();
  const std::string ku = Trimmed(form->ed_KU->Text());
  const std::string number = Trimmed(form->ed_SkParc->Text());
  Tgis_SkupinaParcel* result = group;
  if (!ku.empty() && !number.empty()) {
    // Done before the group lookups, which work in the current territory: number 4 there may be a
    // different group from number 4 in the old one.
    Tgis_Katastr* territory = model->CreateKatastrCislo(NumberOfField(ku));
    const int32_t n = NumberOfField(number);
    if (!group) {
      result = model->CreateSkupinaParcelCislo(n);
      result->AddGeometry(area);
    } else if (ChangeAreaOnly) {
      Tgis_SkupinaParcel* target = model->CreateSkupinaParcelCislo(n);
      if (target != group) {
        MoveArea(area, group, target);
        result = target;
      }
    } else if (Tgis_SkupinaParcel* target = model->GetSkupinaParcelCislo(n);
               target && target != group) {
      MergeGroup(group, target);
      result = target;
    } else if (!target) {
      // A number no group of the territory has renumbers the edited group, which moves there
      // with its parcels.
      if (Tgis_Katastr* old = group->GetKatastr(); old != territory) {
        // The old territory is read before this call, which may change what GetKatastr returns.
        // The group enters the new list before it leaves the old one, so it is held throughout.
        territory->SetNextSkupinaParcel(group);
        if (old && old->GetSkupinyParcel()) old->GetSkupinyParcel()->RemoveElement(group);
        MoveParcels(territory, group->GetParcely());
      }
      group->SetCislo(n);
      model->SetActualSkupinaParcel(group);
    }
  } else if (!group) {
    // A new area without a full place still becomes a group, one with this geometry but no number
    // and no territory.
    result = New<Tgis_SkupinaParcel>();
    result->SetGeometry(area);
  }
  double vymera = 0;
  ReadAreaField(form->ed_Vymera->Text(), vymera);
  // `result` may be the merge target or the group that received the area, and then the form's
  // values replace the ones that group had.
  result->SetVymera(vymera);
  result->KATPAR_KOD = NumberOfField(form->ed_Kategorie->Text());
  result->Znacka = 1;
  result->Barva = Color;
  return result;
}

// Copies each grid row to the property named in its first column. An empty cell is written as an
// empty string, so clearing a value in the grid clears it on the object.
void TKatastrPDialog::WriteDynamic(TElement* output) {
  TKatastrPDialog_Form* form = ParcelForm();
  if (!form->PanelDynamic->Visible()) return;
  // An object of this kind may have no property container yet; one is attached first so that the
  // names written below have somewhere to go.
  if (auto* holder = ElementAs<TPropertyGeometryElement>(output);
      holder && !holder->GetProperties())
    holder->SetProperties(New<TDynamicProperties>());
  for (int row = 0; row < form->SG->RowCount(); ++row)
    output->SetPropertyStringByName(form->SG->Cell(0, row), form->SG->Cell(1, row));
}

}  // namespace ulmar

#pragma once
// The attribute dialog of one forest area: where it lies in the plan (unit, district,
// compartment, sub-compartment, stand), the stand's land categories and, in stand-group mode
// (DET), the group's name, age degree, hatch and colour. OK finds or creates the levels,
// moves the area or the object there and writes the attributes; every field is checked first,
// so a refused one changes nothing. Result 1 OK, 2 Storno, 3 delete the area (the caller).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/grids.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TAreaElement;
class TForestModelSelector;
class TFrameSelector;
class Tgis_SkupinaParcel;
class Tgis_Taxator_Collection;
class Tgis_ForestModel;
class Tgis_ForestUnit;
class Tgis_Porost;

class TLHCPDIalog_Form : public TUlmarDialog_Form {
public:
  explicit TLHCPDIalog_Form(TComponent* owner = nullptr);

  TPanel* Panel4 = nullptr;
  TLabel* l_AreaCount = nullptr;
  TLabel* l_Area = nullptr;
  TEdit* ed_Vymera = nullptr;
  TLabel* l_Kval = nullptr;
  TLabel* l_Svym = nullptr;
  TPanel* Panel_Porost = nullptr;
  // The parcel group under the area, and in blue as the edited object stores it.
  TComboBox* ed_KU = nullptr;
  TComboBox* ed_SkParc = nullptr;
  TComboBox* ed_Kategorie = nullptr;
  TComboBox* ed_Vlastnik = nullptr;
  TLabel* l_ku = nullptr;
  TLabel* l_SKP = nullptr;
  TLabel* l_katparkod = nullptr;
  TLabel* l_vlastnik = nullptr;
  TPanel* p_Achtung = nullptr;  // no parcel group under the area
  TComboBox* ed_LHC = nullptr;
  TComboBox* ed_LS = nullptr;
  TComboBox* ed_Oddeleni = nullptr;
  TComboBox* ed_Dilec = nullptr;
  TComboBox* ed_Porost = nullptr;
  TComboBox* ed_KAT = nullptr;
  TEdit* ed_KATS = nullptr;
  TComboBox* ed_NewKAT = nullptr;
  TEdit* ed_ZVL_STATUT = nullptr;
  TEdit* ed_KAT_Poznamka = nullptr;
  TComboBox* combo_Taxator = nullptr;
  TComboBox* Combo_TaxPro = nullptr;
  TPanel* Panel_Skupina = nullptr;
  TComboBox* ed_Skupina = nullptr;
  TEdit* ed_VS = nullptr;
  TEdit* ed_Srafa = nullptr;
  TPanel* p_Color = nullptr;
  TCheckBox* cb_Bezlesi = nullptr;
  TEdit* ed_MezBezlesi = nullptr;
  TEdit* ed_LVS = nullptr;
  TCheckBox* cb_Kvez = nullptr;
  TPanel* PanelDynamic = nullptr;
  TStringGrid* SG = nullptr;  // the extra attributes: name, value
  TPanel* PanelAreaOnly = nullptr;
  TCheckBox* cb_AreaOnly = nullptr;
  TButton* b_Delete = nullptr;
  bool DET = false;
  bool NewObject = false;

  // The text of ed_MezBezlesi; 100 when it is no integer.
  int32_t GetMezBezlesi() const;
  void SetMezBezlesi(int32_t value);
  // The first field OK cannot take, with what it must hold; none when all are good.
  TControl* RefusedField(std::string& reason) const;
  // The visible panels stacked in their order, the buttons under them, the form sized to them.
  void Relayout();
  // A row a name (the grid hidden without any).
  void SetDynamicProps(const std::vector<std::string>& names);
  // The value in the row of the name; empty, and nothing written, without such a row.
  std::string GetDynamicProp(const std::string& name) const;
  void SetDynamicProp(const std::string& name, const std::string& value);
};

class TLHCPDialog : public TUlmarDialog {
  ULMAR_CLASS(TLHCPDialog, TUlmarDialog)

  std::string Comment;
  std::string NewObjectText;
  std::string OldObjectText;
  bool DET = false;
  int32_t MezBezlesi = 0;
  std::string Kvez_PorostList;
  int32_t ZAKColor = 0;
  std::string DynamicProps;
  std::string txLHC, txLS, txOddeleni, txDilec, txPorost, txTaxator, txTaxPro;
  bool Kvez = false;
  std::string KATSList;
  // OK moves only the picked part of a multi-area object (the form's cb_AreaOnly).
  bool ChangeAreaOnly = false;

  void CreateForm() override;
  void DoIt() override;

  TLHCPDIalog_Form* StandForm() const;
  TElement* GetFrame() const { return frame_.Get(); }
  void SetFrame(TElement* element) { frame_ = element; }
  std::string GetColorList();
  void SetColorList(const std::string& text);
  std::string GetKvez_ColorList();
  void SetKvez_ColorList(const std::string& text);
  std::string GetKvez_SrafaList();
  void SetKvez_SrafaList(const std::string& text);
  // Kvez mode: the colour KvezChange computed last; else entry ed_VS of the colours.
  int32_t GetColor();
  void SetShowColor(bool show);
  // The Kvez colouring from the group's name and the stand's letter.
  void SetKvezChange(bool change);
  // The group's name typed: its age number gives the age degree or bare land.
  void SkupinaChanged();
  // A plan level typed (0 LHC .. 4 stand): the model's current units follow the boxes down
  // to it (found only: nothing is made before OK), the box below offers the current unit's
  // items and the boxes further down are emptied; a stand offers its groups and shows its
  // land categories.
  void LevelChanged(int level);
  // The stand's land categories typed: the first shown as its category, the text red while
  // one of them is not among the categories known (KATSList).
  void KatsChanged();
  // The category box drops down: it offers the categories typed.
  void KatDroppedDown();
  // A known category chosen: added to the list unless it stands there already.
  void NewKatChosen();
  // One of the list's categories chosen: it goes to the front of the list.
  void KatChosen();

  static void DescribeProperties(PropertyBuilder<TLHCPDialog>& b);

private:
  TForestModelSelector* ForestSelector();
  // The cadastre tools' parcel-model selector, made by class name; none without them.
  TFrameSelector* ParcelSelector();
  // The parcel group under the area shown (none found: the warning).
  void ShowCadastre(TAreaElement* area);
  // The parcel group as the object stores it, red where it is not the one under the area.
  void ShowObjectCadastre(Tgis_ForestUnit* object);
  // The surveyors of the object model's "DATA" entity; with `make`, made there when missing.
  Tgis_Taxator_Collection* Taxators(bool make);
  // txTaxator (found, else made) surveys the object's level that txTaxPro names.
  void AssignTaxator(Tgis_ForestUnit* object);
  void ShowObject(Tgis_ForestUnit* object);
  // Finds or creates the levels and puts the area or the object in its place; the object
  // the attributes go to (none when the plan has no place for it).
  Tgis_ForestUnit* Place(TAreaElement* area, Tgis_ForestUnit* object);
  // The picked part leaves the object's multi-area for the unit named (made when missing):
  // that unit, or the object when it is the one named.
  Tgis_ForestUnit* MovePart(TAreaElement* area, Tgis_ForestUnit* object, Tgis_ForestUnit* named);
  void Apply(Tgis_ForestUnit* object);
  // The model's current units found from the boxes down to `level`; the unit at it.
  Tgis_ForestUnit* FindLevels(int level);
  // Every box offers the items of the unit above it, as far as the boxes name units.
  void FillLevelLists();

  TWeakRef<TElement> frame_;
  TWeakRef<TForestModelSelector> selector_;
  TWeakRef<TFrameSelector> parcel_selector_;
  TWeakRef<Tgis_SkupinaParcel> parcel_group_;  // under the area
  int32_t kvez_color_ = 0;
  bool filling_ = false;  // the dialog fills the boxes itself
};

// The age number of a group's name: the decimal digits after leading blanks, 0 for none.
int32_t AgeNumber(const std::string& name);

}  // namespace ulmar

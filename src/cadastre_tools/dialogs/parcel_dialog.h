#pragma once
// The attribute dialog of one cadastre area: in part mode (PAR) the parcel part with its
// parcel's number, land-register data and flags; in group mode the parcel group with its
// territory, number and land category. OK finds or creates the territory, group, parcel and
// part, puts the area or the object there and writes the attributes; every number field is
// checked first, so a refused one changes nothing. Result 1 OK, 2 Storno, 3 delete the area
// (the caller).
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TAreaElement;
class TParcelModelSelector;
class TStringGrid;
class Tgis_Katastr;
class Tgis_Majitele;
class Tgis_ParcelModel;
class Tgis_ParcelaCast;
class Tgis_ParcelaElement;
class Tgis_SkupinaParcel;

class TKatastrPDialog_Form : public TUlmarDialog_Form {
public:
  explicit TKatastrPDialog_Form(TComponent* owner = nullptr);

  TPanel* Panel4 = nullptr;
  TLabel* Label_AreaCount = nullptr;
  TLabel* l_AreaCount = nullptr;
  TLabel* l_Area = nullptr;
  TEdit* ed_Vymera = nullptr;
  TLabel* Label_pcNumber = nullptr;
  TLabel* l_pcNumber = nullptr;
  TLabel* Label_pcArea = nullptr;
  TLabel* l_pcArea = nullptr;
  TEdit* ed_PCVymera = nullptr;
  TPanel* Panel_skupina = nullptr;
  TComboBox* ed_KU = nullptr;
  TComboBox* ed_SkParc = nullptr;
  TComboBox* ed_Kategorie = nullptr;
  TComboBox* ed_Vlastnik = nullptr;
  TLabel* l_KUNazev = nullptr;
  TCheckBox* cb_IsKUMajitel = nullptr;
  TLabel* l_MajName = nullptr;
  TPanel* Panel_Parcela = nullptr;
  TEdit* ed_Cislo = nullptr;
  TEdit* ed_Podlomeni = nullptr;
  TComboBox* ed_Parcela = nullptr;
  TEdit* ed_LV = nullptr;
  TEdit* ed_LVC = nullptr;
  TEdit* ed_Kultura = nullptr;
  TEdit* ed_SuperID = nullptr;
  TEdit* ed_PKCis = nullptr;
  TEdit* ed_PKPod = nullptr;
  TEdit* ed_PK_Dil = nullptr;
  TCheckBox* cb_Stavebni = nullptr;
  TCheckBox* cb_PUPFL = nullptr;
  TCheckBox* cb_PUPFLc = nullptr;
  TCheckBox* cb_PARZAR = nullptr;
  TCheckBox* cb_GP = nullptr;
  TLabel* l_PARSKUKN = nullptr;
  TPanel* PanelDynamic = nullptr;
  TStringGrid* SG = nullptr;
  TPanel* PanelAreaOnly = nullptr;
  TCheckBox* cb_AreaOnly = nullptr;
  TButton* b_Delete = nullptr;
  bool NewObject = false;
  bool OnlyPSKManipulate = false;

  Tgis_ParcelModel* ParcelModel() const { return model_.Get(); }
  void SetParcelModel(Tgis_ParcelModel* model) { model_ = model; }
  Tgis_Majitele* Majitele() const { return owners_.Get(); }
  // Lists the owners' numbers in ed_Vlastnik, keeping the typed text.
  void SetMajitele(Tgis_Majitele* owners);
  // The grid's rows, one a name.
  void SetDynamicNames(const std::vector<std::string>& names);

  // 1 for a building parcel (negative number), else 2; 5 more with a graphic allotment, else
  // 3 more with an older-register number.
  uint8_t ParSkuKn() const;
  // The user's choice in ed_KU: that territory made current (found only) and its groups and
  // parcels listed. Text that is no number is said and leaves the lists empty.
  void KUChosen();
  // The user's choice in ed_SkParc: that group of the current territory made current.
  void SkParcChosen();
  // The parcel chosen in ed_Parcela fills number, sub-number and group.
  void ParcelaChosen(int index);
  void NumberChanged();
  void StavebniClicked();
  void VlastnikChanged();
  // Lists the territories and, with a current one, shows it, its group and its lists.
  void FormShow();
  // The first field OK cannot take, with what it must hold; none when all are good.
  TControl* RefusedField(std::string& reason) const;

private:
  void FillTerritoryLists(Tgis_Katastr* territory);
  void Relayout();

  TWeakRef<Tgis_ParcelModel> model_;
  TWeakRef<Tgis_Majitele> owners_;
  std::vector<THandle> parcels_;  // the elements of ed_Parcela's items
};

class TKatastrPDialog : public TUlmarDialog {
  ULMAR_CLASS(TKatastrPDialog, TUlmarDialog)

  std::string Comment;
  std::string NewObjectText;
  std::string OldObjectText;
  int32_t Color = 0;
  bool PAR = false;
  bool OnlyPSKManipulate = false;
  std::string DynamicProps;
  bool ChangeAreaOnly = false;
  bool NewObject = false;

  void CreateForm() override;
  void DoIt() override;

  TKatastrPDialog_Form* ParcelForm() const;
  TElement* GetFrame() const { return frame_.Get(); }
  void SetFrame(TElement* element) { frame_ = element; }
  TParcelModelSelector* Selector();
  // Group mode: the edited group with its parcels cannot go to the territory typed when that
  // territory has a parcel of the same number; said, with the field.
  TControl* RefusedMove(std::string& reason);

  static void DescribeProperties(PropertyBuilder<TKatastrPDialog>& b);

private:
  void ShowPart(Tgis_ParcelaCast* part);
  void ShowGroup(Tgis_SkupinaParcel* group);
  void FindPlaceOfNewArea(TAreaElement* area);
  // The objects the attributes go to; none when nothing could be placed.
  Tgis_ParcelaCast* ApplyPart(TAreaElement* area, Tgis_ParcelaCast* part);
  Tgis_ParcelaElement* ApplyGroup(TAreaElement* area, Tgis_SkupinaParcel* group);
  void WriteDynamic(TElement* output);
  // `group`'s parcels, parts, geometry and forest links go to `target`; the emptied group
  // is freed.
  void MergeGroup(Tgis_SkupinaParcel* group, Tgis_SkupinaParcel* target);

  TWeakRef<TElement> frame_;
  TWeakRef<TParcelModelSelector> selector_;
};

}  // namespace ulmar

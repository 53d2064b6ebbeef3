#pragma once
// The attribute dialog of one cadastral territory area: its codes, name, municipality and
// region, and its owner. OK finds or creates the territory by its code, puts the area or the
// whole geometry there and writes the attributes; every number field is checked first, so a
// refused one changes nothing. Result 1 OK, 2 Storno, 3 delete the area (the caller).
#include <cstdint>
#include <string>

#include "shell/forms/form_tools.h"

namespace ulmar {

class TAreaElement;
class Tgis_Katastr;
class Tgis_Majitele;
class Tgis_ParcelModel;

class TKUPDialog_Form : public TUlmarDialog_Form {
public:
  explicit TKUPDialog_Form(TComponent* owner = nullptr);

  TLabel* l_AreaCount = nullptr;
  TLabel* l_Area = nullptr;
  TLabel* l_SumArea = nullptr;
  TEdit* ed_KU = nullptr;
  TComboBox* c_KU = nullptr;
  TEdit* ed_Nazev = nullptr;
  TComboBox* c_Nazev = nullptr;
  TComboBox* ed_Vlastnik = nullptr;
  TCheckBox* cb_IsKUMajitel = nullptr;
  TLabel* l_MajName = nullptr;
  TEdit* ed_Cislo_ = nullptr;
  TEdit* ed_ORP = nullptr;
  TEdit* ed_ORP_Nazev = nullptr;
  TEdit* ed_Kraj = nullptr;
  TEdit* ed_Kraj_Nazev = nullptr;
  TCheckBox* cb_AreaOnly = nullptr;
  TButton* b_Delete = nullptr;
  bool NewObject = false;

  Tgis_ParcelModel* ParcelModel() const { return model_.Get(); }
  // Lists every territory in c_KU (by number) and c_Nazev (by name, "?" for none).
  void SetParcelModel(Tgis_ParcelModel* model);
  Tgis_Majitele* Majitele() const { return owners_.Get(); }
  void SetMajitele(Tgis_Majitele* owners);
  // The territory of item `index` of a list made current and shown.
  void TerritoryChosen(TComboBox& box, int index);
  void ShowTerritory(Tgis_Katastr* territory);
  TControl* RefusedField(std::string& reason) const;

private:
  TWeakRef<Tgis_ParcelModel> model_;
  TWeakRef<Tgis_Majitele> owners_;
  bool busy_ = false;
};

class TKUPDialog : public TUlmarDialog {
  ULMAR_CLASS(TKUPDialog, TUlmarDialog)

  std::string Comment;
  std::string NewObjectText;
  std::string OldObjectText;
  int32_t Color = 0;
  bool ChangeAreaOnly = false;
  bool NewObject = false;

  void CreateForm() override;
  void DoIt() override;

  TKUPDialog_Form* TerritoryForm() const;
  TElement* GetFrame() const { return frame_.Get(); }
  void SetFrame(TElement* element) { frame_ = element; }
  // A whole territory merged into another of the code typed takes its groups and parcels
  // along: refused, with the field, when the other has a group or parcel of the same number.
  TControl* RefusedMerge(std::string& reason);

  static void DescribeProperties(PropertyBuilder<TKUPDialog>& b);

private:
  Tgis_Katastr* Place(TAreaElement* area, Tgis_Katastr* territory);
  void Apply(Tgis_Katastr* territory);

  TWeakRef<TElement> frame_;
};

}  // namespace ulmar

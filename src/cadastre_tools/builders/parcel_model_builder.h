#pragma once
// The cadastre tree from the layers of a layer script: territory, parcel-group and parcel
// areas chosen by their group numbers, each parcel area a new part of its parcel, with the
// owner its attributes name. Only CreateModel of the model-from-layers tool is replaced.
//
// Error after DoIt: 0 when every area was read; 1 when nothing was built (no parcel model,
// whose absence is said, or no line or area data).
#include <cstdint>
#include <string>

#include "domain/cadastre/parcel_model.h"
#include "forest_tools/builders/model_from_layers.h"

namespace ulmar {

class TCreateParcelModel : public TCreateModelFromLayer {
  ULMAR_CLASS(TCreateParcelModel, TCreateModelFromLayer)

  int32_t KatastrGroup = 0;
  int32_t SkupinaParcelGroup = 0;
  int32_t ParcelaGroup = 0;
  std::string KatastrPropertyName;
  std::string KatastrPropertyName1;  // swapped in once when the first area reads below 1
  std::string KatastrNazevPropertyName;
  std::string SkupinaParcelPropertyName;
  std::string ParcisPropertyName;
  std::string ParpodPropertyName;
  std::string PARSKUKNPropertyName;
  std::string VlastnikPropertyName;
  bool ParcisPodInOne = false;
  int32_t StavebniParcelaValue = 0;
  bool ChangeLinesToFenra = false;
  int32_t KatastrID = 0;
  bool SKPByComment = false;
  bool FindLinesInAreas = false;
  int32_t LineGroup = 0;
  int32_t LineColor = 0;
  int32_t LineSymbol = 0;

  void CreateModel() override;

  Tgis_ParcelModel* GetParcelModel() const { return dynamic_cast<Tgis_ParcelModel*>(GetOutput()); }
  void SetParcelModel(Tgis_ParcelModel* m) { SetOutput(m); }
  Tgis_Majitele* GetMajitele() const { return majitele_.Get(); }
  void SetMajitele(Tgis_Majitele* m) { majitele_ = m; }

  static void DescribeProperties(PropertyBuilder<TCreateParcelModel>& b);

private:
  // False when the line data the run needs is missing.
  bool CopyLines();
  // The territory number of `area`, swapping the property names once.
  int32_t TerritoryOf(TElement* area, bool& first);
  // The actual group of the territory made actual, by comment or number.
  void FindGroup(TElement* area);
  // A new part of the parcel `area` names; the parcel's PK set from its kind code.
  Tgis_ParcelaCast* NewPart(TElement* area);
  void Transfer(TElement* area, Tgis_KatastralElement* target, bool parcel);

  TWeakRef<Tgis_Majitele> majitele_;
};

// The stem and subdivision of a parcel-number text "stem/subdivision": the subdivision is
// the leading digits after "/", a stem whose first character is no digit reads that
// character as "-".
void SplitParcelText(const std::string& text, int32_t& stem, int32_t& subdivision);

}  // namespace ulmar

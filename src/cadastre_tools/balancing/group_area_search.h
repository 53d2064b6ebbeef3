#pragma once
// The walk over every parcel group of a parcel model that lists suspicious groups (zero or
// multi parcels, multi-part outlines, official area against drawn area) and can recompute
// the groups' official areas from their parcels. The balancing tools extend its step for
// one group. Results are rectangle entities under the result root "SKP" (the Output),
// created on first use; a group enters a list once.
#include <cstdint>
#include <string>

#include <vector>
#include "domain/cadastre/parcel_model.h"

#include "geometry/elements/rect_entity.h"
#include "geometry/shapes/poly_elements.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFindSKPInParcelModel : public TTool {
  ULMAR_CLASS(TFindSKPInParcelModel, TTool)

  std::string Comment;
  int32_t aPlochaDigit = 0;  // 0 is taken as -4
  int32_t aSKPDigit = 0;     // 0 is taken as -4
  bool ByZeroParcela = false;
  bool ByMultiParcela = false;  // wins over ByZeroParcela
  bool ByMultiArea = false;
  bool ByDeviation = false;
  bool Reset_KVALP_Vymera = false;
  bool DontUsePARVYM = false;

  // Nothing unless Input is a parcel model.
  void DoIt() override;
  virtual void ProcessSKP(Tgis_SkupinaParcel* group);
  virtual void ProcessKU(Tgis_Katastr*) {}
  virtual void ProcessBefore() {}
  void SetPText(const std::string& text) { ptext_ = text; }
  const std::string& GetPText() const { return ptext_; }

  // The result root and its list of that name, both created on first use.
  TOwnerEntity* ResultRoot();
  TRectEntity* ResultList(const std::string& name);
  // Into the list unless it is there already.
  void ListGroup(const std::string& list, TElement* element);

  static void DescribeProperties(PropertyBuilder<TFindSKPInParcelModel>& b);

protected:
  void ApplyDigitDefaults();
  // The search for the model; the ARES tool wraps it.
  void SearchModel(Tgis_ParcelModel* model);

private:
  void Recompute(Tgis_SkupinaParcel* group);
  void TestZeroParcels(Tgis_SkupinaParcel* group);
  void TestDeviation(Tgis_SkupinaParcel* group);
  // Marks a listed group as not to be balanced, with Reset_KVALP_Vymera.
  void MarkUnsure(Tgis_SkupinaParcel* group, bool clearArea);

  std::string ptext_;
  TWeakRef<TOwnerEntity> root_;
};

// A parcel group's areas: each part of a multi-area, or the single area.
std::vector<TAreaElement*> AreasOfGeometry(TGeometry* geometry);

}  // namespace ulmar

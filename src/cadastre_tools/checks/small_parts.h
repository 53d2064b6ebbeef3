#pragma once
// Parcel parts too small to stand alone: a part below MinArea (official or drawn) is
// flood-filled with its neighbours across lines that do not separate parcel groups; when
// the whole cluster stays below MinArea its parts lose ParZar and join the result
// "PARZAR-" (a child of the tool and its Output). Other visited parts get ParZar.
#include <string>

#include "domain/cadastre/cadastral_elements.h"
#include "geometry/elements/rect_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFindParcelyNoParZar : public TTool {
  ULMAR_CLASS(TFindParcelyNoParZar, TTool)

  // Only lists: no ParZar of the model changes.
  bool Test = false;
  double MinArea = 0;  // m2; 0 is taken as 50
  std::string Comment;

  // Input: an entity of parcel parts.
  void DoIt() override;
  // True without geometry, or when every boundary line of its area is a group border.
  bool IsIslandArea(Tgis_ParcelaCast* part);

  TRectEntity* GetResult() const { return result_.Get(); }
  // Frees the old result; the new one is renamed "PARZAR-".
  void SetResult(TRectEntity* e);

  static void DescribeProperties(PropertyBuilder<TFindParcelyNoParZar>& b);

private:
  void TestPart(Tgis_ParcelaCast* part);

  TWeakRef<TRectEntity> result_;
};

}  // namespace ulmar

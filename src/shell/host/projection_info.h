#pragma once
// The view of the map stored with a project: the model point at its centre, its scale and
// its rotation. The main tool keeps it in the object model, saves it beside the project
// file (".JPW") and reads it back when the project opens; the host fills it from its map
// before a save and turns its map to it after the project is shown.
#include "model/core/owner_entity.h"

namespace ulmar {

class TProjection;

class TProjectionInfoModel : public TOwnerEntity {
  ULMAR_CLASS(TProjectionInfoModel, TOwnerEntity)

  double CenterX = 0;
  double CenterY = 0;
  double Scale = 0;  // model units per page unit; 0: no view stored
  double Angle = 0;  // radians

  // A view worth restoring: a positive, finite scale and a finite centre and angle.
  bool HoldsView() const;
  void Fill(const TProjection& view);
  // The view turns to the stored one, rotated about its new centre; nothing without a view.
  bool ApplyTo(TProjection& view) const;

  static void DescribeProperties(PropertyBuilder<TProjectionInfoModel>& b);
};

// The first one of the object model, none without.
TProjectionInfoModel* ModelProjectionInfo();

}  // namespace ulmar

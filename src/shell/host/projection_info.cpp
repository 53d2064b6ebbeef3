/*
 * Copies a view between a live projection and an element of the object model, and finds that
 * element again. Fill takes the four values unchecked; ApplyTo tests them with HoldsView before it
 * touches the projection, so a rejected view leaves the map as it was.
 */
#include "shell/host/projection_info.h"

#include <cmath>

#include "model/world/world.h"
#include "render/page/projection.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProjectionInfoModel, "projection_info")

bool TProjectionInfoModel::HoldsView() const {
  // The default Scale of 0 fails here, so an element that was never filled holds no view.
  return std::isfinite(Scale) && Scale > 0 && std::isfinite(CenterX) && std::isfinite(CenterY) &&
         std::isfinite(Angle);
}

void TProjectionInfoModel::Fill(const TProjection& view) {
  CenterX = view.Center_X;
  CenterY = view.Center_Y;
  Scale = view.Scale;
  Angle = view.Angle;
}

bool TProjectionInfoModel::ApplyTo(TProjection& view) const {
  if (!HoldsView()) return false;
  view.SetScale(Scale);
  view.SetCenterX(CenterX);
  view.SetCenterY(CenterY);
  // Cleared before SetAngle, so that a pivot left from an earlier rotation is not in place when
  // the angle changes.
  view.RotateCenter_X = view.RotateCenter_Y = 0;
  view.SetAngle(Angle);
  return true;
}

void TProjectionInfoModel::DescribeProperties(PropertyBuilder<TProjectionInfoModel>& b) {
  using T = TProjectionInfoModel;
  b.Float("CenterX", &T::CenterX, &T::CenterX);
  b.Float("CenterY", &T::CenterY, &T::CenterY);
  b.Float("Scale", &T::Scale, &T::Scale);
  b.Float("Angle", &T::Angle, &T::Angle);
}

TProjectionInfoModel* ModelProjectionInfo() {
  TObjectModel* model = World ? World->GetObjectModel() : nullptr;
  // Without a world or an object model the loop does not run and the result is null.
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* info = dynamic_cast<TProjectionInfoModel*>(model->Get(i))) return info;
  return nullptr;
}

}  // namespace ulmar

#pragma once
// The label point of an area: the middle of the widest span on the middle row of the area's
// rings, found on a 500-pixel raster and on finer ones while it falls outside, with a ray
// along the area as the last resort. Installed as the placement of the topology's point
// placers (TAreaPointPlacer, TMultiAreaPointPlacer).
#include <cstdint>

#include "geometry/topology/label_points.h"
#include "model/core/entity.h"
#include "render/label_points/label_area.h"

namespace ulmar {

class TAreaElement;

// The placer's own children: the device, the rings and the edge table.
class TAreaPointPlacement : public TEntity {
  ULMAR_CLASS(TAreaPointPlacement, TEntity)

  TAnalDevice* GetDevice();
  TPolygonList* GetPolygonList();
  TAnalArea* GetAnalArea();
  void SetDevice(TAnalDevice* device) { Replace(device_, device); }
  void SetPolygonList(TPolygonList* list) { Replace(list_, list); }
  void SetAnalArea(TAnalArea* area) { Replace(anal_, area); }

  TLabelPlacement SetPolygonPoint(TAreaElement* area);
  void CreateDevice(TAreaElement* area, int32_t page_size);
  void CreatePolygonList(TAreaElement* area);
  void FreePolygonList();

private:
  template <class T>
  void Replace(T*& field, T* value);
  TLabelPlacement Place(TAreaElement* area);
  TLabelPlacement Ray(TAreaElement* area);

  TAnalDevice* device_ = nullptr;
  TPolygonList* list_ = nullptr;
  TAnalArea* anal_ = nullptr;
};

// Installs the placement into the topology's point placers.
void InstallAreaPointPlacement();

}  // namespace ulmar

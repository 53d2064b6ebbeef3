/*
 * Finds a label point for an area on finer and finer rasters, and by a ray when no raster gives a
 * point inside. SetPolygonPoint guards Place, which for each page size fits the device to the
 * area, fills the polygon list, gets a pixel from the edge table and turns it back into model
 * coordinates. Device, list and table are children made on first use and shared by the tries, so
 * the list has to be emptied between them. The point itself is written into the area's reference
 * coordinate; the return value only rates it.
 */
#include "render/label_points/point_placement.h"

#include <exception>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/plane/ring_walks.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAreaPointPlacement, "label_points")

namespace {

constexpr int32_t kPageSizes[] = {500, 1000, 5000, 10000};

// The area itself, or a plain area made from a polyline area (freed with the holder).
struct PlainArea {
  // Without a conversion the member stays the caller's own area and nothing is freed. The
  // parameter hides the member, hence this->area.
  explicit PlainArea(TAreaElement* area) : area(area) {
    if (auto* lines = ElementAs<TPolyLineAreaElement>(area)) made.reset(lines->CreateAreaElement());
    if (made) this->area = made.get();
  }
  TAreaElement* area;
  ElementPtr<TAreaElement> made;
};

std::vector<TDoubleCoord> RingOf(TAreaElement* area) {
  std::vector<TDoubleCoord> ring;
  const int n = area->GetCoordsCount();
  for (int i = 0; i < n; ++i)
    if (TCoordinate* c = area->GetCoordElement(i)) ring.push_back({c->GetX(), c->GetY()});
  return ring;
}

// The reference point at fractions of the rectangle. Setting the fractions themselves keeps
// the old point and moves the rectangle under it: the area would no longer cover its rings.
void PutReference(TAreaElement* area, double rx, double ry) {
  area->GetRefCoordinate()->SetX(rx);
  area->GetRefCoordinate()->SetY(ry);
}

}  // namespace

template <class T>
void TAreaPointPlacement::Replace(T*& field, T* value) {
  // Setting the same child again must stop here, or it would be freed and then added back.
  if (field == value) return;
  if (field) {
    RemoveElement(field);
    field->Free();
  }
  field = value;
  if (value) AddElement(value);
}

TAnalDevice* TAreaPointPlacement::GetDevice() {
  if (!device_) SetDevice(New<TAnalDevice>());
  return device_;
}

TPolygonList* TAreaPointPlacement::GetPolygonList() {
  if (!list_) SetPolygonList(New<TPolygonList>());
  return list_;
}

TAnalArea* TAreaPointPlacement::GetAnalArea() {
  if (!anal_) SetAnalArea(New<TAnalArea>());
  return anal_;
}

void TAreaPointPlacement::CreateDevice(TAreaElement* area, int32_t page_size) {
  TAnalDevice* device = GetDevice();
  device->Set_PageSize(page_size);
  device->SetupPage();
  // The fit to the area's rectangle follows SetupPage because it needs the page at its new size.
  device->Projection()->SetModelView(
      {area->GetMinX(), area->GetMinY(), area->GetMaxX(), area->GetMaxY()});
}

void TAreaPointPlacement::CreatePolygonList(TAreaElement* area) {
  TPolygonList* list = GetPolygonList();
  TAnalDevice* device = GetDevice();
  // The polygons keep pixels of their own, so the list outlives a made area, which is freed on
  // return.
  PlainArea plain(area);
  auto add = [&](TAreaElement* ring) {
    auto* polygon = New<TIntegerPolygon>();
    device->FillBuffer(ring, polygon->Points);
    list->AddElement(polygon);
  };
  add(plain.area);
  // Holes join the outer ring in one list, so the spans on the middle row leave them out.
  if (TRectEntity* holes = plain.area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(holes->Get(i)); hole && hole->GetCoordsCount() > 0)
        add(hole);
}

void TAreaPointPlacement::FreePolygonList() {
  if (list_) list_->FreeAll();
}

// Takes the middle of the first two crossings to the right: crossings at 10 and 30 put the point
// at 20. Only the outer ring is cast against, so the point may still lie in a hole, which the
// closing XYIsInside test tells apart.
TLabelPlacement TAreaPointPlacement::Ray(TAreaElement* area) {
  PlainArea plain(area);
  const std::vector<TDoubleCoord> points = RingOf(plain.area);
  const ArrayRing ring(points);
  auto cast = [&](double from) {
    double first = 0, second = 0;
    int count = 0;
    Nearest2PointsRight(ring, area->GetRefX() - from, area->GetRefY(), first, second, count);
    // Crossings must pair up as entry and exit; an odd count gives no span to halve.
    if (count < 2 || count % 2 != 0) return false;
    area->SetAbsRefX((first + second) / 2);
    return true;
  };
  PutReference(area, 0.0, 0.5);
  bool placed = cast(1.0);
  if (!placed) {
    // The second try uses another height, 0.3 of the rectangle, and starts far to the left of it.
    PutReference(area, area->GetRelRefX(), 0.3);
    placed = cast(1e10);
  }
  if (!placed) return TLabelPlacement::NotFound;
  return area->XYIsInside(area->GetRefX(), area->GetRefY()) ? TLabelPlacement::Inside
                                                            : TLabelPlacement::Misplaced;
}

TLabelPlacement TAreaPointPlacement::Place(TAreaElement* area) {
  PutReference(area, 0.0, 0.5);
  bool first = true;
  for (int32_t size : kPageSizes) {
    // The first try finds the list empty, since each way out of SetPolygonPoint leaves it so.
    if (!first) FreePolygonList();
    first = false;
    CreateDevice(area, size);
    CreatePolygonList(area);
    const TPoint pixel = GetAnalArea()->FindCentroid(GetPolygonList());
    // A pixel is as coarse as the page: an area 1000 units wide gets about 2 units per pixel at
    // 500 and 0.2 at 5000, so a thin area may need a later size.
    const TDoubleCoord p = GetDevice()->Projection()->GetModelPoint(pixel.X, pixel.Y);
    area->SetAbsRefX(p.X);
    area->SetAbsRefY(p.Y);
    if (area->XYIsInside(p.X, p.Y)) {
      FreePolygonList();
      return TLabelPlacement::Inside;
    }
  }
  const TLabelPlacement result = Ray(area);
  FreePolygonList();
  return result;
}

TLabelPlacement TAreaPointPlacement::SetPolygonPoint(TAreaElement* area) {
  if (!area) return TLabelPlacement::NotFound;
  try {
    return Place(area);
  } catch (const std::exception&) {
    // A failure may leave rings in the list and a half-set reference, so both are put back to a
    // known state, the reference at the rectangle's centre.
    FreePolygonList();
    PutReference(area, 0.5, 0.5);
    return TLabelPlacement::NotFound;
  }
}

void InstallAreaPointPlacement() {
  SetAreaLabelPlacement([](TAreaElement* area) {
    ElementPtr<TAreaPointPlacement> placement(New<TAreaPointPlacement>());
    return placement->SetPolygonPoint(area);
  });
}

}  // namespace ulmar

/*
 * Turns the coordinates of an entity into a list of pixel points and clips that list as a ring or
 * as a line. The projection, MinPointNo and the clip region have to be set before SetRectEntity,
 * which converts at once. After that either ClipIt reworks the stored points and TakePoints hands
 * them over, or ClipAsLine returns pieces and leaves the stored points as they are.
 */
#include "render/devices/border_buffer.h"

#include "geometry/elements/rect_entity.h"
#include "geometry/plane/clipping.h"
#include "render/clipping/polygon_clipper.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBorderBuffer, "Device")

void TBorderBuffer::Empty() {
  points_.clear();
  points_.shrink_to_fit();
  PointNo = 0;
  BufferSize = 0;
}

void TBorderBuffer::SetRectEntity(TEntity* entity) {
  entity_ = entity;
  Empty();
  TPageProjection* projection = projection_.Get();
  if (!entity || !projection) return;
  const int64_t bytes = int64_t(entity->ElementsCount()) * 8;
  // A point counts as 8 bytes, so the limit is 312,500 children. The buffer was emptied above and
  // stays so.
  if (bytes > kMaxBorderBytes) return;
  BufferSize = static_cast<int32_t>(bytes);
  points_.reserve(static_cast<size_t>(entity->ElementsCount()));
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    auto* c = dynamic_cast<T2DCoordinate*>(entity->Get(i));
    if (!c) continue;
    const TPoint p{projection->GetPageX(c->X), projection->GetPageY(c->Y)};
    // Only neighbours are compared, so a ring whose last pixel equals its first keeps both.
    if (!points_.empty() && points_.back() == p) continue;
    points_.push_back(p);
  }
  if (MinPointNo == 0) MinPointNo = 3;
  if (static_cast<int32_t>(points_.size()) < MinPointNo) return Empty();
  PointNo = static_cast<int32_t>(points_.size());
}

void TBorderBuffer::ClipIt() {
  if (points_.empty()) return;
  auto* rectEntity = dynamic_cast<TRectEntity*>(entity_.Get());
  // The bounds are those of this buffer's own model rectangle, which must match ClipRect for the
  // shortcut to be right.
  if (rectEntity && rectEntity->IsInsideRegion(GetMinX(), GetMinY(), GetMaxX(), GetMaxY())) return;
  TOrezavacPloch clipper(ClipRect, std::move(points_));
  clipper.Orezavej();
  points_ = clipper.DejKopiiPoleVelikostAPocet();
  PointNo = static_cast<int32_t>(points_.size());
  BufferSize = PointNo * 8;
}

std::vector<std::vector<TPoint>> TBorderBuffer::ClipAsLine() const {
  std::vector<std::vector<TPoint>> pieces;
  if (points_.size() < 2) return pieces;
  const TRect r{ClipRect.Left - 1, ClipRect.Top - 1, ClipRect.Right + 1, ClipRect.Bottom + 1};
  std::vector<TPoint> piece;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const TPoint a = points_[i], b = points_[i + 1];
    bool inside = false, mayCross = false;
    RelRegionLine(r, a.X, a.Y, b.X, b.Y, inside, mayCross);
    TPoint ca = a, cb = b;
    // A segment that is not wholly inside is cut; one with no visible part adds nothing, and the
    // next visible one then usually starts a new piece.
    if (!inside) {
      bool visible = false;
      ClipLine(r, a.X, a.Y, b.X, b.Y, ca.X, ca.Y, cb.X, cb.Y, visible);
      if (!visible) continue;
      // The clipped ends may come back exchanged: keep the line's direction.
      const auto dist = [&](TPoint p) {
        return (int64_t(p.X) - a.X) * (int64_t(p.X) - a.X) +
               (int64_t(p.Y) - a.Y) * (int64_t(p.Y) - a.Y);
      };
      if (dist(ca) > dist(cb)) std::swap(ca, cb);
    }
    // A start that differs from the end of the piece means the line left the region in between.
    // The finished piece is stored and a new one begins; a lone point is dropped.
    if (piece.empty() || !(piece.back() == ca)) {
      if (piece.size() >= 2) pieces.push_back(std::move(piece));
      piece.clear();
      piece.push_back(ca);
    }
    if (!(piece.back() == cb)) piece.push_back(cb);
  }
  if (piece.size() >= 2) pieces.push_back(std::move(piece));
  return pieces;
}

std::vector<TPoint> TBorderBuffer::TakePoints() {
  std::vector<TPoint> points = std::move(points_);
  // The list has been moved out, so the counts are reset with it.
  Empty();
  return points;
}

void TBorderBuffer::DescribeProperties(PropertyBuilder<TBorderBuffer>& b) {
  b.Element<TPageProjection>("Projection", &TBorderBuffer::GetProjection,
                             &TBorderBuffer::SetProjection);
  b.Element<TEntity>("RectEntity", &TBorderBuffer::GetRectEntity, &TBorderBuffer::SetRectEntity);
  b.Integer("BufferSize", &TBorderBuffer::BufferSize, nullptr);
  b.Integer("PointNo", &TBorderBuffer::PointNo, nullptr);
  b.Integer("MinPointNo", &TBorderBuffer::MinPointNo, &TBorderBuffer::MinPointNo);
}

}  // namespace ulmar

#pragma once
// The base of every element with a place on the map: an owner entity with a bounding
// rectangle, an Index and a reference point given as fractions of the rectangle's width and
// height from its minimum corner (RelRefX, RelRefY; (0, 0) is left-bottom).
#include <cstdint>
#include <string>

#include "geometry/elements/coordinates.h"
#include "model/core/owner_entity.h"

namespace ulmar {

// 0..9 in one byte: 1 + 3 * ix + iy for RelRefX, RelRefY = 0, 0.5, 1 (ix, iy = 0, 1, 2);
// 0 stands for any other reference point.
using TRefPosition = uint8_t;

class TRectEntity : public TOwnerEntity {
  ULMAR_CLASS(TRectEntity, TOwnerEntity)

  int32_t Index = 0;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  virtual void SetMinX(double v);
  virtual void SetMinY(double v);
  virtual void SetRefPosition(TRefPosition p);  // the low seven bits; 1..9 only
  // The rectangle, created empty when missing; SetRect frees the old one and takes r
  // (none allowed).
  virtual TRectangle* GetRect();
  virtual void SetRect(TRectangle* r);
  // The reference coordinate, created as (0, 0) when missing; SetRefCoordinate frees the
  // old one and takes c, the rectangle stays.
  virtual TCoordinate* GetRefCoordinate();
  virtual void SetRefCoordinate(TCoordinate* c);
  // The reference coordinate that GetRefCoordinate answers, none while it is not made:
  // reading the reference point makes none.
  virtual TCoordinate* FindRefCoordinate();
  // IsOverRegion here; geometries refine it. Quad trees file an element under a cell by it.
  virtual bool IsOverRegionEx(double x1, double y1, double x2, double y2);
  // Closed rectangle tests; the tolerance is not used at this level.
  virtual bool IsHit(TCoordinate* c, double tolerance);
  virtual bool IsHitByXY(double x, double y, double tolerance);
  // Grows the rectangle by every child, without emptying it first.
  virtual void Update();
  virtual void ResetAndUpdate();

  void SetMaxX(double v) { GetRect()->SetMaxX(v); }
  void SetMaxY(double v) { GetRect()->SetMaxY(v); }
  double GetMinX() { return GetRect()->GetMinX(); }
  double GetMinY() { return GetRect()->GetMinY(); }
  double GetMaxX() { return GetRect()->GetMaxX(); }
  double GetMaxY() { return GetRect()->GetMaxY(); }
  void SetByDoubleRect(const TDoubleRect& r);
  // Asks memory for the own rectangle and its corners, which are made right after it and
  // so usually follow it, ahead of a read: the corners then load with the rectangle instead
  // of after it.
  void PrefetchOwnRect() const {
    const char* r = reinterpret_cast<const char*>(rect_);
    if (!r) return;
    __builtin_prefetch(r);
    __builtin_prefetch(r + 64);
    __builtin_prefetch(r + 128);
  }

  // Width and height as the reference arithmetic reads them: 1e-5 where the extent is 0.
  double GetWidth();
  double GetHeight();
  // MaxX = MinX + w, keeping the absolute reference point (the relative one is recomputed).
  // Files store the corners; older ones carry the width, loaded through here.
  void SetWidth(double w);
  void SetHeight(double h);

  // (0, 0) while the reference coordinate is not made, as it is made.
  double GetRelRefX() {
    const TCoordinate* c = FindRefCoordinate();
    return c ? c->GetX() : 0;
  }
  double GetRelRefY() {
    const TCoordinate* c = FindRefCoordinate();
    return c ? c->GetY() : 0;
  }
  // The absolute point stays: the rectangle moves under it. While a model loads the stored
  // fraction is only restored: the stored corners stay where they are.
  void SetRelRefX(double r);
  void SetRelRefY(double r);
  void SetRelRefCoords(double rx, double ry);
  double GetDeltaRefX() { return GetWidth() * GetRelRefX(); }
  double GetDeltaRefY() { return GetHeight() * GetRelRefY(); }
  void SetDeltaRefX(double d);
  void SetDeltaRefY(double d);
  // The absolute reference point.
  double GetRefX() { return GetMinX() + GetDeltaRefX(); }
  double GetRefY() { return GetMinY() + GetDeltaRefY(); }
  // Moves the entity so that its reference point lies at x; an invalid rectangle collapses
  // onto x on that axis.
  void SetRefX(double x);
  void SetRefY(double y);
  // Moves the reference point, the rectangle stays; a width below 1e-20 gives RelRefX 0.
  void SetAbsRefX(double x);
  void SetAbsRefY(double y);
  // "LEFT", "CENTER", "RIGHT", else "OTHER"; "DOWN", "CENTER", "TOP", else "OTHER". Writing
  // takes the three words in any letter case and ignores every other text.
  std::string GetHorizAllign();
  std::string GetVertAllign();
  void SetHorizAllign(const std::string& text);
  void SetVertAllign(const std::string& text);
  TRefPosition GetRefPosition();

  void UpdateRect(TElement* e);
  void AddAndUpdateRect(TElement* e);
  void Move(double dx, double dy);
  bool IsInsideRegion(double x1, double y1, double x2, double y2);
  bool RegionIsInside(double x1, double y1, double x2, double y2);
  bool IsOverRegion(double x1, double y1, double x2, double y2);
  bool PointIsInside(double x, double y);
  // The common part; all zeros when it is empty or only a touching edge.
  TDoubleRect InterSectByRect(const TDoubleRect& r);
  double GetMaxLength();

  // Copies Index and a duplicate of the other's rectangle.
  void Assign(const TElement* source) override;
  int32_t GetInstanceSize() override;
  TElement* CreateEnvelope() override;
  // Old element stream: the name entity's items, then MinX, MinY, MaxX, MaxY as floats.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TRectEntity>& b);

protected:
  // The entity's own rectangle and reference coordinate, whatever the virtual accessors
  // forward to.
  TRectangle* OwnRect();
  TCoordinate* OwnRefCoordinate();
  void SetOwnRect(TRectangle* r);
  void SetOwnRefCoordinate(TCoordinate* c);
  bool HasOwnRect() const { return rect_ != nullptr; }

private:
  TRectangle* rect_ = nullptr;  // owned
  TCoordinate* ref_ = nullptr;  // owned
};

}  // namespace ulmar

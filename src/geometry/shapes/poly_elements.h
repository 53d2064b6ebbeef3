#pragma once
// Shapes made of vertices: polylines and areas, the holes of areas and multi-part areas.
// Vertices are T2DCoordinate children in order; any other child is not a vertex. A ring
// built from polylines is stored closed (its last vertex repeats the first). A clockwise ring
// (y up) has a positive area.
#include <cstdint>

#include "geometry/shapes/geometry.h"

namespace ulmar {

class TPolyElement : public TGeometry {
  ULMAR_CLASS(TPolyElement, TGeometry)

  // The number of children (vertex positions).
  virtual int GetCoordsCount();
  // Position i when it holds a T2DCoordinate, else none.
  virtual TCoordinate* GetCoordElement(int i);
  virtual double GetLength();
  // The signed area of the ring (with the closing segment). An error while summing (a
  // position without a point object) shows "GetCalculatedArea Error" and answers NaN, never
  // a partial sum.
  virtual double GetArea();
  // Appends the line's own vertex objects, so that they are shared with it: first to last
  // when forward, else last to first. The rectangle is not updated.
  virtual void AddPolyLine(TPolyElement* line, bool forward);

  // Vertex i counted from the first (forward true) or from the last vertex; none for i out
  // of range. The flag means "forward", not "reverse".
  TCoordinate* GetOrientedCoordElement(int i, bool forward);
  // x = y = 0, then the vertex's values when there is one.
  void GetOrientedCoord(int i, bool forward, double& x, double& y);
  double GetX(int i);  // 0 out of range
  double GetY(int i);
  void SetX(int i, double v);  // nothing out of range; the rectangle is not updated
  void SetY(int i, double v);
  void AddXY(double x, double y);  // the rectangle is not updated
  void InsertXY(int i, double x, double y);
  // The length of the last segment; 0 with fewer than two vertices.
  virtual double GetLastLength();
  // The open trapezoid sum along the vertices in the direction given; the sums of a ring's
  // boundary lines, each in its direction of traversal, add up to the ring's area.
  double GetSubAreaValue(bool forward);
  // The rectangle of the vertices, from an emptied rectangle.
  void RecalculateRect();
  // The point in the middle of the length and the label angle there.
  void GiveLabelProps(double& x, double& y, double& angle);
  // The point at distance l along the line and the label angle there (the direction of its
  // segment by ATan2M(dx, dy), plus pi/2). Beyond the length: the last vertex, angle 0; at
  // exactly the length: the last vertex with the last segment's angle.
  void GivePointPropsForLength(double l, double& x, double& y, double& angle);
  // GiveLabelProps into the reference point and Angle.
  void CalculateLabelProps();

  static void DescribeProperties(PropertyBuilder<TPolyElement>& b);

protected:
  // Runs an area sum; an error is shown and gives NaN.
  template <class Sum>
  static double GuardedArea(Sum&& sum);
};

class TPolyLineElement : public TPolyElement {
  ULMAR_CLASS(TPolyLineElement, TPolyElement)

  // Some vertex within the tolerance (InTolerance), or the foot of the perpendicular on some
  // segment closer than it.
  bool IsHitByXY(double x, double y, double tolerance) override;
  // The bounding box of some segment overlaps the region (closed); false below two vertices.
  bool IsOverRegionEx(double x1, double y1, double x2, double y2) override;
  // The signed ring area over the vertices in the direction given.
  double GetAreaFromBegin(bool forward);
};

class TAreaElement;

// The holes of an area; the area holds it as a field, not as a child.
class THolesEntity : public TRectEntity {
  ULMAR_CLASS(THolesEntity, TRectEntity)

  TAreaElement* GetOwnerArea() const { return owner_area_.Get(); }
  void SetOwnerArea(TAreaElement* area) { owner_area_ = area; }

  static void DescribeProperties(PropertyBuilder<THolesEntity>& b);

private:
  TWeakRef<TAreaElement> owner_area_;
};

class TAreaElement : public TPolyElement {
  ULMAR_CLASS(TAreaElement, TPolyElement)

  double SavedArea = 0;
  bool IsHole = false;
  uint8_t FixedAreaIndex = 0;  // stored with FixedArea; never computed
  double FixedArea = 0;        // an official area given from outside

  void BeforeDestruction() override;

  virtual double GetFixedArea() { return FixedArea; }
  virtual uint8_t GetFixedAreaIndex() { return FixedAreaIndex; }
  virtual bool GetSameFAI() { return true; }
  // The point-in-ring test of the area's own ring (the boundary is outside).
  virtual bool XYIsInsideNoHoles(double x, double y);

  // The signed area of its own ring, kept in SavedArea; 0 (SavedArea unchanged) when
  // vertex 0 is none.
  double GetWholeArea();
  // The whole area with every hole's area taken off its magnitude: the sign stays that of
  // the ring, whichever way the ring and the holes run.
  double GetArea() override;

  TRectEntity* GetHoles() const { return holes_.Get(); }
  // Takes e as the holes entity; a THolesEntity gets this area as OwnerArea. The previous
  // one is freed unless another owner keeps it.
  void SetHoles(TRectEntity* e);
  // Into the holes entity (created on first use); marks h as a hole.
  void AddHole(TAreaElement* h);
  // For a hole: the area whose holes entity holds it; else none.
  TPolyElement* GetHoleOwnerArea();
  TAreaElement* GetHoleByXY(double x, double y);
  bool XYIsInside(double x, double y);
  // The square of +-tolerance lies in the rectangle and the point is inside.
  bool IsHitByXY(double x, double y, double tolerance) override;
  // Afterwards the holes entity has ID -2: it is always stored by value.
  void ResetIDs() override;

  static void DescribeProperties(PropertyBuilder<TAreaElement>& b);

  // The version of the list of children (ListVersion) at which every child was found to be
  // a polyline or a vertex: walks of areas, which pass such children by, need not ask again
  // while the list stays as it was.
  uint64_t LinesOnlyVersion = ~uint64_t{0};

private:
  TWeakRef<TRectEntity> holes_;
};

// Its children are its part areas.
class TMultiAreaElement : public TAreaElement {
  ULMAR_CLASS(TMultiAreaElement, TAreaElement)

  TAreaElement* GetAreaElement(int i);
  // The parts' lengths added; its children are parts, not vertices.
  double GetLength() override;
  // The last segment of the last part.
  double GetLastLength() override;
  // The parts' areas added by magnitude, so that parts of opposite orientation do not
  // cancel; negative only when every part is.
  double GetArea() override;
  double GetFixedArea() override;
  uint8_t GetFixedAreaIndex() override;
  bool GetSameFAI() override;
  // Some part contains the point.
  bool XYIsInsideNoHoles(double x, double y) override;
  TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance) override;
  bool IsHitByXY(double x, double y, double tolerance) override;

  // The fixed area and its index read the parts, which store their own: the multi area's
  // are not stored.
  static void DescribeProperties(PropertyBuilder<TMultiAreaElement>& b);
};

}  // namespace ulmar

#pragma once
// One straight segment of a polyline, read and moved through the polyline's own vertices:
// the unit the joiners snap and split. A snap that succeeds fixes the moved point, and every
// test refuses a fixed point, so a point moves at most once in a comparison run.
#include <cstdint>

#include "geometry/shapes/poly_elements.h"
#include "model/core/element_handles.h"
#include "model/core/name_element.h"

namespace ulmar {

class TTopLinAbscissa : public TOwnerElement {
  ULMAR_CLASS(TTopLinAbscissa, TOwnerElement)

  int32_t Index = 0;  // the segment runs from vertex Index to Index + 1
  bool Swap = false;  // NewAbscissa runs the other way
  bool IsNewEnd = false;
  bool FixedBegin = false;
  bool FixedEnd = false;
  bool IsNew = false;
  bool IsDeleted = false;

  TPolyLineElement* GetLine() const { return Line.Get(); }
  void SetLine(TPolyLineElement* line) { Line = line; }
  TTopLinAbscissa* GetNewAbscissa() const { return NewAbscissa.Get(); }
  void SetNewAbscissa(TTopLinAbscissa* a) { NewAbscissa = a; }
  // The line's "Cislo"; -1 without a line.
  int32_t GetLineNo();

  double GetX1();
  double GetY1();
  double GetX2();
  double GetY2();
  void SetX1(double v);
  void SetY1(double v);
  void SetX2(double v);
  void SetY2(double v);
  double GetXmin();
  double GetYmin();
  double GetXmax();
  double GetYmax();
  double GetLength();
  bool GetIsMargin();
  bool GetIsLast();
  bool GetIsFirst() const { return Index == 0; }

  // The point of Self is the begin point when first, else the end point.
  bool JoinToPoint(bool first, double x, double y, double tol);
  // (x, y) receive Other's chosen point always; an unfixed point of Self within tol of it
  // (InTolerance) answers true with the distance.
  bool IsJoinedPoint(bool first, TTopLinAbscissa* other, bool other_first, double tol, double& dist,
                     double& x, double& y);
  bool JoinToAbscPoint(bool first, TTopLinAbscissa* other, bool other_first, double tol);
  // The point (the end point when the begin is fixed) projects onto Other strictly within
  // tol, its foot on Other; a point equal to an end of Other is left to point snapping.
  bool IsJoinToAbsc(bool first, TTopLinAbscissa* other, double tol, double& dist, double& x,
                    double& y);
  bool JoinToAbsc(bool first, TTopLinAbscissa* other, double tol, double& x, double& y);
  // How Other's begin (other_first) or end point lies near this segment: near its inside,
  // and near one of its ends too.
  void RelationToPoint(TTopLinAbscissa* other, bool other_first, double tol, bool& near,
                       bool& near_end, double& x, double& y, double& fx, double& fy);
  // Inserts (x, y) after the begin vertex; the new segment (owned by the caller) covers
  // the second part.
  void CreateDividedWith(double x, double y, TTopLinAbscissa*& new_abscissa);
  bool IsOverRectangle(double x1, double y1, double x2, double y2, double tol);
  bool IsIdenticalTo(TTopLinAbscissa* other);
  void IdentTest(TTopLinAbscissa* other, bool& same_begins, bool& same_ends,
                 bool& begin_is_other_end, bool& end_is_other_begin);
  // Frees the begin vertex of the segment.
  void RemoveFromLine();

  static void DescribeProperties(PropertyBuilder<TTopLinAbscissa>& b);

private:
  // The point chosen for a test against Other: false when it is fixed.
  bool FreePoint(bool first, double& x, double& y);
  TWeakRef<TPolyLineElement> Line;
  TWeakRef<TTopLinAbscissa> NewAbscissa;
};

// A new segment of the line from vertex index; the caller owns it.
TTopLinAbscissa* MakeLineAbscissa(TPolyLineElement* line, int32_t index, bool is_new = false);

}  // namespace ulmar

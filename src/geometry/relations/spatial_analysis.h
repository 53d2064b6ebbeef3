#pragma once
// Whether two geometries are related: lines touching or crossing lines, lines reaching into
// areas, areas overlapping. The spatial filters select elements by it.
#include "model/tools/technology.h"

namespace ulmar {

class TAreaElement;
class TGeometry;
class TPolyElement;
class TPolyLineElement;

class TSpatialAnalysisTool : public TTechnology {
  ULMAR_CLASS(TSpatialAnalysisTool, TTechnology)

  // Set by the last relation when one geometry reaches into the other or overlaps it along
  // a boundary (line-line and area-area never set it).
  bool Inside = false;
  bool Over = false;     // cleared by every relation, set by none
  bool NotEnds = false;  // line-line: proximity of two end points does not count
  double Tolerance = 0;  // line-line: vertices and segments this close touch

  void SetInside(bool b) { Inside = b; }
  void SetOver(bool b) { Over = b; }
  void SetNotEnds(bool b) { NotEnds = b; }
  void SetTolerance(double t) { Tolerance = t; }

  // By the classes of the two (points, lines, areas); points relate to nothing, other
  // classes neither.
  bool Relate(TGeometry* a, TGeometry* b);
  bool Relate_Point_Point(TGeometry*, TGeometry*) { return false; }
  bool Relate_Point_Line(TGeometry*, TGeometry*) { return false; }
  bool Relate_Point_Area(TGeometry*, TGeometry*) { return false; }
  // A vertex within the tolerance of a vertex or a segment of the other, or crossing
  // segments.
  bool Relate_Line_Line(TPolyElement* a, TPolyElement* b);
  // A vertex or a segment's midpoint inside the area (a part of a multi area), crossing
  // boundary segments or a collinear overlap with the boundary (the last two set Inside too).
  bool Relate_Line_Area(TPolyElement* line, TAreaElement* area);
  // A reference point, vertex or segment midpoint inside the other, or crossing boundaries;
  // a shared boundary alone does not relate.
  bool Relate_Area_Area(TAreaElement* a, TAreaElement* b);
  // The segments of a against those of b (each closed by its last-to-first segment when
  // asked): true for the first pair that crosses, or that overlaps when overlaps count (then
  // Inside is set). Touching at an end point gives nothing.
  bool Relate_2PolyElements(TPolyElement* a, TPolyElement* b, bool closed_a, bool closed_b,
                            bool overlap_counts);

  static void DescribeProperties(PropertyBuilder<TSpatialAnalysisTool>& b);

private:
  bool LineAreaPart(TPolyElement* line, TAreaElement* part);
  bool AreaAreaPair(TAreaElement* a, TAreaElement* b);
};

}  // namespace ulmar

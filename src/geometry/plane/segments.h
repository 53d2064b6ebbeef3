#pragma once
// Segments: a point at a length along a segment, the intersection of two segments' lines,
// point-on-segment tests (within 1e-9) and the foot of a perpendicular.
namespace ulmar {

// The point at distance len from the first point towards the second, snapped to a grid
// of step grid when grid is not 0; the second point for len >= the length.
void GiveAbscPointByLength(double x1, double y1, double x2, double y2, double len, double grid,
                           double& x, double& y);

// Intersection of the lines through (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4). x and y are
// meaningful only when parallel is false; on_first / on_second tell whether the point lies
// on each segment (inclusive). Collinear overlapping segments report parallel.
void PrusecikUsecek(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& x, double& y, bool& parallel, bool& on_first,
                    bool& on_second);
// The two segments cross or touch at a single point.
bool ProtnutyUsecky(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4);

// (x, y) lies in the box of the two points, each side widened by a margin below 1e-4.
bool BodJeMeziBody(double x, double y, double x1, double y1, double x2, double y2);
// (x, y) lies on the segment: in its box and within 1e-9 of its line along one axis.
bool BodLeziNaUsecce(double x, double y, double x1, double y1, double x2, double y2);
// The foot of the perpendicular from (px, py) to the line through the segment.
void DejPatuKolmice(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                    double& fy);
void DejVztahyBod_Usecka(double px, double py, double x1, double y1, double x2, double y2,
                         bool& on_segment, double& fx, double& fy, double& dist);

}  // namespace ulmar

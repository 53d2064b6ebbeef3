#pragma once
// Tests of a point against a quadrilateral given by four corners (the map-sheet grids).
namespace ulmar {

struct TXY {
  double X = 0;
  double Y = 0;
};

// (x, y) lies strictly left of the line directed (x1, y1) -> (x2, y2).
bool JeVlevoOdPrimky(double x1, double y1, double x2, double y2, double x, double y);
// Edges run 1 -> 2 -> 4 -> 3 -> 1, meant clockwise (1 upper left, 2 upper right, 4 lower
// right, 3 lower left); a point on an edge is inside.
bool InsideCorns(double x, double y, const TXY (&corners)[4]);
bool Inside4XY(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3,
               double x4, double y4);

}  // namespace ulmar

#pragma once
// The points that PROJ converted (tests/data/wgs84_jtsk/make_proj_points.py wrote them).
#include <fstream>
#include <string>
#include <vector>

namespace ulmar::test {

struct ProjPoint {
  double Lat = 0, Lon = 0;        // WGS84
  double East = 0, North = 0;     // PROJ's (-Y, -X)
  double InvLat = 0, InvLon = 0;  // PROJ's inverse of (East, North)
  double Convergence = 0;         // PROJ's, degrees
  double BesLat = 0, BesLon = 0, BesH = 0;
};

inline std::vector<ProjPoint> ReadProjPoints() {
  std::ifstream in(std::string(ULMAR_TEST_DATA) + "/wgs84_jtsk/proj_points.txt");
  std::vector<ProjPoint> points;
  ProjPoint p;
  while (in >> p.Lat >> p.Lon >> p.East >> p.North >> p.InvLat >> p.InvLon >> p.Convergence >>
         p.BesLat >> p.BesLon >> p.BesH)
    points.push_back(p);
  return points;
}

}  // namespace ulmar::test

#pragma once
// A small forest map of sister-format objects over shared lines, in world coordinates (the
// internal ones are negated):
//
//   P: the square 1000..1030 with a hole 1010..1020 x 1010..1020, filled by
//   A: its left half and B: its right half.
//   L1, L2: the outer border; L3: the left side of the hole, L4: its right side, both from
//   (1015, 1010) to (1015, 1020) and back; L5: the middle line between A and B.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../block_fixture.h"
#include "exchange/forest_map/lhc_lines.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

using Points = std::vector<std::pair<double, double>>;

// The block tests' world, with a scratch directory for the blocks and control files.
class ExportTest : public BlockTest {
protected:
  // An internal path in the scratch directory.
  std::string Dir(const std::string& name) { return FromHostPath(dir.File(name)); }
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }
  testing::ScratchDir dir;
};

inline TPolyLineElement* Polyline(const Points& world) {
  auto* shape = New<TPolyLineElement>();
  for (auto [x, y] : world) shape->AddXY(-x, -y);
  shape->RecalculateRect();
  shape->CalculateLabelProps();
  return shape;
}

inline TFenraLineElement* AddLine(TRectEntity* into, const Points& world, int16_t druh = 1) {
  auto* line = New<TFenraLineElement>();
  line->Druh = druh;
  line->SetGeometry(Polyline(world));
  into->AddAndUpdateRect(line);
  return line;
}

inline TPolyElement* ShapeOf(TFenraLineElement* line) {
  return static_cast<TPolyElement*>(line->GetGeometry());
}

// A ring of the lines in the orientations given, its reference point at (x, y) world.
inline TPolyLineAreaElement* Ring(const std::vector<std::pair<TFenraLineElement*, bool>>& lines,
                                  double x, double y) {
  auto* ring = New<TPolyLineAreaElement>();
  for (auto [line, forward] : lines) ring->AddPolyLine(ShapeOf(line), forward);
  ring->SetAbsRefX(-x);
  ring->SetAbsRefY(-y);
  return ring;
}

inline TFenraAreaElement* AddArea(TRectEntity* into, TAreaElement* shape, int16_t druh = 1) {
  auto* area = New<TFenraAreaElement>();
  area->Druh = druh;
  area->SetGeometry(shape);
  into->AddAndUpdateRect(area);
  return area;
}

// Nodes for every line end, in a tree held by the tool, so that each line finds its
// neighbours.
inline ElementPtr<TExportLHCLines> Noded(TEntity* lines) {
  ElementPtr<TExportLHCLines> tool(New<TExportLHCLines>());
  tool->CreateTopology = true;
  tool->SetLinesEntity(lines);
  tool->PrepareLines();
  return tool;
}

struct ForestMap {
  ElementPtr<TPolyLineCollection> lines{New<TPolyLineCollection>()};
  ElementPtr<TAreaCollection> areas{New<TAreaCollection>()};
  TFenraLineElement* L[6] = {};
  TFenraAreaElement *P = nullptr, *A = nullptr, *B = nullptr;

  // The lines only; Areas() adds the hand-built areas over them.
  ForestMap() {
    const double o = 1000;
    L[1] = AddLine(lines.get(), {{o, o}, {o + 30, o}, {o + 30, o + 30}});
    L[2] = AddLine(lines.get(), {{o + 30, o + 30}, {o, o + 30}, {o, o}});
    L[3] = AddLine(lines.get(),
                   {{o + 15, o + 10}, {o + 10, o + 10}, {o + 10, o + 20}, {o + 15, o + 20}}, 2);
    L[4] = AddLine(lines.get(),
                   {{o + 15, o + 20}, {o + 20, o + 20}, {o + 20, o + 10}, {o + 15, o + 10}}, 2);
    L[5] = AddLine(lines.get(), {{o + 15, o + 10}, {o + 15, o + 20}}, 3);
  }
  // Areas in the order given by the letters ("PAB").
  void Areas(const std::string& order = "PAB") {
    const double o = 1000;
    for (char c : order) {
      if (c == 'P') {
        // Every ring clockwise; the hole's runs the other way, as P's side of its lines.
        TPolyLineAreaElement* ring = Ring({{L[2], false}, {L[1], false}}, o + 5, o + 5);
        ring->AddHole(Ring({{L[4], false}, {L[3], false}}, o + 12, o + 15));
        P = AddArea(areas.get(), ring, 10);
      } else if (c == 'A') {
        A = AddArea(areas.get(), Ring({{L[3], true}, {L[5], false}}, o + 12, o + 15), 11);
      } else if (c == 'B') {
        B = AddArea(areas.get(), Ring({{L[4], true}, {L[5], true}}, o + 18, o + 15), 12);
      }
    }
  }
};

}  // namespace ulmar::test

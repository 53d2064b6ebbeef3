/*
 * Fills a layer with short lines, runs the joining tool and reads the layer back as plain vertex
 * chains. A merge is free to return lines in another order or running the other way, so chains are
 * turned to one direction and sorted before they are compared. Small hand-made layers pin down
 * chains, junctions and rings, a random one is held against the line merging of GEOS, and the last
 * test starts the tool from a script.
 */
#include "geometry/merging/line_merging.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "layer_fixtures.h"

namespace ulmar::test {
namespace {

using Chain = std::vector<std::pair<double, double>>;

// A line as its vertices, read in the direction whose first vertex is the smaller.
Chain Undirected(Chain c) {
  Chain r(c.rbegin(), c.rend());
  // Chains compare vertex by vertex, x before y: {(2, 1), (1, 0)} turns into {(1, 0), (2, 1)}. A
  // closed chain starts with the same vertex either way, so its second vertex decides; the vertex
  // where a ring starts is not evened out.
  return std::min(c, r);
}

class LineMerging : public LayerTest {
protected:
  std::vector<Chain> Lines() {
    std::vector<Chain> lines;
    for (int i = 0; i < layer->ElementsCount(); ++i) {
      auto* e = dynamic_cast<TGeometryElement*>(layer->Get(i));
      auto* line = e ? dynamic_cast<TPolyLineElement*>(e->GetGeometry()) : nullptr;
      EXPECT_TRUE(line) << "an element without its line";
      // A missing line is reported and skipped, so the test fails with a message and not with a
      // null access.
      if (!line) continue;
      Chain c;
      for (int k = 0; k < line->GetCoordsCount(); ++k) c.emplace_back(line->GetX(k), line->GetY(k));
      lines.push_back(Undirected(c));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  // Brings the layer up to date after lines were added, then uses a new tool for each run, so
  // nothing carries over from one round to the next.
  void Join() {
    layer->ResetAndUpdate();
    ElementPtr<TJoinSimpleLines> tool(New<TJoinSimpleLines>());
    tool->SetInput(layer.get());
    tool->DoIt();
  }
};

TEST_F(LineMerging, AChainOfThreeLinesBecomesOne) {
  LineElement({{0, 0}, {1, 0}}, nullptr, "a");
  LineElement({{2, 1}, {1, 0}}, nullptr, "b");  // runs against the others
  LineElement({{2, 1}, {3, 1}, {4, 0}}, nullptr, "c");
  Join();
  // The lines have 2 + 2 + 3 vertices and share two nodes, each kept once, which leaves 5. Line b
  // has to be turned round for this.
  EXPECT_EQ(Lines(), (std::vector<Chain>{{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}}}));
  ASSERT_EQ(layer->ElementsCount(), 1);
  // The surviving element's line has its rectangle and a label point on it.
  auto* line = dynamic_cast<TPolyLineElement*>(
      dynamic_cast<TGeometryElement*>(layer->Get(0))->GetGeometry());
  EXPECT_EQ(line->GetMaxX(), 4);
  // The label point is tested against the merged line with a tiny tolerance, so a point off the
  // line would not pass.
  EXPECT_TRUE(line->IsHitByXY(line->GetRefX(), line->GetRefY(), 1e-6));
}

TEST_F(LineMerging, ClosedLinesAndJunctionsStay) {
  // A ring of one line meets itself at its only node.
  LineElement({{0, 0}, {5, 0}, {5, 5}, {0, 0}});
  // Three lines at (10, 0): no two-line node there.
  LineElement({{10, 0}, {12, 0}});
  LineElement({{10, 0}, {10, 2}});
  LineElement({{10, 0}, {8, -1}});
  // Taken before the join, as the tool changes the layer in place.
  const std::vector<Chain> before = Lines();
  Join();
  EXPECT_EQ(Lines(), before);
}

TEST_F(LineMerging, TwoLinesOfARingBecomeOneClosedLine) {
  LineElement({{0, 0}, {4, 0}, {4, 4}});
  LineElement({{4, 4}, {0, 4}, {0, 0}});
  Join();
  ASSERT_EQ(layer->ElementsCount(), 1);
  const Chain c = Lines()[0];
  // Both (4, 4) and (0, 0) are nodes of two lines. Joining at one of them gives 3 + 3 - 1 = 5
  // vertices and leaves the line meeting itself at the other. Either node may become the start, so
  // only the size and the closing are checked.
  EXPECT_EQ(c.size(), 5u);
  EXPECT_EQ(c.front(), c.back());
}

// GEOS line merging on the same lines.
std::vector<Chain> GeosLineMerge(const std::vector<Chain>& pieces) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> geoms;
  for (const Chain& c : pieces) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(c.size()), 2);
    for (size_t i = 0; i < c.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), c[i].first, c[i].second);
    // The line string takes over the sequence, and the collection below takes over the line
    // strings, so neither is destroyed separately.
    geoms.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, geoms.data(),
                                                  static_cast<unsigned>(geoms.size()));
  GEOSGeometry* merged = GEOSLineMerge_r(h, all);
  std::vector<Chain> out;
  // A failed merge gives null and thus an empty list, which then shows up as a difference in the
  // comparison.
  for (int i = 0; merged && i < GEOSGetNumGeometries_r(h, merged); ++i) {
    // Geometry and sequence are borrowed from merged, so the coordinates are copied out before it
    // is destroyed.
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, GEOSGetGeometryN_r(h, merged, i));
    unsigned n = 0;
    GEOSCoordSeq_getSize_r(h, seq, &n);
    Chain c;
    for (unsigned k = 0; k < n; ++k) {
      double x = 0, y = 0;
      GEOSCoordSeq_getXY_r(h, seq, k, &x, &y);
      c.emplace_back(x, y);
    }
    out.push_back(Undirected(c));
  }
  std::sort(out.begin(), out.end());
  if (merged) GEOSGeom_destroy_r(h, merged);
  GEOSGeom_destroy_r(h, all);
  GEOS_finish_r(h);
  return out;
}

// Stars of one to three arms in cells of their own, every arm cut into pieces that run
// either way, against GEOS.
TEST_F(LineMerging, EqualsGeosLineMergeOnRandomNodedChains) {
  // A fixed seed repeats the same numbers, so a failing round can be run again.
  std::mt19937 rng(23);
  for (int round = 0; round < 5; ++round) {
    layer->FreeAll();
    std::vector<Chain> pieces;
    for (int cell = 0; cell < 12; ++cell) {
      // Cells lie 100 apart in four columns and three rows. An arm has at most 9 steps of at most
      // 4, about 36 in length, so arms of neighbouring cells cannot meet.
      const double cx = 100.0 * (cell % 4) - 650000, cy = 100.0 * (cell / 4) - 1100000;
      const int arms = 1 + static_cast<int>(rng() % 3);
      for (int a = 0; a < arms; ++a) {
        // One arm joins into one line, two arms join through the centre into one, and three keep
        // the centre as a junction and give three lines.
        const double angle = 2 * M_PI * a / arms + 0.3;
        const double dx = std::cos(angle), dy = std::sin(angle);
        Chain arm{{cx, cy}};
        double r = 0;
        const int steps = 2 + static_cast<int>(rng() % 8);
        for (int s = 0; s < steps; ++s) {
          r += 1 + (rng() % 4);
          const double side = (static_cast<int>(rng() % 5) - 2) * 0.1;
          // Eighths are exact in binary at this size, so ends that should meet are equal and the
          // results can be compared without a tolerance.
          arm.emplace_back(std::round((cx + r * dx - side * dy) * 8) / 8,
                           std::round((cy + r * dy + side * dx) * 8) / 8);
        }
        // Cut at random inner vertices.
        size_t from = 0;
        // The last vertex always ends a piece, so no tail is lost. Neighbouring pieces share the
        // cut vertex: four vertices cut at index 2 give 0 to 2 and 2 to 3.
        for (size_t k = 1; k < arm.size(); ++k)
          if (k + 1 == arm.size() || rng() % 2) {
            Chain piece(arm.begin() + from, arm.begin() + k + 1);
            if (rng() % 2) std::reverse(piece.begin(), piece.end());
            pieces.push_back(piece);
            from = k;
          }
      }
    }
    // Mixed so that pieces of one arm are not neighbours in the layer and the tool has to find
    // them by their ends.
    std::shuffle(pieces.begin(), pieces.end(), rng);
    for (const Chain& p : pieces) {
      Pts pts;
      for (auto [x, y] : p) pts.push_back({x, y});
      LineElement(pts);
    }
    Join();
    const std::vector<Chain> merged = Lines();
    // Shows that something was joined at all, which agreement with GEOS alone would not.
    EXPECT_LT(merged.size(), pieces.size()) << "round " << round;
    EXPECT_EQ(merged, GeosLineMerge(pieces)) << "round " << round;
  }
}

TEST_F(LineMerging, RunFromALineScriptByName) {
  LineElement({{0, 0}, {1, 0}});
  LineElement({{1, 0}, {2, 0}});
  layer->ResetAndUpdate();
  RunScript({"ACTIVEELEMENT.TJoinSimpleLines()"});
  EXPECT_EQ(Lines(), (std::vector<Chain>{{{0, 0}, {1, 0}, {2, 0}}}));
  EXPECT_TRUE(user->Texts().empty());
}

}  // namespace
}  // namespace ulmar::test

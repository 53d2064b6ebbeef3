// A rebuild after a small edit keeps the areas the edit did not touch: on random edits of a
// parcel grid it gives what the whole rebuild (every line cleaned, every area built) gives.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "area_layer_fixtures.h"
#include "geometry/rebuild/area_rebuild.h"
#include "model/values/property_elements.h"

namespace ulmar::test {
namespace {

// The edits of one case, applied alike to two copies of the layers.
struct Edit {
  enum Kind { Move, Remove, Add, MoveInPlace } kind;
  int line = 0;  // Move, Remove, MoveInPlace: the line's position in the layer
  Pts to;        // Move, Add: the new line; MoveInPlace: the middle vertex's offset
};

// The outcome of one rebuild, in vertices: each parcel's ring (from its least vertex, holes
// sorted after it), reference point and official area, the lines of the layer, and the
// protocol.
struct Outcome {
  std::vector<std::vector<double>> parcels;
  std::vector<Pts> lines;
  std::vector<std::string> protocol;
  bool operator==(const Outcome&) const = default;
};

std::vector<double> RingOf(TAreaElement* area) {
  Pts ring;
  for (int k = 0; k < area->GetCoordsCount(); ++k)
    ring.push_back({area->GetCoordElement(k)->GetX(), area->GetCoordElement(k)->GetY()});
  if (ring.size() > 1 && ring.front().X == ring.back().X && ring.front().Y == ring.back().Y)
    ring.pop_back();
  auto less = [](const TDoubleCoord& a, const TDoubleCoord& b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  };
  std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end(), less), ring.end());
  std::vector<double> out;
  for (const TDoubleCoord& c : ring) out.insert(out.end(), {c.X, c.Y});
  return out;
}

class PartialRebuild : public AreaLayerTest, public ::testing::WithParamInterface<int> {
protected:
  struct Copy {
    ElementPtr<TPolyLineCollection> lines{New<TPolyLineCollection>()};
    ElementPtr<TAreaCollection> parcels{New<TAreaCollection>()};
  };

  // A grid of n x n parcels of 100, each edge a line with a middle vertex, and in some cases
  // an island of four lines inside the first parcel.
  static std::vector<Pts> GridLines(int n, bool island) {
    std::vector<Pts> lines;
    auto edge = [&](double x1, double y1, double x2, double y2) {
      lines.push_back({{x1, y1}, {(x1 + x2) / 2, (y1 + y2) / 2}, {x2, y2}});
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= n; ++j) edge(i * 100, j * 100, (i + 1) * 100, j * 100);
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j < n; ++j) edge(i * 100, j * 100, i * 100, (j + 1) * 100);
    if (island) {
      edge(30, 30, 70, 30);
      edge(70, 30, 70, 70);
      edge(70, 70, 30, 70);
      edge(30, 70, 30, 30);
    }
    return lines;
  }

  // A line element, with attributes when the case asks for them.
  void Line(const Pts& p, TEntity* into) {
    TPropertyGeometryElement* e = LineElement(p, into);
    if (!with_attributes_) return;
    e->SetProperties(New<TDynamicProperties>());
    e->SetPropertyStringByName("KOD", std::to_string(into->ElementsCount()));
  }

  // One parcel per face; with `twin` a second parcel on the face of the seventh (the later
  // one loses it), with `on_border` the fourth's reference point on its left border.
  void Build(Copy& c, const std::vector<Pts>& grid, bool twin = false, bool on_border = false) {
    for (const Pts& p : grid) Line(p, c.lines.get());
    c.lines->ResetAndUpdate();
    int k = 0;
    auto add = [&](TAreaElement* area) {
      auto* e = New<TPropertyGeometryElement>();
      e->SetName("p" + std::to_string(k));
      area->FixedArea = ++k;
      e->SetGeometry(area);
      c.parcels->AddAndUpdateRect(e);
    };
    for (TAreaElement* area : BuildAreas(c.lines.get())) add(area);
    if (twin) add(BuildAreas(c.lines.get())[6]);
    if (on_border) {
      auto* e = dynamic_cast<TGeometryElement*>(c.parcels->Get(3));
      TGeometry* area = e->GetGeometry();
      area->SetAbsRefX(area->GetMinX());
    }
  }

  void Apply(Copy& c, const Edit& edit) {
    TEntity* lines = c.lines.get();
    const int at = std::min(edit.line, lines->ElementsCount() - 1);
    auto* element = dynamic_cast<TGeometryElement*>(lines->Get(at));
    auto* line = dynamic_cast<TPolyLineElement*>(element->GetGeometry());
    switch (edit.kind) {
      case Edit::Move:
        element->Free();
        Line(edit.to, lines);
        break;
      case Edit::Remove: element->Free(); break;
      case Edit::Add: Line(edit.to, lines); break;
      case Edit::MoveInPlace:
        line->SetX(1, line->GetX(1) + edit.to[0].X);
        line->SetY(1, line->GetY(1) + edit.to[0].Y);
        line->RecalculateRect();
        break;
    }
  }

  Outcome Rebuild(Copy& c, bool partial, TAreaLayerReconstruction** tool_out) {
    Outcome out;
    SetProtocolHook([&out](const std::string& text) { out.protocol.push_back(text); });
    auto* tool = New<TAreaLayerReconstruction>();
    tools_.emplace_back(tool);
    tool->Partial = partial;
    tool->SetNoProgress(true);
    tool->SetLines(c.lines.get());
    tool->SetAreas(c.parcels.get());
    tool->DoIt();
    SetProtocolHook(nullptr);
    *tool_out = tool;
    for (int i = 0; i < c.parcels->ElementsCount(); ++i) {
      auto* e = dynamic_cast<TGeometryElement*>(c.parcels->Get(i));
      auto* area = dynamic_cast<TAreaElement*>(e->GetGeometry());
      std::vector<double> p = RingOf(area);
      std::vector<std::vector<double>> holes;
      for (int h = 0; area->GetHoles() && h < area->GetHoles()->ElementsCount(); ++h)
        holes.push_back(RingOf(dynamic_cast<TAreaElement*>(area->GetHoles()->Get(h))));
      std::sort(holes.begin(), holes.end());
      for (const auto& h : holes) {
        p.push_back(-1);
        p.insert(p.end(), h.begin(), h.end());
      }
      p.insert(p.end(), {-2, area->GetRefX(), area->GetRefY(), area->FixedArea, e->GetMinX(),
                         e->GetMinY(), e->GetMaxX(), e->GetMaxY()});
      out.parcels.push_back(p);
    }
    out.lines = LinesOf(c.lines.get());
    return out;
  }

  void TearDown() override {
    tools_.clear();
    AreaLayerTest::TearDown();
  }

  std::vector<ElementPtr<TAreaLayerReconstruction>> tools_;
  bool with_attributes_ = false;
};

// Edits that keep the lines clean: middle vertices moved (by a new line or in place), a
// border removed, a diagonal added, an island added; and with `rough` also edits the cleaner
// must mend (a vertex moved onto or next to a border) and dangling lines.
std::vector<Edit> RandomEdits(int seed, int n, int line_count, bool rough) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  auto pick = [&](int k) { return static_cast<int>(rng() % static_cast<unsigned>(k)); };
  std::vector<Edit> edits;
  const int count = 1 + pick(4);
  for (int e = 0; e < count; ++e) {
    const int cx = pick(n), cy = pick(n);
    const double x = cx * 100, y = cy * 100;
    switch (pick(rough ? 8 : 6)) {
      case 0:
      case 1: {
        // The bottom border of a cell, its middle moved within the cells beside it.
        const int line = cx * (n + 1) + cy;
        edits.push_back({Edit::Move,
                         line,
                         {{x, y}, {x + 50 + pick(41) - 20, y + pick(41) - 20}, {x + 100, y}}});
        break;
      }
      case 2:
        edits.push_back(
            {Edit::MoveInPlace, pick(line_count), {{pick(5) * 10 - 20.0, pick(5) * 10 - 20.0}}});
        break;
      case 3: edits.push_back({Edit::Remove, pick(line_count), {}}); break;
      case 4:
        edits.push_back({Edit::Add, 0, {{x, y}, {x + 40, y + 55}, {x + 100, y + 100}}});
        break;
      case 5:
        edits.push_back({Edit::Add, 0, {{x + 20, y + 20}, {x + 80, y + 20}, {x + 50, y + 80}}});
        edits.push_back({Edit::Add, 0, {{x + 50, y + 80}, {x + 20, y + 20}}});
        break;
      case 6: {
        // Next to the border above or onto it: the cleaner snaps or cuts.
        const double off = pick(2) ? 0.004 : -1.0;
        const int line = cx * (n + 1) + cy;
        edits.push_back({Edit::Move, line, {{x, y}, {x + 50, y + 100 - off}, {x + 100, y}}});
        break;
      }
      default: edits.push_back({Edit::Add, 0, {{x, y}, {x + 30, y + 40}}}); break;
    }
  }
  return edits;
}

TEST_P(PartialRebuild, GivesTheAreasOfTheWholeRebuild) {
  const int seed = GetParam();
  const int n = 5;
  const bool island = seed % 3 == 0, rough = seed % 4 >= 2;
  const std::vector<Pts> grid = GridLines(n, island);
  Copy whole, partial;
  with_attributes_ = seed % 2 == 0;
  Build(whole, grid, seed % 5 == 0, seed % 7 == 0);
  Build(partial, grid, seed % 5 == 0, seed % 7 == 0);
  for (const Edit& e : RandomEdits(seed, n, static_cast<int>(grid.size()), rough)) {
    Apply(whole, e);
    Apply(partial, e);
  }
  TAreaLayerReconstruction *whole_tool = nullptr, *partial_tool = nullptr;
  const Outcome expected = Rebuild(whole, false, &whole_tool);
  const Outcome got = Rebuild(partial, true, &partial_tool);
  EXPECT_TRUE(whole_tool->LinesCleaned);
  EXPECT_EQ(whole_tool->PartialAreas, -1);
  EXPECT_EQ(got.parcels, expected.parcels);
  EXPECT_EQ(got.lines.size(), expected.lines.size());
  for (size_t i = 0; i < std::min(got.lines.size(), expected.lines.size()); ++i) {
    ASSERT_EQ(got.lines[i].size(), expected.lines[i].size()) << i;
    for (size_t k = 0; k < got.lines[i].size(); ++k)
      EXPECT_TRUE(got.lines[i][k].X == expected.lines[i][k].X &&
                  got.lines[i][k].Y == expected.lines[i][k].Y)
          << i << "," << k;
  }
  EXPECT_EQ(got.protocol, expected.protocol);
}

// The element of each area that no moved line touches keeps its very area; the two beside
// the moved border take new ones, and nothing is cleaned.
TEST_F(PartialRebuild, AMovedBorderRebuildsTheTwoAreasBesideIt) {
  Copy c;
  Build(c, GridLines(4, false));
  std::vector<TAreaElement*> before;
  before.reserve(c.parcels->ElementsCount());
  for (int i = 0; i < c.parcels->ElementsCount(); ++i)
    before.push_back(dynamic_cast<TAreaElement*>(
        dynamic_cast<TGeometryElement*>(c.parcels->Get(i))->GetGeometry()));
  // The bottom border of the cell at (1, 2).
  Apply(c, {Edit::Move, 1 * 5 + 2, {{100, 200}, {160, 215}, {200, 200}}});
  TAreaLayerReconstruction* tool = nullptr;
  Rebuild(c, true, &tool);
  EXPECT_FALSE(tool->LinesCleaned);
  EXPECT_EQ(tool->PartialAreas, 2);
  int changed = 0;
  for (int i = 0; i < c.parcels->ElementsCount(); ++i) {
    auto* area = dynamic_cast<TAreaElement*>(
        dynamic_cast<TGeometryElement*>(c.parcels->Get(i))->GetGeometry());
    if (area == before[i]) continue;
    ++changed;
    bool has_moved_vertex = false;
    for (int k = 0; k < area->GetCoordsCount(); ++k)
      has_moved_vertex = has_moved_vertex || (area->GetCoordElement(k)->GetX() == 160 &&
                                              area->GetCoordElement(k)->GetY() == 215);
    EXPECT_TRUE(has_moved_vertex) << i;
  }
  EXPECT_EQ(changed, 2);
}

// A vertex moved next to a border leaves the cleaner work to do: every line is cleaned, with
// Partial as without it.
TEST_F(PartialRebuild, LinesTheCleanerWouldMendAreAllCleaned) {
  for (const bool partial : {true, false}) {
    Copy c;
    Build(c, GridLines(3, false));
    Apply(c, {Edit::Move, 0, {{0, 0}, {50, 99.995}, {100, 0}}});
    TAreaLayerReconstruction* tool = nullptr;
    Rebuild(c, partial, &tool);
    EXPECT_TRUE(tool->LinesCleaned);
    if (!partial) {
      EXPECT_EQ(tool->PartialAreas, -1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartialRebuild, ::testing::Range(1, 161));

}  // namespace
}  // namespace ulmar::test

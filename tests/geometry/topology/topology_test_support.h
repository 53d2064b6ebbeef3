#pragma once
// Areas built from a layer of noded lines at S-JTSK offsets, and their summary for
// comparison with Boost.Geometry.
#include <algorithm>
#include <string>
#include <vector>

#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "index/index_test_support.h"

namespace ulmar::test {

// S-JTSK magnitudes: the fixtures are drawn near the origin and moved here.
inline constexpr double OffsetX = -700000;
inline constexpr double OffsetY = -1100000;

struct FaceSummary {
  double Area = 0;  // the ring less its holes
  int Holes = 0;
  bool LabelInside = false;

  bool operator<(const FaceSummary& o) const { return Area < o.Area; }
};

class TopologyTest : public IndexTest {
protected:
  // A line of the layer with the vertices moved by the offset.
  TPolyLineElement* Shifted(std::vector<TDoubleCoord> vertices) {
    for (TDoubleCoord& v : vertices) v = {v.X + OffsetX, v.Y + OffsetY};
    return Line(vertices);
  }
  // Runs the area builder over the layer; its result is freed with the test.
  TAreaString* BuildAreas() {
    layer->ResetAndUpdate();
    tool_.reset(New<TAreasFromClearLines>());
    tool_->SetInput(layer.get());
    tool_->DoIt();
    auto* out = dynamic_cast<TAreaString*>(tool_->GetOutput());
    if (out) result_.reset(out);
    return out;
  }
  std::vector<FaceSummary> Summarise(TAreaString* areas) {
    std::vector<FaceSummary> faces;
    for (int i = 0; areas && i < areas->ElementsCount(); ++i) {
      auto* a = dynamic_cast<TAreaElement*>(areas->Get(i));
      if (!a) continue;
      FaceSummary f;
      f.Area = a->GetArea();
      f.Holes = a->GetHoles() ? a->GetHoles()->ElementsCount() : 0;
      f.LabelInside = a->XYIsInside(a->GetRefX(), a->GetRefY());
      faces.push_back(f);
    }
    std::sort(faces.begin(), faces.end());
    return faces;
  }
  void TearDown() override {
    result_.reset();
    tool_.reset();
    IndexTest::TearDown();
  }

  ElementPtr<TAreasFromClearLines> tool_;
  ElementPtr<TAreaString> result_;
};

}  // namespace ulmar::test

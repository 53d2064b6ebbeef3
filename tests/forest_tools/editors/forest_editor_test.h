#pragma once
// The fixture of the forest map editors' tests: the editing harness with the forest tools
// loaded, levels of sister-format lines and points under the root, and the state of a
// level's elements read back for exact comparison.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editing/editor_harness.h"
#include "exchange/sister/fenra_elements.h"
#include "forest_tools/forest_tools_classes.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/shapes/poly_elements.h"
#include "model/package.h"

namespace ulmar::test {

using XY = std::vector<std::pair<double, double>>;

class ForestEditorTest : public EditorTest {
protected:
  void BeforeCounting() override {
    LoadPackage({RegisterForestToolsClasses});
    EditorTest::BeforeCounting();
  }

  // A line of the level with its kind and symbol.
  TFenraLineElement* AddFenraLine(TEntity* level, const XY& xy, int16_t druh, int16_t symbol = 0) {
    auto* poly = New<TPolyLineElement>();
    for (auto [x, y] : xy) poly->AddXY(x, y);
    poly->RecalculateRect();
    TFenraLineElement* line = NewFenraLine(poly, druh, 1, 0);
    line->Symbol = symbol;
    static_cast<TRectEntity*>(level)->AddAndUpdateRect(line);
    return line;
  }

  static std::string Path(const std::string& level) { return "WORLD.ObjectModel.R." + level; }
};

}  // namespace ulmar::test

// The lines-to-areas tool run by name from a line script on a layer of raw lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/geometry_classes.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "script/script_classes.h"
#include "support/package_test.h"
#include "support/script_run_test.h"

namespace ulmar::test {
namespace {

class AreasToolScript
    : public ScriptRunTest<PackageTest<RegisterGeometryClasses, RegisterScriptClasses>> {
protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    lines = New<TPolyLineString>();
    lines->SetName("linie");
    root->AddElement(lines);
  }
  void Add(std::initializer_list<std::pair<double, double>> vertices) {
    auto* line = New<TPolyLineElement>();
    for (auto [x, y] : vertices) line->AddXY(x - 700000, y - 1100000);
    line->RecalculateRect();
    lines->AddAndUpdateRect(line);
  }

  TPolyLineString* lines = nullptr;
};

TEST_F(AreasToolScript, RawLinesWithOvershootsBecomeAnAreaWithAnIslandInIt) {
  // A square drawn as four overshooting lines, one end short of its line by 5 mm, and a
  // closed ring inside it.
  Add({{-1, 0}, {11, 0}});
  Add({{-1, 10}, {11, 10}});
  Add({{0, -1}, {0, 11}});
  Add({{10, -1}, {10, 9.995}});
  Add({{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}});
  const std::vector<std::string> result = Run(
      {"A:TAreaString", "ACTIVEELEMENT = ACTIVEELEMENT.linie", "A = TCreateAreasFromLinesTool()",
       "ACTIVEELEMENT = WORLD.ObjectModel.R", "ACTIVEELEMENT.NextElement = A", "A.Count"});
  ASSERT_EQ(result, std::vector<std::string>{"2"});
  auto* areas = dynamic_cast<TAreaString*>(root->Get(1));
  ASSERT_NE(areas, nullptr);
  std::vector<std::pair<double, int>> got;
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    auto* a = dynamic_cast<TAreaElement*>(areas->Get(i));
    got.push_back({std::fabs(a->GetArea()), a->GetHoles() ? a->GetHoles()->ElementsCount() : 0});
    EXPECT_TRUE(a->XYIsInside(a->GetRefX(), a->GetRefY())) << "label point inside";
  }
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].first, 16, 1e-6);
  EXPECT_EQ(got[0].second, 0);
  // The top line was bent through the short line's end (10, 9.995), and the left line cuts
  // the bent top line where it crosses x = 0.
  const double top_at_left = 10 - 0.005 / 11;
  EXPECT_NEAR(got[1].first, 10 * (9.995 + top_at_left) / 2 - 16, 1e-6);
  EXPECT_EQ(got[1].second, 1);
  // The layer holds the cleaned lines themselves: three lines cut twice each, the short one
  // once, and the ring.
  EXPECT_EQ(lines->ElementsCount(), 3 * 3 + 2 + 1);
}

}  // namespace
}  // namespace ulmar::test

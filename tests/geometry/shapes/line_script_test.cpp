// A line script builds shapes by class name and reads their lengths and areas.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>

#include "geometry/geometry_classes.h"
#include "geometry/shapes/line_chain.h"
#include "platform/numbers/float_text.h"
#include "script/script_classes.h"
#include "support/package_test.h"
#include "support/script_run_test.h"

namespace ulmar::test {
namespace {

using ShapeScript = ScriptRunTest<PackageTest<RegisterGeometryClasses, RegisterScriptClasses>>;

// Lines that append a vertex (x, y) to the shape at `path`.
std::vector<std::string> Vertex(const std::string& path, double x, double y) {
  // std::to_string writes six decimals, so -700000 enters the script as -700000.000000 and digits
  // beyond the sixth are rounded away. Each call creates a new V, so every vertex is an object of
  // its own.
  return {"V = CREATE(T2DCoordinate, v)", "V.X = {" + std::to_string(x) + "}",
          "V.Y = {" + std::to_string(y) + "}", path + ".NextElement = V"};
}

std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts) {
  // V is declared once, ahead of all parts, because each Vertex group assigns to it again.
  std::vector<std::string> lines{"V:T2DCoordinate"};
  for (const auto& p : parts) lines.insert(lines.end(), p.begin(), p.end());
  return lines;
}

// The sides are 30 and 40, hence the length 70. The area closes the open line from (40, 30) back
// to (0, 0): a triangle of 40 * 30 / 2 = 600, positive because the vertices run clockwise with y
// up.
TEST_F(ShapeScript, PolylineWithVerticesReadsItsLengthAndArea) {
  const std::vector<std::string> result = Run(Script({
      {"ACTIVEELEMENT.CREATEELEMENT(TPolyLineElement, hranice)"},
      Vertex("ACTIVEELEMENT.hranice", 0, 0),
      Vertex("ACTIVEELEMENT.hranice", 0, 30),
      Vertex("ACTIVEELEMENT.hranice", 40, 30),
      {"ACTIVEELEMENT.hranice.Length", "ACTIVEELEMENT.hranice.Area"},
  }));
  auto* line = dynamic_cast<TPolyLineElement*>(root->FindElementName("hranice"));
  ASSERT_NE(line, nullptr) << (result.empty() ? "" : result[0]);
  EXPECT_EQ(line->GetCoordsCount(), 3);
  EXPECT_EQ(line->GetLength(), 70);
  EXPECT_EQ(line->GetPropertyStringByName("Area"), "600");
  // The result holds one entry for the whole script, so Length, read one line earlier, does not
  // show up in it.
  EXPECT_EQ(result, (std::vector<std::string>{"600"})) << "the last line's result";
}

TEST_F(ShapeScript, PolylineAreaFromTwoLinesReadsBoostsArea) {
  namespace bg = boost::geometry;
  using BPoint = bg::model::d2::point_xy<double>;
  const std::vector<std::string> result = Run(Script({
      {"ACTIVEELEMENT.CREATEELEMENT(TPolyLineAreaElement, plocha)",
       "ACTIVEELEMENT.plocha.CREATEELEMENT(TPolyLineElement, sever)",
       "ACTIVEELEMENT.plocha.CREATEELEMENT(TPolyLineElement, jih)"},
      Vertex("ACTIVEELEMENT.plocha.sever", -700000, -1100000),
      Vertex("ACTIVEELEMENT.plocha.sever", -700000, -1099900),
      Vertex("ACTIVEELEMENT.plocha.sever", -699850, -1099950),
      Vertex("ACTIVEELEMENT.plocha.jih", -700000, -1100000),
      Vertex("ACTIVEELEMENT.plocha.jih", -699900, -1100020),
      Vertex("ACTIVEELEMENT.plocha.jih", -699850, -1099950),
      // The first line forward, the second traced backwards.
      {"ACTIVEELEMENT.plocha.LinesOriginesHex = '01'", "ACTIVEELEMENT.plocha.Area"},
  }));
  // The same ring moved by (700000, 1100000), with area 11500. The first line gives three
  // vertices, the second read backwards adds (100, -20), and the shared ends count once. The ring
  // type is open (false), so the first vertex is not repeated.
  bg::model::ring<BPoint, true, false> ring{{0, 0}, {0, 100}, {150, 50}, {100, -20}};
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0], FloatToStr(bg::area(ring)));
}

}  // namespace
}  // namespace ulmar::test

// A line script builds a table of identical points and a transformation by class name,
// runs it and reads its results.
#include "cartography/transform/transformation.h"
#include "cartography/wcs/wcs_world.h"
#include "cartography_script_test.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

using TransformationScript = CoordsScriptTest;

// Lines that add point n mapping (x, y) to (2x + 100, 3y - 50).
std::vector<std::string> Point(int n, int x, int y) {
  // The point is created first because the other lines address it by its name. Point(2, 10, 0)
  // creates tab.2 with target (120, -50).
  const std::string p = "ACTIVEELEMENT.tab." + std::to_string(n);
  return {"ACTIVEELEMENT.tab.CREATEELEMENT(TIDBod, " + std::to_string(n) + ")",
          p + ".zX = {" + std::to_string(x) + "}", p + ".zY = {" + std::to_string(y) + "}",
          p + ".cX = {" + std::to_string(2 * x + 100) + "}",
          p + ".cY = {" + std::to_string(3 * y - 50) + "}"};
}

TEST_F(TransformationScript, AnAffineToolFittedAndRunFromAScript) {
  EXPECT_NE(WCSWorld(), nullptr) << "the main tool made the world of coordinate systems";
  std::vector<std::string> lines{"ACTIVEELEMENT.CREATEELEMENT(TTransformationTable, tab)"};
  // The first three points are enough to fix the affine map exactly; the fourth is switched off
  // below.
  for (const auto& p : {Point(1, 0, 0), Point(2, 10, 0), Point(3, 0, 10), Point(4, 7, 7)})
    lines.insert(lines.end(), p.begin(), p.end());
  // Point 4 should map to cX 114, so 114.5 puts it half a unit off. It is made inactive before the
  // table reaches the tool, which keeps it out of the fit. EvalDiff comes after DOIT because it
  // works out the residuals from the fitted key, and OdchX is read last.
  lines.insert(
      lines.end(),
      {"ACTIVEELEMENT.tab.4.Active = FALSE", "ACTIVEELEMENT.tab.4.cX = {114.5}",
       "ACTIVEELEMENT.CREATEELEMENT(TTransformation_Afinni2D, aff)",
       "ACTIVEELEMENT.aff.TransformationTable = ACTIVEELEMENT.tab", "ACTIVEELEMENT.aff.X = {5}",
       "ACTIVEELEMENT.aff.Y = {4}", "ACTIVEELEMENT.aff.DOIT()", "ACTIVEELEMENT.aff.EvalDiff = {1}",
       "ACTIVEELEMENT.aff.Error", "ACTIVEELEMENT.aff.Tr_X", "ACTIVEELEMENT.aff.Tr_Y",
       "ACTIVEELEMENT.tab.4.OdchX"});
  Run(lines);
  auto* tool = dynamic_cast<TTransformation_Afinni2D*>(root->FindElementName("aff"));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Error, 0);
  EXPECT_EQ(tool->PocetIdentBodu, 3);
  // 2 * 5 + 100 = 110 and 3 * 4 - 50 = -38.
  EXPECT_NEAR(tool->Tr_X, 110, 1e-9);
  EXPECT_NEAR(tool->Tr_Y, -38, 1e-9);
  auto* table = dynamic_cast<TTransformationTable*>(root->FindElementName("tab"));
  ASSERT_NE(table, nullptr);
  auto* fourth = dynamic_cast<TIDBod*>(table->FindElementName("4"));
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->Cislo, 4);
  EXPECT_NEAR(fourth->OdchX, 0.5, 1e-9);
  // Three pairs give six equations for six unknowns, so no redundancy is left to estimate an error
  // from and the result is 0. The 0.5 of the inactive point does not count.
  EXPECT_EQ(StrToFloat(table->GetPropertyStringByName("mP")), 0);
}

}  // namespace
}  // namespace ulmar::test

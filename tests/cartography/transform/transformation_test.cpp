/*
 * Fits affine and projective transformations to small tables and checks their error codes, keys,
 * residuals, mean errors and hold on the table. The targets come from an exact map, so the right
 * answer is known, and a test then spoils a target, a weight or an active flag to see what that
 * changes. Setting a table runs the fit at once. Later changes to its points show in the residuals
 * and mean errors after EvaluateDifferences, but reach the key only through Initialize.
 */
#include "cartography/transform/transformation.h"

#include <cmath>

#include "cartography_test_support.h"
#include "transform_test_support.h"

namespace ulmar::test {
namespace {

using TransformationTest = CoordsTest;

// A sheet of a survey: S-JTSK-sized target, tablet-sized source.
const std::vector<std::pair<double, double>> kSources{{10, 20},   {830, 35},  {790, 610}, {25, 580},
                                                      {400, 300}, {610, 150}, {150, 450}};

// (10, 20) goes to (-741993.7, -1042973.3). The determinant 1.25 * 1.19 + 0.31 * 0.29 is about
// 1.58, so the map can be inverted.
void Affine(long double x, long double y, long double& tx, long double& ty) {
  tx = -742000 + 1.25L * x - 0.31L * y;
  ty = -1043000 + 0.29L * x + 1.19L * y;
}

// Over kSources the denominator stays between about 0.92 and 1.16, well away from zero.
void Projective(long double x, long double y, long double& tx, long double& ty) {
  const long double q = 1 + 2e-4L * x - 1.5e-4L * y;
  tx = (-742000 + 1.25L * x - 0.31L * y) / q;
  ty = (-1043000 + 0.29L * x + 1.19L * y) / q;
}

// The tool comes back already fitted, or with its Error set, and without an owner: callers put it
// in an ElementPtr.
template <class T>
T* FittedTo(const std::vector<PointPair>& pairs) {
  T* tool = New<T>();
  tool->SetTransformationTable(TableOf(pairs));
  return tool;
}

TEST_F(TransformationTest, ErrorCodesFollowTheNumberOfActivePoints) {
  struct Case {
    bool Collinear;
    size_t Points;
    int32_t Error;
  };
  // Each point gives two equations, so six affine unknowns need three points and eight projective
  // ones need four. One point fewer is error 3.
  const Case cases[] = {{false, 2, 3}, {false, 3, 0}, {false, 7, 0},
                        {true, 3, 3},  {true, 4, 0},  {true, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Collinear << " " << c.Points);
    std::vector<std::pair<double, double>> sources(kSources.begin(), kSources.begin() + c.Points);
    std::vector<PointPair> pairs = Mapped(sources, &Affine);
    // Inactive points do not count.
    pairs.push_back({1, 1, 5, 5, 1, false});
    // One arm is cast to the base class because the conditional operator finds no common type for
    // two sibling pointers.
    ElementPtr<TTransformation> tool(
        c.Collinear ? static_cast<TTransformation*>(FittedTo<TTransformation_Kolinearni2D>(pairs))
                    : FittedTo<TTransformation_Afinni2D>(pairs));
    EXPECT_EQ(tool->Error, c.Error);
    EXPECT_EQ(tool->GetKlicVypocten(), c.Error == 0);
    EXPECT_EQ(tool->DostatecnyPocetDvojic, c.Collinear ? 4 : 3);
    if (c.Error == 0) {
      EXPECT_EQ(tool->PocetIdentBodu, static_cast<int32_t>(c.Points));
    }
  }
}

TEST_F(TransformationTest, NoTableAndUnsolvableSystemsAreErrors) {
  ElementPtr<TTransformation_Afinni2D> none(New<TTransformation_Afinni2D>());
  none->Initialize();
  EXPECT_EQ(none->Error, 1);
  EXPECT_FALSE(none->GetKlicVypocten());

  // Points on one line determine no plane map.
  ElementPtr<TTransformation_Afinni2D> line(
      FittedTo<TTransformation_Afinni2D>(Mapped({{0, 0}, {1, 1}, {2, 2}, {5, 5}}, &Affine)));
  // Four points are enough by count, so this is error 2, a system without a solution, and not
  // error 3.
  EXPECT_EQ(line->Error, 2);
  EXPECT_FALSE(line->GetKlicVypocten());

  std::vector<PointPair> badWeight = Mapped(kSources, &Affine);
  // One negative weight spoils the whole fit, although the other six points would be enough.
  badWeight[2].Weight = -1;
  ElementPtr<TTransformation_Kolinearni2D> negative(
      FittedTo<TTransformation_Kolinearni2D>(badWeight));
  EXPECT_EQ(negative->Error, 2);
}

TEST_F(TransformationTest, AnUnfittedTransformationGivesNaNNeverAValue) {
  ElementPtr<TTransformation_Afinni2D> never(New<TTransformation_Afinni2D>());
  // Set to ordinary numbers first, so that outputs left untouched would fail the NaN check.
  long double x = 1, y = 2;
  never->TransformXY(5, 6, x, y);
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
  EXPECT_EQ(never->Error, 1);

  // Three points would do for an affine map but are one short here. DoIt must give NaN and leave
  // error 3 from the fit in place.
  ElementPtr<TTransformation_Kolinearni2D> few(
      FittedTo<TTransformation_Kolinearni2D>(Mapped({{0, 0}, {1, 0}, {0, 1}}, &Affine)));
  few->X = 1;
  few->Y = 1;
  few->DoIt();
  EXPECT_TRUE(std::isnan(few->Tr_X) && std::isnan(few->Tr_Y));
  EXPECT_EQ(few->Error, 3);
  long double z = 7;
  few->InvTransformXYZ(1, 1, 1, x, y, z);
  EXPECT_TRUE(std::isnan(x));
  // The plane tool sets z to 0 even when x has no value, so the 7 must not survive.
  EXPECT_EQ(z, 0);
}

TEST_F(TransformationTest, ExactAffineDataAreRecoveredBothWays) {
  ElementPtr<TTransformation_Afinni2D> tool(
      FittedTo<TTransformation_Afinni2D>(Mapped(kSources, &Affine)));
  ASSERT_EQ(tool->Error, 0);
  EXPECT_EQ(tool->Dimense, 2);
  // Two of the points lie outside the sources: exact data must hold beyond the fitted area too.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {1234, -56}, {417, 333}}) {
    long double ex = 0, ey = 0, tx = 0, ty = 0, bx = 0, by = 0;
    Affine(x, y, ex, ey);
    tool->TransformXY(x, y, tx, ty);
    EXPECT_NEAR(tx, ex, 1e-6);
    EXPECT_NEAR(ty, ey, 1e-6);
    tool->InvTransformXY(tx, ty, bx, by);
    EXPECT_NEAR(bx, x, 1e-7);
    EXPECT_NEAR(by, y, 1e-7);
  }
  // Writing this property works out the residuals, as the line script does with EvalDiff.
  tool->SetPropertyStringByName("EvalDiff", "1");
  TTransformationTable* table = tool->GetTransformationTable();
  for (int i = 0; i < table->ElementsCount(); ++i) {
    EXPECT_NEAR(PointOf(table, i)->OdchX, 0, 1e-7);
    EXPECT_NEAR(PointOf(table, i)->OdchY, 0, 1e-7);
  }
  EXPECT_NEAR(table->mX, 0, 1e-7);
  EXPECT_NEAR(table->mP, 0, 1e-7);
}

TEST_F(TransformationTest, ExactProjectiveDataAreRecoveredAndTheInverseUsesItsOwnKey) {
  ElementPtr<TTransformation_Kolinearni2D> tool(
      FittedTo<TTransformation_Kolinearni2D>(Mapped(kSources, &Projective)));
  ASSERT_EQ(tool->Error, 0);
  // The inverse is a fit of its own with source and target exchanged, not the forward key turned
  // round.
  EXPECT_NE(tool->GetKey(), tool->GetInverseKey());
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {700, 500}, {417, 333}}) {
    long double ex = 0, ey = 0, tx = 0, ty = 0;
    Projective(x, y, ex, ey);
    tool->TransformXY(x, y, tx, ty);
    EXPECT_NEAR(tx, ex, 1e-5);
    EXPECT_NEAR(ty, ey, 1e-5);
    // Invert makes DoIt read X and Y as target coordinates and put the source point in Tr_X and
    // Tr_Y.
    tool->Invert = true;
    tool->X = tx;
    tool->Y = ty;
    tool->DoIt();
    EXPECT_NEAR(tool->Tr_X, x, 1e-6);
    EXPECT_NEAR(tool->Tr_Y, y, 1e-6);
    tool->Invert = false;
  }
  tool->EvaluateDifferences();
  EXPECT_NEAR(tool->GetTransformationTable()->mP, 0, 1e-6);
}

TEST_F(TransformationTest, APointOnTheVanishingLineIsAnError) {
  ElementPtr<TTransformation_Kolinearni2D> tool(
      FittedTo<TTransformation_Kolinearni2D>(Mapped(kSources, &Projective)));
  ASSERT_EQ(tool->Error, 0);
  // 1 + 2e-4 x - 1.5e-4 y = 0 at x = 0, y = 1 / 1.5e-4; in reduced coordinates the key's
  // denominator is that line divided by its value at the centroid.
  const auto& k = tool->GetKey();
  // The plain mean matches the tool's centroid because all seven points are active and have weight
  // 1.
  long double cx = 0, cy = 0;
  for (auto [x, y] : kSources) cx += x, cy += y;
  cx /= kSources.size();
  cy /= kSources.size();
  // The point where k7 dx + k8 dy + 1 = 0 with dx = 0.
  const long double y = cy - 1 / k[7];
  long double rx = 0, ry = 0;
  tool->TransformXY(cx, y, rx, ry);
  EXPECT_TRUE(std::isnan(rx) && std::isnan(ry));
  EXPECT_EQ(tool->Error, 4);
  // Checks the test itself: the point found from the key lies on the vanishing line of the
  // original map.
  EXPECT_NEAR(1 + 2e-4L * cx - 1.5e-4L * y, 0, 1e-9);
}

TEST_F(TransformationTest, InactivePointsGetResidualsButTakeNoPartInTheFit) {
  std::vector<PointPair> pairs = Mapped(kSources, &Affine);
  long double ox = 0, oy = 0;
  Affine(100, 100, ox, oy);
  pairs.push_back({100, 100, ox + 3, oy - 4, 1, false});  // 3 and -4 off the map
  ElementPtr<TTransformation_Afinni2D> tool(FittedTo<TTransformation_Afinni2D>(pairs));
  ASSERT_EQ(tool->Error, 0);
  tool->EvaluateDifferences();
  TTransformationTable* table = tool->GetTransformationTable();
  TIDBod* off = PointOf(table, table->ElementsCount() - 1);
  // A residual is the given target minus the transformed source, so the signs are those of the
  // offsets added above.
  EXPECT_NEAR(off->OdchX, 3, 1e-7);
  EXPECT_NEAR(off->OdchY, -4, 1e-7);
  EXPECT_NEAR(table->mP, 0, 1e-7);
}

TEST_F(TransformationTest, DeactivatingChangesTheMeanErrorsButNotTheKeyUntilInitialize) {
  std::vector<PointPair> pairs = Mapped(kSources, &Affine);
  // Without these two errors the fit would be exact and the mean error zero with or without point
  // 1.
  pairs[1].TargetX += 0.5;
  pairs[4].TargetY -= 0.25;
  ElementPtr<TTransformation_Afinni2D> tool(FittedTo<TTransformation_Afinni2D>(pairs));
  tool->EvaluateDifferences();
  TTransformationTable* table = tool->GetTransformationTable();
  const long double before = table->mP;
  // A copy, since auto drops the reference; a reference would follow the refit and the last
  // comparison of keys would mean nothing.
  const auto key = tool->GetKey();
  EXPECT_GT(before, 0);
  PointOf(table, 1)->Active = false;
  tool->EvaluateDifferences();
  // The key is the old one, but the sums now leave out point 1 and its share of the error.
  EXPECT_NE(table->mP, before);
  EXPECT_EQ(tool->GetKey(), key);
  EXPECT_EQ(table->ActivePointsCount(), 6);
  tool->Initialize();
  EXPECT_NE(tool->GetKey(), key);
  EXPECT_EQ(tool->PocetIdentBodu, 6);
}

TEST_F(TransformationTest, WithTooFewActivePointsEveryMeanErrorIsZero) {
  std::vector<PointPair> pairs = Mapped(kSources, &Affine);
  for (size_t i = 1; i < pairs.size(); ++i) pairs[i].Active = false;
  ElementPtr<TTransformation_Afinni2D> tool(FittedTo<TTransformation_Afinni2D>(pairs));
  TTransformationTable* table = tool->GetTransformationTable();
  // Filled with 9 so that the zeros below must have been written by EvaluateDifferences.
  table->mX = table->mY = table->mZ = table->mP = 9;
  tool->EvaluateDifferences();
  EXPECT_EQ(table->mX, 0);
  EXPECT_EQ(table->mY, 0);
  EXPECT_EQ(table->mP, 0);
  for (int i = 0; i < table->ElementsCount(); ++i)
    EXPECT_TRUE(std::isnan(PointOf(table, i)->OdchX)) << "no key: no residual made up";
}

TEST_F(TransformationTest, ATableSetIsHeldAndTheOldOneLetGo) {
  ElementPtr<TTransformation_Afinni2D> tool(New<TTransformation_Afinni2D>());
  TTransformationTable* first = TableOf(Mapped(kSources, &Affine));
  tool->SetTransformationTable(first);
  EXPECT_TRUE(first->IsMyOwner(tool.get()));
  EXPECT_EQ(tool->PocetIdentBodu, 7);
  // Setting the table it already holds must neither free it nor add it a second time.
  tool->SetTransformationTable(first);
  EXPECT_EQ(tool->IndexOf(first), 0);
  EXPECT_EQ(tool->ElementsCount(), 1);
  // Taken while the table is alive. Once it has been replaced the pointer must not be used, but
  // the handle can still be looked up and gives null.
  const THandle handle = HandleOf(first);
  TTransformationTable* second = TableOf(Mapped({{0, 0}, {1, 0}, {0, 1}}, &Affine));
  tool->SetTransformationTable(second);
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_EQ(tool->GetTransformationTable(), second);
  EXPECT_EQ(tool->PocetIdentBodu, 3);
  EXPECT_EQ(tool->Error, 0);
  // Null lets the table go and clears the count, so the tool is back to error 1, as if it never
  // had one.
  tool->SetTransformationTable(nullptr);
  EXPECT_EQ(tool->PocetIdentBodu, 0);
  long double x = 0, y = 0;
  tool->TransformXY(1, 1, x, y);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(tool->Error, 1);
}

TEST_F(TransformationTest, APointsNameIsItsNumber) {
  ElementPtr<TIDBod> point(New<TIDBod>());
  EXPECT_EQ(point->Vaha, 1);
  EXPECT_TRUE(point->Active);
  EXPECT_EQ(point->GetName(), "0");
  point->SetName("4711");
  EXPECT_EQ(point->Cislo, 4711);
  EXPECT_EQ(point->GetPropertyStringByName("Name"), "4711");
  // The name is made from the number, so setting the field alone changes it.
  point->Cislo = -3;
  EXPECT_EQ(point->GetName(), "-3");
  // Text that is not a whole number in range gives 0: letters, nothing, a value beyond 32 bits, a
  // fraction.
  for (const char* text : {"abc", "", "99999999999", "1.5"}) {
    point->SetName(text);
    EXPECT_EQ(point->Cislo, 0) << text;
  }
}

}  // namespace
}  // namespace ulmar::test

// The fits against an independent weighted least-squares solution with Eigen: the same
// observation rows on coordinates reduced to the plain centroids, scaled by the square roots
// of the weights and solved by column-pivoting Householder QR.
#include <Eigen/Dense>
#include <cmath>
#include <random>

#include "cartography/transform/transformation.h"
#include "cartography_test_support.h"
#include "transform_test_support.h"

namespace ulmar::test {
namespace {

using WeightedFitTest = CoordsTest;

// The residuals are in the order of the pairs and include the inactive ones, so they share their
// index with the table.
struct Expected {
  Eigen::VectorXd Key, InverseKey;
  std::vector<double> ResidualX, ResidualY;
  double mX = 0, mY = 0, mP = 0;
};

// Returns six unknowns for the affine map or eight for the projective one, relative to the
// centroids sc and tc.
Eigen::VectorXd Solve(const std::vector<PointPair>& pairs, bool inverse, bool collinear,
                      const double (&sc)[2], const double (&tc)[2]) {
  const int u = collinear ? 8 : 6;
  std::vector<const PointPair*> active;
  for (const PointPair& p : pairs)
    if (p.Active) active.push_back(&p);
  // Starts from zeros because each row fills only the columns of its own axis.
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(2 * active.size(), u);
  Eigen::VectorXd l(2 * active.size());
  for (size_t i = 0; i < active.size(); ++i) {
    const PointPair& p = *active[i];
    double x = static_cast<double>(p.SourceX) - sc[0], y = static_cast<double>(p.SourceY) - sc[1];
    double tx = static_cast<double>(p.TargetX) - tc[0];
    double ty = static_cast<double>(p.TargetY) - tc[1];
    // Swapped after the reduction, so each side is still reduced to its own centroid.
    if (inverse) std::swap(x, tx), std::swap(y, ty);
    // Least squares squares each row, so the root of the weight is the right factor: weight 2.25
    // scales the row by 1.5.
    const double s = std::sqrt(static_cast<double>(p.Weight));
    // Two rows a point, x first: the third active point has rows 4 and 5.
    const Eigen::Index r = static_cast<Eigen::Index>(2 * i);
    a.row(r).head(3) << s * x, s * y, s;
    a.row(r + 1).segment(3, 3) << s * x, s * y, s;
    if (collinear) {
      // From tx * (k6 * x + k7 * y + 1) = k0 * x + k1 * y + k2: moving the products with tx to the
      // left makes the equation linear in the unknowns.
      a.row(r).tail(2) << -s * x * tx, -s * y * tx;
      a.row(r + 1).tail(2) << -s * x * ty, -s * y * ty;
    }
    l(r) = s * tx;
    l(r + 1) = s * ty;
  }
  return a.colPivHouseholderQr().solve(l);
}

Expected Independent(const std::vector<PointPair>& pairs, bool collinear) {
  double sc[2] = {0, 0}, tc[2] = {0, 0};
  int n = 0;
  for (const PointPair& p : pairs) {
    if (!p.Active) continue;
    sc[0] += static_cast<double>(p.SourceX), sc[1] += static_cast<double>(p.SourceY);
    tc[0] += static_cast<double>(p.TargetX), tc[1] += static_cast<double>(p.TargetY);
    ++n;
  }
  // The arrays decay to pointers, so the sums are turned into means in place. At least one point
  // must be active, or n is 0.
  for (double* c : {sc, tc}) c[0] /= n, c[1] /= n;
  Expected e;
  e.Key = Solve(pairs, false, collinear, sc, tc);
  e.InverseKey = Solve(pairs, true, collinear, sc, tc);
  double sx = 0, sy = 0;
  // Every pair gets a residual, but only the active ones enter the sums, and these are not
  // weighted although the fit is.
  for (const PointPair& p : pairs) {
    const double dx = static_cast<double>(p.SourceX) - sc[0];
    const double dy = static_cast<double>(p.SourceY) - sc[1];
    const Eigen::VectorXd& k = e.Key;
    const double q = collinear ? k(6) * dx + k(7) * dy + 1 : 1;
    const double x = (k(0) * dx + k(1) * dy + k(2)) / q + tc[0];
    const double y = (k(3) * dx + k(4) * dy + k(5)) / q + tc[1];
    e.ResidualX.push_back(static_cast<double>(p.TargetX) - x);
    e.ResidualY.push_back(static_cast<double>(p.TargetY) - y);
    if (p.Active) sx += e.ResidualX.back() * e.ResidualX.back();
    if (p.Active) sy += e.ResidualY.back() * e.ResidualY.back();
  }
  // The redundancy 2n - u shared out over the two axes.
  const double f = (2.0 * n - (collinear ? 8 : 6)) / 2;
  // Eleven active points give f = (22 - 6) / 2 = 8 for the affine fit and (22 - 8) / 2 = 7 for the
  // projective one.
  e.mX = std::sqrt(sx / f);
  e.mY = std::sqrt(sy / f);
  e.mP = std::hypot(e.mX, e.mY);
  return e;
}

std::vector<PointPair> NoisyWeightedPoints(unsigned seed, bool projective) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(0, 900), noise(-0.3, 0.3), weight(0.5, 3);
  std::vector<PointPair> pairs;
  for (int i = 0; i < 14; ++i) {
    const double x = coordinate(random), y = coordinate(random);
    // Between about 0.94 and 1.10 for coordinates from 0 to 900, so the denominator never nears
    // zero.
    const double q = projective ? 1 + 1.1e-4 * x - 0.7e-4 * y : 1;
    const double tx = (-742000 + 1.25 * x - 0.31 * y) / q + noise(random);
    const double ty = (-1043000 + 0.29 * x + 1.19 * y) / q + noise(random);
    // Points 3, 8 and 13 are inactive, which leaves eleven, more than either fit needs. The
    // weights run from 0.5 to 3, so they matter to the result.
    pairs.push_back({x, y, tx, ty, weight(random), i % 5 != 3});
  }
  return pairs;
}

TEST_F(WeightedFitTest, KeysResidualsAndMeanErrorsEqualAnIndependentSolution) {
  for (const bool collinear : {false, true}) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << (collinear ? "collinear " : "affine ") << seed);
      const std::vector<PointPair> pairs = NoisyWeightedPoints(seed, collinear);
      const Expected e = Independent(pairs, collinear);
      ElementPtr<TTransformation> tool(
          collinear ? static_cast<TTransformation*>(New<TTransformation_Kolinearni2D>())
                    : New<TTransformation_Afinni2D>());
      tool->SetTransformationTable(TableOf(pairs));
      ASSERT_EQ(tool->Error, 0);
      for (Eigen::Index i = 0; i < e.Key.size(); ++i) {
        // The tolerance is relative for entries above 1 and absolute for smaller ones, so a
        // coefficient near zero is not held to an impossible precision.
        const double scale = std::fmax(1, std::fabs(e.Key(i)));
        EXPECT_NEAR(static_cast<double>(tool->GetKey()[i]), e.Key(i), 1e-9 * scale) << i;
        const double inverseScale = std::fmax(1, std::fabs(e.InverseKey(i)));
        EXPECT_NEAR(static_cast<double>(tool->GetInverseKey()[i]), e.InverseKey(i),
                    1e-9 * inverseScale)
            << i;
      }
      tool->EvaluateDifferences();
      TTransformationTable* table = tool->GetTransformationTable();
      for (int i = 0; i < table->ElementsCount(); ++i) {
        // Doubles near the targets' size are about 1.16e-10 apart, so 1e-9 allows only some eight
        // steps of rounding.
        EXPECT_NEAR(static_cast<double>(PointOf(table, i)->OdchX), e.ResidualX[i], 1e-9);
        EXPECT_NEAR(static_cast<double>(PointOf(table, i)->OdchY), e.ResidualY[i], 1e-9);
      }
      EXPECT_NEAR(static_cast<double>(table->mX), e.mX, 1e-9);
      EXPECT_NEAR(static_cast<double>(table->mY), e.mY, 1e-9);
      EXPECT_NEAR(static_cast<double>(table->mP), e.mP, 1e-9);
      EXPECT_GT(e.mP, 0.05);  // the noise shows
    }
  }
}

}  // namespace
}  // namespace ulmar::test

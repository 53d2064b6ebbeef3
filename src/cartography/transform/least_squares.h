#pragma once
// Weighted linear least squares for the small systems of the transformations: at most a
// few columns, any number of rows. Householder QR of the rows scaled by the square roots
// of their weights, so the normal equations' squared condition number never arises.
#include <cstddef>
#include <vector>

namespace ulmar {

struct TLeastSquaresRow {
  std::vector<long double> Coefficients;
  long double Observation = 0;
  long double Weight = 1;
};

// The unknowns that minimise sum(w (a.x - l)^2). False when the rows do not determine them
// (fewer rows than unknowns, dependent columns, a negative or non-finite weight or value).
bool SolveWeightedLeastSquares(const std::vector<TLeastSquaresRow>& rows, size_t unknowns,
                               std::vector<long double>& solution);

}  // namespace ulmar

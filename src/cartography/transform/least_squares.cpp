/*
 * Solves the weighted system by Householder reflections, which turn the scaled matrix into a
 * triangle that is then solved from the last unknown up. Working on the matrix itself avoids
 * forming normal equations, which would square its condition number.
 */
#include "cartography/transform/least_squares.h"

#include <cmath>

namespace ulmar {

bool SolveWeightedLeastSquares(const std::vector<TLeastSquaresRow>& rows, size_t unknowns,
                               std::vector<long double>& solution) {
  const size_t m = rows.size();
  const size_t n = unknowns;
  if (n == 0 || m < n) return false;
  // Column-major copy of [sqrt(w) A | sqrt(w) l].
  std::vector<std::vector<long double>> a(n + 1, std::vector<long double>(m));
  for (size_t i = 0; i < m; ++i) {
    const TLeastSquaresRow& row = rows[i];
    // Written as a negation so that NaN is refused too. Weight 0 is allowed and turns the row into
    // zeros.
    if (!(row.Weight >= 0) || !std::isfinite(row.Weight) || row.Coefficients.size() != n)
      return false;
    const long double s = std::sqrt(row.Weight);
    for (size_t j = 0; j < n; ++j) a[j][i] = s * row.Coefficients[j];
    a[n][i] = s * row.Observation;
  }
  long double largest = 0;
  for (size_t j = 0; j < n; ++j) {
    long double norm = 0;
    for (size_t i = 0; i < m; ++i) norm += a[j][i] * a[j][i];
    if (!std::isfinite(norm)) return false;
    largest = std::fmax(largest, std::sqrt(norm));
  }
  if (largest == 0) return false;
  // A pivot this small against the largest column means dependent columns.
  const long double tiny = largest * 1e-13L;
  std::vector<long double> diagonal(n);
  for (size_t k = 0; k < n; ++k) {
    long double norm = 0;
    for (size_t i = k; i < m; ++i) norm += a[k][i] * a[k][i];
    norm = std::sqrt(norm);
    if (!(norm > tiny)) return false;
    // The sign opposite to the pivot avoids cancellation. For the column (3, 4) the norm is 5,
    // alpha is -5, the pivot becomes 8 and vv is 80, which is 64 + 16.
    const long double alpha = a[k][k] > 0 ? -norm : norm;
    // v = x - alpha e1, kept in place of the column below the diagonal.
    a[k][k] -= alpha;
    const long double vv = -2 * alpha * a[k][k];  // v.v = 2 norm (norm + |x1|)
    for (size_t j = k + 1; j <= n; ++j) {
      long double dot = 0;
      for (size_t i = k; i < m; ++i) dot += a[k][i] * a[j][i];
      const long double f = 2 * dot / vv;
      for (size_t i = k; i < m; ++i) a[j][i] -= f * a[k][i];
    }
    // Kept apart because a[k][k] now holds part of v.
    diagonal[k] = alpha;
  }
  // Up to here a failure leaves the caller's solution untouched.
  solution.assign(n, 0);
  for (size_t k = n; k-- > 0;) {
    long double sum = a[n][k];
    for (size_t j = k + 1; j < n; ++j) sum -= a[j][k] * solution[j];
    solution[k] = sum / diagonal[k];
    if (!std::isfinite(solution[k])) return false;
  }
  return true;
}

}  // namespace ulmar

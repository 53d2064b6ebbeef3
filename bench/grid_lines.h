#pragma once
// The perturbed grids that the topology and joining benchmarks make their lines from.
#include <random>
#include <utility>
#include <vector>

namespace ulmar::bench {

struct Segment {
  double x1, y1, x2, y2;
};

using GridVertex = std::pair<double, double>;
using GridVertices = std::vector<std::vector<GridVertex>>;

// The (n + 1) x (n + 1) vertices of an n x n grid of 100 spacing at S-JTSK offsets, the inner
// ones moved by up to 30 on each axis: integers, so that lines between them are noded exactly.
inline GridVertices PerturbedGrid(int n, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> jitter(-30, 30);
  GridVertices v(n + 1, std::vector<GridVertex>(n + 1));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const bool border = i == 0 || j == 0 || i == n || j == n;
      v[i][j] = {-700000.0 + i * 100 + (border ? 0 : jitter(rng)),
                 -1100000.0 + j * 100 + (border ? 0 : jitter(rng))};
    }
  return v;
}

// Each edge of the grid once, first those along i, then those along j.
template <class Add>
void ForEachGridEdge(const GridVertices& v, Add add) {
  const int n = static_cast<int>(v.size()) - 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) add(v[i][j], v[i + 1][j]);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) add(v[i][j], v[i][j + 1]);
}

}  // namespace ulmar::bench

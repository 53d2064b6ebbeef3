#pragma once
// The directions of a random star-shaped ring's vertices, sorted so that the ring does not
// cross itself.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ulmar::test {

inline std::vector<double> StarAngles(std::mt19937_64& rng, int n, bool clockwise) {
  std::uniform_real_distribution<double> angle(0, 2 * M_PI);
  std::vector<double> angles(n);
  for (double& a : angles) a = angle(rng);
  std::sort(angles.begin(), angles.end());
  if (clockwise) std::reverse(angles.begin(), angles.end());
  return angles;
}

}  // namespace ulmar::test

#pragma once
// The median of a benchmark's rounds: one slow round (the machine busy for a while) does not
// move it.
#include <algorithm>
#include <vector>

namespace ulmar::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace ulmar::bench

#include "cadastre_tools/balancing/area_shares.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/plane/simple_round.h"

namespace ulmar {
namespace {

constexpr long double kMaxUnits = 9e15L;
constexpr size_t kLargest = 6;

long double PowerOfTen(int8_t digits) { return std::pow(10.0L, static_cast<long double>(digits)); }

int64_t RoundUnits(long double units) {
  if (!std::isfinite(units) || std::fabs(units) > kMaxUnits) return 0;
  return static_cast<int64_t>(std::llround(units));
}

}  // namespace

int64_t ToAreaUnits(double value, int8_t digits) {
  if (!std::isfinite(value)) return 0;
  const long double rounded = Simple_RoundTo(value, digits);
  // Dividing by 10^digits of a multiple of it leaves an integer up to representation error.
  return RoundUnits(rounded / PowerOfTen(digits));
}

double FromAreaUnits(int64_t units, int8_t digits) {
  // Divided for negative digits, so that 0.01 comes out as the nearest double to it.
  if (digits < 0) return static_cast<double>(units / PowerOfTen(static_cast<int8_t>(-digits)));
  return static_cast<double>(units * PowerOfTen(digits));
}

std::vector<int64_t> ShareAreaUnits(int64_t total, const std::vector<double>& areas) {
  std::vector<int64_t> shares(areas.size(), 0);
  std::vector<long double> sizes(areas.size());
  std::transform(areas.begin(), areas.end(), sizes.begin(),
                 [](double a) { return std::isfinite(a) ? std::fabs(a) : 0.0L; });
  const long double sum = std::accumulate(sizes.begin(), sizes.end(), 0.0L);
  if (sum <= 0) return shares;
  int64_t given = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    shares[i] = RoundUnits(total * sizes[i] / sum);
    given += shares[i];
  }
  int64_t rest = total - given;
  if (rest == 0) return shares;
  // Descending by size; an equal size goes after the one entered before it.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  const size_t largest = std::min(kLargest, order.size());
  long double top = 0;
  for (size_t k = 0; k < largest; ++k) top += sizes[order[k]];
  const int64_t remainder = rest;
  for (size_t k = 0; k < largest && top > 0 && rest != 0; ++k) {
    // Halves rounded away from zero can give out more than is left; never past it.
    int64_t share = RoundUnits(remainder * sizes[order[k]] / top);
    share = rest > 0 ? std::min(share, rest) : std::max(share, rest);
    shares[order[k]] += share;
    rest -= share;
  }
  // The largest takes what is left; a surplus taken back leaves no area below zero, the
  // next largest giving back what the largest has not.
  if (rest > 0 || total < 0) {
    shares[order.front()] += rest;
    return shares;
  }
  for (size_t i : order) {
    if (rest == 0) break;
    const int64_t take = std::min(shares[i], -rest);
    if (take <= 0) continue;
    shares[i] -= take;
    rest += take;
  }
  return shares;
}

int64_t CoveredAreaUnits(int64_t total, double whole, double covered) {
  int64_t in = RoundUnits(total * static_cast<long double>(covered) / whole);
  const int64_t out = RoundUnits(total * static_cast<long double>(whole - covered) / whole);
  const int64_t rest = total - (in + out);
  if (rest > 0 && in > out) in += rest;
  return in;
}

}  // namespace ulmar

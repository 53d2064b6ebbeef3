#include "model/core/visit_stamp.h"

#include <chrono>
#include <random>
#include <vector>

namespace ulmar {

int32_t BaseID = 0;

namespace {
constexpr int32_t kLowest = detail::kLowestStamp;
constexpr int32_t kHighest = detail::kHighestStamp;

std::mt19937& Generator() {
  static std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}
}  // namespace

void SeedBaseIDGenerator(uint32_t seed) { Generator().seed(seed); }

void ResetBaseID() {
  auto taken = [](int32_t r) { return -r == BaseID || detail::stamp_holders[r] != 0; };
  std::uniform_int_distribution<int32_t> draw(kLowest, kHighest);
  for (int attempt = 0; attempt < 64; ++attempt) {
    const int32_t r = draw(Generator());
    if (!taken(r)) {
      BaseID = -r;
      return;
    }
  }
  // Nearly every stamp is held: pick among the free ones directly.
  std::vector<int32_t> free;
  for (int32_t r = kLowest; r <= kHighest; ++r)
    if (!taken(r)) free.push_back(r);
  if (free.empty()) {
    // All 31997 stamps are held by elements, each left by a different walk: only the rule
    // against the previous value can still be kept.
    for (int32_t r = kLowest; r <= kHighest; ++r)
      if (r != -BaseID) free.push_back(r);
  }
  std::uniform_int_distribution<size_t> pick(0, free.size() - 1);
  BaseID = -free[pick(Generator())];
}

}  // namespace ulmar

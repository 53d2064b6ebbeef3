#pragma once
// The order that inserting keys one by one at their bisected insert position
// (SortedInsertPosition) leaves them in, found from the keys alone in O(n log n) instead of
// one bisection over a growing list per key.
//
// With a consistent order the list stays sorted, so only the order inside each run of equal
// keys is the bisection's own: a key equal to the one the search meets goes right after it.
// Where a key lands in its run follows from three numbers alone: how many keys the list
// holds, how many of them sort before it and how many equal it. The runs are then rebuilt
// from those landing places.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/core/insert_position.h"

namespace ulmar {

namespace detail {

// Counts over positions 0 .. size - 1 (a Fenwick tree over a power of two of them): add,
// sum before a position, and the position of the k-th counted one.
class CountTree {
public:
  explicit CountTree(int size, int32_t initial = 0) {
    while (top_ < size) top_ *= 2;
    tree_.assign(size_t(top_) + 1, 0);
    for (int i = 1; i <= top_; ++i) {
      if (i <= size) tree_[size_t(i)] += initial;
      const int parent = i + (i & -i);
      if (parent <= top_) tree_[size_t(parent)] += tree_[size_t(i)];
    }
  }
  void Add(int position, int32_t amount) {
    for (int i = position + 1; i <= top_; i += i & -i) tree_[size_t(i)] += amount;
  }
  int32_t Before(int position) const {
    int32_t sum = 0;
    for (int i = position; i > 0; i -= i & -i) sum += tree_[size_t(i)];
    return sum;
  }
  // The position holding the k-th (from 0) counted one; every count is 0 or 1. Without
  // branches on the counts: a search that takes each step or not by a select.
  int Find(int32_t k) const {
    int position = 0;
    for (int step = top_ / 2; step > 0; step /= 2) {
      const int32_t count = tree_[size_t(position + step)];
      const bool take = count <= k;
      position += take ? step : 0;
      k -= take ? count : 0;
    }
    return position;
  }

private:
  int top_ = 1;
  std::vector<int32_t> tree_;
};

// Sorts by key, equal keys keeping their order: a radix sort on the key's bits.
inline void SortByInteger(std::vector<std::pair<int32_t, int>>& entries) {
  constexpr int kBits = 11, kBuckets = 1 << kBits, kPasses = 3;
  if (entries.empty()) return;
  auto digit = [](int32_t key, int pass) {
    return (static_cast<uint32_t>(key) ^ 0x80000000u) >> (pass * kBits) & (kBuckets - 1);
  };
  std::vector<size_t> counts(size_t(kPasses) * kBuckets, 0);
  for (const auto& e : entries)
    for (int pass = 0; pass < kPasses; ++pass)
      ++counts[size_t(pass) * kBuckets + digit(e.first, pass)];
  std::vector<std::pair<int32_t, int>> other(entries.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    size_t* count = counts.data() + size_t(pass) * kBuckets;
    if (count[digit(entries.front().first, pass)] == entries.size()) continue;  // one bucket
    size_t start = 0;
    for (int b = 0; b < kBuckets; ++b) start += std::exchange(count[b], start);
    for (const auto& e : entries) other[count[digit(e.first, pass)]++] = e;
    entries.swap(other);
  }
}

// The order from the keys sorted by `sort` (stable, by `compare`).
template <class Key, class Compare, class Sort>
std::vector<int> OrderOfSorted(std::vector<Key> keys, Compare compare, Sort sort) {
  const int n = static_cast<int>(keys.size());
  if (n == 0) return {};
  // Sorted, and each run of equal keys in arrival order.
  std::vector<std::pair<Key, int>> entries;
  entries.reserve(keys.size());
  for (int i = 0; i < n; ++i) entries.emplace_back(std::move(keys[size_t(i)]), i);
  keys = {};
  sort(entries);
  std::vector<int> order(size_t(n), 0);
  std::vector<int> rank(size_t(n), 0);
  std::vector<int> run_first(1, 0);  // where each run starts in `order`
  for (int i = 0; i < n; ++i) {
    if (i > 0 && compare(entries[size_t(i - 1)].first, entries[size_t(i)].first) != 0)
      run_first.push_back(i);
    order[size_t(i)] = entries[size_t(i)].second;
    rank[size_t(order[size_t(i)])] = static_cast<int>(run_first.size()) - 1;
  }
  entries = {};
  const int runs = static_cast<int>(run_first.size());
  if (runs == n) return order;  // no equal keys: sorted is the whole answer

  // Where in its run each key lands when it arrives, kept at the key's place in `order`
  // (the k-th arrival of a run is its k-th entry there), so that the runs read it in turn.
  CountTree arrived(runs);
  std::vector<int32_t> run_size(size_t(runs), 0);
  std::vector<int32_t> landing(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    const int r = rank[size_t(i)];
    const int32_t equal = run_size[size_t(r)];
    if (equal > 0) {
      const int32_t before = arrived.Before(r);
      int found = -1;
      const int at = SortedInsertPosition(
          i, [&](int j) { return int(j < before) - int(j >= before + equal); }, found);
      landing[size_t(run_first[size_t(r)] + equal)] = (at < 0 ? i : at) - before;
    }
    arrived.Add(r, 1);
    ++run_size[size_t(r)];
  }

  // Each run rebuilt from its landing places. A short run is built by inserting in arrival
  // order; in a long one the last arrival takes its landing place among all the run's
  // places, each earlier one the place of its landing among those still free.
  constexpr int kShortRun = 2048;
  std::vector<int> run;
  for (int r = 0; r < runs; ++r) {
    const int first = run_first[size_t(r)];
    const int size = run_size[size_t(r)];
    const int32_t* lands = landing.data() + first;
    bool appended = true;
    for (int k = 0; k < size && appended; ++k) appended = lands[k] == k;
    if (appended) continue;  // in arrival order already
    if (size <= kShortRun) {
      run.clear();
      for (int k = 0; k < size; ++k) run.insert(run.begin() + lands[k], order[size_t(first + k)]);
      std::copy(run.begin(), run.end(), order.begin() + first);
    } else {
      run.assign(order.begin() + first, order.begin() + first + size);
      CountTree free_places(size, 1);
      for (int k = size - 1; k >= 0; --k) {
        const int place = free_places.Find(lands[k]);
        free_places.Add(place, -1);
        order[size_t(first + place)] = run[size_t(k)];
      }
    }
  }
  return order;
}

}  // namespace detail

// The indexes of `keys` (arrival order) in the order the insertions leave them.
// `compare(a, b)` is negative, 0 or positive and must be a consistent (strict weak) order.
template <class Key, class Compare>
std::vector<int> BisectionOrder(std::vector<Key> keys, Compare compare) {
  return detail::OrderOfSorted(std::move(keys), compare, [&](auto& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
  });
}

// The same for integers by value.
inline std::vector<int> BisectionOrder(std::vector<int32_t> keys) {
  return detail::OrderOfSorted(
      std::move(keys), [](int32_t a, int32_t b) { return (a > b) - (a < b); },
      detail::SortByInteger);
}

}  // namespace ulmar

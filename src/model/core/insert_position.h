#pragma once
// Where an element goes in a sorted list: the bisection that the sort tools and the sorted
// entity share. An element equal to one the search meets goes right after that one, which
// is not always after all its equals; the order it gives is therefore not stable.
#include <vector>

namespace ulmar {

// `compare(i)` compares the new element with the list's element i: negative when the new
// one sorts before it, 0 when equal, positive when after. `found` receives the index of an
// equal element the search met, or -1. The result is the insert position, -1 for append.
template <class Compare>
int SortedInsertPosition(int count, Compare compare, int& found) {
  found = -1;
  if (count == 0) return -1;
  const int last = count - 1;
  int c = compare(last);
  if (c >= 0) {
    if (c == 0) found = last;
    return -1;
  }
  if (count == 1) return 0;
  c = compare(0);
  if (c < 0) return 0;
  if (c == 0) {
    found = 0;
    return 1;
  }
  int lo = 0;
  int hi = last;
  while (hi - lo >= 2) {
    const int mid = lo + (hi - lo) / 2;
    c = compare(mid);
    if (c == 0) {
      found = mid;
      return mid + 1;
    }
    // Selects rather than branches: the sort tools bisect on cheap comparisons.
    lo = c > 0 ? mid : lo;
    hi = c > 0 ? hi : mid;
  }
  return hi;
}

}  // namespace ulmar

#pragma once
// A run of pixels of one row, X1 excluded: what the rasterisers hand to the painter.
#include <cstdint>
#include <vector>

namespace ulmar {

struct Span {
  int32_t Y = 0;
  int32_t X0 = 0;
  int32_t X1 = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

using SpanList = std::vector<Span>;

}  // namespace ulmar

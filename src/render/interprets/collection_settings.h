#pragma once
// The colour and symbol settings that a renderer takes from a geometry collection. They hold
// inside that collection only: when the walk leaves it, and at the start of a pass, the
// renderer's settings are again what they were before, so colours never depend on which
// collection the walk met last. A collection's Color is RGB (with UseColor), as the
// renderer's own.
#include <cstdint>
#include <vector>

#include "geometry/layers/geometry_elements.h"

namespace ulmar {

// Bound to the renderer's four published fields.
template <class Symbol>
class TCollectionSettings {
public:
  TCollectionSettings(int32_t& color, Symbol& symbol, bool& use_color, bool& use_symbol)
      : color_(color), symbol_(symbol), use_color_(use_color), use_symbol_(use_symbol) {}
  TCollectionSettings(const TCollectionSettings&) = delete;
  TCollectionSettings& operator=(const TCollectionSettings&) = delete;

  // At the start of a pass: the settings before the first collection still taken.
  void StartPass() {
    if (!taken_.empty()) Restore(taken_.front());
    taken_.clear();
  }
  void Take(const TGeometryElementCollection& c) {
    taken_.push_back({c.Handle(), color_, symbol_, use_color_, use_symbol_});
    use_color_ = c.UseColor;
    color_ = c.Color;
    use_symbol_ = c.UseSymbol;
    symbol_ = static_cast<Symbol>(c.Symbol);
  }
  // The walk leaves an element: when it is a collection taken, the settings before it.
  void Leave(const TElement* e) {
    for (size_t i = taken_.size(); e && i-- > 0;)
      if (taken_[i].collection == e->Handle()) {
        Restore(taken_[i]);
        taken_.resize(i);
        return;
      }
  }

private:
  struct Saved {
    THandle collection;
    int32_t color;
    Symbol symbol;
    bool use_color, use_symbol;
  };
  void Restore(const Saved& s) {
    color_ = s.color;
    symbol_ = s.symbol;
    use_color_ = s.use_color;
    use_symbol_ = s.use_symbol;
  }
  int32_t& color_;
  Symbol& symbol_;
  bool& use_color_;
  bool& use_symbol_;
  std::vector<Saved> taken_;  // outermost first
};

}  // namespace ulmar

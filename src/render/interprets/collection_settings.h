#pragma once
// The colour and symbol settings that a renderer takes from a geometry collection: they hold
// for the rest of the pass, and the next pass starts from the renderer's own again.
#include <cstdint>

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

  // At the start of a pass, whichever collection came last before.
  void StartPass() {
    if (changed_) {
      color_ = own_color_;
      symbol_ = own_symbol_;
      use_color_ = own_use_color_;
      use_symbol_ = own_use_symbol_;
    }
    own_color_ = color_;
    own_symbol_ = symbol_;
    own_use_color_ = use_color_;
    own_use_symbol_ = use_symbol_;
    changed_ = false;
  }
  void Take(const TGeometryElementCollection& c) {
    use_color_ = c.UseColor;
    color_ = c.Color;
    use_symbol_ = c.UseSymbol;
    symbol_ = static_cast<Symbol>(c.Symbol);
    changed_ = true;
  }

private:
  int32_t& color_;
  Symbol& symbol_;
  bool& use_color_;
  bool& use_symbol_;
  int32_t own_color_ = 0;
  Symbol own_symbol_ = 0;
  bool own_use_color_ = false, own_use_symbol_ = false;
  bool changed_ = false;  // by a collection during the pass
};

}  // namespace ulmar

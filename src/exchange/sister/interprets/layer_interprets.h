#pragma once
// The renderers that models built from layer scripts are drawn with until the default
// interpret script of the sister format exists: the sister-format points, lines and texts
// with their collections, and the areas of every area collection, so that the settings a
// layer gives its collection (@UseColor, @Color, @UseSymbol, @Symbol) take effect.
#include "render/area_interprets/area_symbol_interpret.h"

namespace ulmar {

class TInterpretScript;

// The areas of an area collection, whatever element holds each: a sister-format area by
// its colour and symbol codes, any other by the plain fill of the area renderer; the
// collection's settings hold for them all.
class TLayerAreaInterpret : public TGeometryAreaElementInterpret {
  ULMAR_CLASS(TLayerAreaInterpret, TGeometryAreaElementInterpret)

  int32_t Get_Color(TElement* e) override;
  int32_t Get_Symbol(TElement* e) override;
  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement* e) override;
  bool CanUniGoInside(TElement*) override { return false; }
};

// Adds the rows of the layer renderers to the script's current pass, one renderer for each
// kind shared by its element class and its collection.
void AddLayerInterprets(TInterpretScript* script);

}  // namespace ulmar

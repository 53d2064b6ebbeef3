#pragma once
// The renderer of geometry elements whose geometry is an area: a plain fill in the element's
// colour or a hatch of the library "Srafy.txt", by the element's symbol code or by the
// collection that holds it. Forest and cadastre renderers answer the three operations from
// their elements' data.
#include <cstdint>

#include "render/interprets/collection_settings.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TAreaElement;
class TPlosneZnacky;

class TGeometryAreaElementInterpret : public TRectInterpret {
  ULMAR_CLASS(TGeometryAreaElementInterpret, TRectInterpret)

  int32_t Color = 0;  // RGB, with UseColor
  bool UseColor = false;
  int32_t Symbol = 0;
  bool UseSymbol = false;

  void BeforeDestruction() override;

  virtual const ClassInfo* GetElementClass();
  virtual int32_t Get_Color(TElement* e);
  virtual int32_t Get_Symbol(TElement* e);

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement* e) override;
  // Leaving a collection gives back the settings it had changed.
  bool QProcessAfter(TElement* e) override;
  void LeaveElement(TElement* e) override { settings_.Leave(e); }
  bool CanUniGoInside(TElement* e) override;
  void Process(TElement* e) override;
  // A new library of "Srafy.txt" in the symbol-library directory for the device; the
  // settings a collection changed during the last pass are the renderer's own again.
  void Reset(TDevice* device) override;
  void Close() override;
  void ReadAllSymbols();
  TPlosneZnacky* Library() const { return library_; }

  static void DescribeProperties(PropertyBuilder<TGeometryAreaElementInterpret>& b);

private:
  void DrawArea(TAreaElement* area, int32_t color_code, int32_t symbol);

  TPlosneZnacky* library_ = nullptr;
  TCollectionSettings<int32_t> settings_{Color, Symbol, UseColor, UseSymbol};
};

}  // namespace ulmar

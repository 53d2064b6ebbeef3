#pragma once
// Renderers of bare geometries with fixed styling: polylines, areas with holes (filled or as
// outlines) and the XOR highlight of a selected geometry. Colours are plain RGB values.
#include <cstdint>

#include "platform/canvas/color.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TAreaElement;

class TPolyLineElementInterpret : public TRectInterpret {
  ULMAR_CLASS(TPolyLineElementInterpret, TRectInterpret)

  int32_t Color = clBlack;
  bool LinePoints = false;

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TPolyLineElementInterpret>& b);
};

class TAreaElementInterpret : public TRectInterpret {
  ULMAR_CLASS(TAreaElementInterpret, TRectInterpret)

  int32_t Color = 16776960;  // aqua
  int32_t MultiColor = 255;  // red

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  // A failure in one area beeps; the walk goes on.
  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TAreaElementInterpret>& b);

protected:
  virtual void DrawArea(TAreaElement* area);
  // The parts of exactly a multi area, else the area itself.
  void DrawParts(TAreaElement* area);
};

class TAreaAsLineInterpret : public TAreaElementInterpret {
  ULMAR_CLASS(TAreaAsLineInterpret, TAreaElementInterpret)

  void Process(TElement* e) override;

protected:
  void DrawArea(TAreaElement* area) override;
};

class TSelectedGeometryInterpret : public TRectInterpret {
  ULMAR_CLASS(TSelectedGeometryInterpret, TRectInterpret)

  int32_t Color = 0;  // 0: silver at the first Process
  double BigR = 0;
  double SmallR = 0;

  void SetBigR(double r) { BigR = r; }
  void SetSmallR(double r) { SmallR = r; }

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement* e) override;
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;

  static void DescribeProperties(PropertyBuilder<TSelectedGeometryInterpret>& b);

private:
  void DrawRect(double x, double y, double r);
  void DrawPart(TAreaElement* area);
};

}  // namespace ulmar

#pragma once
// Regular grids over the map: crosses (TCross) and lines (TLines) described by small
// elements that scripts put into the model, and their renderers, which fill the view with
// them at multiples of the spacing.
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/canvas/color.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TCross : public TElement {
  ULMAR_CLASS(TCross, TElement)

  double Width = 0;  // spacing in x, model units
  double Height = 0;
  double Size = 0;  // both arms of a cross end to end
  int32_t Color = clBlack;
  double PenWidth = 0;  // model units

  void SetStep(double step) { Width = Height = step; }

  static void DescribeProperties(PropertyBuilder<TCross>& b);
};

class TLines : public TElement {
  ULMAR_CLASS(TLines, TElement)

  double Width = 0;  // spacing of the vertical lines, model units
  double Height = 0;
  int32_t Color = clBlack;
  int32_t PenWidth = 0;  // model units

  static void DescribeProperties(PropertyBuilder<TLines>& b);
};

// The rectangle a grid covers and the grids it refused. A refusal is said once, as a
// protocol text, until the grid is drawn again or its spacing changes: a redraw never
// stops on a modal box, and a view left too wide does not repeat it on every pass.
class TGridCover {
public:
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  // The model rectangle the device shows; in a rotated view, the bounding box of its
  // corners turned back, so that the grid reaches every corner of the page.
  void Cover(TDevice* device);
  // Whether a grid of this spacing may be drawn over the rectangle (at most 1000 columns
  // and rows).
  bool Accept(TElement* grid, double width, double height);
  // The multiple of the spacing where the grid starts: min / step truncated toward zero,
  // so that grid lines lie on whole multiples; line i is at (first + i) * step.
  static double FirstMultiple(double min, double step) { return std::trunc(min / step); }

private:
  std::map<THandle, std::pair<double, double>> refused_;
};

// What the two grid renderers share: the covered rectangle, set from the device at each
// pass, and the class they take, whose exact class they draw.
class TGridInterpret : public TInterpret {
  ULMAR_CLASS(TGridInterpret, TInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void DoIt() override;

  const TGridCover& Cover() const { return cover_; }

protected:
  virtual const ClassInfo* GridClass() const = 0;
  TGridCover cover_;
};

class TInterpretKrizku : public TGridInterpret {
  ULMAR_CLASS(TInterpretKrizku, TGridInterpret)

  double HalfSize = 0;  // of the cross being drawn

  void Process(TElement* e) override;

protected:
  const ClassInfo* GridClass() const override { return TCross::StaticClass(); }
};

class TLinesInterpret : public TGridInterpret {
  ULMAR_CLASS(TLinesInterpret, TGridInterpret)

  void Process(TElement* e) override;

protected:
  const ClassInfo* GridClass() const override { return TLines::StaticClass(); }
};

}  // namespace ulmar

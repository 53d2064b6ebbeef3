#pragma once
// Draws the visible text labels of annotation layers in the stroke fonts of their kinds,
// from their reference points, with their leader lines, in one colour.
#include <cstdint>

#include "render/interprets/interpret.h"
#include "render/strokes/stroke_text.h"

namespace ulmar {

class TBGIFont;

class TTextAnnotationInterpret : public TRectInterpret {
  ULMAR_CLASS(TTextAnnotationInterpret, TRectInterpret)

  int32_t Color = 0;  // black

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TTextAnnotationInterpret>& b);

private:
  void FreeFont();
  TBGIFont* font_ = nullptr;  // owned
  TStrokeText text_;
};

}  // namespace ulmar

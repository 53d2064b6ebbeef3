#pragma once
// The stroke-font measuring base of the annotation tools: a stroke font and the text
// description it reads, both made on first use, and the device whose projection sizes the
// texts.
#include <string>

#include "model/tools/tool.h"
#include "render/devices/device.h"
#include "render/strokes/stroke_text.h"

namespace ulmar {

class TBGIFont;
class TDevice;
class TGeometryAnnotationCollection;
class TGeometryTextAnnotation;

// The text description of a label as the stroke font draws and measures it: its kind (its
// own Style, else the layer's), its reference point as the start, its direction, the text
// in code page 852.
void DescribeLabelText(TStrokeText& info, TGeometryTextAnnotation* label,
                       TGeometryAnnotationCollection* layer);

class TBGIFTool : public TTool {
  ULMAR_CLASS(TBGIFTool, TTool)

  std::string Comment;  // caption of the progress display

  TBGIFont* GetBGIF();
  TStrokeText& GetTextInfo() { return text_info_; }
  TDevice* GetDevice() const { return device_.Get(); }
  void SetDevice(TDevice* device);

  // The label's circumscribed rectangle as the font draws its text from its reference point
  // (the start of the text) in its kind (its own Style, else the layer's); the reference
  // point becomes the start point as the font left it. Nothing without a device.
  void Measure(TGeometryTextAnnotation* label, TGeometryAnnotationCollection* layer);

  // Positional parameters: 0 is the device, 1 the comment.
  static std::string PositionalName(int n);
  static void DescribeProperties(PropertyBuilder<TBGIFTool>& b);

private:
  TWeakRef<TBGIFont> bgif_;
  TWeakRef<TDevice> device_;
  TStrokeText text_info_;
};

}  // namespace ulmar

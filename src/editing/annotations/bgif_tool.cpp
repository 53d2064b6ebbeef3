/*
 * Measures label texts with a stroke font that is made when first needed. DescribeLabelText turns
 * a label into the font's input, and Measure runs the font on it and writes the resulting
 * rectangle and start point back to the label. Drawing uses the same description, so both treat a
 * text alike.
 */
#include "editing/annotations/bgif_tool.h"

#include "editing/annotations/annotation_elements.h"
#include "model/text/code_page.h"
#include "render/devices/device.h"
#include "render/strokes/bgi_font.h"
#include "render/symbols/library_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBGIFTool, "bgif_tool")

namespace {
// Bits 1 and 3: the size modes of the kind apply.
constexpr uint8_t kLabelTextFlags = 10;
}  // namespace

std::string TBGIFTool::PositionalName(int n) {
  switch (n) {
    case 0: return "Device";
    case 1: return "Comment";
    default: return "";
  }
}

void TBGIFTool::DescribeProperties(PropertyBuilder<TBGIFTool>& b) {
  using T = TBGIFTool;
  b.Element<TDevice>("Device", &T::GetDevice, &T::SetDevice);
  b.String("Comment", &T::Comment, &T::Comment);
}

TBGIFont* TBGIFTool::GetBGIF() {
  // The tool holds the font as a child and the reference is weak, so a font freed elsewhere reads
  // as null and is made again here.
  if (TBGIFont* font = bgif_.Get()) return font;
  TBGIFont* font = New<TBGIFont>();
  font->SetLibraryPath(SymbolLibraryDirectory());
  font->SetTextInfo(&text_info_);
  if (TDevice* device = GetDevice()) font->SetDevice(device);
  AddElement(font);
  bgif_ = font;
  return font;
}

void TBGIFTool::SetDevice(TDevice* device) {
  // Stored first, because GetBGIF reads it when it has to make the font; the call below serves a
  // font that already exists.
  device_ = device;
  GetBGIF()->SetDevice(device);
}

void DescribeLabelText(TStrokeText& info, TGeometryTextAnnotation* label,
                       TGeometryAnnotationCollection* layer) {
  // A label with Style 0 in a layer of Style 7 gets 7; without a layer it gets 0.
  info.Druh = static_cast<int16_t>(label->Style > 0 ? label->Style : layer ? layer->Style : 0);
  info.VychoziBod = {label->GetRefX(), label->GetRefY()};
  info.Angle = label->Angle;
  info.Flags = kLabelTextFlags;
  info.CodePage = scpLatin2;
  info.Veta = WinTo852(label->GetText());
}

void TBGIFTool::Measure(TGeometryTextAnnotation* label, TGeometryAnnotationCollection* layer) {
  if (!GetDevice() || !label) return;
  TStrokeText& info = text_info_;
  DescribeLabelText(info, label, layer);
  TBGIFont* font = GetBGIF();
  font->SetTextInfo(&info);
  // The settings of the kind must be in the description before the rectangle is calculated from
  // it.
  font->NastavInfoPodleDruhu(info.Druh);
  font->CalculateOpsanyObdelnik();
  label->SetMinX(info.Rect.MinX);
  label->SetMinY(info.Rect.MinY);
  label->SetMaxX(info.Rect.MaxX);
  label->SetMaxY(info.Rect.MaxY);
  label->SetAbsRefX(info.VychoziBod.X);
  label->SetAbsRefY(info.VychoziBod.Y);
}

}  // namespace ulmar

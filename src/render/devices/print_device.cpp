/*
 * Draws on a printer page and decides who ends the print job. Create starts a job and then takes
 * the printer's canvas, while CreateExternal only takes the canvas and sets ExternalPrint, which
 * BeforeDestruction reads to leave the job alone. Coloured lines can pass from PaintLine to
 * ThickLine and become filled polygons. Pictures placed in model units go through StretchDraw to
 * StretchDrawDevice, which works in page units.
 */
#include "render/devices/print_device.h"

#include <algorithm>
#include <cmath>

#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPrintDevice, "Device")

TPrintDevice* TPrintDevice::Create(TVirtualPrinter* printer) {
  auto* device = New<TPrintDevice>();
  if (printer) device->printer_ = printer;
  device->SetName("PRINTER");
  try {
    device->printer_->Title = kJobTitle;
    device->printer_->BeginDoc();
  } catch (...) {
    // The caller gets no pointer when the job fails to start, so the device is freed here before
    // the exception goes on.
    device->Free();
    throw;
  }
  device->Page()->SetColor(clWhite);
  device->SetCanvas(&device->printer_->Canvas());
  return device;
}

TPrintDevice* TPrintDevice::CreateExternal(TVirtualPrinter* printer) {
  auto* device = New<TPrintDevice>();
  if (printer) device->printer_ = printer;
  device->SetName("extPRINTER");
  device->Page()->SetColor(clWhite);
  device->SetCanvas(&device->printer_->Canvas());
  device->ExternalPrint = true;
  return device;
}

void TPrintDevice::BeginDocToFile(const std::string& fileName) {
  printer_->Refresh();
  printer_->BeginDocToFile(printer_->Title.substr(0, 31), fileName);
  SetCanvas(&printer_->Canvas());
}

void TPrintDevice::SetCaption(const std::string& caption) { printer_->Title = caption; }

void TPrintDevice::PaintLine(TPoint a, TPoint b) {
  TCanvas* canvas = GetCanvas();
  const TColor color = canvas->Pen().Color;
  if (ThickLines && color != clBlack && color != clWhite) return ThickLine(a.X, a.Y, b.X, b.Y);
  TCanvasDevice::PaintLine(a, b);
}

void TPrintDevice::ThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TCanvas* canvas = GetCanvas();
  if (!canvas) return;
  TPen& pen = canvas->Pen();
  if (pen.Color == clBlack || pen.Color == clWhite) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
    return;
  }
  // Half the pen width, at least 1, is laid off on both sides of the line. With width 10 from
  // (0,0) to (30,40), hw is 5, len 50, ox 3 and oy -4, so the corners are (4,-3), (-4,3), (26,43)
  // and (34,37).
  const int hw = std::max(1, pen.Width / 2);
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  // With whole coordinates this means equal end points; nothing is drawn and the division by len
  // is avoided.
  if (len < 1) return;
  const int32_t ox = static_cast<int32_t>(std::nearbyint(hw * dx / len));
  const int32_t oy = -static_cast<int32_t>(std::nearbyint(hw * dy / len));
  const TPoint quad[4] = {
      {x1 - oy, y1 - ox}, {x1 + oy, y1 + ox}, {x2 + oy, y2 + ox}, {x2 - oy, y2 - ox}};
  // The caller's brush is kept; the pen returns to solid.
  const TBrush brush = canvas->Brush();
  // Without an outline the polygon keeps the computed width; a visible pen would widen it.
  pen.Style = psClear;
  canvas->Brush().Color = pen.Color;
  canvas->Brush().Style = bsSolid;
  canvas->Polygon(quad);
  pen.Style = psSolid;
  canvas->Brush() = brush;
}

void TPrintDevice::StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy,
                               int32_t sw, int32_t sh, const TGraphic* g) {
  TPageProjection* projection = Projection();
  if (!projection) return;
  StretchDrawDevice(projection->GetPageX(x), projection->GetPageY(y),
                    projection->GetPageLengthHoriz1(w), projection->GetPageLengthVert1(h), sx, sy,
                    sw, sh, g);
}

void TPrintDevice::StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                     int32_t sy, int32_t sw, int32_t sh, const TGraphic* g) {
  if (!g || !Ready()) return;
  // JPEG and GIF pictures as their bitmaps.
  const TBitmap& bitmap = g->AsBitmap();
  TRect source{sx, sy, sx + sw, sy + sh};
  if (sx == 0 && sy == 0 && sw == 0 && sh == 0) source = {0, 0, bitmap.Width(), bitmap.Height()};
  // Added in 64 bits, because x 2000000000 with w 200000000 would overflow 32 bits; such a picture
  // is skipped.
  const int64_t right = int64_t(x) + w, bottom = int64_t(y) + h;
  if (right > INT32_MAX || bottom > INT32_MAX) return;
  GetCanvas()->StretchDraw({x, y, int32_t(right), int32_t(bottom)}, bitmap, source);
}

void TPrintDevice::BeforeDestruction() {
  // The job is ended while the canvas is still attached.
  if (printer_->Printing() && !ExternalPrint) {
    try {
      printer_->EndDoc();
    } catch (const Exception& error) {
      // The device goes all the same; the lost job is said, not hidden.
      PostProtocolText(error.what());
    }
  }
  SetCanvas(nullptr);
  TCanvasDevice::BeforeDestruction();
}

}  // namespace ulmar

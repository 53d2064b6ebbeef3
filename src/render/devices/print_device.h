#pragma once
// The device on the printer's page. A job it starts itself ends when the device is freed;
// an external one belongs to the caller.
#include <string>

#include "platform/canvas/virtual_printer.h"
#include "render/devices/canvas_device.h"

namespace ulmar {

class TPrintDevice : public TCanvasDevice {
  ULMAR_CLASS(TPrintDevice, TCanvasDevice)

  static constexpr const char* kJobTitle = "ULMAR tisk";

  // "PRINTER": starts a job titled kJobTitle on the printer (the system's by default).
  static TPrintDevice* Create(TVirtualPrinter* printer = nullptr);
  // "extPRINTER": draws on the printer's canvas; the caller runs the job.
  static TPrintDevice* CreateExternal(TVirtualPrinter* printer = nullptr);

  // Lines in a colour other than black and white drawn as filled quadrilaterals.
  bool ThickLines = false;
  bool ExternalPrint = false;
  void SetExternalPrint(bool external) { ExternalPrint = external; }

  TVirtualPrinter& GetPrinter() const { return *printer_; }
  // A job on the printer written to the file (internal path), named by the first 31
  // characters of the title; its first page begins.
  void BeginDocToFile(const std::string& fileName);
  void SetCaption(const std::string& caption) override;
  TPrinterOrientation GetOrientation() const { return printer_->Orientation(); }

  // A printer page is never cleared.
  void Reset() override {}
  void Close() override {}
  void ThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Thick lines draw glyphs by their strokes too.
  bool StrokeGlyph(std::span<const TModelStroke> strokes) override {
    return !ThickLines && TCanvasDevice::StrokeGlyph(strokes);
  }
  // Pictures onto the paper from the source rectangle (the whole picture when all four
  // are 0).
  void StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy, int32_t sw,
                   int32_t sh, const TGraphic* g) override;
  void StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, const TGraphic* g) override;

protected:
  void BeforeDestruction() override;
  void PaintLine(TPoint a, TPoint b) override;
  // Line by line, through PaintLine.
  void RowLinesToDevice(std::span<const Span> spans) override { TDevice::RowLinesToDevice(spans); }

private:
  TVirtualPrinter* printer_ = &Printer();
};

}  // namespace ulmar

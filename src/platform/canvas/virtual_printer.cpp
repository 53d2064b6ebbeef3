/*
 * Works out the page in device pixels from paper, resolution and orientation, and names the file
 * of each document that a PdfCanvas writes. The setters end in Refresh, which leaves the canvas
 * alone while a document is open; EndDoc calls it again, so a change made while printing counts
 * from the next document. BeginDoc and BeginDocToFile both lead to Start, and EndDoc or Abort
 * finishes the document.
 */
#include "platform/canvas/virtual_printer.h"

#include <cmath>
#include <filesystem>

#include "platform/files/paths.h"
#include "platform/text/utf8.h"

namespace ulmar {

TVirtualPrinter::TVirtualPrinter() : canvas_(std::make_unique<PdfCanvas>()) { Refresh(); }

void TVirtualPrinter::SetPaper(double widthMm, double heightMm) {
  width_mm_ = widthMm;
  height_mm_ = heightMm;
  Refresh();
}

void TVirtualPrinter::SetResolution(int dpiX, int dpiY) {
  dpi_x_ = std::max(1, dpiX);
  dpi_y_ = std::max(1, dpiY);
  Refresh();
}

void TVirtualPrinter::SetOrientation(TPrinterOrientation orientation) {
  orientation_ = orientation;
  Refresh();
}

int TVirtualPrinter::PageWidth() const {
  const double mm = orientation_ == poPortrait ? width_mm_ : height_mm_;
  // Paper 210 mm wide at 600 dpi gives 4960.6, so 4961 pixels; landscape swaps the two sides.
  return static_cast<int>(std::lround(mm / 25.4 * dpi_x_));
}

int TVirtualPrinter::PageHeight() const {
  const double mm = orientation_ == poPortrait ? height_mm_ : width_mm_;
  return static_cast<int>(std::lround(mm / 25.4 * dpi_y_));
}

void TVirtualPrinter::Refresh() {
  if (canvas_->DocumentOpen()) return;
  canvas_->SetPage(PageWidth(), PageHeight(), dpi_x_, dpi_y_);
}

void TVirtualPrinter::Start(const std::string& hostPath) {
  // A document still open is finished and kept, not dropped.
  if (Printing()) EndDoc();
  Refresh();
  output_file_ = hostPath;
  canvas_->BeginDocument(hostPath);
}

void TVirtualPrinter::BeginDoc() {
  // The title names the file: characters that a file name cannot hold become "_".
  std::string name = AnsiToUtf8(Title.empty() ? std::string("ULMAR") : Title);
  // Works on UTF-8 bytes: "A/B: 1" becomes "A_B_ 1". The unsigned cast keeps bytes of accented
  // letters from looking like control characters.
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|' || (static_cast<unsigned char>(c) < 32))
      c = '_';
  if (name == "." || name == "..") name = "ULMAR";
  const std::filesystem::path dir = OutputDirectory.empty()
                                        ? std::filesystem::current_path()
                                        : std::filesystem::path(OutputDirectory);
  document_name_ = Title;
  Start((dir / (name + ".pdf")).string());
}

void TVirtualPrinter::BeginDocToFile(const std::string& documentName, const std::string& fileName) {
  // Resolved before Start, so a bad name leaves a running document untouched.
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) throw EPrinterError("Cannot create file " + fileName);
  document_name_ = documentName;
  Start(*host);
}

void TVirtualPrinter::NewPage() { canvas_->NewPage(); }

void TVirtualPrinter::EndDoc() {
  canvas_->EndDocument();
  Refresh();
}

// Ends the document before deleting its file; without one it does nothing, so an earlier finished
// file stays.
void TVirtualPrinter::Abort() {
  if (!Printing()) return;
  try {
    EndDoc();
  } catch (const Exception&) {
    // The file goes anyway.
  }
  std::error_code ignored;
  std::filesystem::remove(output_file_, ignored);
}

TVirtualPrinter& Printer() {
  static TVirtualPrinter printer;
  return printer;
}

}  // namespace ulmar

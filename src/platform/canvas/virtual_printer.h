#pragma once
// The printer of the system: a virtual one that writes each print job as one PDF file, page
// by page, at the printer's resolution and paper size. Its canvas is there before a job
// starts (for measuring and setting up pages); drawing reaches paper only inside a job.
#include <memory>
#include <string>

#include "platform/canvas/pdf_canvas.h"

namespace ulmar {

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TVirtualPrinter {
public:
  TVirtualPrinter();

  // Paper in millimetres and the resolution in pixels per inch; A4 at 300 by default.
  void SetPaper(double widthMm, double heightMm);
  void SetResolution(int dpiX, int dpiY);
  void SetOrientation(TPrinterOrientation orientation);
  TPrinterOrientation Orientation() const { return orientation_; }
  // Pixels of the printable page (the whole sheet) in the current orientation.
  int PageWidth() const;
  int PageHeight() const;

  // The job title (Windows-1250); a job without an output file of its own is written to
  // the output directory under the title, unsafe characters replaced.
  std::string Title;
  std::string OutputDirectory;  // host path; the current directory when empty

  void BeginDoc();
  // A job written to the file given (an internal path).
  void BeginDocToFile(const std::string& documentName, const std::string& fileName);
  void NewPage();
  void EndDoc();
  // Ends the job and removes what it wrote: a cancelled job leaves no partial file.
  void Abort();
  bool Printing() const { return canvas_->DocumentOpen(); }
  int PageNumber() const { return canvas_->PageCount(); }
  // The file of the running or last job (host path).
  const std::string& OutputFile() const { return output_file_; }
  const std::string& DocumentName() const { return document_name_; }

  TCanvas& Canvas() { return *canvas_; }
  // Brings the canvas to the paper and resolution set (before a job).
  void Refresh();

private:
  void Start(const std::string& hostPath);

  double width_mm_ = 210, height_mm_ = 297;
  int dpi_x_ = 300, dpi_y_ = 300;
  TPrinterOrientation orientation_ = poPortrait;
  std::string output_file_;
  std::string document_name_;
  std::unique_ptr<PdfCanvas> canvas_;
};

// The printer in use.
TVirtualPrinter& Printer();

}  // namespace ulmar

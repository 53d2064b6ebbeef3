#pragma once
// The printers a job can go to: the virtual PDF printer, which writes the file the user
// named, and the CUPS queues, which get the finished PDF through `lp` (an argument vector,
// never a shell). Without CUPS only the virtual printer is offered.
#include <string>
#include <vector>

namespace ulmar {

// The virtual printer's name in the printer list.
inline constexpr const char* kVirtualPrinterName = "ULMAR PDF";

// The virtual printer first, then the CUPS destinations (`lpstat -e`) when CUPS answers.
std::vector<std::string> PrinterNames();

// The printer that the platform has chosen: its queue, the kind of its driver and where
// its jobs go. There is no device mode: copies and paper go with each job.
struct TPrinterSetting {
  std::string Device;  // the virtual printer's name or a CUPS queue
  std::string Driver;  // "PDF" or "CUPS"
  std::string Port;    // the virtual printer's output directory, or "lp"
};

// The platform's current printer: the CUPS default destination (`lpstat -d`) when CUPS
// names one, else the virtual printer.
TPrinterSetting GetPrintersPrinter();
// The program's own printer, which a print job without a printer of its own goes to (the
// virtual printer until SetPrinterByPrinters is called).
const TPrinterSetting& ProgramPrinter();
// Copies the platform's current printer into the program's own.
void SetPrinterByPrinters();

// Sends the PDF (a host path) to the CUPS queue as `lp -d PRINTER -n COPIES -t TITLE`, the
// file on its standard input; the empty text on success, else what went wrong.
std::string SendToPrinter(const std::string& printer, int copies, const std::string& title,
                          const std::string& pdf);

}  // namespace ulmar

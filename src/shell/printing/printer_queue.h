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

// Sends the PDF (a host path) to the CUPS queue as `lp -d PRINTER -n COPIES -t TITLE`, the
// file on its standard input; the empty text on success, else what went wrong.
std::string SendToPrinter(const std::string& printer, int copies, const std::string& title,
                          const std::string& pdf);

}  // namespace ulmar

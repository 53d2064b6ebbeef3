/*
 * Prints what an interpret shows: a desktop cut into sheets, the chosen pages of a multi-page
 * desktop, or any other input in a single run. DoIt puts a print device in the place of the
 * interpret's screen, runs one of these paths, then restores the screen, frees the device and
 * sends the finished file to the printer. The two desktop paths ask through OpenDialog and check
 * Stopped after each page; when they return false, DoIt aborts the job. The dialog is freed only
 * once the page loop has returned.
 */
#include "shell/printing/print_tool.h"

#include <filesystem>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/print_pages.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "render/devices/print_device.h"
#include "render/interprets/interpret.h"
#include "shell/printing/print_dialog.h"
#include "shell/printing/printer_queue.h"

namespace ulmar {
namespace {

// The first child of the class.
template <class T>
T* ChildOf(TElement* input) {
  auto* entity = dynamic_cast<TEntity*>(input);
  if (!entity) return nullptr;
  // The input itself is preferred to its children, and of those only the direct ones are looked
  // at.
  if (auto* self = dynamic_cast<T*>(input)) return self;
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (auto* found = dynamic_cast<T*>(entity->Get(i))) return found;
  return nullptr;
}

void CentreOn(TPrintDevice& device, double x, double y, double scale) {
  // Kept aside and put back, so that changing the projection cannot alter the virtual scale taken
  // from the screen.
  const double virtualScale = device.Projection()->VirtualScale;
  device.Projection()->ChangeProjection({x, y}, scale, device.Page());
  device.Projection()->VirtualScale = virtualScale;
}

}  // namespace

ULMAR_DEFINE_CLASS(TPrint, "Print")

void TPrint::DescribeProperties(PropertyBuilder<TPrint>& b) {
  b.String("FileName", &TPrint::FileName, &TPrint::FileName);
  b.Boolean("SilentMode", &TPrint::SilentMode, &TPrint::SetSilentMode);
  b.String("PrinterName", &TPrint::PrinterName, &TPrint::PrinterName);
  b.Integer("Copies", &TPrint::Copies, &TPrint::Copies);
}

std::string TPrint::Destination() const {
  return PrinterName.empty() ? ProgramPrinter().Device : PrinterName;
}

bool TPrint::VirtualPrinter() const { return Destination() == kVirtualPrinterName; }

TPrintDevice* TPrint::StartJob() {
  TVirtualPrinter& printer = Printer();
  // Without a file of its own the job is named by its title in the output directory; a
  // CUPS printer gets that file when the job is whole.
  if (FileName.empty()) return TPrintDevice::Create(&printer);
  TPrintDevice* device = TPrintDevice::CreateExternal(&printer);
  device->ExternalPrint = false;  // the job ends with the device
  try {
    device->SetCaption(TPrintDevice::kJobTitle);
    device->BeginDocToFile(FileName);
  } catch (...) {
    // Freed here because the exception leaves DoIt's own pointer null, so its handler could not do
    // it.
    device->Free();
    throw;
  }
  return device;
}

void TPrint::DoIt() {
  TTool::DoIt();
  // Reset before the early returns, so a print that never starts does not keep the success of the
  // one before.
  succeeded_ = false;
  auto* interpret = dynamic_cast<TInterpret*>(GetInput());
  if (!interpret) return;
  TDevice* screen = interpret->GetDevice();
  if (!screen) return ShowMessage("Není nastaveno zařízení interpretru");
  TVirtualPrinter& printer = Printer();
  if (printer.Printing()) return ShowMessage("Dosud se tiskne");

  TPrintDevice* device = nullptr;
  try {
    device = StartJob();
    if (!device) return;
    interpret->Printing = true;
    TPageProjection* from = screen->Projection();
    // Starts with the screen's centre and scale. A plain input is printed with these, while the
    // desktop paths set their own for each page through CentreOn.
    device->Projection()->ChangeProjection({from->Center_X, from->Center_Y}, from->Scale,
                                           device->Page());
    device->Projection()->VirtualScale = from->VirtualScale;
    interpret->Reset(device);
  } catch (const Exception& error) {
    if (device) {
      printer.Abort();
      device->Free();
    }
    interpret->Printing = false;
    return ShowError(std::string("Problémy s přípravou tisku: ") + error.what());
  }

  bool goesOut = true, failed = false;
  try {
    TElement* input = interpret->GetInput();
    if (auto* desktop = ChildOf<TDesktop>(input))
      goesOut = PrintDesktop(*interpret, *device, *desktop);
    else if (auto* pages = ChildOf<TMultiPageDesktop>(input))
      goesOut = PrintMultiPage(*interpret, *device, *pages);
    else
      interpret->DoIt();
  } catch (const Exception& error) {
    failed = true;
    ShowError(std::string("Problémy s tiskem: ") + error.what());
  }

  try {
    // The screen goes back first, so the interpret is not left with a freed device. Abort comes
    // before Free because the job ends with the device.
    interpret->Reset(screen);
    if (!goesOut || failed) printer.Abort();
    device->Free();
    interpret->Printing = false;
    // Sent only after Free, when the file is whole. For the virtual printer the file itself is the
    // result.
    if (goesOut && !failed && !VirtualPrinter()) {
      const std::string job = printer.OutputFile();
      const std::string problem =
          SendToPrinter(Destination(), Copies, TPrintDevice::kJobTitle, job);
      // The file was only the job's carrier unless the user named it.
      std::error_code ignored;
      if (FileName.empty()) std::filesystem::remove(job, ignored);
      if (!problem.empty()) {
        failed = true;
        ShowError("Problémy s tiskem: " + problem);
      }
    }
  } catch (const Exception& error) {
    failed = true;
    ShowError(std::string("Problémy s přípravou tisku: ") + error.what());
  }
  succeeded_ = goesOut && !failed;
  // A cancelled job is passed as failed too, which keeps the closing message away.
  if (TPrintDialogTool* dialog = Dialog()) dialog->EndOfJob(!succeeded_, Destination());
  FreeDialog();
  // Posted after a failed or cancelled job as well, but not when DoIt returned before printing
  // began.
  interpret->PostMsgToOwners(tm_EndOfPrint, nullptr, false);
}

TPrintDialogTool* TPrint::OpenDialog(TPrintDevice& device, TDesktop& desktop, bool multiPage) {
  FreeDialog();
  auto* dialog = New<TPrintDialogTool>();
  dialog_ = dialog;
  AddElement(dialog);
  // Both this and the device have to be set before SetInput, which makes the sheets from them.
  dialog->SetMultiPage(multiPage);
  dialog->SetPrintDevice(&device);
  dialog->SetInput(&desktop);
  if (!multiPage) {
    dialog->SetSilentMode(SilentMode);
    dialog->SetFileName(FileName);
  }
  dialog->PrinterName = Destination();
  dialog->DoIt();
  // The dialog may be gone after its modal loop, so the reference is tested before the pointer is
  // used.
  if (!Dialog() || !dialog->GetOutput()) return nullptr;
  PrinterName = dialog->PrinterName;
  return dialog;
}

void TPrint::FreeDialog() {
  if (TPrintDialogTool* dialog = dialog_.Get()) FreeElement(dialog);
  dialog_ = nullptr;
}

bool TPrint::Stopped() const {
  TPrintDialogTool* dialog = Dialog();
  // A dialog that has disappeared counts as a stop.
  return !dialog || dialog->Aborted();
}

bool TPrint::PrintDesktop(TInterpret& interpret, TPrintDevice& device, TDesktop& desktop) {
  TPrintDialogTool* dialog = OpenDialog(device, desktop, false);
  if (!dialog) return false;
  TPrintPages* pages = dialog->GetPrintPages();
  const double scale = pages->GetScale();
  const int n = pages->GetPagesCount();
  dialog->PutStartTime(PrintClockNow());
  for (int i = 0; i < n; ++i) {
    if (n > 1)
      dialog->PutPageNo("Tisk strany č. " + std::to_string(device.GetPrinter().PageNumber()) +
                        " (" + std::to_string(n) + ")");
    TDrawRectangle* sheet = pages->GetPrintPage(i);
    CentreOn(device, (sheet->GetMinX() + sheet->GetMaxX()) / 2,
             (sheet->GetMinY() + sheet->GetMaxY()) / 2, scale);
    interpret.DoIt();
    // Lets a click on Cancel get through between sheets; without it Stopped would not see the
    // abort.
    ProcessPendingMessages();
    if (Stopped()) return false;
    // No new page after the last sheet, which would add a blank one.
    if (i < n - 1) device.GetPrinter().NewPage();
  }
  return n > 0;
}

bool TPrint::PrintMultiPage(TInterpret& interpret, TPrintDevice& device, TMultiPageDesktop& multi) {
  TElement* input = interpret.GetInput();
  TDesktop* first = multi.ElementsCount() > 0 ? dynamic_cast<TDesktop*>(multi.Get(0)) : nullptr;
  if (!first) return false;
  TPrintDialogTool* dialog = OpenDialog(device, *first, true);
  const int count = multi.ElementsCount();
  if (!dialog || !dialog->ReadPageList(count)) return false;
  TPrintPages* pages = dialog->GetPrintPages();
  if (pages->GetPagesCount() < 1) return false;
  TDrawRectangle* sheet = pages->GetPrintPage(0);
  // The sheet's offset from the first desktop is applied to each page. If the desktop's centre is
  // at 50 and the sheet's at 100, dx is 50, and a page centred at 350 is printed around 400.
  const double dx =
      (sheet->GetMinX() + sheet->GetMaxX()) / 2 - (first->GetMinX() + first->GetMaxX()) / 2;
  const double dy =
      (sheet->GetMinY() + sheet->GetMaxY()) / 2 - (first->GetMinY() + first->GetMaxY()) / 2;
  const double scale = pages->GetScale();
  const std::set<int>& only = dialog->PageList();
  // With pages 2 and 4 chosen out of 5, last is 4: a new page is started after 2 but not after 4.
  const int last = only.empty() ? count : *only.rbegin();
  bool any = false;
  dialog->PutStartTime(PrintClockNow());
  try {
    for (int i = 0; i < count; ++i) {
      auto* page = dynamic_cast<TDesktop*>(multi.Get(i));
      if (!page || (!only.empty() && !only.count(i + 1))) continue;
      multi.SetActualPage(page);
      dialog->PutPageNo("Tisk strany č. " + std::to_string(i + 1) + " (" + std::to_string(count) +
                        ")");
      CentreOn(device, (page->GetMinX() + page->GetMaxX()) / 2 + dx,
               (page->GetMinY() + page->GetMaxY()) / 2 + dy, scale);
      interpret.SetInput(page);
      interpret.DoIt();
      any = true;
      ProcessPendingMessages();
      if (Stopped()) break;
      if (i + 1 < last) device.GetPrinter().NewPage();
    }
  } catch (...) {
    // The loop sets single pages as input, so the original is put back on this way out too.
    interpret.SetInput(input);
    throw;
  }
  interpret.SetInput(input);
  // A stop leaves the loop with any already true, hence the second check.
  return any && !Stopped();
}

}  // namespace ulmar

#pragma once
// The print tool: prints what a renderer shows, a desktop cut into sheets, each page of a
// multi-page desktop on a sheet of its own, or the plain drawing on one sheet. Every job is
// a PDF of the virtual printer; a CUPS printer gets the finished file through `lp`. A
// cancelled or failed job is aborted and leaves no file, and the end is told only of a job
// that went out whole.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TDesktop;
class TInterpret;
class TMultiPageDesktop;
class TPrintDevice;
class TPrintDialogTool;

class TPrint : public TTool {
  ULMAR_CLASS(TPrint, TTool)

  // The job goes to this file (an internal path) instead of the printer's own.
  std::string FileName;
  bool SilentMode = false;
  // The printer of PrinterNames(); the program's printer (ProgramPrinter) when empty. The
  // dialog offers the list and sets the one chosen.
  std::string PrinterName;
  int32_t Copies = 1;

  void SetSilentMode(bool value) { SilentMode = value; }
  void DoIt() override;
  // The dialog of the running job (none outside it).
  TPrintDialogTool* Dialog() const { return dialog_.Get(); }
  // Whether the last job went out whole.
  bool Succeeded() const { return succeeded_; }

  static void DescribeProperties(PropertyBuilder<TPrint>& b);

private:
  std::string Destination() const;
  bool VirtualPrinter() const;
  TPrintDevice* StartJob();
  // Whether the job is to go out (false: cancelled or stopped).
  bool PrintDesktop(TInterpret& interpret, TPrintDevice& device, TDesktop& desktop);
  bool PrintMultiPage(TInterpret& interpret, TPrintDevice& device, TMultiPageDesktop& pages);
  // The dialog for the desktop, or none when the user cancelled.
  TPrintDialogTool* OpenDialog(TPrintDevice& device, TDesktop& desktop, bool multiPage);
  void FreeDialog();
  bool Stopped() const;

  TWeakRef<TPrintDialogTool> dialog_;
  bool succeeded_ = false;
};

}  // namespace ulmar

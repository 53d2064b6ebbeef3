#pragma once
// The main tool's protocol window (TMemoFormDevice, a form holding a read-only memo of the
// protocol lines) and its progress monitor (TProgressMonitor, which keeps the state that
// the progress messages 10 to 14 report).
#include <string>
#include <vector>

#include "model/world/basic_main_tool.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TMemo;

class TMemoFormDevice : public TFormTool {
  ULMAR_CLASS(TMemoFormDevice, TFormTool)

  void CreateForm() override;
  // Appends the line to the memo and shows the window.
  void AddLine(const std::string& line);
  std::vector<std::string> Lines() const;

private:
  TMemo* memo_ = nullptr;  // the form's
};

class TProgressMonitor : public TTool {
  ULMAR_CLASS(TProgressMonitor, TTool)

  TProgressState ProgressState;
  int32_t Messages = 0;  // progress messages seen

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TProgressMonitor>& b);
};

}  // namespace ulmar

#pragma once
// A main tool of the project's own for programs and tests that run without the shell: a
// technology, as the world's main tool is, so that scripts can run tools in it. Made, it
// makes a world (or joins the one there is), becomes its main tool and installs the
// world's hooks. It receives every element message without receiver and keeps what they
// say where the program can read it: protocol lines, progress and status texts, and a quit
// request, which ends the application.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/tools/technology.h"

namespace ulmar {

struct TProgressState {
  bool Active = false;
  std::string ProcessName;
  int32_t MinProgress = 0;
  int32_t MaxProgress = 0;
  int32_t Progress = 0;
  std::string Text;
};

class TBasicMainTool : public TTechnology {
  ULMAR_CLASS(TBasicMainTool, TTechnology)

  std::vector<std::string> Protocol;  // kind 8, in arrival order
  TProgressState ProgressState;       // kinds 10 to 14
  int32_t ProgressMessages = 0;
  std::string StatusText;  // kind 47
  bool QuitRequested = false;
  // Called with each protocol line as it arrives (a program echoes them).
  std::function<void(const std::string&)> OnProtocol;
  // Runs the script file that a window's event asks for (kind 107), the posting element as
  // its sender; without it the request is only written to the protocol.
  std::function<void(const std::string& script, TElement* sender)> OnRunScript;

  void AfterConstruction() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  void on_tm_QuitTask(TUlmarMessage*& message, bool& handled) override;
  void on_tm_Done(TUlmarMessage*& message, bool& handled) override;
  virtual void on_tm_AddToProtocol(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_StartProgress(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Progress(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_MaxProgress(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_EndProgress(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_ProgressText(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_ShowText(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Run(TUlmarMessage*& message, bool& handled);

  int32_t GetProtocolCount() const { return static_cast<int32_t>(Protocol.size()); }

  static void DescribeProperties(PropertyBuilder<TBasicMainTool>& b);
};

}  // namespace ulmar

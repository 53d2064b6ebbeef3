#pragma once
// Tools: command objects that take an input element and parameters (published properties or
// parameter elements), do their work in DoIt, and give their result in Output or in a result
// property. A tool keeps a small state set, reports progress to the main tool and can be
// built from a tool model (model/tools/element_models.h).
#include <cstdint>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/core/ulmar_message.h"

namespace ulmar {

class TToolModel;

// The state set: element n is bit n of a 16-bit word.
using TToolStatus = uint16_t;
enum TToolState : TToolStatus {
  st_FOCUSED = 0x1,  // run and not yet quit
  st_BUSY = 0x2,
  st_BREAK = 0x4,           // a break was requested
  st_BREAK_AND_DOIT = 0x8,  // a break with restart (cleared together with st_BREAK)
  st_DIE = 0x10,
  st_Progress = 0x20,  // a progress run is open
  st_NoProgress = 0x40,
  st_IDLE = 0x80,
  st_ZeroActivity = 0x100,
  st_HighActivity = 0x200,
};

// The shared parameter elements of a tool (and of the tools of a sequence).
class TParameters : public TOwnerEntity {
  ULMAR_CLASS(TParameters, TOwnerEntity)
};

class TToolProperties : public TOwnerElement {
  ULMAR_CLASS(TToolProperties, TOwnerElement)
};

// Progress reports (kinds 10 to 13) to the main tool's progress monitor.
class TProgressMessage : public TUlmarMessage {
  ULMAR_CLASS(TProgressMessage, TUlmarMessage)

  int32_t MaxProgress = 0;
  int32_t Progress = 0;
  int32_t MinProgress = 0;
  std::string ProcessName;

  static TProgressMessage* Create(int32_t code, TElement* sender, TElement* receiver);

  static void DescribeProperties(PropertyBuilder<TProgressMessage>& b);
};

// Which published property a positional parameter (counted from 0) of a tool class stands
// for. It is a property of the class, so that a compiler can ask it without making a tool.
using TPositionalNames = std::string (*)(int n);
// Declares the mapping of a class; classes derived from it that declare none share it.
void SetClassPositionalNames(const ClassInfo* cls, TPositionalNames names);
// The mapping of the class or of its nearest base that has one; "" without one.
std::string ClassNumberToPropertyName(const ClassInfo* cls, int n);

// Registers a tool class; a class that declares `static std::string PositionalName(int n)`
// (or inherits one) also declares its positional parameters with it.
template <class T>
void RegisterToolClass() {
  RegisterUlmarClass(T::StaticClass());
  if constexpr (requires(int n) { T::PositionalName(n); })
    SetClassPositionalNames(T::StaticClass(), &T::PositionalName);
}

class TTool : public TOwnerEntity {
  ULMAR_CLASS(TTool, TOwnerEntity)

  TToolStatus State = 0;
  int32_t Error = 0;  // the tool's error code, 0 for none
  bool DynamicTool = false;

  bool HasState(TToolStatus bits) const { return (State & bits) != 0; }
  void SetState(TToolStatus bits, bool on);

  TElement* GetInput() const { return Input.Get(); }
  TElement* GetOutput() const { return Output.Get(); }
  // Neither takes ownership.
  virtual void SetInput(TElement* element);
  virtual void SetOutput(TElement* element);
  // Created on first use and held as a child.
  virtual TEntity* GetParameters();
  // Lets the old entity go (FreeElement), then holds the new one as a child.
  virtual void SetParameters(TEntity* entity);
  virtual TElement* GetNameParameter(const std::string& name);
  virtual void SetNameParameter(const std::string& name, TElement* element);
  // True requests a break; false clears the break and the break-and-restart request.
  virtual void SetBreak(bool flag);
  // Marks the tool focused; every tool calls it first from its own DoIt.
  virtual void DoIt();
  virtual bool IsPossibleToQuit();
  // Enters zero activity; whether the tool is not in high activity.
  virtual bool ReadyForZeroActivity();
  virtual void EndZeroActivity();
  // Builds the tool from its SelfModel.
  virtual void CreateSelfByModel();
  virtual void CreateDynamicPart();
  virtual void DestroyDynamicPart();
  // Writes the tool's current property texts back into its model.
  virtual void UpdateModel();
  // Kinds 0 to 3; only QuitTask does anything here, and none marks the message handled.
  virtual void on_tm_StartTask(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_QuitTask(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_EndTask(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Done(TUlmarMessage*& message, bool& handled);
  // The property that positional parameter n stands for: by default the class's mapping
  // (ClassNumberToPropertyName), "" when the tool takes no positional parameters.
  virtual std::string NumberToPropertyName(int n);

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void BeforeDestruction() override;

  // The property that NumberToPropertyName(n) names, in its text form; nothing for "".
  std::string GetPropertyNumber(int n);
  void SetPropertyNumber(int n, const std::string& text);

  bool GetNoParameters();
  void AddParameter(TElement* element);
  void FreeParameter(TElement* element);
  void FreeParameters();
  TElement* GetParameter(int index);
  void PutParameter(int index, TElement* element);  // raw slot write
  void AddNamedParameter(TElement* element);        // under the element's own name

  bool GetBusy() const { return HasState(st_BUSY); }
  void SetBusy(bool flag) { SetState(st_BUSY, flag); }
  bool GetIdle() const { return HasState(st_IDLE); }
  void SetIdle(bool flag) { SetState(st_IDLE, flag); }
  bool GetZeroActivity() const { return HasState(st_ZeroActivity); }
  void SetZeroActivity(bool flag) { SetState(st_ZeroActivity, flag); }
  bool GetHighActivity() const { return HasState(st_HighActivity); }
  // Leaving high activity while in zero activity posts kind 30 to the main tool.
  void SetHighActivity(bool flag);
  bool GetInProgress() const { return HasState(st_Progress); }
  void SetInProgress(bool flag) { SetState(st_Progress, flag); }
  bool GetNoProgress() const { return HasState(st_NoProgress); }
  void SetNoProgress(bool flag) { SetState(st_NoProgress, flag); }
  bool GetBreakWork() const { return HasState(st_BREAK | st_BREAK_AND_DOIT); }
  bool GetFocused() const { return HasState(st_FOCUSED); }

  // Progress to the main tool, only from the application's main thread and never under
  // NoProgress; only the run that StartProgress opened reports.
  void StartProgress(const std::string& name, int32_t min, int32_t max);
  void SetProgress(int32_t value);
  void SetMaxProgress(int32_t value);
  void SetProgressText(const std::string& text);
  void EndProgress();

  // The first child that is a TToolModel.
  TToolModel* GetSelfModel();
  // Lets the old model go (FreeElement) and holds the new one.
  void SetSelfModel(TToolModel* model);

  static void DescribeProperties(PropertyBuilder<TTool>& b);

protected:
  // For tools that hold their result as a child: holds the new output, then lets the old
  // one go (FreeElement), so that an output found inside the old one survives.
  void HoldOutput(TElement* element);

  // Not owned; they read none once their element is gone.
  TWeakRef<TElement> Input;
  TWeakRef<TElement> Output;
  TWeakRef<TEntity> Parameters;
};

class TResultTool : public TTool {
  ULMAR_CLASS(TResultTool, TTool)

  std::string Result;

  static void DescribeProperties(PropertyBuilder<TResultTool>& b);
};

class TBooleanTool : public TTool {
  ULMAR_CLASS(TBooleanTool, TTool)

  bool Result = false;

  static void DescribeProperties(PropertyBuilder<TBooleanTool>& b);
};

class TOrdinalTool : public TTool {
  ULMAR_CLASS(TOrdinalTool, TTool)

  int32_t GetResult() const { return Result; }
  virtual void SetResult(int32_t value) { Result = value; }

  static void DescribeProperties(PropertyBuilder<TOrdinalTool>& b);

protected:
  int32_t Result = 0;
};

// Frees a tool that nothing holds; its output survives also when the tool or one of its
// parts held it, and is left to the caller. The output, none when it was the tool itself.
TElement* FreeToolKeepingOutput(TTool* tool);

// Creates the named class; when that is a tool, gives it the input, runs it and frees it.
// Whether a tool was created.
bool CreateAndExecuteTool(const std::string& className, TElement* input);

// Ends the progress a tool started, however its run is left.
class ProgressScope {
public:
  ProgressScope(TTool* tool, bool on) : tool_(tool), on_(on) {}
  ~ProgressScope() {
    if (on_) tool_->EndProgress();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

private:
  TTool* tool_;
  bool on_;
};

}  // namespace ulmar

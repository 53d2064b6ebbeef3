#pragma once
// The line script interpreter: runs ".kel" scripts and single lines. Each line controls the
// flow (IF, FOR, WHILE, REPEAT and their ends), declares a variable, assigns a value to a
// property or a variable, or evaluates a command (a tool run by class name, an element
// created or found, another script called). Errors go to a message box, or with ByDDE to
// the result lines that an outside caller reads.
//
// The class keeps the run, the lines and the reporting; its parts lie beside it: the flow
// words and their stack (flow_words.h, flow_stack.h), the operand evaluator
// (operand_evaluator.h), the command table (line_commands.h), the statement of one line
// (statement.cpp) and the variables (variables.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/classes/class_definition.h"
#include "model/core/owner_entity.h"
#include "model/tools/tool.h"
#include "model/values/type_elements.h"
#include "script/line/flow_info.h"
#include "script/line/flow_stack.h"
#include "script/line/line_code.h"
#include "script/line/line_operand.h"
#include "script/line/variables.h"

namespace ulmar {

class TCommandLine : public TTool {
  ULMAR_CLASS(TCommandLine, TTool)

  bool ByDDE = false;      // errors go to the result lines instead of a message box
  bool SmartMode = false;  // one line per posted message instead of a loop

  // CALL nests at most this deep; so do interpreters that run inside one another.
  static constexpr int kMaxCallDepth = 64;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Runs Line, else Lines, else the file ActualDirectory + FileName.
  void DoIt() override;
  void SetInput(TElement* element) override;  // also the active element
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  virtual void on_tm_CMDLNextLine(TUlmarMessage*& message, bool& handled);

  static std::string PositionalName(int n);

  const std::string& GetLine() const { return Line; }
  void SetLine(const std::string& text) { Line = text; }
  const std::vector<std::string>& GetLines() const { return Lines; }
  // Clears Line and takes the list.
  void SetLines(std::vector<std::string> lines);
  void SetNextLine(const std::string& text) { Lines.push_back(text); }
  const std::string& GetActualDirectory() const { return ActualDirectory; }
  // Stored with a trailing backslash; an empty path becomes "\".
  void SetActualDirectory(const std::string& path);
  const std::string& GetFileName() const { return FileName; }
  // Clears Line and Lines.
  void SetFileName(const std::string& name);

  // The results of the last line, followed by every error line of the run: an error stays
  // visible to the caller whatever the lines after it did.
  std::vector<std::string> GetResultLines() const;
  const std::vector<std::string>& GetErrorLines() const { return ErrorLines; }
  void SetResultLine(const std::string& text);
  std::string GetResultLine() const;  // the first result of the line, or ""
  void SetResultLines(std::vector<std::string> lines);

  TElement* GetActiveElement() const { return ActiveElement.Get(); }
  void SetActiveElement(TElement* element) { ActiveElement = element; }
  TOwnerEntity* GetVars() { return vars_.Entity(); }       // "VAR:", created on first use
  TOwnerEntity* GetFlowInfos() { return flow_.Entity(); }  // "Flow_Infos", created on first use
  TTypeElement* GetActualVar() const { return ActualVar.Get(); }
  void SetActualVar(TTypeElement* var) { ActualVar = var; }
  TFlowInfo* GetLastFlowInfo() const { return flow_.Last(); }
  int32_t GetLineNumber() const { return LineNumber; }

  void InterpretLine();
  void InterpretLines();
  // Advances the index past the line (or back to a loop's start); whether to interpret it.
  bool CheckFlow(int& index);
  // The same for the line compiled before as `code`.
  bool CheckFlow(int& index, TCompiledLine& code);
  void CompileLine(const std::string& text, TLineOperand& operand);
  void RunOperand(TOperandCode& code, TLineOperand& operand);
  std::string Evaluate(const TLineOperand& operand);
  void EvaluateResult(const TLineOperand& operand);
  void ClearResult();
  // A plain result made into the first of ResultLines.
  void TakePlainResult();
  void ClearInfo(TLineOperand& operand);
  void Reset();
  // The variable of the name (letter case ignored), which becomes ActualVar; none without one.
  TTypeElement* IsVar(const std::string& name);
  // The same through the look-up that a compiled line keeps for the name.
  TTypeElement* IsVar(const std::string& name, TVariableLookup& lookup);
  // A new variable of the type ("BOOLEAN" ... "STRING", or an element class).
  TTypeElement* SetNewVar(const std::string& name, const std::string& type, const ClassInfo* cls);
  TElement* OnlyCreateElement(const std::string& className, const std::string& name);
  bool Process_IF(const std::string& condition);
  // The same with the condition's tree kept in `code` for the next time.
  bool Process_IF(const std::string& condition, TLineCondition& code);
  void ShowError(const std::string& text, int code);
  std::string GetErrorPosition() const;

  // The words of the current line: the first, the next one, and the rest after the last one
  // read (trimmed). A word ends at a blank, a tab, character 0 or ".".
  std::string GetFirstWord();
  std::string GetNextWord();
  std::string RestOfLine() const;
  size_t WordEnd() const { return static_cast<size_t>(word_position_ - 1); }  // 0-based

  // A flow error (code 0, with the position), which ends the script after the line.
  void FlowError(const std::string& text);
  // CALL: a fresh interpreter runs the file (made absolute) on the active element.
  void CallScript(const std::string& file);
  // Whether the element is the interpreter's own variables or flow records.
  bool IsOwnPart(const TElement* element) const;
  // Elements the script created that nothing holds; freed with the interpreter unless
  // something took them meanwhile.
  void AdoptOrphan(TElement* element);

  static void DescribeProperties(PropertyBuilder<TCommandLine>& b);

protected:
  std::string Line;
  std::vector<std::string> Lines;
  std::string ActualDirectory;
  std::string FileName;
  std::vector<std::string> ResultLines;
  // The result of a line whose value was a plain one, before ResultLines: its text is made
  // only when the results are read.
  std::optional<TPlainValue> plain_result_;
  std::vector<std::string> ErrorLines;
  TWeakRef<TElement> ActiveElement;
  int32_t LineNumber = 0;
  TWeakRef<TTypeElement> ActualVar;
  bool BlockComment = false;
  bool ActiveElementFlag = false;
  TLineOperand Left;
  TLineOperand Right;

private:
  // The statement of the line, compiled before.
  void RunStatement(TStatementCode& code);
  // The compiled form of the line of the index, compiled again when its text changed. A
  // line is kept compiled from its second run on: on its first it is compiled into
  // `scratch`, so that a script that runs each line once keeps nothing but its text.
  TCompiledLine& CodeAt(int index, std::optional<TCompiledLine>& scratch);
  void FreeOrphans();
  void ReportRunError(const std::string& message);
  void EndSmartRun();

  TVariableTable vars_{*this};
  TFlowStack flow_{*this};
  int word_position_ = 1;  // where GetNextWord goes on, 1-based
  int call_depth_ = 0;
  std::vector<TWeakRef<TElement>> orphans_;
  std::vector<std::unique_ptr<TCompiledLine>> code_;  // one for each of Lines, or none yet
  std::vector<bool> ran_;                             // whether each line has run once
};

// Registers the interpreter (its flow records and element variables are not registered).
void RegisterCommandLineClasses();

// The interpreters whose run has begun and not yet ended, innermost last.
std::vector<TCommandLine*>& RunningInterpreters();

}  // namespace ulmar

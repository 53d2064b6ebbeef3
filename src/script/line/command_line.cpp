// The interpreter as a tool: its properties, running a line, a list or a file, one line per
// message in SmartMode, the reading of flow words, variables, CALL and the reporting of errors.
#include "script/line/command_line.h"

#include <algorithm>

#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "model/text/text_helpers.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"
#include "script/line/conditions.h"
#include "script/line/flow_words.h"
#include "script/line/operand_evaluator.h"
#include "script/line/running_scripts.h"
#include "script/line/script_text.h"

namespace ulmar {

// Runs script text taken from one line, a list of lines or a file. DoIt picks the source and marks
// the interpreter as running, then either loops over Lines or, in SmartMode, posts itself a
// message for each line. In the loop, CodeAt supplies the compiled form of a line, CheckFlow moves
// the index and decides whether the line is a statement to run. Results gather in plain_result_
// and ResultLines, errors in ErrorLines, which outlast the line that caused them. Created elements
// that nothing holds wait in orphans_ until the interpreter is destroyed or CallScript hands them
// to the caller.
ULMAR_DEFINE_CLASS(TCommandLine, "command_line")

std::vector<TCommandLine*>& RunningInterpreters() {
  static std::vector<TCommandLine*> running;
  return running;
}

namespace {

// An interpreter between the start and the end of a run, so that a script that another one
// runs cannot free it.
class RunningScope {
public:
  explicit RunningScope(TCommandLine* interpreter) : script_(interpreter) {
    RunningInterpreters().push_back(interpreter);
  }
  ~RunningScope() { RunningInterpreters().pop_back(); }
  // A copy would pop the shared list a second time and remove the entry of an outer interpreter.
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

private:
  RunningScript script_;
};

}  // namespace

void RegisterCommandLineClasses() { RegisterToolClass<TCommandLine>(); }

void TCommandLine::DescribeProperties(PropertyBuilder<TCommandLine>& b) {
  b.String("Line", &TCommandLine::GetLine, &TCommandLine::SetLine);
  // Write-only: each assignment appends one line to Lines, so a script can be handed over line by
  // line.
  b.String("NextLine", nullptr, &TCommandLine::SetNextLine).Command();
  b.String("ActualDirectory", &TCommandLine::GetActualDirectory, &TCommandLine::SetActualDirectory);
  b.String("FileName", &TCommandLine::GetFileName, &TCommandLine::SetFileName);
  b.Element<TOwnerEntity>("Vars", &TCommandLine::GetVars, nullptr).StoredNever();
  b.Element<TOwnerEntity>("FlowInfos", &TCommandLine::GetFlowInfos, nullptr).StoredNever();
  b.Element<TTypeElement>("ActualVar", &TCommandLine::GetActualVar, &TCommandLine::SetActualVar)
      .StoredNever();
  b.Element<TFlowInfo>("LastFlowInfo", &TCommandLine::GetLastFlowInfo, nullptr).StoredNever();
  b.Boolean("ByDDE", &TCommandLine::ByDDE, &TCommandLine::ByDDE);
  b.Boolean("SmartMode", &TCommandLine::SmartMode, &TCommandLine::SmartMode);
}

std::string TCommandLine::PositionalName(int n) {
  switch (n) {
    case 0: return "FileName";
    case 1: return "ActualDirectory";
    default: return "";
  }
}

void TCommandLine::AfterConstruction() {
  inherited::AfterConstruction();
  // World stays the active element until SetInput or SetActiveElement gives another one.
  ActiveElement = World;
}

void TCommandLine::BeforeDestruction() {
  code_.clear();  // the compiled conditions hold variables
  ran_.clear();
  FreeOrphans();
  inherited::BeforeDestruction();
}

void TCommandLine::SetInput(TElement* element) {
  inherited::SetInput(element);
  // A null input leaves the previous active element in place.
  if (element) ActiveElement = element;
}

void TCommandLine::SetLines(std::vector<std::string> lines) {
  // DoIt prefers Line to Lines, so a leftover Line would run instead of the new list.
  Line.clear();
  Lines = std::move(lines);
}

void TCommandLine::SetActualDirectory(const std::string& path) {
  ActualDirectory = CheckBackSlash(path);
}

void TCommandLine::SetFileName(const std::string& name) {
  // DoIt turns to the file only when both Line and Lines are empty.
  Line.clear();
  Lines.clear();
  FileName = name;
}

std::vector<std::string> TCommandLine::GetResultLines() const {
  std::vector<std::string> lines = ResultLines;
  // The plain result counts as the first one: a plain value, ResultLines {"a"} and one error give
  // three lines in that order.
  if (plain_result_) lines.insert(lines.begin(), PlainValueText(*plain_result_));
  lines.insert(lines.end(), ErrorLines.begin(), ErrorLines.end());
  return lines;
}

std::string TCommandLine::GetResultLine() const {
  if (plain_result_) return PlainValueText(*plain_result_);
  return ResultLines.empty() ? std::string() : ResultLines.front();
}

void TCommandLine::SetResultLine(const std::string& text) {
  // An earlier plain result must become text first, or it would be lost from its place among the
  // stored lines once something else replaced it.
  TakePlainResult();
  ResultLines.push_back(text);
}

void TCommandLine::SetResultLines(std::vector<std::string> lines) {
  plain_result_.reset();
  ResultLines = std::move(lines);
}

// ---- running ----

void TCommandLine::DoIt() {
  // A script that runs its own interpreter, or files that start new interpreters on
  // themselves, would recurse without end.
  const std::vector<TCommandLine*>& active = RunningInterpreters();
  if (std::find(active.begin(), active.end(), this) != active.end())
    throw Exception("Skript tohoto interpretu už běží");
  // The count is taken before this interpreter joins the list: with 64 running it may still start
  // as the 65th, with 65 it throws. Both refusals lie outside the try below, so they reach the
  // caller of DoIt instead of being reported here.
  if (static_cast<int>(active.size()) > kMaxCallDepth)
    throw Exception("Příliš hluboké vnoření skriptů (nejvýše " + IntToStr(kMaxCallDepth) + ")");
  // Leaves the list on every way out of DoIt, the early return for an unfound file included.
  RunningScope running(this);
  inherited::DoIt();
  ErrorLines.clear();
  LineNumber = 0;
  // Remembered now because InterpretLines copies each line into Line. After a failure in a list
  // that copy must be cleared, or the next DoIt would take it for a single line to run.
  const bool single = !Line.empty();
  try {
    if (single) {
      InterpretLine();
    } else if (!Lines.empty()) {
      InterpretLines();
    } else if (!FileName.empty()) {
      const std::string path = ActualDirectory + FileName;
      const std::optional<std::string> host = ToHostPath(path);
      if (!host || !FileExists(path)) {
        ShowError("Skriptový soubor " + path + " nenalezen !", 1);
        return;
      }
      const Bytes bytes = ReadWholeFile(*host);
      // The text stays in Lines after the run, so another DoIt runs it again without reading the
      // file, until SetFileName clears it.
      Lines = SplitLines(std::string(bytes.begin(), bytes.end()));
      InterpretLines();
    }
  } catch (const Exception& error) {
    ReportRunError(error.Message());
    if (!single) Line.clear();
  } catch (const std::exception& error) {
    ReportRunError(error.what());
    if (!single) Line.clear();
  }
}

void TCommandLine::ReportRunError(const std::string& message) {
  ShowError("Soubor " + FileName + ", řádek.č." + IntToStr(LineNumber + 1) + ":" + "\r\n" + "\"" +
                Line + "\"" + "\r\r\n" + "Chyba: " + message,
            2);
  LineNumber = 0;
  SetBreak(false);
}

void TCommandLine::InterpretLines() {
  if (SmartMode) {
    SetBusy(true);
    LineNumber = 0;
    // Only starts the run: DoIt returns before the first line is interpreted, and the interpreter
    // stays busy until EndSmartRun.
    PostMsg(tm_CMDLNextLine, this, nullptr, false);
    return;
  }
  // A run that broke off inside a loop or an IF leaves its records open, and they would govern the
  // lines of this one.
  flow_.Clear();
  int index = 0;
  // Outside the loop: an empty optional of a compiled line costs a clearing of its room.
  std::optional<TCompiledLine> scratch;
  // The size is read on each turn because a statement or a pending message may append lines.
  while (index < static_cast<int>(Lines.size())) {
    scratch.reset();
    // Empty lines leave Line and LineNumber at the last line that had text.
    if (Lines[index].empty()) {
      ++index;
      continue;
    }
    LineNumber = index;
    Line = Lines[index];
    // The code may lie in scratch, so the reference holds only until the reset on the next turn.
    TCompiledLine& code = CodeAt(index, scratch);
    // CheckFlow has already moved the index, forward by one or back to a loop's start. It may also
    // have cut a remark off Line, which is the text the statement gets.
    if (CheckFlow(index, code)) RunStatement(code.StatementCode(Line));
    if (GetBreakWork()) {
      // The flag is cleared here, or the break that ended this run would end the next one after
      // its first line.
      SetBreak(false);
      break;
    }
    // This interpreter is still listed as running, so a message that calls its DoIt gets an
    // exception instead of starting a second run.
    ProcessPendingMessages();
  }
  scratch.reset();
  LineNumber = 0;
  Line.clear();
}

void TCommandLine::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
  // The message is passed by reference, so it is tested again after the inherited handler has had
  // it.
  if (message && message->Message == tm_CMDLNextLine) on_tm_CMDLNextLine(message, handled);
}

void TCommandLine::on_tm_CMDLNextLine(TUlmarMessage*&, bool& handled) {
  handled = true;
  const int count = static_cast<int>(Lines.size());
  while (LineNumber < count && Lines[LineNumber].empty()) ++LineNumber;
  if (LineNumber >= count) {
    EndSmartRun();
    return;
  }
  Line = Lines[LineNumber];
  try {
    // DoIt's own scope ended when it returned, so each line needs a new one.
    RunningScope running(this);
    InterpretLine();
  } catch (const Exception& error) {
    ReportRunError(error.Message());
    EndSmartRun();
    return;
  } catch (const std::exception& error) {
    ReportRunError(error.what());
    EndSmartRun();
    return;
  }
  // Reached only when the line raised no exception; the failing paths end the run and post no
  // further line.
  ++LineNumber;
  PostMsg(tm_CMDLNextLine, this, nullptr, false);
}

// Ends a SmartMode run, finished or failed. The posted tm_Done announces it, since DoIt returned
// long before.
void TCommandLine::EndSmartRun() {
  LineNumber = 0;
  Line.clear();
  SetBusy(false);
  PostMsg(tm_Done, nullptr, nullptr, false);
}

// ---- flow ----

namespace {

// A dot ends a word but is not skipped as a blank. After "a" in "a.b" the next word is therefore
// empty and the position stays at the dot.
bool WordStop(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '.'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

std::string TCommandLine::GetFirstWord() {
  word_position_ = 1;
  return GetNextWord();
}

// In "  IF x" from position 1, two blanks are skipped, the word is "IF" and word_position_ becomes
// 5, which is index 4, just behind the word. RestOfLine then gives "x".
std::string TCommandLine::GetNextWord() {
  size_t i = static_cast<size_t>(word_position_ - 1);
  while (i < Line.size() && Blank(Line[i])) ++i;
  const size_t start = i;
  while (i < Line.size() && !WordStop(Line[i])) ++i;
  word_position_ = static_cast<int>(i) + 1;
  return Line.substr(start, i - start);
}

std::string TCommandLine::RestOfLine() const {
  const size_t from = WordEnd();
  return from < Line.size() ? BezVnejsichMezer(Line.substr(from)) : std::string();
}

TCompiledLine& TCommandLine::CodeAt(int index, std::optional<TCompiledLine>& scratch) {
  const size_t at = static_cast<size_t>(index);
  if (code_.size() < Lines.size()) {
    code_.resize(Lines.size());
    ran_.resize(Lines.size());
  }
  const std::string& text = Lines[at];
  std::unique_ptr<TCompiledLine>& kept = code_[at];
  // Comparing the text finds a line that was replaced at the same index, so nothing has to empty
  // code_ when Lines changes.
  if (kept && kept->Source == text) return *kept;
  // In a loop the first pass compiles into scratch, the second compiles again and keeps the
  // result, and the third finds it.
  if (!ran_[at]) {
    ran_[at] = true;
    return scratch.emplace(CompileScriptLine(text));
  }
  kept = std::make_unique<TCompiledLine>(CompileScriptLine(text));
  return *kept;
}

bool TCommandLine::CheckFlow(int& index) {
  TCompiledLine code = CompileScriptLine(Line);
  return CheckFlow(index, code);
}

bool TCommandLine::CheckFlow(int& index, TCompiledLine& code) {
  ++index;
  if (code.Remark == 0) return false;
  // Flow words read the rest of Line, so the remark must be gone before they run.
  if (code.Remark != std::string::npos) Line.resize(code.Remark);
  // Puts the position where reading the first word would have left it, so that GetNextWord goes on
  // behind the flow word.
  word_position_ = code.WordPosition;
  const std::string& word = code.Word;
  if (word.empty() || word[0] == ';') return false;
  if (word[0] == '*') {
    // The line that opens a block is skipped; the line that closes it goes on to the tests below
    // like any other.
    BlockComment = !BlockComment;
    if (BlockComment) return false;
  } else if (BlockComment) {
    return false;
  }
  if (code.Flow) {
    TFlowStep step{*this, flow_, index, code};
    return code.Flow(step);
  }
  return !flow_.Skipping();
}

void TCommandLine::FlowError(const std::string& text) {
  ShowError(text + GetErrorPosition(), 0);
  SetBreak(true);
}

bool TCommandLine::Process_IF(const std::string& condition) {
  return LineCondition(condition, GetVars(), GetActiveElement());
}

bool TCommandLine::Process_IF(const std::string& condition, TLineCondition& code) {
  return code.IsTrue(condition, GetVars(), GetActiveElement());
}

// ---- operands ----

void TCommandLine::CompileLine(const std::string& text, TLineOperand& operand) {
  TOperandEvaluator(*this).Compile(text, operand);
}

void TCommandLine::RunOperand(TOperandCode& code, TLineOperand& operand) {
  TOperandEvaluator(*this).Run(code, operand);
}

std::string TCommandLine::Evaluate(const TLineOperand& operand) {
  return TOperandEvaluator(*this).Evaluate(operand);
}

void TCommandLine::ClearResult() {
  ResultLines.clear();
  plain_result_.reset();
}

void TCommandLine::TakePlainResult() {
  // Without a plain result nothing changes; otherwise its text goes to the front, where
  // GetResultLines would have shown it.
  if (!plain_result_) return;
  ResultLines.insert(ResultLines.begin(), PlainValueText(*plain_result_));
  plain_result_.reset();
}

void TCommandLine::EvaluateResult(const TLineOperand& operand) {
  // Cleared before evaluating, so an exception leaves no result of an earlier line behind.
  ClearResult();
  if (operand.List) {
    ResultLines = TOperandEvaluator(*this).EvaluateLines(operand);
    return;
  }
  // One value: the list keeps its room from line to line.
  if (operand.Constant && !operand.Variable) {
    // A plain constant is kept as a value and turned into text only when someone reads the
    // results.
    if (operand.TextOfPlain) {
      plain_result_ = operand.Plain;
      return;
    }
    ResultLines.push_back(operand.Text);
    return;
  }
  std::string value = TOperandEvaluator(*this).Evaluate(operand);
  ResultLines.push_back(std::move(value));
}

void TCommandLine::ClearInfo(TLineOperand& operand) { operand.Clear(); }

// Clears what belongs to one line. The variables, the active element and the collected errors
// stay.
void TCommandLine::Reset() {
  ActiveElementFlag = false;
  ClearResult();
  ClearInfo(Left);
  ClearInfo(Right);
}

// ---- variables and created elements ----

TTypeElement* TCommandLine::IsVar(const std::string& name) {
  TTypeElement* var = vars_.Find(name);
  // A name that is not found leaves ActualVar as it was.
  if (var) ActualVar = var;
  return var;
}

TTypeElement* TCommandLine::IsVar(const std::string& name, TVariableLookup& lookup) {
  TTypeElement* var = vars_.Find(name, lookup);
  if (var) ActualVar = var;
  return var;
}

TTypeElement* TCommandLine::SetNewVar(const std::string& name, const std::string& type,
                                      const ClassInfo* cls) {
  TTypeElement* var = vars_.Add(name, type, cls);
  ActualVar = var;
  return var;
}

TElement* TCommandLine::OnlyCreateElement(const std::string& className, const std::string& name) {
  const ClassInfo* cls = FindUlmarClass(CheckClassName(className));
  TElement* element = cls->Create();
  if (!element) throw Exception("Ulmar nenašel třídu " + className);
  element->SetName(name);
  // Nothing owns the new element yet, so it is noted here and freed with the interpreter unless
  // something takes it.
  AdoptOrphan(element);
  return element;
}

bool TCommandLine::IsOwnPart(const TElement* element) const {
  return element && (element == vars_.IfAny() || element == flow_.IfAny());
}

void TCommandLine::CallScript(const std::string& file) {
  if (call_depth_ >= kMaxCallDepth)
    throw Exception("Příliš hluboké vnoření CALL (nejvýše " + IntToStr(kMaxCallDepth) + ")");
  ElementPtr<TCommandLine> callee(New<TCommandLine>());
  // Depth is passed down the chain: the first caller has 0, and an interpreter at 64 can call no
  // further.
  callee->call_depth_ = call_depth_ + 1;
  callee->ByDDE = ByDDE;
  callee->SetNoProgress(GetNoProgress());
  callee->SetActiveElement(GetActiveElement());
  callee->SetFileName(GetAbsolutePath(file));
  callee->DoIt();
  // Exceptions in the called script's lines are reported by its own DoIt, so the caller goes on
  // and only gathers the error lines.
  ErrorLines.insert(ErrorLines.end(), callee->ErrorLines.begin(), callee->ErrorLines.end());
  // What the called script created lives as long as the caller.
  orphans_.insert(orphans_.end(), callee->orphans_.begin(), callee->orphans_.end());
  // Emptied so that destroying the callee does not free elements the caller has just taken over.
  callee->orphans_.clear();
}

// ---- errors ----

void TCommandLine::ShowError(const std::string& text, int code) {
  if (ByDDE) {
    ErrorLines.push_back("ERROR " + IntToStr(code) + ": " + text);
  } else {
    // The qualifier is needed: the member of the same name hides the free function.
    ulmar::ShowError(text);
  }
}

std::string TCommandLine::GetErrorPosition() const {
  return "\r\n" + FileName + " ř.č." + IntToStr(LineNumber) + "\r\n" + Line;
}

// ---- what the script created ----

void TCommandLine::AdoptOrphan(TElement* element) {
  if (element && element->NoOwners() && !element->HeldByContainers()) orphans_.push_back(element);
}

void TCommandLine::FreeOrphans() {
  // Taken out of the member first, so that the loop does not walk a list which freeing an element
  // might change.
  std::vector<TWeakRef<TElement>> orphans = std::move(orphans_);
  orphans_.clear();
  for (const TWeakRef<TElement>& ref : orphans) {
    TElement* element = ref.Get();
    // Freeing one element may have freed a later one, whose reference is then null.
    if (!element || element == this || element == World) continue;
    // Asked again because an owner or a container may have taken the element since it was noted.
    if (element->NoOwners() && !element->HeldByContainers()) element->Free();
  }
}

}  // namespace ulmar

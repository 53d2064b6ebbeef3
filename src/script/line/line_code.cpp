/*
 * Turns the text of a script line into a form that can run many times without being parsed again.
 * CompileScriptLine cuts the remark and finds the first word and its flow function; the statement
 * itself waits until StatementCode is first asked for it, and is then split into sides and operand
 * steps. Nothing is evaluated here. Syntax errors in operands are not raised either but noted in
 * the steps, so they show only when the line runs.
 */
#include "script/line/line_code.h"

#include "model/text/text_helpers.h"
#include "model/text/tokenizers.h"
#include "platform/text/text_case.h"
#include "script/line/line_commands.h"
#include "script/line/operand_evaluator.h"
#include "script/line/script_text.h"

namespace ulmar {
namespace {

// The command whose "(" stands at the 1-based position `open`; the position to go on from
// after ")" and ".", or 0 when the operand ends with it.
int CompileCommand(TOperandStep& step, const std::string& text, int open) {
  step.Kind = TOperandStep::Command;
  step.Position = open;
  step.Word = FindCommandWord(step.Upper);
  // Since open is 1-based, it is also the 0-based index just after "(". In "CREATE(A,B).X" open is
  // 7, close is 10, the arguments are the 3 characters from 7, and reading goes on at 1-based 12,
  // the dot. The first ")" ends the list.
  const size_t close = text.find(')', static_cast<size_t>(open));
  if (close == std::string::npos) {
    step.MissingClose = true;
    return 0;
  }
  step.Args = SplitArguments(text.substr(static_cast<size_t>(open), close - open));
  char delimiter = 0;
  int next = 0;
  const std::string after = ReadToDelimiterWithoutWS(text, OperandDelimiters(),
                                                     static_cast<int>(close) + 2, delimiter, next);
  if (!after.empty() || (delimiter != '.' && delimiter != '\0')) {
    step.JunkAfter = true;
    return 0;
  }
  if (delimiter == '\0') {
    step.Last = true;
    return 0;
  }
  return next;
}

TOperandStep::TSpecial SpecialWord(const std::string& upper) {
  if (upper == "VAR") return TOperandStep::VarWord;
  if (upper == "WORLD") return TOperandStep::WorldWord;
  if (upper == "ACTIVEELEMENT") return TOperandStep::ActiveWord;
  if (upper == "ELEMENT") return TOperandStep::ElementWord;
  if (upper == "SELF") return TOperandStep::SelfWord;
  return TOperandStep::NoSpecial;
}

// A dot ends the first word too, so "A.B" starts with the word "A"; Blank omits the dot because it
// only skips leading space.
bool WordStop(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '.'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

TOperandCode CompileOperand(const std::string& text) {
  TOperandCode code;
  // The expression runs to the first "}", or to the end of the text without one: "{a+b}" gives
  // "a+b". A lone "{" is too short and is read as a token.
  if (text.size() >= 2 && text[0] == '{') {
    const size_t close = text.find('}', 1);
    code.Expression = true;
    code.ExpressionText =
        text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    return code;
  }
  const TDelimiterSet& delimiters = OperandDelimiters();
  int position = 1;
  while (true) {
    char delimiter = 0;
    int next = 0;
    TOperandStep step;
    step.Token = ReadToDelimiterWithoutWS(text, delimiters, position, delimiter, next);
    step.Upper = AnsiUpperCase(step.Token);
    step.Special = SpecialWord(step.Upper);
    // A continue goes on to the next token, while a break leaves the switch, stores the step and
    // ends the operand. Only "." and a command followed by "." go on.
    switch (delimiter) {
      case '.':
        step.Kind = TOperandStep::Path;
        code.Steps.push_back(std::move(step));
        position = next;
        continue;
      case '\0':
        step.Kind = TOperandStep::End;
        step.Word = FindCommandWord(step.Upper);
        break;
      case '"':
      case '\'': {
        // A constant runs to its closing quote, so file names and decimal numbers keep
        // their dots.
        TDelimiterSet quote;
        quote.set(static_cast<unsigned char>(delimiter));
        char end = 0;
        int after = 0;
        step.Kind = TOperandStep::Constant;
        // Double quotes keep the text as written; single quotes go through the same trimming
        // reader as the tokens.
        step.Text = delimiter == '"' ? ReadToDelimiter(text, quote, next, end, after)
                                     : ReadToDelimiterWithoutWS(text, quote, next, end, after);
        break;
      }
      case '(': {
        // next is just past "(", so next - 1 is its position. Positions start at 1, which leaves 0
        // free to mean the end.
        const int goOn = CompileCommand(step, text, next - 1);
        code.Steps.push_back(std::move(step));
        if (goOn == 0) return code;
        position = goOn;
        continue;
      }
      case ':': {
        const std::string rest = next <= static_cast<int>(text.size())
                                     ? text.substr(static_cast<size_t>(next - 1))
                                     : std::string();
        step.Kind = TOperandStep::Declaration;
        // The type ends at the first ";" or at the end: "n:INTEGER;" gives "INTEGER".
        step.Text = rest.substr(0, rest.find(';'));
        break;
      }
      default:
        step.Kind = TOperandStep::BadDelimiter;
        step.Position = next - 1;
        break;
    }
    code.Steps.push_back(std::move(step));
    return code;
  }
}

TStatementCode CompileStatement(const std::string& line) {
  TStatementCode code;
  std::string left;
  std::string right;
  code.Assignment = SplitStatement(line, left, right);
  // Left then has no steps, so ActiveElementLeft must be tested before Left is used.
  if (AnsiUpperCase(left) == "ACTIVEELEMENT")
    code.ActiveElementLeft = true;
  else
    code.Left = CompileOperand(left);
  if (code.Assignment) code.Right = CompileOperand(right);
  return code;
}

// Only the first call compiles; later calls ignore their argument, so a line must be asked with
// the same cut each time. The code lives on the heap, and the reference stays valid when the
// TCompiledLine is moved.
TStatementCode& TCompiledLine::StatementCode(const std::string& cut) {
  if (!Statement) Statement = std::make_unique<TStatementCode>(CompileStatement(cut));
  return *Statement;
}

TCompiledLine CompileScriptLine(const std::string& source) {
  TCompiledLine line;
  line.Source = source;
  line.Remark = FindRemark(source);
  // A line that is all remark keeps an empty Word and no Flow.
  if (line.Remark == 0) return line;
  const std::string cut = line.Remark == std::string::npos ? source : source.substr(0, line.Remark);
  size_t i = 0;
  while (i < cut.size() && Blank(cut[i])) ++i;
  const size_t start = i;
  while (i < cut.size() && !WordStop(cut[i])) ++i;
  line.Word = cut.substr(start, i - start);
  // For "  FOR x IN y" the word starts at 2 and i stops at 5, which gives position 6 and the Rest
  // "x IN y".
  line.WordPosition = static_cast<int>(i) + 1;
  line.Flow = FindFlowWord(AnsiUpperCase(line.Word));
  line.Rest = i < cut.size() ? BezVnejsichMezer(cut.substr(i)) : std::string();
  return line;
}

}  // namespace ulmar

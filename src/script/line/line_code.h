#pragma once
// A line of a script as the interpreter reads it once: where its remark starts, its first
// word and flow word, the statement's sides and the steps of each operand. The code holds
// texts only: every name in it is looked up again each time the line runs, so a line that
// runs many times finds whatever element or variable bears the name at that moment.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/line/conditions.h"
#include "script/line/flow_words.h"
#include "script/line/line_commands.h"
#include "script/line/variables.h"

namespace ulmar {

// One token of an operand and what its delimiter makes of it.
struct TOperandStep {
  enum TKind : uint8_t {
    Path,         // "token." : a step to a property, child or variable
    End,          // the last token: a property name, a variable or a start word
    Constant,     // a quoted text
    Command,      // "token(...)"
    Declaration,  // "name:type"
    BadDelimiter  // anything else: a syntax error at Position
  };
  // The words that an operand's tokens are read as before anything else, told apart once.
  enum TSpecial : uint8_t { NoSpecial, VarWord, WorldWord, ActiveWord, ElementWord, SelfWord };
  TKind Kind = End;
  TSpecial Special = NoSpecial;  // what Upper is
  std::string Token;             // trimmed
  std::string Upper;             // the token in capitals
  std::string Text;              // Constant: its text; Declaration: the type's text
  int Position = 0;              // Command: the 1-based position of "("; BadDelimiter: the error's

  // Command: the built-in command, none for a tool call; End: the command the bare word
  // names, if it names one.
  TCommandWord Word = nullptr;
  bool MissingClose = false;      // no ")" after "("
  bool JunkAfter = false;         // something other than "." or the end after ")"
  bool Last = false;              // nothing after ")"
  std::vector<std::string> Args;  // trimmed, empty ones dropped

  // Path and End as the first token: the variable the token names, looked up again when
  // the variables or the names changed.
  TVariableLookup Variable;
};

// One side of a statement (or a FOR's source, or a tool's argument).
struct TOperandCode {
  bool Expression = false;     // "{...}"
  std::string ExpressionText;  // between the braces
  TLineCondition ExpressionCode;
  std::vector<TOperandStep> Steps;
};

TOperandCode CompileOperand(const std::string& text);

// A statement: ACTIVEELEMENT = operand, operand = operand, or an operand alone.
struct TStatementCode {
  bool Assignment = false;
  bool ActiveElementLeft = false;  // the left side is ACTIVEELEMENT
  TOperandCode Left;               // none when ActiveElementLeft
  TOperandCode Right;
};

TStatementCode CompileStatement(const std::string& line);

// A line of a script as CheckFlow and the statement read it.
struct TCompiledLine {
  std::string Source;                         // the line as it stands in the script
  size_t Remark = std::string::npos;          // where "//" starts a remark
  std::string Word;                           // the first word
  int WordPosition = 1;                       // 1-based, just after the first word
  TFlowWord Flow = nullptr;                   // the flow word's function, if it is one
  std::string Rest;                           // after the first word, trimmed
  std::unique_ptr<TStatementCode> Statement;  // made when the line first runs as one

  // IF only, made when it first runs: the condition between IF and THEN, or none without
  // a THEN after the word.
  bool IfRead = false;
  bool ThenMissing = false;
  std::string IfCondition;
  // The condition of IF, WHILE or UNTIL; for an END, the one of the WHILE it closes.
  TLineCondition Condition;

  // The statement of the line cut at its remark.
  TStatementCode& StatementCode(const std::string& cut);
};

TCompiledLine CompileScriptLine(const std::string& source);

}  // namespace ulmar

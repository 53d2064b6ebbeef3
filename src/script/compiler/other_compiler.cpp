/*
 * Compiles procedure calls, variable declarations, assignments and tool calls, telling them apart
 * by what follows the first word. A comma or colon after an identifier means a declaration;
 * otherwise the text is rewound and read as a term, whose operator type decides the rest.
 * Declarations enter their names into the current scope and may end in an assignment of a first
 * value.
 */
#include "script/compiler/statement_compiler.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace ulmar {

LinePtr TOtherCompiler::DoIt() {
  std::string first;
  const uint8_t code = NextWord(first);
  const int32_t line = PreComp().RealLine, pos = PreComp().RealPos;
  if (code == tcIdentifier) {
    if (StopLetter() == '(' && ExistsProcedure(first)) {
      Hold();
      OperatorPtr call = TFuncCallerCompiler(c_).DoIt();
      return LinePtr(At(line).Expr(call.release()));
    }
    const uint8_t next = NextWord();
    if (next == tcComma || next == tcColon) {
      first_line_ = line;
      return Declaration(first, next, line, pos);
    }
  }
  // Up to two tokens have been read by now; rewinding lets the term compiler start from the first
  // one.
  PreComp().Rewind(line, pos);
  OperatorPtr term = TTermCompiler(c_).DoIt();
  if (auto* target = dynamic_cast<TVariable*>(term.get())) {
    Expect(tcAssign, ":=");
    const int32_t afterLine = PreComp().Line, afterPos = PreComp().Pos;
    OperatorPtr value = TExpressionCompiler(c_).DoIt();
    const bool fits = AssignableTypes(Types(target), Types(value.get()));
    // Until here the term owns the target, so an error while compiling the value still frees it. A
    // misfit is thrown only after the new line owns both operands.
    term.release();
    LinePtr assign(At(line).Assign(target, value.release()));
    if (!fits) throw TCompilerError(8, afterLine, afterPos);
    return assign;
  }
  if (dynamic_cast<TToolOperator*>(term.get()) || dynamic_cast<TCaller*>(term.get()))
    return LinePtr(At(line).Expr(term.release()));
  throw TCompilerError(3, line, pos);
}

LinePtr TOtherCompiler::Declaration(const std::string& first, uint8_t separator, int32_t line,
                                    int32_t pos) {
  TBlockInfo* scope = GetCBlockInfo();
  TKelBlock* block = scope->Block;
  std::vector<std::string> names;
  std::string name = first;
  for (;;) {
    // A name kept cut to 30 characters would meet its cut twin: longer ones are refused.
    if (name.size() > kNameLength) throw TCompilerError(1, line, pos, "identifikátor");
    const std::string upper = AnsiUpperCase(name);
    const auto known = [&](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), upper) != list.end();
    };
    // The second search catches repeats within one declaration, as in "a, A: INTEGER", since the
    // scope receives the names only once the type is known.
    if (known(scope->Names) || known(names)) throw TCompilerError(11, line, pos);
    // Names still waiting in this declaration count towards the limit as well.
    if (block->VarCount() + static_cast<int>(names.size()) >= kScopeNames)
      throw TCompilerError(5, line, pos);
    names.push_back(upper);
    if (separator == tcColon) break;
    if (NextWord(name) != tcIdentifier) ErrorAtToken(1, "název proměnné");
    line = PreComp().RealLine;
    pos = PreComp().RealPos;
    separator = NextWord();
    if (separator != tcComma && separator != tcColon) ErrorAtToken(1, ":");
  }
  std::string word, typeName;
  TType type = _Other;
  switch (TypeOfToken(NextWord(word), word, type, typeName)) {
    case kUnknownClass: ErrorAtToken(10);
    case kNoType: ErrorAtToken(3);
    case kTypeFound: break;
  }
  int slot = 0;
  for (const std::string& upper : names) {
    slot = Builder().Declare(block, upper, type, typeName);
    // Keeps a name's index equal to its slot. With two names present and slot 4, two empty names
    // fill the gap before the new one is added.
    scope->Names.resize(slot);
    scope->Names.push_back(upper);
  }
  // Only a single name can take a first value. In other cases the token is put back, and the null
  // result means that there is no statement to run.
  if (NextWord() != tcAssign || names.size() != 1) {
    Hold();
    return nullptr;
  }
  const int32_t afterLine = PreComp().Line, afterPos = PreComp().Pos;
  OperatorPtr value = TExpressionCompiler(c_).DoIt();
  const bool fits = AssignableTypes(TypeBit(type), Types(value.get()));
  auto* var = New<TNormalVariable>();
  var->VarIndex = slot;
  var->SetBlock(block);
  // The assignment carries the line where the declaration began, even if the value stands further
  // down.
  LinePtr assign(At(first_line_).Assign(var, value.release()));
  if (!fits) throw TCompilerError(8, afterLine, afterPos);
  return assign;
}

}  // namespace ulmar

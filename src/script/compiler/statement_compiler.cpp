/*
 * Builds program lines from statements by recursive descent. TCommandCompiler looks at the first
 * token, gives it back and passes the statement to the compiler of its kind, which reads the
 * keyword again and calls TCommandCompiler for the statements inside. They share one compilation,
 * with its lexer, builder and scope stack. Finished parts are held by owning pointers until the
 * enclosing line takes them, and the ";" after a statement is left for the caller.
 */
#include "script/compiler/statement_compiler.h"

#include "platform/numbers/float_text.h"

namespace ulmar {

// Types yields a set of type bits, so an expression that may give several types passes as long as
// Boolean is among them.
OperatorPtr CompileCondition(TCompiler& compiler, TCompilation& c) {
  OperatorPtr condition = TExpressionCompiler(c).DoIt();
  if (!(TCompiler::Types(condition.get()) & TypeBit(_Boolean)))
    compiler.ErrorAtToken(1, "logický výraz");
  return condition;
}

// The line stays set in the shared builder until the next call. Statements built after their
// parts, such as IF, WHILE and FOR, therefore note their own line first and pass it here at the
// end, because the statements inside have changed it.
BlockBuilder& TCommandCompiler::At(int32_t line) {
  Builder().SourceLine = line;
  return Builder();
}

LinePtr TCommandCompiler::DoIt() {
  Nesting nesting(*this);
  const uint8_t code = NextWord();
  if (code == tcEndOfText) ErrorAtToken(17);
  Hold();
  switch (code) {
    case tcBegin: return TBeginCompiler(c_).DoIt();
    case tcIf: return TIfCompiler(c_).DoIt();
    case tcCase: return TCaseCompiler(c_).DoIt();
    case tcWhile: return TWhileCompiler(c_).DoIt();
    case tcRepeat: return TRepeatCompiler(c_).DoIt();
    case tcFor: return TForCompiler(c_).DoIt();
    case tcTry: return TTryCompiler(c_).DoIt();
    case tcSemicolon: return nullptr;
    default: return TOtherCompiler(c_).DoIt();
  }
}

// The closing keyword is consumed and is the last token on return. The last statement needs its
// ";" too: "BEGIN a; b END" fails at END.
void TCommandCompiler::StatementsUntil(TKelBlock* block, uint8_t closing) {
  for (;;) {
    if (NextWord() == closing) return;
    Hold();
    LinePtr line = TCommandCompiler(c_).DoIt();
    block->AddPrgLine(line.release());
    Expect(tcSemicolon, ";");
  }
}

LinePtr TBeginCompiler::DoIt() {
  Expect(tcBegin, "BEGIN");
  // The block is created while ScopeBlock still gives the enclosing block; once the new scope is
  // set, it would give this block itself.
  LinePtr block(At(PreComp().RealLine).Block(ScopeBlock()));
  auto scope = std::make_unique<TBlockInfo>();
  scope->Block = static_cast<TKelBlock*>(block.get());
  SetCBlockInfo(std::move(scope));
  StatementsUntil(static_cast<TKelBlock*>(block.get()), tcEnd);
  FreeCurentBlockInfo();
  return block;
}

LinePtr TIfCompiler::DoIt() {
  Expect(tcIf, "IF");
  const int32_t line = PreComp().RealLine;
  OperatorPtr condition = CompileCondition(*this, c_);
  Expect(tcThen, "THEN");
  LinePtr then = TCommandCompiler(c_).DoIt();
  LinePtr otherwise;
  const uint8_t next = NextWord();
  // In "IF a THEN IF b THEN x ELSE y;" the inner IF reads ELSE first and so owns it; the outer one
  // then finds ";" and gives it back for the statement list.
  if (next == tcElse)
    otherwise = TCommandCompiler(c_).DoIt();
  else if (next == tcSemicolon)
    Hold();
  else
    ErrorAtToken(1, "ELSE");
  return LinePtr(At(line).If(condition.release(), then.release(), otherwise.release()));
}

LinePtr TWhileCompiler::DoIt() {
  Expect(tcWhile, "WHILE");
  const int32_t line = PreComp().RealLine;
  OperatorPtr condition = CompileCondition(*this, c_);
  Expect(tcDo, "DO");
  LinePtr body = TCommandCompiler(c_).DoIt();
  return LinePtr(At(line).While(condition.release(), body.release()));
}

LinePtr TRepeatCompiler::DoIt() {
  Expect(tcRepeat, "REPEAT");
  // No scope is opened, so declarations in the body go to the enclosing block and the condition
  // after UNTIL can still use them. The condition is set afterwards because it is read last.
  ElementPtr<TRepeatline> block(At(PreComp().RealLine).Repeat(ScopeBlock(), nullptr));
  StatementsUntil(block.get(), tcUntil);
  block->SetExpr(CompileCondition(*this, c_).release());
  return LinePtr(block.release());
}

LinePtr TTryCompiler::DoIt() {
  Expect(tcTry, "TRY");
  ElementPtr<TProtectBlock> block(At(PreComp().RealLine).Try(ScopeBlock()));
  StatementsUntil(block.get(), tcEnd);
  return LinePtr(block.release());
}

LinePtr TForCompiler::DoIt() {
  Expect(tcFor, "FOR");
  const int32_t line = PreComp().RealLine;
  std::string name;
  ElementPtr<TNormalVariable> var(NextWord(name) == tcIdentifier ? ExistsVariable(name) : nullptr);
  if (!var) ErrorAtToken(1, "proměnnou");
  const TType type = var->GetConstTyp();
  if (type != _Char && type != _Integer) ErrorAtToken(6);
  Expect(tcAssign, ":=");
  OperatorPtr start = TExpressionCompiler(c_).DoIt();
  // Both bounds must be able to yield the type of the loop variable itself, Char or Integer; each
  // is checked as soon as it is read.
  if (!(Types(start.get()) & TypeBit(type))) ErrorAtToken(8);
  const uint8_t direction = NextWord();
  if (direction != tcTo && direction != tcDownto) ErrorAtToken(1, "TO(DOWNTO)");
  OperatorPtr end = TExpressionCompiler(c_).DoIt();
  if (!(Types(end.get()) & TypeBit(type))) ErrorAtToken(8);
  Expect(tcDo, "DO");
  LinePtr body = TCommandCompiler(c_).DoIt();
  return LinePtr(At(line).For(var.release(), start.release(), end.release(), direction == tcTo,
                              body.release()));
}

// The caller takes over the new element. Only plain constants are labels: an identifier or NIL is
// refused.
TTypeElement* TCaseCompiler::Label() {
  std::string word;
  switch (NextWord(word)) {
    case tcTrue: return TBooleanElement::Create(true);
    case tcFalse: return TBooleanElement::Create(false);
    case tcIntegerNumber: return TIntegerElement::Create(IntegerConstant(*this, word));
    case tcRealNumber: return TFloatElement::Create(RealConstant(*this, word));
    case tcLiteral: return TStringElement::Create(LiteralText(word));
    default: ErrorAtToken(1, "konstantu");
  }
}

LinePtr TCaseCompiler::DoIt() {
  Expect(tcCase, "CASE");
  ElementPtr<TCaseLine> line(At(PreComp().RealLine).Case(nullptr, {}));
  OperatorPtr selector = TExpressionCompiler(c_).DoIt();
  const unsigned types = Types(selector.get());
  line->SetExp(selector.release());
  if (!(types & (TypeBit(_Char) | TypeBit(_Integer) | TypeBit(_Boolean) | TypeBit(_String) |
                 TypeBit(_Float))))
    ErrorAtToken(7);
  Expect(tcOf, "OF");
  // A label and its branch share an index: in "1: ... 2: ..." they are items 0 and 1. The label is
  // read before END is looked for, so a CASE needs at least one. A token other than END or ELSE
  // after a branch is given back as the start of the next label.
  for (int index = 0;; ++index) {
    line->SetCaseItem(index, Label());
    Expect(tcColon, ":");
    LinePtr branch = TCommandCompiler(c_).DoIt();
    // a branch that builds nothing still keeps its place beside its label
    if (!branch) branch.reset(Builder().Block(ScopeBlock()));
    line->SetBlockItem(index, branch.release());
    const uint8_t next = NextWord();
    if (next == tcEnd) break;
    if (next == tcElse) {
      line->SetElseBlock(TCommandCompiler(c_).DoIt().release());
      break;
    }
    Hold();
  }
  return LinePtr(line.release());
}

}  // namespace ulmar

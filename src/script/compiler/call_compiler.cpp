/*
 * Compiles the two call forms of the language, routine calls and tool calls, into run-time
 * operators. Both read the name, resolve it, demand an opening bracket and then work through the
 * arguments, compiling values with TExpressionCompiler. A routine's header dictates the number,
 * order and kind of its arguments, whereas a tool's arguments may be named or positional and are
 * matched to the properties of its class. The half-built operator stays in an ElementPtr until the
 * closing bracket has been read.
 */
#include "script/compiler/expression_compiler.h"

#include "model/tools/tool.h"

namespace ulmar {

namespace {

// What a value argument for a parameter of the type must be able to yield.
unsigned ValueArgumentTypes(TType parameter) {
  const unsigned other = TypeBit(_Other);
  switch (parameter) {
    case _Boolean: return TypeBit(_Boolean) | other;
    case _Char: return TypeBit(_Char) | other;
    case _Float: return kNumericTypes | other;
    case _String: return kTextTypes | other;
    case _Integer: return kWholeTypes | other;
    case _Pointer: return TypeBit(_Pointer) | other;
    // With an empty mask no argument can fit, so a value parameter of another type always ends in
    // error 8.
    default: return 0;
  }
}

// Whether a variable of the declared type and class may stand for a by-reference parameter.
bool ReferenceFits(const TVarCompileInfo& parameter, TType type, const std::string& typeName) {
  switch (parameter.Type) {
    // The widening goes one way: an Integer variable may stand for a Float parameter, but a Float
    // variable may not stand for an Integer one.
    case _Float: return type == _Float || type == _Integer;
    case _String: return type == _String || type == _Char;
    case _Pointer: {
      if (type != _Pointer) return false;
      const ClassInfo* declared = TCompiler::ClassOf(typeName);
      const ClassInfo* wanted = TCompiler::ClassOf(parameter.TypeName);
      return declared && wanted && declared->InheritsFrom(wanted);
    }
    default: return type == parameter.Type;
  }
}

}  // namespace

OperatorPtr TFuncCallerCompiler::DoIt() {
  Nesting nesting(*this);
  std::string name;
  if (NextWord(name) != tcIdentifier) ErrorAtToken(1, "identifikátor procedury");
  TProcHeaderInfo* header = FindHeader(name);
  if (!header) ErrorAtToken(15);
  if (StopLetter() != '(') ErrorHere(1, "(");
  NextWord();
  ElementPtr<TProcCaller> caller(Builder().Call(header->KelProc, {}));
  const auto count = header->Params.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TVarCompileInfo& parameter = header->Params[i];
    auto* param = New<TParametr>();
    param->Index = parameter.Slot;
    caller->GetParams()->AddElement(param);
    if (!parameter.ByReference) {
      OperatorPtr value = TExpressionCompiler(c_).DoIt();
      // One common type is enough for a fit. The test must precede the release below, which leaves
      // value empty.
      const bool fits = Types(value.get()) & ValueArgumentTypes(parameter.Type);
      param->SetExp(value.release());
      if (!fits) ErrorHere(8);
    } else {
      std::string word;
      TNormalVariable* var = NextWord(word) == tcIdentifier ? ExistsVariable(word) : nullptr;
      if (!var) ErrorAtToken(1, "proměnnou");
      // Type and class are read while var is still the plain variable, before the builder receives
      // it.
      const TType type = var->GetConstTyp();
      const std::string typeName = var->GetConstName();
      param->SetExp(Builder().ByReference(var));
      if (!ReferenceFits(parameter, type, typeName)) ErrorHere(8);
    }
    // Commas stand only between arguments: three parameters read two commas, and none or one reads
    // no comma.
    if (i + 1 < count && NextWord() != tcComma) ErrorHere(1, ",");
  }
  if (NextWord() != tcRParen) ErrorHere(1, ")");
  return OperatorPtr(caller.release());
}

OperatorPtr TToolCompiler::DoIt(OperatorPtr input) {
  Nesting nesting(*this);
  std::string word;
  const uint8_t code = NextWord(word);
  if (code == tcLiteral) {
    word = LiteralText(word);
    if (word.empty()) ErrorAtToken(1, "název nástoje");
  } else if (code != tcIdentifier) {
    ErrorAtToken(3);
  }
  const ClassInfo* cls = ClassOf(word);
  if (!cls || !cls->InheritsFrom(TTool::StaticClass())) ErrorAtToken(13);
  ElementPtr<TToolOperator> tool(Builder().Tool(cls, input.release()));
  if (StopLetter() != '(') ErrorHere(1, "(");
  NextWord();
  if (NextWord() == tcRParen) return OperatorPtr(tool.release());
  Hold();
  int position = -1;
  for (;;) {
    std::string first;
    const uint8_t start = NextWord(first);
    // Saved before the look-ahead for a colon, which moves the lexer on; the rewind and the errors
    // below need the argument's own start.
    const int32_t line = PreComp().RealLine, pos = PreComp().RealPos;
    if (start == tcColon) throw TCompilerError(1, line, pos, "název property");
    std::string property;
    if (start == tcIdentifier && NextWord() == tcColon) {
      property = first;
    } else {
      // After an identifier a second token has been read, so the lexer returns to the saved
      // position; otherwise only one token has to be given back.
      if (start == tcIdentifier)
        PreComp().Rewind(line, pos);
      else
        Hold();
      // Named arguments do not advance the counter: in Tool(a, P := b, c) the values a and c ask
      // for positions 0 and 1.
      property = BlockBuilder::PositionalProperty(cls, ++position);
    }
    const int index = property.empty() ? 0 : BlockBuilder::ToolPropertyIndex(cls, property);
    if (index == 0) throw TCompilerError(14, line, pos);
    TEntity* inputs = tool->GetPropInputList();
    // Compares property indexes, so a property given once by position and once by name is also a
    // duplicate.
    for (int i = 0; i < inputs->ElementsCount(); ++i)
      if (static_cast<TToolInputInfo*>(inputs->Get(i))->PropIndex == index)
        throw TCompilerError(12, line, pos);
    OperatorPtr value = TExpressionCompiler(c_).DoIt();
    Builder().ArgumentAt(tool.get(), index, value.release());
    const uint8_t next = NextWord();
    if (next == tcRParen) break;
    if (next != tcComma) ErrorAtToken(1, ",");
  }
  return OperatorPtr(tool.release());
}

}  // namespace ulmar

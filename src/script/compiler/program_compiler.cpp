/*
 * Turns the token stream into a run-time program by recursive descent: the heading, the routine
 * declarations, then the main body up to END and its point. Nested routines are read by a fresh
 * compiler on the same compilation, whose lexer, scope stack and list of routine headers carry the
 * state from one to the next. A token read too far is given back with Hold. The program moves to
 * the output only after the whole text has been accepted.
 */
#include "script/compiler/program_compiler.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace ulmar {

namespace {

bool compiling = false;

// Marks a compilation for its whole run.
class CompilingFlag {
public:
  // When this throws, the object was never built and its destructor does not run, so the flag of
  // the compilation already running stays set.
  CompilingFlag() {
    if (compiling) throw Exception("A program is being compiled already");
    compiling = true;
  }
  ~CompilingFlag() { compiling = false; }
  CompilingFlag(const CompilingFlag&) = delete;
  CompilingFlag& operator=(const CompilingFlag&) = delete;
};

bool StartsRoutine(uint8_t code) { return code == tcFunction || code == tcProcedure; }

}  // namespace

bool IsProgramText(const std::string& firstLine) {
  return AnsiUpperCase(firstLine).find("PROGRAM") != std::string::npos;
}

void TFuncDeclarationCompiler::ParameterType(BlockParam& param, const std::string& expected) {
  std::string word;
  switch (TypeOfToken(NextWord(word), word, param.Type, param.TypeName)) {
    case kUnknownClass: ErrorAtToken(10);
    case kNoType: ErrorAtToken(1, expected);
    case kTypeFound: break;
  }
}

// VAR covers one group, up to the next semicolon: (VAR a, b: Integer; c: Float) takes a and b by
// reference and c by value. Names enter the list before their type is known, so a name repeated
// within its own group is caught too; the type is filled in from groupStart on. RESULT is refused
// even in a procedure.
void TFuncDeclarationCompiler::Parameters(std::vector<BlockParam>& params) {
  if (NextWord() != tcLParen) {
    Hold();
    return;
  }
  if (NextWord() == tcRParen) return;
  Hold();
  for (;;) {
    std::string word;
    uint8_t code = NextWord(word);
    const bool byReference = code == tcVar;
    if (byReference) code = NextWord(word);
    const std::size_t groupStart = params.size();
    for (;;) {
      if (code != tcIdentifier || word.size() > kNameLength)
        ErrorAtToken(1, "identifikátor proměnné");
      const std::string upper = AnsiUpperCase(word);
      const bool taken =
          upper == "RESULT" || std::any_of(params.begin(), params.end(),
                                           [&](const BlockParam& p) { return p.Name == upper; });
      if (taken) ErrorAtToken(21);
      params.push_back({upper, _Other, "", byReference});
      const uint8_t next = NextWord();
      if (next == tcColon) break;
      if (next != tcComma) ErrorAtToken(1, ":");
      code = NextWord(word);
    }
    BlockParam type;
    ParameterType(type, "identifikátor typu");
    for (std::size_t i = groupStart; i < params.size(); ++i) {
      params[i].Type = type.Type;
      params[i].TypeName = type.TypeName;
    }
    const uint8_t next = NextWord();
    if (next == tcRParen) break;
    if (next != tcSemicolon) ErrorAtToken(1, ")");
  }
}

TKelProc* TFuncDeclarationCompiler::DoIt() {
  Nesting nesting(*this);
  const uint8_t kind = NextWord();
  if (!StartsRoutine(kind)) ErrorAtToken(1, "PROCEDURE nebo FUNCTION");
  const bool function = kind == tcFunction;
  std::string name;
  if (NextWord(name) != tcIdentifier)
    ErrorAtToken(1, function ? "jmeno funkce" : "jmeno procedury");
  if (ExistsFunction(name)) ErrorHere(21);
  auto header = std::make_unique<TProcHeaderInfo>();
  header->Name = AnsiUpperCase(name);
  header->IsFunction = function;
  TProcHeaderInfo* own = header.get();
  // Listed before the body is read, so that the body can call its own routine. The list holds
  // pointers, so own stays valid when nested routines make it grow. The mark counts this header
  // in: cutting back to it at the end drops only the nested ones.
  FuncInfoList().push_back(std::move(header));
  const std::size_t mark = FuncInfoList().size();

  std::vector<BlockParam> params;
  Parameters(params);
  std::optional<BlockParam> result;
  if (function) {
    Expect(tcColon, ":");
    result.emplace();
    result->Name = "RESULT";
    ParameterType(*result, "identifikátor typu");
  }
  Expect(tcSemicolon, ";");
  // RESULT takes a slot as well: with the limit of 50, a function may have 49 parameters and a
  // procedure 50.
  if (params.size() + (function ? 1 : 0) > static_cast<std::size_t>(kScopeNames)) ErrorAtToken(5);

  // The cast needs the innermost scope to be a routine's or the program's, which holds while
  // declarations are read directly after such a scope is opened.
  auto* enclosing = static_cast<TKelProc*>(ScopeBlock());
  TKelProc* routine = At(PreComp().RealLine).Routine(enclosing, name, params, result);
  own->KelProc = routine;
  if (result) {
    own->ResultType = result->Type;
    own->ResultTypeName = result->TypeName;
  }
  // the slots as the routine laid them out: by reference first, then RESULT, then values
  auto scope = std::make_unique<TBlockInfo>();
  scope->Block = routine;
  scope->IsProc = true;
  scope->ParamCount = routine->Calls;
  for (const BlockParam& p : params)
    if (p.ByReference) scope->Names.push_back(p.Name);
  if (result) scope->Names.push_back("RESULT");
  for (const BlockParam& p : params)
    if (!p.ByReference) scope->Names.push_back(p.Name);
  // Params keeps the declaration order while Slot follows the layout: for f(a: Integer; VAR b:
  // Integer): Integer the names are B, RESULT, A, so A gets slot 2 and B slot 0.
  for (const BlockParam& p : params) {
    const auto slot = std::find(scope->Names.begin(), scope->Names.end(), p.Name);
    own->Params.push_back({p.Name, p.ByReference, static_cast<int32_t>(slot - scope->Names.begin()),
                           p.Type, p.TypeName});
  }
  SetCBlockInfo(std::move(scope));

  RoutinesOf();
  Hold();
  Expect(tcBegin, "BEGIN");
  if (Debug()) routine->SetSourceLine(PreComp().RealLine);
  StatementsUntil(routine, tcEnd);
  FreeCurentBlockInfo();
  FuncInfoList().resize(mark);
  return routine;
}

// Returns with the first token that starts no routine already read, so the caller must call Hold
// before it expects BEGIN.
void TFuncDeclarationCompiler::RoutinesOf() {
  while (StartsRoutine(NextWord())) {
    Hold();
    TFuncDeclarationCompiler(c_).DoIt();
    Expect(tcSemicolon, ";", true);
  }
}

TProgramCompiler::TProgramCompiler(bool debug)
    : compilation_(std::make_unique<TCompilation>(debug)) {}

TProgramCompiler::~TProgramCompiler() = default;

void TProgramCompiler::SetSource(const std::vector<std::string>& lines) {
  compilation_->PreComp.SetSource(lines);
}

const std::vector<std::string>& TProgramCompiler::GetSource() const {
  return compilation_->PreComp.GetSource();
}

bool TProgramCompiler::Compiling() { return compiling; }

void TProgramCompiler::DoIt() {
  CompilingFlag flag;
  TCompilation& c = *compilation_;
  // An error leaves its scopes and headers behind in these lists, so each compilation starts by
  // emptying them.
  c.FuncInfoList.clear();
  c.BlockInfoList.clear();
  c.Depth = 0;
  output_.reset();
  TFuncDeclarationCompiler compiler(c);
  std::string word;
  if (compiler.NextWord() != tcProgram) compiler.ErrorHere(1, "PROGRAM");
  const uint8_t code = compiler.NextWord(word);
  ElementPtr<TKelProgram> program(compiler.At(c.PreComp.RealLine).Program(word));
  if (code != tcIdentifier) compiler.ErrorHere(1, "jméno programu");
  c.PreComp.ProgressText = "Compiling: " + word;
  compiler.Expect(tcSemicolon, ";");
  auto scope = std::make_unique<TBlockInfo>();
  scope->Block = program.get();
  scope->IsProc = true;
  scope->Names = {"WORLD", "MAINTOOL", "ACTIVEELEMENT"};
  compiler.SetCBlockInfo(std::move(scope));

  compiler.RoutinesOf();
  compiler.Hold();
  compiler.Expect(tcBegin, "BEGIN");
  if (compiler.Debug()) program->SetSourceLine(c.PreComp.RealLine);
  compiler.StatementsUntil(program.get(), tcEnd);
  // END is the last token here, so the point must follow it without a blank: "END ." is refused.
  // Only blanks and comments may come after the point.
  if (compiler.StopLetter() != '.') compiler.ErrorHere(1, ".");
  compiler.NextWord();
  if (compiler.NextWord() != tcEndOfText) compiler.ErrorAtToken(1, "konec souboru");
  compiler.FreeCurentBlockInfo();
  output_ = std::move(program);
}

}  // namespace ulmar

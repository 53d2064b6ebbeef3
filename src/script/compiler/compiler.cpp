/*
 * Provides the shared services of the production compilers: the stack of block scopes, lookup of
 * routines, variables and classes, positioned errors and the nesting limit. All state lives in the
 * TCompilation behind c_, so every compiler constructed on it sees the same scopes and depth.
 * Names are upper-cased before they are compared, and both FindHeader and ExistsVariable search
 * backwards so that the latest entry wins.
 */
#include "script/compiler/compiler.h"

#include "model/core/class_registry.h"
#include "platform/text/text_case.h"

namespace ulmar {

TBlockInfo* TCompiler::GetCBlockInfo() {
  return c_.BlockInfoList.empty() ? nullptr : c_.BlockInfoList.back().get();
}

void TCompiler::SetCBlockInfo(std::unique_ptr<TBlockInfo> info) {
  c_.BlockInfoList.push_back(std::move(info));
}

TBlockInfo* TCompiler::GetInfoBlock(int index) {
  return index >= 0 && index < static_cast<int>(c_.BlockInfoList.size())
             ? c_.BlockInfoList[index].get()
             : nullptr;
}

void TCompiler::FreeCurentBlockInfo() {
  // Popping destroys the TBlockInfo, so pointers to it from GetCBlockInfo or GetInfoBlock must no
  // longer be used.
  if (!c_.BlockInfoList.empty()) c_.BlockInfoList.pop_back();
}

TProcHeaderInfo* TCompiler::FindHeader(const std::string& name) {
  const std::string upper = AnsiUpperCase(name);
  for (auto it = c_.FuncInfoList.rbegin(); it != c_.FuncInfoList.rend(); ++it)
    if ((*it)->Name == upper) return it->get();
  return nullptr;
}

bool TCompiler::ExistsFunction(const std::string& name) { return FindHeader(name) != nullptr; }

bool TCompiler::ExistsProcedure(const std::string& name) {
  const std::string upper = AnsiUpperCase(name);
  // Unlike FindHeader this does not stop at the latest header, so a procedure is found even behind
  // a later function of the same name.
  for (const auto& header : c_.FuncInfoList)
    if (header->Name == upper && !header->IsFunction) return true;
  return false;
}

TNormalVariable* TCompiler::ExistsVariable(const std::string& name) {
  // Names are kept to 30 characters; a longer one names no variable.
  if (name.size() > kNameLength) return nullptr;
  const std::string upper = AnsiUpperCase(name);
  for (auto it = c_.BlockInfoList.rbegin(); it != c_.BlockInfoList.rend(); ++it) {
    const TBlockInfo& info = **it;
    for (int slot = static_cast<int>(info.Names.size()) - 1; slot >= 0; --slot) {
      if (info.Names[slot] != upper) continue;
      // With a ParamCount of 2, slots 0 and 1 of a routine's block become TCalledVariable, read
      // through the slot they refer to, and slot 2 onwards become TNormalVariable.
      TNormalVariable* var =
          info.IsProc && slot < info.ParamCount ? New<TCalledVariable>() : New<TNormalVariable>();
      var->VarIndex = slot;
      var->SetBlock(info.Block);
      return var;
    }
  }
  return nullptr;
}

void TCompiler::ErrorAtToken(int code, const std::string& extra) {
  throw TCompilerError(code, c_.PreComp.RealLine, c_.PreComp.RealPos, extra);
}

void TCompiler::ErrorHere(int code, const std::string& extra) {
  throw TCompilerError(code, c_.PreComp.Line, c_.PreComp.Pos, extra);
}

void TCompiler::Expect(uint8_t code, const std::string& expected, bool here) {
  if (NextWord() == code) return;
  if (here) ErrorHere(1, expected);
  ErrorAtToken(1, expected);
}

const ClassInfo* TCompiler::ClassOf(const std::string& name) {
  if (name.empty()) return nullptr;
  // "Element" is looked up as "TElement", while "Table" already begins with a T and is looked up
  // unchanged.
  const bool prefixed = name[0] == 'T' || name[0] == 't';
  return GetUlmarClass(prefixed ? name : "T" + name);
}

TCompiler::TypeLookup TCompiler::TypeOfToken(uint8_t code, const std::string& word, TType& type,
                                             std::string& typeName) {
  switch (code) {
    case tcInteger: type = _Integer; break;
    case tcFloat: type = _Float; break;
    case tcChar: type = _Char; break;
    case tcBoolean: type = _Boolean; break;
    case tcString: type = _String; break;
    case tcIdentifier: {
      const ClassInfo* cls = ClassOf(word);
      // Both failing results leave type and typeName as the caller passed them.
      if (!cls) return kUnknownClass;
      type = _Pointer;
      typeName = cls->Name();
      return kTypeFound;
    }
    default: return kNoType;
  }
  typeName = TokenText(code);
  return kTypeFound;
}

TCompiler::Nesting::Nesting(TCompiler& compiler, int levels)
    : compiler_(compiler), depth_(compiler.c_.Depth), levels_(0) {
  for (int i = 0; i < levels; ++i) Deeper();
}

void TCompiler::Nesting::Deeper() {
  // Checked before counting: depth 999 may still become 1000, but at 1000 the next level is
  // refused and the counter stays put.
  if (depth_ >= kMaxNesting) compiler_.ErrorAtToken(3);
  ++depth_;
  ++levels_;
}

}  // namespace ulmar

#pragma once
// What every production compiler of one compilation shares: the lexer, the routine
// headers, the scope stack and the builder of run-time trees; and the operations all of
// them use: reading tokens, finding routines and variables, raising positioned errors. A
// production compiler leaves what it built to its caller, which frees it when a later
// error ends the compilation, so that a failed compilation leaves nothing behind.
#include <memory>
#include <string>
#include <vector>

#include "model/core/element.h"
#include "script/block/block_builder.h"
#include "script/compiler/pre_compiler.h"
#include "script/compiler/symbol_tables.h"

namespace ulmar {

// The deepest nesting of constructs a program may have; the run-time tree, its checks and
// its freeing recurse as deep, so a deeper program is refused instead of overflowing.
inline constexpr int kMaxNesting = 1000;

struct TCompilation {
  explicit TCompilation(bool debug) : Builder(debug) {}

  TPreCompiler PreComp;
  std::vector<std::unique_ptr<TProcHeaderInfo>> FuncInfoList;
  std::vector<std::unique_ptr<TBlockInfo>> BlockInfoList;
  BlockBuilder Builder;
  int Depth = 0;
};

class TCompiler {
public:
  explicit TCompiler(TCompilation& c) : c_(c) {}

  TPreCompiler& PreComp() { return c_.PreComp; }
  BlockBuilder& Builder() { return c_.Builder; }
  bool Debug() const { return c_.Builder.Debug(); }

  uint8_t NextWord(std::string& word) { return c_.PreComp.GiveNextWord(word); }
  uint8_t NextWord() {
    std::string word;
    return NextWord(word);
  }
  char StopLetter() const { return c_.PreComp.StopLetter(); }
  void Hold() { c_.PreComp.Hold(); }

  TBlockInfo* GetCBlockInfo();
  void SetCBlockInfo(std::unique_ptr<TBlockInfo> info);
  TBlockInfo* GetInfoBlock(int index);
  void FreeCurentBlockInfo();
  std::vector<std::unique_ptr<TProcHeaderInfo>>& FuncInfoList() { return c_.FuncInfoList; }

  // The last header of the name, none when no routine of it is visible.
  TProcHeaderInfo* FindHeader(const std::string& name);
  bool ExistsFunction(const std::string& name);
  bool ExistsProcedure(const std::string& name);
  // A new operator for the innermost variable of the name; none without one.
  TNormalVariable* ExistsVariable(const std::string& name);

  // The positioned errors: at the start of the last token, and directly after it.
  [[noreturn]] void ErrorAtToken(int code, const std::string& extra = "");
  [[noreturn]] void ErrorHere(int code, const std::string& extra = "");
  // Reads a token that must be `code`; error 1 with the text at the token, or after the
  // previous one when `here`.
  void Expect(uint8_t code, const std::string& expected, bool here = false);

  // The types an operator may yield, as a mask of TypeBit.
  static unsigned Types(TKelOperator* op) { return TKelOperator::TypesOf(op); }
  // The class of a type or tool name, a "T" put in front unless it begins with one.
  static const ClassInfo* ClassOf(const std::string& name);

  // The declared type a token names: the type keywords, or a registered class (a
  // _Pointer whose type name is the class's name). kNoType for another token, kUnknownClass
  // for an identifier that names no registered class.
  enum TypeLookup { kTypeFound, kNoType, kUnknownClass };
  static TypeLookup TypeOfToken(uint8_t code, const std::string& word, TType& type,
                                std::string& typeName);

protected:
  // One more level of nesting while it lives; too deep is error 3 at the last token.
  class Nesting {
  public:
    explicit Nesting(TCompiler& compiler, int levels = 1);
    ~Nesting() { depth_ -= levels_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    void Deeper();  // one more, given back with the others

  private:
    TCompiler& compiler_;
    int& depth_;
    int levels_;
  };

  TCompilation& c_;
};

}  // namespace ulmar

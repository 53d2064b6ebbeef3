#pragma once
// The highlighter of the script window's editor, for both script languages: the block
// language's reserved words and the line-script commands (in any letter case), numbers,
// strings in single and double quotes, symbols, and four forms of comment: "(* ... *)" and
// "star" comments that span lines, "//" to the end of the line, and ";" as the first token
// of a line. The range state carried from line to line says which open comment, or the
// assembler or property part, a line continues.
#include <array>
#include <cstdint>
#include <string>

#include "platform/editor/syntax_highlighter.h"

namespace ulmar {

enum TKELRangeState : int32_t {
  rsANil,
  rsAnsi,     // inside "(* ... *)"
  rsAnsiAsm,  // the same inside an assembler part
  rsAsm,
  rsBor,  // inside a star comment
  rsBorAsm,
  rsProperty,
  rsUnKnown,
};

// Token kinds, with the codes the editor sees.
enum TKELTokenKind : int {
  tkAsm = 257,
  tkComment = 258,
  tkIdentifier = 259,
  tkKey = 260,
  tkNull = 261,  // the end of the line
  tkNumber = 262,
  tkSpace = 263,
  tkString = 264,
  tkSymbol = 265,
  tkUnknown = 266,
};

class TKELHighlighter : public TSyntaxHighlighter {
public:
  static constexpr int kAttributeCount = 8;

  TKELHighlighter();

  std::string GetIdentChars() const override;
  std::string GetLanguageName() const override { return "ULMAR"; }
  std::string GetDefaultFilter() const override { return "ULMAR script files (*.kel)|*.kel"; }
  int GetAttributeCount() const override { return kAttributeCount; }
  // In the order Asm, Comment, Identifier, Key, Number, Space, String, Symbol.
  THighlightAttributes* GetAttribute(int index) override;

  bool EOL() const override { return token_ == tkNull; }
  TRange GetRange() const override { return range_; }
  void SetRange(TRange range) override;
  void ReSetRange() override { range_ = rsUnKnown; }
  std::string GetToken() const override;
  // The scanned kind; inside an assembler part every token but comments, blanks and the end
  // of the line is assembler text, except the word that opened the part.
  int GetTokenID() const override;
  THighlightAttributes* GetTokenAttribute() override;
  int GetTokenPos() const override { return static_cast<int>(token_pos_); }
  void Next() override;
  void SetLine(const std::string& line) override;

  THighlightAttributes& AsmAttributes() { return attributes_[0]; }
  THighlightAttributes& CommentAttributes() { return attributes_[1]; }
  THighlightAttributes& IdentifierAttributes() { return attributes_[2]; }
  THighlightAttributes& KeyAttributes() { return attributes_[3]; }
  THighlightAttributes& NumberAttributes() { return attributes_[4]; }
  THighlightAttributes& SpaceAttributes() { return attributes_[5]; }
  THighlightAttributes& StringAttributes() { return attributes_[6]; }
  THighlightAttributes& SymbolAttributes() { return attributes_[7]; }

private:
  // The character at i, 0 beyond the end, as the editor's zero-terminated buffer has it.
  unsigned char At(size_t i) const { return i < line_.size() ? line_[i] : 0; }
  bool AtLineBreak(size_t i) const { return At(i) == 0 || At(i) == 10 || At(i) == 13; }
  void Scan(unsigned char c);
  void SpaceProc();
  void RestOfLineComment();
  void AnsiProc();  // a "(*" comment from run on
  void BorProc();   // a line inside a star comment
  void OpenStarComment();
  void StringProc(unsigned char quote);
  void NumberProc();
  void WordProc();
  TKELTokenKind WordKind();

  std::string line_;
  size_t run_ = 0;
  size_t token_pos_ = 0;
  size_t string_len_ = 0;
  TKELTokenKind token_ = tkNull;
  TKELRangeState range_ = rsUnKnown;
  bool asm_word_ = false;
  bool line_start_ = true;
  std::array<THighlightAttributes, kAttributeCount> attributes_;
};

}  // namespace ulmar

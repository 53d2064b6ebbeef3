#pragma once
// The lexer of the block-structured language: hands the compilers one token at a time as a
// code and its text, skips blanks and the three kinds of comment, reads the directives that
// change the dividers of element paths, keeps where each token began for error messages,
// and offers a one-token push-back. Before each token it lets the application process
// pending messages, so that the user interface stays responsive while a program compiles.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace ulmar {

// Codes 0 to 31 are the keywords, 32 to 57 the symbols of the fixed table.
enum TTokenCode : uint8_t {
  tcProgram = 0,
  tcFunction,
  tcProcedure,
  tcBegin,
  tcIf,
  tcCase,
  tcWhile,
  tcRepeat,
  tcFor,
  tcTry,
  tcEnd,
  tcThen,
  tcElse,
  tcOf,
  tcDo,
  tcTo,
  tcDownto,
  tcUntil,
  tcOr,
  tcVar,
  tcAnd,
  tcNot,
  tcMod,
  tcDiv,
  tcNil,
  tcInteger,
  tcFloat,
  tcChar,
  tcBoolean,
  tcTrue,
  tcFalse,
  tcString,
  tcDot = 32,
  tcComma,
  tcSemicolon,
  tcEqual,
  tcPlus,
  tcMinus,
  tcStar,
  tcSlash,
  tcLBracket,
  tcRBracket,
  tcLParen,
  tcRParen,
  tcColon,
  tcLess,
  tcGreater,
  tcDoubleQuote,
  tcQuote,
  tcLessEqual,
  tcGreaterEqual,
  tcNotEqual,
  tcAssign,
  tcElementDivider,
  tcOwnerDivider,
  tcBracket,
  tcOwnerBracket,
  tcBlank,
  tcIdentifier = 58,
  tcRealNumber,
  tcIntegerNumber,
  tcLiteral,
  tcEndOfText
};

// The table text of codes 0 to 57.
const std::string& TokenText(uint8_t code);

class TPreCompiler {
public:
  TPreCompiler();

  void SetSource(const std::vector<std::string>& lines);
  const std::vector<std::string>& GetSource() const { return source_; }
  void SetODivider(const std::string& text);
  void SetEDivider(const std::string& text);
  const std::string& ODivider() const { return owner_divider_; }
  const std::string& EDivider() const { return element_divider_; }
  // Pos stays; callers that rewind set it themselves.
  void SetLine(int32_t line);
  void NewLine();
  void Hold() { hold_ = true; }
  void CancelHold() { hold_ = false; }
  // Rewinds to a noted token start.
  void Rewind(int32_t line, int32_t pos);

  uint8_t GiveNextWord(std::string& word);
  // The character directly after the last token, 0 beyond the line's end.
  char StopLetter() const;

  int32_t Line = 0;      // 0-based
  int32_t Pos = 1;       // 1-based, the next character to read
  int32_t RealLine = 0;  // where the last token began
  int32_t RealPos = 1;
  std::string ProgressText;  // "Line no." and the line of the last token
  int32_t ProgressValue = 0;

private:
  bool SkipBlanks();  // false at the end of the text
  void SkipToCommentEnd();
  void BraceComment();
  void Directive();
  char At(int32_t pos) const;  // 0 beyond the line
  bool Matches(const std::string& text, int32_t pos) const;
  void ReadNumber(std::string& word, uint8_t& code);
  uint8_t ReadSymbol(std::string& word);
  void ReplaceDivider(std::string& divider, const std::string& text, const std::string& other);

  bool hold_ = false;
  std::string line_text_;
  std::string last_word_;
  uint8_t last_code_ = tcEndOfText;
  int32_t line_count_ = 0;
  std::bitset<256> symbol_start_;
  std::string element_divider_ = "\\";
  std::string owner_divider_ = "\\\\";
  std::vector<std::string> source_;
};

}  // namespace ulmar

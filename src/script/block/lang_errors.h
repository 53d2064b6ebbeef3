#pragma once
// The errors of the block-structured language. Each carries its number and takes its text
// from one table of Czech messages, so that the script window, the debugger and a
// program's own error handler show the same texts. Operators raise TLangError itself,
// which TRY does not catch; statements, variables, element and tool operators raise
// TRunTimeError; the compiler raises TCompilerError.
#include <cstdint>
#include <string>

#include "platform/exception.h"

namespace ulmar {

// The message table: entries 1 to 21 are the compile errors, 26 to 40 the run-time errors
// (25 plus their number); the others are empty, as is every entry outside 0 to 40.
const std::string& KelErrorMessage(int entry);

class TLangError : public Exception {
public:
  // The run-time text of the number.
  explicit TLangError(int32_t code);

  int32_t Code = 0;
  int32_t Line = -1;  // the source line, stamped by the innermost debug statement

protected:
  TLangError(int32_t code, std::string message);
};

class TRunTimeError : public TLangError {
public:
  using TLangError::TLangError;
  // A number with a text of its own instead of the table's.
  TRunTimeError(int32_t code, std::string message) : TLangError(code, std::move(message)) {}
};

class TCompilerError : public TLangError {
public:
  // The compile text of the number followed directly by the extra text.
  TCompilerError(int32_t code, int32_t line, int32_t column, const std::string& extra = "");

  int32_t SourceLine = 0;  // as the precompiler counts them
  int32_t Column = 0;
};

}  // namespace ulmar

#pragma once
// The error of the condition language: a Czech message and the 1-based position in the
// compiled text at which it was found (the length plus 1 for the end of the text).
#include <cstdint>
#include <string>

#include "platform/exception.h"

namespace ulmar {

class SyntaxExcept : public Exception {
public:
  SyntaxExcept(std::string message, int32_t position)
      : Exception(std::move(message)), Position(position) {}

  int32_t Position = 0;
};

}  // namespace ulmar

#pragma once
// The one root of every error the system raises, and the platform's own error classes.
#include <exception>
#include <string>

namespace ulmar {

// Message is Windows-1250 text, as the system shows it to the user.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

#define ULMAR_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                \
  public:                                   \
    using Base::Base;                       \
  }

ULMAR_DECLARE_EXCEPTION(EConvertError, Exception);  // text that is not a number, a date, ...
ULMAR_DECLARE_EXCEPTION(EMathError, Exception);
ULMAR_DECLARE_EXCEPTION(EInvalidOp, EMathError);  // float operation without a result
ULMAR_DECLARE_EXCEPTION(EZeroDivide, EMathError);
ULMAR_DECLARE_EXCEPTION(EOverflow, EMathError);
ULMAR_DECLARE_EXCEPTION(ERangeError, Exception);  // a value outside its integer type
ULMAR_DECLARE_EXCEPTION(EInOutError, Exception);  // file and stream failures
ULMAR_DECLARE_EXCEPTION(EListError, Exception);   // list index out of bounds

}  // namespace ulmar

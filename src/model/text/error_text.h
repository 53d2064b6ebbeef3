#pragma once
// The message of the exception being handled, for the texts that report caught errors.
#include <string>

namespace ulmar {

// Call only inside a catch block.
std::string CurrentErrorText();

}  // namespace ulmar

#pragma once
// What the element core needs of the condition language, which lives in the script folder
// above it: the script folder installs these hooks when it registers its classes. Until then
// nothing here can compile or evaluate a condition.
#include <cstdint>
#include <functional>
#include <string>

namespace ulmar {

class TElement;
class TTool;

struct ConditionHooks {
  // A new condition creator: a tool whose Command takes the text and whose DoIt leaves the
  // compiled condition, unowned, as its Output (or raises the language's syntax error).
  std::function<TTool*()> CreateCondCreator;
  // The compiled condition evaluated on the element.
  std::function<bool(TElement* condition, TElement* element)> IsTrue;
  // Raises the language's syntax error.
  std::function<void(const std::string& message, int32_t position)> RaiseSyntaxError;
};

void SetConditionHooks(ConditionHooks hooks);
const ConditionHooks& GetConditionHooks();
// Whether the condition language is there.
bool ConditionsAvailable();

}  // namespace ulmar

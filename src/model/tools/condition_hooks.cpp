/*
 * Keeps one process-wide hook set, built on first use; installing replaces the whole set, and
 * conditions count as available only with all three hooks.
 */
#include "model/tools/condition_hooks.h"

namespace ulmar {
namespace {
ConditionHooks& Hooks() {
  static ConditionHooks hooks;
  return hooks;
}
}  // namespace

void SetConditionHooks(ConditionHooks hooks) { Hooks() = std::move(hooks); }
const ConditionHooks& GetConditionHooks() { return Hooks(); }

bool ConditionsAvailable() {
  const ConditionHooks& h = Hooks();
  return h.CreateCondCreator && h.IsTrue && h.RaiseSyntaxError;
}

}  // namespace ulmar

/*
 * Registers the script classes and connects the condition compiler to the hooks through which
 * other code creates a condition creator, tests a condition or raises a syntax error.
 */
#include "script/script_classes.h"

#include "model/tools/condition_hooks.h"
#include "script/block/block_classes.h"
#include "script/compiler/compiler_classes.h"
#include "script/condition/condition_compiler.h"
#include "script/condition/syntax_except.h"
#include "script/line/command_line.h"
#include "script/tools/script_tool_classes.h"

namespace ulmar {

namespace {

void InstallConditionHooks() {
  ConditionHooks hooks;
  hooks.CreateCondCreator = []() -> TTool* { return New<TCondCreator>(); };
  hooks.IsTrue = [](TElement* condition, TElement* element) {
    auto* compiled = dynamic_cast<TCondition*>(condition);
    if (!compiled) return false;
    // The tested element becomes parameter 0 and must be set before IsTrue evaluates. An element
    // that is no compiled condition counts as false, without an error.
    compiled->SetParamItem(0, element);
    return compiled->IsTrue();
  };
  hooks.RaiseSyntaxError = [](const std::string& message, int32_t position) {
    throw SyntaxExcept(message, position);
  };
  SetConditionHooks(std::move(hooks));
}

}  // namespace

void RegisterScriptClasses() {
  InstallConditionHooks();
  RegisterCommandLineClasses();
  RegisterBlockClasses();
  RegisterCompilerClasses();
  RegisterScriptToolClasses();
}

}  // namespace ulmar

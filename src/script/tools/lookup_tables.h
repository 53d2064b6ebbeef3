#pragma once
// Lookup tables that turn an element into a text: by the value of one of its properties
// looked up among keys, or by the first of a list of conditions that holds for it. Both
// are filled line by line ("key,result", "condition,result") and give their text in Result.
#include <string>

#include "model/core/element_handles.h"
#include "model/tools/tool.h"
#include "script/condition/operator.h"

namespace ulmar {

// Entries are string value elements named by their keys, children of the table.
class TSimpleInterpretTable : public TResultTool {
  ULMAR_CLASS(TSimpleInterpretTable, TResultTool)

  std::string PropertyName;
  std::string ElseValue;

  // "key,result", split at the first comma; a text without a comma adds nothing.
  void SetNextItem(const std::string& text);
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSimpleInterpretTable>& b);
};

class TITItem : public TOwnerElement {
  ULMAR_CLASS(TITItem, TOwnerElement)

  std::string Result;

  void BeforeDestruction() override;
  const std::string& GetText() const { return text_; }
  // "condition,result", split at the first comma; the condition is compiled here and
  // raises its syntax error. A text without a comma changes nothing.
  void SetText(const std::string& text);
  TCondition* GetCondition() const { return condition_.Get(); }
  // Whether the compiled condition holds for the element; false without one.
  bool Holds(TElement* element);

  static void DescribeProperties(PropertyBuilder<TITItem>& b);

private:
  std::string text_;
  TWeakRef<TCondition> condition_;  // owned
};

class TInterpretTable : public TResultTool {
  ULMAR_CLASS(TInterpretTable, TResultTool)

  std::string ElseValue;

  // Every line of the file becomes an item, after those present; a missing file adds none.
  void SetFileName(const std::string& name);
  void SetNextItem(const std::string& text);
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TInterpretTable>& b);
};

void RegisterLookupTableClasses();

}  // namespace ulmar

/*
 * Turns the Input element into a text in two kinds of table. TSimpleInterpretTable reads one
 * property of the element and looks for a child named by that value; TInterpretTable asks its
 * TITItem children in order whether their conditions hold. Conditions are compiled when an item
 * gets its text, so syntax errors appear while the table is filled and not while it runs.
 * ElseValue is the result when nothing matches.
 */
#include "script/tools/lookup_tables.h"

#include <optional>

#include "model/core/class_registry.h"
#include "model/text/text_helpers.h"
#include "model/values/type_elements.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "script/condition/condition_compiler.h"
#include "script/condition/operator.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSimpleInterpretTable, "procedure_tools")
ULMAR_DEFINE_CLASS(TITItem, "procedure_tools")
ULMAR_DEFINE_CLASS(TInterpretTable, "procedure_tools")

namespace {

// The trimmed parts before and after the first comma; none without a comma.
std::optional<std::pair<std::string, std::string>> SplitAtComma(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // Later commas belong to the second part: "a, b, c" gives "a" and "b, c". A key or condition
  // therefore cannot contain a comma itself.
  return std::pair{BezVnejsichMezer(text.substr(0, comma)),
                   BezVnejsichMezer(text.substr(comma + 1))};
}

}  // namespace

// ---- TSimpleInterpretTable ----

void TSimpleInterpretTable::SetNextItem(const std::string& text) {
  const auto parts = SplitAtComma(text);
  if (parts) AddElement(TStringElement::Create(parts->first, parts->second));
}

void TSimpleInterpretTable::DoIt() {
  // Without a property name Result keeps its old text; a missing Input, in contrast, gives
  // ElseValue.
  if (PropertyName.empty()) return;
  Result = ElseValue;
  TElement* input = GetInput();
  if (!input) return;
  const std::string key = input->GetPropertyStringByName(PropertyName);
  if (auto* entry = dynamic_cast<TStringElement*>(FindElementName(key))) Result = entry->Value;
}

void TSimpleInterpretTable::DescribeProperties(PropertyBuilder<TSimpleInterpretTable>& b) {
  using T = TSimpleInterpretTable;
  b.String("PropertyName", &T::PropertyName, &T::PropertyName);
  b.String("ElseValue", &T::ElseValue, &T::ElseValue);
  b.String("NextItem", nullptr, &T::SetNextItem).Command();
}

// ---- TITItem ----

void TITItem::BeforeDestruction() {
  // The reference is weak and frees nothing by itself, so the item has to free its condition here.
  if (TCondition* old = condition_.Get()) {
    condition_ = nullptr;
    old->Free();
  }
  TOwnerElement::BeforeDestruction();
}

void TITItem::SetText(const std::string& text) {
  const auto parts = SplitAtComma(text);
  if (!parts) return;
  ElementPtr<TCondCreator> creator(New<TCondCreator>());
  creator->Command = parts->first;
  creator->DoIt();  // raises before anything of the item changes
  auto* condition = static_cast<TCondition*>(creator->GetOutput());
  // Detaches the condition from the creator, which is destroyed at the end of this method while
  // the item keeps the condition.
  creator->SetOutput(nullptr);
  if (TCondition* old = condition_.Get()) old->Free();
  condition_ = condition;
  Result = parts->second;
  text_ = text;
  SetName(text);
}

bool TITItem::Holds(TElement* element) {
  TCondition* condition = condition_.Get();
  // A condition without any operator counts as not holding and is never evaluated.
  if (!condition || !condition->GetFirstOperator()) return false;
  condition->SetParamItem(0, element);
  return condition->IsTrue();
}

void TITItem::DescribeProperties(PropertyBuilder<TITItem>& b) {
  b.String("Text", &TITItem::GetText, &TITItem::SetText);
  b.String("Result", &TITItem::Result, &TITItem::Result);
}

// ---- TInterpretTable ----

void TInterpretTable::SetNextItem(const std::string& text) {
  // The pointer owns the item until AddElement takes it, so an error in SetText frees the item and
  // leaves the table as it was. A text without a comma still adds an item, but one without a
  // condition that never matches.
  ElementPtr<TITItem> item(New<TITItem>());
  item->SetText(text);  // a condition that does not compile raises here
  AddElement(item.release());
}

void TInterpretTable::SetFileName(const std::string& name) {
  const std::optional<std::string> host = ToHostPath(name);
  if (!host || !FileExists(name)) return;
  const Bytes bytes = ReadWholeFile(*host);
  // A line whose condition does not compile ends the loading with its error; items from the lines
  // before it stay in the table.
  for (const std::string& line : SplitLines(std::string(bytes.begin(), bytes.end())))
    SetNextItem(line);
}

void TInterpretTable::DoIt() {
  Result = ElseValue;
  TElement* input = GetInput();
  // The order of the items decides: if the conditions of items 0 and 2 both hold, item 0 gives the
  // Result, so narrow conditions belong before broad ones.
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* item = dynamic_cast<TITItem*>(Get(i));
    if (item && item->Holds(input)) {
      Result = item->Result;
      return;
    }
  }
}

void TInterpretTable::DescribeProperties(PropertyBuilder<TInterpretTable>& b) {
  using T = TInterpretTable;
  b.String("FileName", nullptr, &T::SetFileName).Command();
  b.String("NextItem", nullptr, &T::SetNextItem).Command();
  b.String("ElseValue", &T::ElseValue, &T::ElseValue);
}

void RegisterLookupTableClasses() {
  RegisterToolClass<TSimpleInterpretTable>();
  RegisterUlmarClass(TITItem::StaticClass());
  RegisterToolClass<TInterpretTable>();
}

}  // namespace ulmar

/*
 * Evaluates the operators that look at elements of the model: whether a property exists, what its
 * value is, and whether an element is of a class or descends from it. Each DoIt hands its work to
 * Evaluate as a lambda, which reads the operand results it needs and sets a value, or returns
 * early without setting one when an operand has the wrong type or no element is found. Reading a
 * property first follows a dotted path to the element, then lets a property-exists operand decide
 * between the published property and the text property of that name.
 */
#include "script/condition/element_operators.h"

#include <cmath>
#include <cstdint>

#include "model/core/property_text.h"
#include "model/text/char_set.h"
#include "model/text/number_text.h"
#include "model/text/tokenizers.h"
#include "model/world/world.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPropExistsOperator, "operators")
ULMAR_DEFINE_CLASS(TReadPropOperator, "operators")
ULMAR_DEFINE_CLASS(TClassIsOperator, "operators")
ULMAR_DEFINE_CLASS(TIsAncestorOperator, "operators")
ULMAR_DEFINE_CLASS(TIsOperator, "operators")

namespace {

// Gives the operator a type list that allows Boolean alone. The operands work out their types and
// drop them again, because the result type does not depend on them; a missing operand is skipped.
void BooleanOnly(TOperator& op) {
  for (TOperator* operand : {op.GetFirstOperator(), op.GetSecondOperator()}) {
    if (!operand) continue;
    operand->GetTypeInfo();
    operand->ClearTypeInfo();
  }
  auto list = std::make_unique<TTypeList>();
  list->fill(false);
  (*list)[_Boolean] = true;
  op.SetTypeList(std::move(list));
}

bool Publishes(TElement* element, const std::string& name) {
  return GetPropIndex(element, name) >= 0;
}

// The class or one of its bases has the name, ignoring the case of a to z.
bool ClassOrAncestorNamed(const ClassInfo* cls, const std::string& name) {
  const std::string wanted = UpperCase(name);
  for (; cls; cls = cls->Parent())
    if (UpperCase(cls->Name()) == wanted) return true;
  return false;
}

// The text form of a reference: a decimal handle of a live element; anything else is none.
TElement* ReferencedByText(const std::string& text) {
  // Ten characters are enough for the largest handle, 2147483647, and keep stoll from overflowing.
  // A ten-digit text such as 2147483648 still gets past this test and is refused by the range
  // check below.
  if (text.empty() || text.size() > 10) return nullptr;
  for (char c : text)
    if (c < '0' || c > '9') return nullptr;
  const int64_t value = std::stoll(text);
  if (value <= 0 || value > INT32_MAX) return nullptr;
  return ElementByHandle(static_cast<THandle>(value));
}

// A published property's value by its declared type; none for the kinds conditions do not
// read.
TElement* PublishedValue(TElement* element, const PropInfo& p) {
  if (!p.HasGetter()) return nullptr;
  const PropValue raw = p.Get(*element);
  // Integers, characters, enumerations and class references all arrive as an int32_t; the pointer
  // is null if the getter delivered another alternative, and each case then gives no value.
  const int32_t* ordinal = std::get_if<int32_t>(&raw);
  switch (p.Kind) {
    case tkInteger:
      if (!ordinal) return nullptr;
      // Bytes share the kind tkInteger, so the declared type name is what tells them apart.
      if (UpperCase(p.TypeName) == "BYTE")
        return TByteElement::Create(static_cast<uint8_t>(*ordinal));
      return TIntegerElement::Create(*ordinal);
    case tkChar:
      return ordinal ? TStringElement::Create(std::string(1, static_cast<char>(*ordinal)))
                     : nullptr;
    case tkEnumeration:
      // Boolean is the one enumeration that conditions can read; others give no value.
      if (!ordinal || UpperCase(p.TypeName) != "BOOLEAN") return nullptr;
      return TBooleanElement::Create(*ordinal != 0);
    case tkFloat:
      if (const long double* f = std::get_if<long double>(&raw))
        return TFloatElement::Create(static_cast<double>(*f));
      return nullptr;
    case tkString:
    case tkLString:
      if (const std::string* s = std::get_if<std::string>(&raw)) return TStringElement::Create(*s);
      return nullptr;
    case tkClass: {
      if (!ordinal) return nullptr;
      // The ordinal is a handle, which is resolved to its element first instead of being passed on
      // as a bare number.
      return TPointerElement::Create(HandleOf(ElementByHandle(*ordinal)));
    }
    default: return nullptr;
  }
}

// A text property's value: a number when it reads as one, else the text.
TElement* TextValue(const std::string& text) {
  if (text.empty()) return nullptr;
  if (StringIsFloat(text)) {
    const long double value = StrToExtended(text);
    const long double whole = std::nearbyint(value);
    // A number beyond the doubles stays a text.
    if (!std::isfinite(static_cast<double>(value))) return TStringElement::Create(text);
    // A number without a fraction becomes an integer even if written with one: 12.0 gives the
    // integer 12, while 2.5 stays a float.
    if (value == whole) return TIntegerElement::Create(LowBits32(static_cast<double>(whole)));
    return TFloatElement::Create(static_cast<double>(value));
  }
  return TStringElement::Create(text);
}

}  // namespace

// --- TPropExistsOperator

void TPropExistsOperator::Set_SimpleMode(bool mode, TElement* element, const std::string& name) {
  // In simple mode DoIt takes the element and name given here instead of the operand and the
  // parameter element. TReadPropOperator calls this before each read of its probe.
  simple_mode_ = mode;
  element_ = element;
  prop_name_ = name;
}

void TPropExistsOperator::DoIt() {
  if (simple_mode_) {
    Evaluate([this] {
      TElement* element = element_.Get();
      // Without an element or a name no value is set, unlike the normal mode below, where an empty
      // name gives false.
      if (element && !prop_name_.empty())
        SetValue(TBooleanElement::Create(Publishes(element, prop_name_)));
    });
    return;
  }
  Evaluate([this] {
    ReadFirstResult();
    TElement* name = GetFirstResult();
    if (ValueType(name) != _String) return;
    const std::string text = AsValue(name)->GetAsString();
    if (text.empty()) {
      SetValue(TBooleanElement::Create(false));
      return;
    }
    if (TElement* element = GetParamElement())
      SetValue(TBooleanElement::Create(Publishes(element, text)));
  });
}

void TPropExistsOperator::GetTypeInfo() { BooleanOnly(*this); }

// --- TReadPropOperator

void TReadPropOperator::AfterConstruction() {
  inherited::AfterConstruction();
  // DoIt and GetTypeInfo below expect this probe as the first operand.
  SetFirstOperator(New<TPropExistsOperator>());
}

// Walks the path one segment at a time, starting from the element passed in. The last segment is
// returned as the property name; the ones before it select the next element. For WORLD.Box.Width,
// WORLD selects the world, Box an element below it, and Width is the name. If a step finds
// nothing, element ends as null and name is left unchanged.
void TReadPropOperator::FindElementAndProperty(const std::string& path, TElement*& element,
                                               std::string& name) {
  static const TDelimiterSet delimiters = CharSet(".\\");
  int position = 1;
  bool first = true;
  while (element) {
    char delimiter = 0;
    const std::string segment =
        ReadToDelimiterWithoutWS(path, delimiters, position, delimiter, position);
    // No delimiter after the segment means it is the last one. This comes before the variable
    // lookup, so a path of a single segment is a property name even if a variable is called the
    // same.
    if (delimiter == 0) {
      name = segment;
      return;
    }
    TElement* next = nullptr;
    TElement* variable = first && vars_ ? vars_->FindElementName(segment) : nullptr;
    // WORLD is compared with its case and wins over a variable of that name. Both are considered
    // for the first segment only.
    if (first && segment == "WORLD") {
      next = World;
    } else if (variable) {
      // A pointer variable stands for the element it refers to, any other variable for itself.
      next = ValueType(variable) == _Pointer ? ElementByHandle(AsValue(variable)->GetAsPointer())
                                             : variable;
    } else {
      // The order sets the precedence: an object property, then a text property holding a handle,
      // then a child of that name if the element is an entity.
      next = GetObjectPropByName(element, segment);
      if (!next) next = ReferencedByText(element->GetPropertyStringByName(segment));
      if (!next) {
        auto* entity = dynamic_cast<TEntity*>(element);
        next = entity ? entity->FindElementName(segment) : nullptr;
      }
    }
    element = next;
    first = false;
  }
}

void TReadPropOperator::DoIt() {
  Evaluate([this] {
    TElement* element = GetParamElement();
    std::string name;
    FindElementAndProperty(compared_name_, element, name);
    auto* probe = dynamic_cast<TPropExistsOperator*>(GetFirstOperator());
    // The probe must be set before its result is read, and also when the path led nowhere, so that
    // it does not answer for the element of an earlier evaluation.
    if (probe) probe->Set_SimpleMode(true, element, name);
    ReadFirstResult();
    if (!element) return;
    const bool published =
        ValueType(GetFirstResult()) == _Boolean && AsValue(GetFirstResult())->GetAsBoolean();
    if (published) {
      const PropInfo* p = GetPropRecord(element, GetPropIndex(element, name));
      SetValue(p ? PublishedValue(element, *p) : nullptr);
    } else {
      // Also reached when the probe gave no value, for instance for an empty name.
      SetValue(TextValue(element->GetPropertyStringByName(name)));
    }
  });
}

void TReadPropOperator::GetTypeInfo() {
  if (TOperator* probe = GetFirstOperator()) {
    probe->GetTypeInfo();
    probe->ClearTypeInfo();
  }
  // The path is resolved during evaluation, so the type of the property is not known here and
  // every type has to be allowed.
  NewTypeList().fill(true);
}

// --- class tests

void TClassIsOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    if (ValueType(GetFirstResult()) != _String) return;
    TElement* element = GetParamElement();
    if (!element) return;
    // Compares the element's own class name without regard to case; a base class does not match,
    // in contrast to TIsAncestorOperator.
    SetValue(TBooleanElement::Create(UpperCase(element->ClassName()) ==
                                     UpperCase(AsValue(GetFirstResult())->GetAsString())));
  });
}

void TClassIsOperator::GetTypeInfo() { BooleanOnly(*this); }

void TIsAncestorOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    if (ValueType(GetFirstResult()) != _String) return;
    TElement* element = GetParamElement();
    if (!element) return;
    SetValue(TBooleanElement::Create(
        ClassOrAncestorNamed(element->ClassType(), AsValue(GetFirstResult())->GetAsString())));
  });
}

void TIsAncestorOperator::GetTypeInfo() { BooleanOnly(*this); }

// Tests the element that the first operand points to, not the parameter element as the two
// operators above do. The second operand, the class name, is read only once the first has led to
// an element.
void TIsOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    TElement* value = GetFirstResult();
    if (ValueType(value) != _Pointer) return;
    TElement* element = ElementByHandle(AsValue(value)->GetAsPointer());
    if (!element) return;
    ReadSecondResult();
    if (ValueType(GetSecondResult()) != _String) return;
    SetValue(TBooleanElement::Create(
        ClassOrAncestorNamed(element->ClassType(), AsValue(GetSecondResult())->GetAsString())));
  });
}

void TIsOperator::GetTypeInfo() { BooleanOnly(*this); }

}  // namespace ulmar

/*
 * Builds the typed value elements and converts between their own type and the others. A write
 * through a published property lands in a virtual accessor, so the class of the element decides
 * the conversion. Whole-number text and floating values pass through two shared helpers,
 * WholeNumber and TruncatedLowBits, which report failure instead of a substitute number; the
 * setters that use them then keep the old value. Each concrete class publishes its content for
 * storage, while the views inherited from TTypeElement are never stored.
 */
#include "model/values/type_elements.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/text/line_reader.h"
#include "model/text/number_text.h"
#include "model/text/tokenizers.h"
#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/number_format.h"
#include "platform/numbers/numeric.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTypeElement, "type_elements")
ULMAR_DEFINE_CLASS(TBooleanElement, "type_elements")
ULMAR_DEFINE_CLASS(TCharElement, "type_elements")
ULMAR_DEFINE_CLASS(TByteElement, "type_elements")
ULMAR_DEFINE_CLASS(TIntegerElement, "type_elements")
ULMAR_DEFINE_CLASS(TFloatElement, "type_elements")
ULMAR_DEFINE_CLASS(TStringElement, "type_elements")
ULMAR_DEFINE_CLASS(TPathElement, "type_elements")
ULMAR_DEFINE_CLASS(TPointerElement, "type_elements")

namespace {

// The truncated value's low 32 bits; false for NaN, infinities and values beyond 64 bits,
// which no conversion may turn into a number.
bool TruncatedLowBits(double value, int32_t& bits) {
  // Must come before the cast below: converting a double outside the int64_t range is undefined in
  // C++.
  if (!FitsIn<int64_t>(value)) return false;
  // The 64-bit step lets large values wrap instead of failing: 4294967298.7 truncates to
  // 4294967298, which is 2^32 + 2, and gives 2. -1.9 truncates to -1 and stays -1.
  bits = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(std::trunc(value))));
  return true;
}

// A whole number that fits in 32 bits.
bool WholeNumber(const std::string& text, int32_t& value) {
  // Parsed in 64 bits so that a number just past the 32-bit range is seen and refused, not
  // wrapped. On failure the caller's value is left untouched.
  int64_t v = 0;
  if (!TryStrToInt(text, v) || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Shared by the Create functions. T is the exact class to build, and its Value member must accept
// a V; name and value are assigned directly, without going through the setters.
template <class T, class V>
T* MakeValue(const std::string& name, V value) {
  T* element = New<T>();
  element->Name = name;
  element->Value = value;
  return element;
}

}  // namespace

// The position in this list is the number of the enumerator, so the order must follow TType:
// _Float is 3 and _Integer is 5. A new kind needs its name at the same place in both.
const std::vector<std::string>& EnumTraits<TType>::Names() {
  static const std::vector<std::string> names{"_Boolean", "_Char",    "_Byte",    "_Float",
                                              "_String",  "_Integer", "_Pointer", "_Other"};
  return names;
}

// ---- TTypeElement ----

void TTypeElement::DescribeProperties(PropertyBuilder<TTypeElement>& b) {
  using T = TTypeElement;
  // These are all views of one value or of the name, so storing them would repeat what the derived
  // classes store. The accessors are virtual, so this single table serves every derived class.
  b.Enum<TType>("Typ", &T::GetType, nullptr).StoredNever();
  b.String("TypeAsString", &T::GetTypeAsString, nullptr).StoredNever();
  b.Integer<uint8_t>("AsByte", &T::GetAsByte, &T::SetAsByte).StoredNever();
  b.Integer("AsInteger", &T::GetAsInteger, &T::SetAsInteger).StoredNever();
  b.Char("AsChar", &T::GetAsChar, &T::SetAsChar).StoredNever();
  b.String("AsString", &T::GetAsString, &T::SetAsString).StoredNever();
  b.Float("AsFloat", &T::GetAsFloat, &T::SetAsFloat).StoredNever();
  b.Boolean("AsBoolean", &T::GetAsBoolean, &T::SetAsBoolean).StoredNever();
  // Same accessors as AsString, under a second name.
  b.String("Text", &T::GetAsString, &T::SetAsString).StoredNever();
  b.String("UpperName", &T::GetUpperName, nullptr).StoredNever();
}

// TStringListElement compares this with its own AnsiUpperCase of the wanted name, so an override
// must use the same case rule or lookups by name will miss.
std::string TTypeElement::GetUpperName() const { return AnsiUpperCase(Name); }

// ---- TBooleanElement ----

TBooleanElement* TBooleanElement::Create(bool value) { return Create("", value); }
TBooleanElement* TBooleanElement::Create(const std::string& name, bool value) {
  return MakeValue<TBooleanElement>(name, value);
}

void TBooleanElement::DescribeProperties(PropertyBuilder<TBooleanElement>& b) {
  b.Boolean("Value", &TBooleanElement::GetAsBoolean, &TBooleanElement::SetAsBoolean).StoredAlways();
}

// Text other than the two words, "1" and "yes" included, leaves the value as it was.
void TBooleanElement::SetAsString(const std::string& text) {
  const std::string upper = AnsiUpperCase(text);
  if (upper == "TRUE")
    Value = true;
  else if (upper == "FALSE")
    Value = false;
}

// ---- TCharElement ----

TCharElement* TCharElement::Create(char value) { return Create("", value); }
TCharElement* TCharElement::Create(const std::string& name, char value) {
  return MakeValue<TCharElement>(name, value);
}

void TCharElement::DescribeProperties(PropertyBuilder<TCharElement>& b) {
  b.Char("Value", &TCharElement::GetAsChar, &TCharElement::SetAsChar).StoredAlways();
}

// A code outside the range is ignored rather than wrapped: 256 does not become 0. Codes above 127
// survive a signed char because GetAsInteger goes back through uint8_t, so 200 reads as 200.
void TCharElement::SetAsInteger(int32_t value) {
  if (value >= 1 && value <= 255) Value = static_cast<char>(value);
}

// Empty text has no first character to take, so the old one stays.
void TCharElement::SetAsString(const std::string& text) {
  if (!text.empty()) Value = text[0];
}

// ---- TByteElement ----

TByteElement* TByteElement::Create(uint8_t value) { return Create("", value); }
TByteElement* TByteElement::Create(const std::string& name, uint8_t value) {
  return MakeValue<TByteElement>(name, value);
}

void TByteElement::DescribeProperties(PropertyBuilder<TByteElement>& b) {
  b.Integer<uint8_t>("Value", &TByteElement::GetAsByte, &TByteElement::SetAsByte).StoredAlways();
}

// 300.7 truncates to 300 and keeps its low 8 bits, 44; -1.5 becomes -1 and then 255. NaN,
// infinities and values beyond 64 bits change nothing.
void TByteElement::SetAsFloat(double value) {
  int32_t bits = 0;
  if (TruncatedLowBits(value, bits)) Value = static_cast<uint8_t>(bits);
}

std::string TByteElement::GetAsString() const { return IntToStr(Value); }

// The text must first fit in 32 bits; only then are the low 8 bits taken. "300" stores 44 and "-1"
// stores 255, while "5000000000" is refused.
void TByteElement::SetAsString(const std::string& text) {
  int32_t v = 0;
  if (WholeNumber(text, v)) Value = static_cast<uint8_t>(v);
}

// ---- TIntegerElement ----

TIntegerElement* TIntegerElement::Create(int32_t value) { return Create("", value); }
TIntegerElement* TIntegerElement::Create(const std::string& name, int32_t value) {
  return MakeValue<TIntegerElement>(name, value);
}

void TIntegerElement::DescribeProperties(PropertyBuilder<TIntegerElement>& b) {
  b.Integer("Value", &TIntegerElement::GetAsInteger, &TIntegerElement::SetAsInteger).StoredAlways();
}

// Wraps where SetAsString refuses: the number 4294967297.0 stores 1, but the text "4294967297"
// leaves the value alone.
void TIntegerElement::SetAsFloat(double value) {
  int32_t bits = 0;
  if (TruncatedLowBits(value, bits)) Value = bits;
}

std::string TIntegerElement::GetAsString() const { return IntToStr(Value); }

void TIntegerElement::SetAsString(const std::string& text) {
  int32_t v = 0;
  if (WholeNumber(text, v)) Value = v;
}

// ---- TFloatElement ----

TFloatElement* TFloatElement::Create(double value) { return Create("", value); }
TFloatElement* TFloatElement::Create(const std::string& name, double value) {
  return MakeValue<TFloatElement>(name, value);
}

void TFloatElement::DescribeProperties(PropertyBuilder<TFloatElement>& b) {
  b.Float("Value", &TFloatElement::GetAsFloat, &TFloatElement::SetAsFloat).StoredAlways();
}

// Values beyond 32 bits wrap here too; NaN, infinities and values beyond 64 bits read as 0.
int32_t TFloatElement::GetAsInteger() const {
  int32_t bits = 0;
  return TruncatedLowBits(Value, bits) ? bits : 0;
}

std::string TFloatElement::GetAsString() const { return FloatValueText(Value); }

// Takes the shortest round-trip digits from std::to_chars and rewrites them with the program's
// decimal separator and an exponent of at least three digits. With a comma as separator, 2.5 gives
// "2,5E+000" and 1e-7 gives "1E-007".
std::string FloatValueText(double value) {
  // NaN and infinities must leave before the search for 'e' below, since their text has no
  // exponent to find.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Ample room: the shortest form of a double needs at most 24 characters, such as sign, 17
  // digits, point and "e-308".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));  // "-2.5e+00"
  const size_t e = sci.find('e');
  std::string out;
  for (char c : sci.substr(0, e)) out += c == '.' ? DecimalSeparator() : c;
  int exponent = 0;
  // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
  out += exponent < 0 ? "E-" : "E+";
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads to three digits: 5 becomes "005", while 308 gets no zeros.
  out.append(digits.size() < 3 ? 3 - digits.size() : 0, '0');
  return out + digits;
}

// Unlike the whole-number setters, nothing here checks the text first; StrToExtended alone decides
// what unusual text does.
void TFloatElement::SetAsString(const std::string& text) {
  Value = static_cast<double>(StrToExtended(text));
}

// ---- TStringElement ----

TStringElement* TStringElement::Create(const std::string& value) { return Create("", value); }
TStringElement* TStringElement::Create(const std::string& name, const std::string& value) {
  return MakeValue<TStringElement>(name, value);
}
// The number parameter is unnamed because it has no effect.
TStringElement* TStringElement::CreateNameIsValue(const std::string& text, int32_t) {
  TStringElement* element = New<TStringElement>();
  element->SetNameIsValue(text);
  return element;
}

void TStringElement::DescribeProperties(PropertyBuilder<TStringElement>& b) {
  b.String("Value", &TStringElement::GetAsString, &TStringElement::SetAsString).StoredAlways();
  // Not stored, because the name and Value already carry both halves.
  b.String("NameIsValue", &TStringElement::GetNameIsValue, &TStringElement::SetNameIsValue)
      .StoredNever();
}

TTypeElement* TStringElement::SelfCopy() const { return Create(Name, Value); }

// Numbers are tried first, so StrToExtended sees only text that StringIsFloat has accepted. "0" is
// false, "2" is true, "ano" is true in any case and "yes" is false.
bool TStringElement::GetAsBoolean() const {
  if (StringIsFloat(Value)) return StrToExtended(Value) != 0;
  const std::string upper = AnsiUpperCase(Value);
  return upper == "TRUE" || upper == "ANO";
}

void TStringElement::SetAsBoolean(bool value) { Value = BoolToStr(value); }
int32_t TStringElement::GetAsInteger() const { return StrToLongInt(Value); }
void TStringElement::SetAsInteger(int32_t value) { Value = IntToStr(value); }
double TStringElement::GetAsFloat() const { return static_cast<double>(StrToExtended(Value)); }
void TStringElement::SetAsFloat(double value) { Value = FloatToStr(value); }

std::string TStringElement::GetNameIsValue() const { return Name + "=" + Value; }

// "a=b" sets name a and value b. Plain "a" keeps the present name and sets the value to a.
void TStringElement::SetNameIsValue(const std::string& text) {
  std::string name;
  std::string value;
  StringAsParameter(text, name, value);
  if (name.empty()) return;
  if (value.empty()) {
    Value = name;
  } else {
    SetName(name);
    Value = value;
  }
}

// ok is what tells a stored 0 from text that is no 32-bit whole number, as both return 0.
int32_t TStringElement::GetLongInt(int32_t, bool& ok) const {
  int32_t v = 0;
  ok = WholeNumber(Value, v);
  return ok ? v : 0;
}

bool TStringElement::GetBoolean(bool, bool& ok) const {
  // Every text has a boolean reading, with unknown words false, so this cannot fail.
  ok = true;
  return GetAsBoolean();
}

double TStringElement::GetDouble(double, bool& ok) const {
  double v = 0;
  ok = TryStrToFloat(Value, v);
  return ok ? v : 0;
}

void TStringElement::SetLongInt(int32_t value) { Value = IntToStr(value); }
void TStringElement::SetDouble(double value) { Value = FloatToStr(value); }

TIntegerListElement* TStringElement::CreateIntegerList() const {
  return CreateIntegerListElementFromString("", Value);
}

// ---- TPathElement ----

TPathElement* TPathElement::Create(const std::string& value) { return Create("", value); }
TPathElement* TPathElement::Create(const std::string& name, const std::string& value) {
  return MakeValue<TPathElement>(name, value);
}
// Repeated for this class because a static function is not virtual: the inherited one would build
// a TStringElement.
TPathElement* TPathElement::CreateNameIsValue(const std::string& text, int32_t) {
  TPathElement* element = New<TPathElement>();
  element->SetNameIsValue(text);
  return element;
}

// ---- TPointerElement ----

TPointerElement* TPointerElement::Create(THandle value) { return Create("", value); }
TPointerElement* TPointerElement::Create(const std::string& name, THandle value) {
  return MakeValue<TPointerElement>(name, value);
}

void TPointerElement::DescribeProperties(PropertyBuilder<TPointerElement>& b) {
  b.String("aClassName", &TPointerElement::aClassName, &TPointerElement::aClassName).StoredAlways();
  // Value itself is not published here as it is in the other classes. The handle is presented as
  // the element it names, so a plain number kept by a script shows no element.
  b.Element<TElement>("_Element", &TPointerElement::GetElement, &TPointerElement::SetElement)
      .StoredAlways();
}

std::string TPointerElement::GetAsString() const { return IntToStr(Value); }

void TPointerElement::SetAsString(const std::string& text) {
  int32_t v = 0;
  if (WholeNumber(text, v)) Value = v;
}

// Create sets only name and value, so the class name is carried over separately. The handle is
// copied, not the element: both copies refer to the same one.
TTypeElement* TPointerElement::SelfCopy() const {
  TPointerElement* copy = Create(Name, Value);
  copy->aClassName = aClassName;
  return copy;
}

}  // namespace ulmar

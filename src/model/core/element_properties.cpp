// The element's by-name property operations over the published-property text form.
#include "model/core/element.h"
#include "model/core/property_text.h"
#include "model/text/number_text.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

// The index is negative when the element has no property of that name.
bool TElement::HasPropertyByName(const std::string& name) { return GetPropIndex(this, name) >= 0; }

// The typed getters and setters below go through this text form, so a number or boolean is
// converted on each access.
std::string TElement::GetPropertyStringByName(const std::string& name) {
  return GetPropStringByName(this, name);
}

void TElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  SetPropStringByName(this, name, value);
}

int32_t TElement::GetPropertyLongIntByName(const std::string& name) {
  // The property's text is parsed, whatever type the property has.
  return StrToLongInt(GetPropertyStringByName(name));
}

void TElement::SetPropertyLongIntByName(const std::string& name, int32_t value) {
  // Written as text: 25 is set as "25".
  SetPropertyStringByName(name, IntToStr(value));
}

bool TElement::GetPropertyBooleanByName(const std::string& name) {
  return StrToBool(GetPropertyStringByName(name));
}

void TElement::SetPropertyBooleanByName(const std::string& name, bool value) {
  SetPropertyStringByName(name, BoolToStr(value));
}

// Gives -1 for an element without properties, so a loop from 0 up to it doesn't run.
int TElement::GetLastPropertyIndex() const { return GetPropCount(this) - 1; }

}  // namespace ulmar

/*
 * Converts property values to text and back, by the kind of the property. Reads end in
 * FillWithData; writes by text end in SetPropByString, which parses the whole text with
 * ValueOfText before it calls the setter. The functions taking an index or a name first resolve it
 * to a PropInfo record, and a null record stands for no such property all the way down. Element
 * references travel as integer handles, in text and in the object functions alike.
 */
#include "model/core/property_text.h"

#include <cstdint>
#include <limits>

#include "model/core/element.h"
#include "model/text/number_text.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

bool IsOrdinalKind(TTypeKind kind) {
  return kind == tkInteger || kind == tkChar || kind == tkEnumeration || kind == tkSet;
}

// Ordinals and element handles share the int32_t alternative of PropValue; a value holding another
// alternative counts as 0.
int32_t OrdinalOf(const PropValue& value) {
  const int32_t* i = std::get_if<int32_t>(&value);
  return i ? *i : 0;
}

std::string OrdinalText(const PropInfo& p, int32_t value) {
  switch (p.Kind) {
    case tkInteger:
      // The stored bits are read as unsigned: -1 gives 4294967295.
      if (p.OrdType == otULong) return IntToStr(static_cast<uint32_t>(value));
      return IntToStr(value);
    case tkChar: return std::string(1, static_cast<char>(value));
    case tkEnumeration:
      if (p.EnumNames && value >= 0 && value < static_cast<int32_t>(p.EnumNames->size()))
        return (*p.EnumNames)[static_cast<size_t>(value)];
      return IntToStr(value);  // a value outside the type still reads back as itself
    case tkSet: return IntToStr(static_cast<uint32_t>(value));
    default: return "";
  }
}

// The value that the text stands for in the property's kind; monostate when the text is
// refused or the kind has no text form.
PropValue ValueOfText(const PropInfo& p, const std::string& text) {
  switch (p.Kind) {
    case tkInteger:
      if (p.OrdType == otULong) {
        // Unsigned 32-bit values read beyond the signed range; they must write back.
        int64_t v = 0;
        // Text that is no number or lies outside the range is written as 0, not refused;
        // PropertyTakesText tells the two apart beforehand.
        if (!TryStrToInt(text, v) || v < 0 || v > std::numeric_limits<uint32_t>::max()) return 0;
        return static_cast<int32_t>(static_cast<uint32_t>(v));
      }
      return StrToLongInt(text);
    case tkClass: return StrToLongInt(text);
    case tkChar:
      // Through unsigned char, so that a byte above 127 stays positive: 0xE9 becomes 233, not -23.
      return static_cast<int32_t>(static_cast<unsigned char>(text.empty() ? '\0' : text[0]));
    case tkEnumeration: {
      int64_t number = 0;
      // Numbers are tried before names, so a value whose name is itself a number cannot be reached
      // by that name.
      if (TryStrToInt(text, number)) {
        // An ordinal outside the type would later index its name table.
        if (number < p.MinValue || number > p.MaxValue) return {};
        return static_cast<int32_t>(number);
      }
      // The position in EnumNames is the ordinal, counted from 0; the first match wins.
      if (p.EnumNames)
        for (size_t i = 0; i < p.EnumNames->size(); ++i)
          if (SameText((*p.EnumNames)[i], text)) return static_cast<int32_t>(i);
      return {};
    }
    case tkSet: {
      int64_t bits = 0;
      // Both spellings of the top bit are taken: -1 and 4294967295 give the same 32 bits.
      if (!TryStrToInt(text, bits) || bits < std::numeric_limits<int32_t>::min() ||
          bits > std::numeric_limits<uint32_t>::max())
        return {};
      return static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    case tkFloat: return StrToExtended(text);
    case tkString:
    case tkLString: return text;
    case tkMethod: {
      // A code address taken from text must never be called: only "none" is accepted.
      const size_t semicolon = text.find(';');
      if (semicolon == std::string::npos) return {};
      int64_t code = -1;
      int64_t data = -1;
      if (!TryStrToInt(text.substr(0, semicolon), code) ||
          !TryStrToInt(text.substr(semicolon + 1), data) || code != 0 || data != 0)
        return {};
      // An empty TMethod is a value, unlike monostate, so SetPropByString goes on to call the
      // setter and the property is set to none.
      return TMethod{};
    }
    default: return {};
  }
}

}  // namespace

const PropInfo* GetPropRecord(const TElement* instance, int index) {
  if (!instance) return nullptr;
  // The index counts within the list of the instance's own class; for an element of another class
  // it may mean another property.
  const auto& list = instance->ClassType()->Properties();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

int GetPropCount(const TElement* instance) {
  return instance ? static_cast<int>(instance->ClassType()->Properties().size()) : 0;
}

std::string GetPropName(const TElement* instance, int index) {
  const PropInfo* p = GetPropRecord(instance, index);
  return p ? p->Name : std::string();
}

int GetPropIndex(const TElement* instance, const std::string& name) {
  return instance ? instance->ClassType()->PropertyIndex(name) : -1;
}

TTypeKind GetPropType(const TElement* instance, int index) {
  const PropInfo* p = GetPropRecord(instance, index);
  return p ? p->Kind : tkUnknown;
}

std::string FillWithData(TElement* instance, const PropInfo* property) {
  if (!instance || !property || !property->HasGetter()) return "";
  const PropInfo& p = *property;
  if (IsOrdinalKind(p.Kind)) {
    // The getter runs inside this try as well, so its failure becomes the error text. Exceptions
    // not derived from std::exception still pass.
    try {
      return OrdinalText(p, OrdinalOf(p.Get(*instance)));
    } catch (const std::exception&) {
      return kErrOrdValue;
    }
  }
  switch (p.Kind) {
    case tkFloat: {
      const PropValue v = p.Get(*instance);
      const long double* f = std::get_if<long double>(&v);
      return f ? FloatToStr(*f) : std::string();
    }
    case tkString:
    case tkLString: {
      // Not const, so that the string can be moved out below instead of copied.
      PropValue v = p.Get(*instance);
      std::string* s = std::get_if<std::string>(&v);
      return s ? std::move(*s) : std::string();
    }
    case tkClass: try { return IntToStr(OrdinalOf(p.Get(*instance)));
      } catch (const std::exception&) {
        return "";
      }
    case tkMethod: return "0;0";  // addresses never leave the process as text
    default: return "";
  }
}

bool SetPropByString(TElement* instance, const PropInfo* property, const std::string& text) {
  if (!instance || !property || !property->HasSetter()) return false;
  auto fillFailed = [&] {
    ShowMessage("Error filling property " + property->Name + " by string " + text);
    return false;
  };
  PropValue value;
  try {
    // Parsed before the setter is touched: refused text, or a parser that throws, leaves the
    // property as it was.
    value = ValueOfText(*property, text);
  } catch (const std::exception&) {
    return fillFailed();
  }
  // Refused text returns false without a message; fillFailed is kept for exceptions.
  if (std::holds_alternative<std::monostate>(value)) return false;
  // A command that fails has not done what its caller asked (read a file, build a part):
  // the caller hears of it, as of any operation it calls.
  if (property->Command) return property->Set(*instance, value);
  try {
    // The setter has its own say: false from it means not written, again without a message.
    return property->Set(*instance, value);
  } catch (const std::exception&) {
    return fillFailed();
  }
}

bool PropertyTakesText(const PropInfo& property, const std::string& text) {
  switch (property.Kind) {
    case tkInteger: {
      int64_t v = 0;
      if (!TryStrToInt(text, v)) return false;
      // The range follows the type: 3000000000 passes for otULong and fails for a signed integer,
      // while -1 does the reverse.
      if (property.OrdType == otULong) return v >= 0 && v <= std::numeric_limits<uint32_t>::max();
      return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    case tkFloat: return StringIsFloat(text);
    case tkEnumeration:
    case tkSet:
    // Asks the parser that the write itself uses, so the check and SetPropByString cannot disagree
    // on these kinds.
    case tkMethod: return !std::holds_alternative<std::monostate>(ValueOfText(property, text));
    default: return true;
  }
}

std::string GetPropString(TElement* instance, int index) {
  return FillWithData(instance, GetPropRecord(instance, index));
}

void SetPropString(TElement* instance, int index, const std::string& text) {
  SetPropByString(instance, GetPropRecord(instance, index), text);
}

std::string GetPropStringByName(TElement* instance, const std::string& name) {
  // An unknown name gives index -1, which GetPropRecord turns into a null record and FillWithData
  // into empty text.
  return GetPropString(instance, GetPropIndex(instance, name));
}

bool SetPropStringByName(TElement* instance, const std::string& name, const std::string& text) {
  const PropInfo* p = GetPropRecord(instance, GetPropIndex(instance, name));
  if (!p) return false;
  SetPropByString(instance, p, text);
  return true;
}

TElement* GetObjectPropByName(TElement* instance, const std::string& name) {
  const PropInfo* p = GetPropRecord(instance, GetPropIndex(instance, name));
  if (!p || p->Kind != tkClass || !p->HasGetter()) return nullptr;
  // No try here: a getter that throws reaches the caller, where FillWithData would give empty text
  // for the same property.
  return ElementByHandle(OrdinalOf(p->Get(*instance)));
}

bool SetObjectPropByName(TElement* instance, const std::string& name, TElement* object) {
  const PropInfo* p = GetPropRecord(instance, GetPropIndex(instance, name));
  if (!p || p->Kind != tkClass || !p->HasSetter()) return false;
  // Goes straight to the setter, past the text form, so an exception from it reaches the caller
  // and no message is shown.
  return p->Set(*instance, PropValue(static_cast<int32_t>(HandleOf(object))));
}

}  // namespace ulmar

/*
 * Implements the lists of value elements: integers, named strings, and strings filled from another
 * element's properties. Entries are ordinary child elements, so each accessor checks an entry's
 * class before using it and reads zero or empty text when it does not match. Lookups by name scan
 * from the front, and writes by name change the found entry or append a new one. Text, files and
 * write-only command properties all feed the same add methods, which extend the list and never
 * clear it.
 */
#include "model/values/value_lists.h"

#include <limits>

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/text/line_reader.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/text/tokenizers.h"
#include "model/values/value_classes.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/stream_errors.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TIntegerListElement, "value_lists")
ULMAR_DEFINE_CLASS(TStringListElement, "value_lists")
ULMAR_DEFINE_CLASS(TPropertyList, "value_lists")

// ---- TIntegerListElement ----

void TIntegerListElement::DescribeProperties(PropertyBuilder<TIntegerListElement>& b) {
  using T = TIntegerListElement;
  // Both flags are plain fields read by AddInteger, so setting Sorted does not reorder numbers
  // already in the list; set it before adding.
  b.Boolean("Sorted", &T::Sorted, &T::Sorted).Default(0);
  b.Boolean("Duplicates", &T::Duplicates, &T::Duplicates).Default(0);
  // Write-only: the numbers are added to those already present.
  b.String("ValuesString", nullptr, &T::SetValuesString).Command();
}

// A missing entry and a child that is no value element both read as 0, because dynamic_cast passes
// null through.
int32_t TIntegerListElement::GetInteger(int index) {
  auto* value = dynamic_cast<TTypeElement*>(Get(index));
  return value ? value->GetAsInteger() : 0;
}

void TIntegerListElement::PutInteger(int index, int32_t value) {
  if (auto* element = dynamic_cast<TTypeElement*>(Get(index))) element->SetAsInteger(value);
}

bool TIntegerListElement::ValueExists(int32_t value) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (GetInteger(i) == value) return true;
  return false;
}

// Keeps a sorted list ascending by inserting at the right place, which relies on the list being in
// order already.
void TIntegerListElement::AddInteger(int32_t value) {
  // Duplicates counts only for sorted lists; an unsorted one takes repeated numbers whatever the
  // flag says.
  if (!Sorted) {
    AddElement(TIntegerElement::Create(value));
    return;
  }
  if (!Duplicates && ValueExists(value)) return;
  for (int i = 0; i < ElementsCount(); ++i) {
    // Strictly greater, so an equal number goes after those present: adding 5 to 3, 5, 8 with
    // Duplicates on inserts before the 8.
    if (GetInteger(i) > value) {
      InsertElement(i, TIntegerElement::Create(value));
      return;
    }
  }
  AddElement(TIntegerElement::Create(value));
}

// Numbers are added as they are read, with no rollback: "1,2,x" leaves 1 and 2 in the list and
// then throws.
void TIntegerListElement::SetValuesString(const std::string& text) {
  std::string rest = text;
  for (;;) {
    std::string part;
    std::string after;
    const bool more = StringAsTwoParams(rest, ',', part, after);
    const int64_t v = StrToInt(part);  // EConvertError for no whole number
    // StrToInt yields 64 bits, so 3000000000 parses; this check makes it an error instead of
    // letting the cast wrap it.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw EConvertError("'" + part + "' is not a valid integer value");
    AddInteger(static_cast<int32_t>(v));
    // Tested after the add, so the last number is taken too. The body runs at least once, hence
    // empty text is an error and not an empty list.
    if (!more) return;
    rest = after;
  }
}

// ---- TStringListElement ----

void TStringListElement::DescribeProperties(PropertyBuilder<TStringListElement>& b) {
  using T = TStringListElement;
  // Each write to one of these commands acts at once and repeated writes accumulate: writing
  // NextName twice appends two entries.
  b.String("NextValue", nullptr, &T::AddString).Command();
  b.String("NextName", nullptr, &T::AddName).Command();
  b.String("NextNameIsValue", nullptr, &T::AddNameIsValue).Command();
  b.String("NextStringList", nullptr, &T::AddStringListText).Command();
  b.String("LoadFromFile", nullptr, &T::AddFile).Command();
  b.String("SaveToFile", nullptr, &T::IntoFile).Command();
  // The entries travel as children; replaying the names would add them a second time.
  b.String("NamesString", &T::GetNamesString, &T::SetNamesString).StoredNever();
}

// The lines follow the rules of AddStringList, so the entry count can be smaller than the line
// count.
TStringListElement* TStringListElement::Create(const std::vector<std::string>& lines) {
  auto* list = New<TStringListElement>();
  list->AddStringList(lines);
  return list;
}

// Null for an entry of another class; callers must test the result. A TPathElement passes, since
// it derives from TStringElement.
TStringElement* TStringListElement::GetSElems(int index) {
  return dynamic_cast<TStringElement*>(Get(index));
}

void TStringListElement::PutSElems(int index, TStringElement* element) { Put(index, element); }

// An empty result does not tell a missing entry from one with empty text.
std::string TStringListElement::GetString(int index) {
  TStringElement* entry = GetSElems(index);
  return entry ? entry->Value : std::string();
}

void TStringListElement::PutString(int index, const std::string& text) {
  if (TStringElement* entry = GetSElems(index)) entry->Value = text;
}

std::string TStringListElement::GetNameAtIndex(int index) {
  TStringElement* entry = GetSElems(index);
  return entry ? entry->Name : std::string();
}

void TStringListElement::PutName(int index, const std::string& name) {
  if (TStringElement* entry = GetSElems(index)) entry->SetName(name);
}

std::string TStringListElement::GetUpperName(int index) {
  TStringElement* entry = GetSElems(index);
  return entry ? entry->GetUpperName() : std::string();
}

// The first match wins, so a later entry whose name differs only in letter case cannot be reached
// by name. Each call scans the list from the start.
TStringElement* TStringListElement::GetStringElementByName(const std::string& name) {
  const std::string wanted = AnsiUpperCase(name);
  for (int i = 0; i < ElementsCount(); ++i) {
    TStringElement* entry = GetSElems(i);
    if (entry && entry->GetUpperName() == wanted) return entry;
  }
  return nullptr;
}

std::string TStringListElement::GetStringByName(const std::string& name) {
  TStringElement* entry = GetStringElementByName(name);
  return entry ? entry->Value : std::string();
}

// The ok flag is dropped: a missing entry, text that is no whole number and a real 0 all give 0.
int32_t TStringListElement::GetIntegerByName(const std::string& name) {
  TStringElement* entry = GetStringElementByName(name);
  bool ok = false;
  return entry ? entry->GetLongInt(0, ok) : 0;
}

bool TStringListElement::GetBooleanByName(const std::string& name) {
  TStringElement* entry = GetStringElementByName(name);
  return entry && entry->GetAsBoolean();
}

double TStringListElement::GetDoubleByName(const std::string& name) {
  TStringElement* entry = GetStringElementByName(name);
  bool ok = false;
  return entry ? entry->GetDouble(0, ok) : 0;
}

// An existing entry is changed in place and keeps its position and the spelling of its name:
// writing "WIDTH" updates "Width". Only an unknown name appends.
void TStringListElement::SetStringByName(const std::string& name, const std::string& text) {
  TStringElement* entry = GetStringElementByName(name);
  if (!entry) entry = AddNameString(name, "");
  entry->Value = text;
}

void TStringListElement::SetIntegerByName(const std::string& name, int32_t value) {
  TStringElement* entry = GetStringElementByName(name);
  if (!entry) entry = AddNameString(name, "");
  entry->SetLongInt(value);
}

void TStringListElement::SetDoubleByName(const std::string& name, double value) {
  TStringElement* entry = GetStringElementByName(name);
  if (!entry) entry = AddNameString(name, "");
  entry->SetDouble(value);
}

void TStringListElement::AddString(const std::string& text) { AddNameString("", text); }
void TStringListElement::AddName(const std::string& name) { AddNameString(name, ""); }

// The entry is returned after it has joined the list, so that the setters by name and
// AddNameIsValue can fill it in.
TStringElement* TStringListElement::AddNameString(const std::string& name,
                                                  const std::string& value) {
  TStringElement* entry = TStringElement::Create(name, value);
  AddElement(entry);
  return entry;
}

void TStringListElement::AddNameIsValue(const std::string& text) {
  // Without this test, SetNameIsValue would accept the bare text and store it as a value.
  if (text.find('=') == std::string::npos) return;
  TStringElement* entry = AddNameString("", "");
  entry->SetNameIsValue(text);
}

void TStringListElement::AddStringList(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    // A line without "=" becomes a name here, not a value: "width" adds an entry named width, and
    // "width=5" adds one with the value 5.
    if (line.find('=') == std::string::npos)
      AddName(line);
    else
      AddNameIsValue(line);
  }
}

void TStringListElement::AddStringListText(const std::string& text) {
  AddStringList(SplitLines(text));
}

// A file that does not exist, or a path with no host form, adds nothing and raises no error;
// IntoFile, in contrast, throws when the path has no host form.
void TStringListElement::AddFile(const std::string& path) {
  if (!FileExists(path)) return;
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) return;
  const Bytes bytes = ReadWholeFile(*host);
  AddStringList(SplitLines(std::string(bytes.begin(), bytes.end())));
}

// Writes one "name=value" line for each string entry, ending in CR LF.
void TStringListElement::IntoFile(const std::string& path) {
  std::string text;
  for (int i = 0; i < ElementsCount(); ++i) {
    if (TStringElement* entry = GetSElems(i)) text += entry->Name + "=" + entry->Value;
    // Outside the test above, so an entry of another class leaves an empty line, which
    // AddStringList skips when the file is read.
    text += "\r\n";
  }
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) throw EFCreateError("Cannot create file " + DisplayPath(path));
  WriteWholeFile(*host, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Names are left out. Position i of the result matches entry i, as an entry of another class still
// contributes an empty string.
std::vector<std::string> TStringListElement::CreateStringList() {
  std::vector<std::string> values;
  for (int i = 0; i < ElementsCount(); ++i) values.push_back(GetString(i));
  return values;
}

// Names are joined without quoting, so a name that contains a comma comes back as two through
// SetNamesString.
std::string TStringListElement::GetNamesString() {
  std::string names;
  for (int i = 0; i < ElementsCount(); ++i) {
    if (i > 0) names += ',';
    names += GetNameAtIndex(i);
  }
  return names;
}

// Appends to the present entries instead of renaming them. Empty text adds nothing.
void TStringListElement::SetNamesString(const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) {
    std::string name;
    std::string after;
    StringAsTwoParams(rest, ',', name, after);
    AddName(name);
    rest = after;
  }
}

// Turns values that hold "name=value" into real pairs: an entry with the value "w=5" becomes name
// w, value 5, and loses its earlier name. Entries without "=" keep both parts.
void TStringListElement::ParamToNames() {
  for (int i = 0; i < ElementsCount(); ++i) {
    TStringElement* entry = GetSElems(i);
    if (!entry || entry->Value.find('=') == std::string::npos) continue;
    std::string name;
    std::string value;
    StringAsParameter(entry->Value, name, value);
    entry->SetName(name);
    entry->Value = value;
  }
}

// A property's own text comes first; the entries are consulted when that text is empty, which
// covers an unknown name as well as a property that is blank at the moment.
std::string TStringListElement::GetPropertyStringByName(const std::string& name) {
  std::string text = TOwnerEntity::GetPropertyStringByName(name);
  return text.empty() ? GetStringByName(name) : text;
}

void TStringListElement::SetPropertyStringByName(const std::string& name,
                                                 const std::string& value) {
  // Writing decides by whether the property exists, not by its text, so a published property is
  // never turned into an entry of the same name. Any other name updates or creates an entry.
  if (GetPropIndex(this, name) >= 0)
    TOwnerEntity::SetPropertyStringByName(name, value);
  else
    SetStringByName(name, value);
}

// ---- TPropertyList ----

void TPropertyList::DescribeProperties(PropertyBuilder<TPropertyList>& b) {
  b.String("Delimiter", &TPropertyList::Delimiter, &TPropertyList::Delimiter);
  b.String("Catenation", &TPropertyList::GetCatenation, nullptr).StoredNever();
  // Write-only: assigning an element refills the values from it, and this property keeps no
  // reference to it.
  b.Element<TElement>("Element", nullptr, &TPropertyList::SetByElement).Command();
}

// The delimiter stands between entries, never at the ends, and empty values keep their place: a,
// empty, b with ";" gives "a;;b".
std::string TPropertyList::GetCatenation() {
  std::string text;
  for (int i = 0; i < ElementsCount(); ++i) {
    if (i > 0) text += Delimiter;
    text += GetString(i);
  }
  return text;
}

// Each entry's name says which property to read, and a leading "-" asks for the negated text. If
// the property Left reads "12", the entry "-Left" gets the value "-12"; if it reads "-12", the
// entry gets "12". With no element the old values stay.
void TPropertyList::SetByElement(TElement* element) {
  if (!element) return;
  for (int i = 0; i < ElementsCount(); ++i) {
    TStringElement* entry = GetSElems(i);
    if (!entry) continue;
    // Works on a copy, so the entry keeps its "-" and can be filled again from another element.
    std::string name = entry->Name;
    const bool negated = !name.empty() && name[0] == '-';
    if (negated) name.erase(0, 1);
    std::string text = element->GetPropertyStringByName(name);
    // Nothing negated stays nothing.
    if (negated && !text.empty()) {
      if (text[0] == '-')
        text.erase(0, 1);
      else
        text.insert(0, "-");
    }
    entry->Value = text;
  }
}

// ---- free routines ----

TIntegerListElement* CreateIntegerListElementFromString(const std::string&,
                                                        const std::string& text) {
  // The list is created only once a number has been read, so text without one returns null and
  // leaves nothing to free. The name argument is not used.
  TCtiRadekClass reader(text);
  TIntegerListElement* list = nullptr;
  for (;;) {
    const int32_t value = reader.DejLongInt();
    // The error state is known only after a read, so it must be tested before the value is added.
    // Numbers read before the first failure are kept.
    if (reader.DosloKChybe()) break;
    if (!list) list = New<TIntegerListElement>();
    list->AddInteger(value);
  }
  return list;
}

// Registers the nine value classes of type_elements.cpp along with the three lists defined here. A
// new value class needs its own line.
void RegisterTypeClasses() {
  RegisterUlmarClass(TTypeElement::StaticClass());
  RegisterUlmarClass(TBooleanElement::StaticClass());
  RegisterUlmarClass(TCharElement::StaticClass());
  RegisterUlmarClass(TByteElement::StaticClass());
  RegisterUlmarClass(TFloatElement::StaticClass());
  RegisterUlmarClass(TIntegerListElement::StaticClass());
  RegisterUlmarClass(TStringElement::StaticClass());
  RegisterUlmarClass(TIntegerElement::StaticClass());
  RegisterUlmarClass(TPointerElement::StaticClass());
  RegisterUlmarClass(TStringListElement::StaticClass());
  RegisterUlmarClass(TPathElement::StaticClass());
  RegisterUlmarClass(TPropertyList::StaticClass());
}

}  // namespace ulmar

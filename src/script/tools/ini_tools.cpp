/*
 * Gives scripts two ways to reach an ini file. T_IniFile holds one open TRealIniFile, and the
 * commands T_IniWrite and T_IniRead copy their own fields into the T_IniFile they get as Input and
 * then let it write or read. TIniFileElement holds only a name: its reads and writes go through
 * OpenExisting, and the file object lives no longer than that one call. Values are looked up under
 * the current Section and Ident, so both have to be set before Value is read or assigned. Writes
 * pass through QuietWrite, reads do not.
 */
#include "script/tools/ini_tools.h"

#include <utility>
#include <vector>

#include "model/text/path_helpers.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "script/tools/tool_support.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(T_IniFile, "script_ini")
ULMAR_DEFINE_CLASS(T_IniWrite, "script_ini")
ULMAR_DEFINE_CLASS(T_IniRead, "script_ini")
ULMAR_DEFINE_CLASS(TIniFileElement, "script_ini")

namespace {

// Writes that the ini file refuses (a text that would change the file's structure, a file
// that cannot be written) are dropped: no error reaches the script.
template <class Write>
void QuietWrite(Write write) {
  // Only Exception and types derived from it are dropped; anything else thrown by the write still
  // reaches the caller.
  try {
    write();
  } catch (const Exception&) {
  }
}

// The idents of the section with their values.
void FillIdents(const TIniFile& ini, const std::string& section,
                const std::vector<std::string>& idents, TStringListElement& list) {
  // Adds to the list without emptying it, so a caller that wants only this section's idents must
  // empty the list first.
  for (const std::string& ident : idents)
    list.AddNameString(ident, ini.ReadString(section, ident, ""));
}

// name=value lines of the list's items.
std::vector<std::string> ItemLines(TStringListElement& list) {
  // An item named Width with the string 80 becomes the line "Width=80"; an item with an empty
  // string keeps its equals sign, as in "Width=".
  std::vector<std::string> lines;
  const int count = list.ElementsCount();
  for (int i = 0; i < count; ++i) lines.push_back(list.GetNameAtIndex(i) + "=" + list.GetString(i));
  return lines;
}

}  // namespace

// ---- T_IniFile ----

void T_IniFile::DescribeProperties(PropertyBuilder<T_IniFile>& b) {
  b.String("FileName", &T_IniFile::GetFileName, &T_IniFile::SetFileName);
  b.String("Section", &T_IniFile::Section, &T_IniFile::Section);
  b.String("Ident", &T_IniFile::Ident, &T_IniFile::Ident);
  b.String("DefaultValue", &T_IniFile::DefaultValue, &T_IniFile::DefaultValue);
  // Value and SectionElement have no field behind them: reading one asks the ini file and
  // assigning one writes to it at once, under the Section and Ident set at that moment.
  b.String("Value", &T_IniFile::GetValue, &T_IniFile::SetValue).StoredNever();
  b.Element<TEntity>("SectionElement", &T_IniFile::GetSectionElement, &T_IniFile::SetSectionElement)
      .StoredNever();
}

// Replaces the file opened before, while Section, Ident and DefaultValue stay and apply to the new
// file from then on.
void T_IniFile::SetFileName(const std::string& name) {
  FileName = GetAbsolutePath(name);
  ini_ = std::make_unique<TRealIniFile>(FileName);
}

std::string T_IniFile::GetValue() const {
  return ini_ ? ini_->ReadString(Section, Ident, DefaultValue) : DefaultValue;
}

void T_IniFile::SetValue(const std::string& value) {
  if (ini_) QuietWrite([&] { ini_->WriteString(Section, Ident, value); });
}

TStringListElement* T_IniFile::WorkingList() { return HeldChild<TStringListElement>(sle_, "SLE"); }

TStringListElement* T_IniFile::GetSectionElement() {
  TStringListElement* list = WorkingList();
  // SetSectionElement fills the same list, so whatever it holds has to go first. Without an open
  // file the list is returned empty, not as null.
  list->FreeAll();
  if (ini_) FillIdents(*ini_, Section, ini_->ReadSection(Section), *list);
  return list;
}

void T_IniFile::SetSectionElement(TEntity* element) {
  // Taken before the working list is emptied: the element may be that list.
  std::vector<std::pair<std::string, std::string>> items;
  // The string list is tested first because it is an entity too; in the general branch below its
  // items would lose their values and keep only their names.
  if (auto* source = dynamic_cast<TStringListElement*>(element)) {
    const int count = source->ElementsCount();
    for (int i = 0; i < count; ++i)
      items.emplace_back(source->GetNameAtIndex(i), source->GetString(i));
  } else if (element) {
    const int count = element->ElementsCount();
    for (int i = 0; i < count; ++i)
      if (TElement* child = element->Get(i)) items.emplace_back(child->GetName(), "");
  }
  TStringListElement* list = WorkingList();
  list->FreeAll();
  // The erase and the later write are guarded separately, so a refused erase does not keep the new
  // lines from being written. The erase also runs when there are no items.
  if (ini_) QuietWrite([&] { ini_->EraseSection(Section); });
  // The working list is rebuilt even without an open file, and the lines are then made from it:
  // the items A with 1 and B with an empty value are written as "A=1" and "B=".
  for (const auto& [name, value] : items) list->AddNameString(name, value);
  if (ini_) QuietWrite([&] { ini_->WriteSection(Section, ItemLines(*list)); });
}

// ---- the commands ----

void T_IniWrite::DescribeProperties(PropertyBuilder<T_IniWrite>& b) {
  b.String("Section", &T_IniWrite::Section, &T_IniWrite::Section);
  b.String("Ident", &T_IniWrite::Ident, &T_IniWrite::Ident);
  b.String("Value", &T_IniWrite::Value, &T_IniWrite::Value);
}

std::string T_IniWrite::PositionalName(int n) {
  return PositionIn({"Section", "Ident", "Value"}, n, true);
}

void T_IniWrite::DoIt() {
  inherited::DoIt();
  auto* ini = dynamic_cast<T_IniFile*>(GetInput());
  // An Input that is absent or of another class makes the command do nothing.
  if (!ini) return;
  // Section and Ident must be in place before SetValue, which writes at once under them. They stay
  // set in the T_IniFile after the command.
  ini->Section = Section;
  ini->Ident = Ident;
  ini->SetValue(Value);
}

void T_IniRead::DescribeProperties(PropertyBuilder<T_IniRead>& b) {
  b.String("Section", &T_IniRead::Section, &T_IniRead::Section);
  b.String("Ident", &T_IniRead::Ident, &T_IniRead::Ident);
  b.String("Value", &T_IniRead::Value, &T_IniRead::Value);
  b.String("DefaultValue", &T_IniRead::DefaultValue, &T_IniRead::DefaultValue);
}

std::string T_IniRead::PositionalName(int n) {
  // The third name is DefaultValue, unlike in T_IniWrite, since reading takes no Value.
  return PositionIn({"Section", "Ident", "DefaultValue"}, n, true);
}

void T_IniRead::DoIt() {
  inherited::DoIt();
  auto* ini = dynamic_cast<T_IniFile*>(GetInput());
  if (!ini) return;
  ini->Section = Section;
  ini->Ident = Ident;
  // The command's default replaces the one in the T_IniFile even when it is empty: if the file
  // object had 10 and the command has none, a missing ident gives an empty Result, not 10.
  ini->DefaultValue = DefaultValue;
  Result = ini->GetValue();
}

// ---- TIniFileElement ----

void TIniFileElement::DescribeProperties(PropertyBuilder<TIniFileElement>& b) {
  b.String("FileName", &TIniFileElement::GetFileName, &TIniFileElement::SetFileName);
  b.String("Section", &TIniFileElement::GetSection, &TIniFileElement::SetSection);
  b.String("Ident", &TIniFileElement::Ident, &TIniFileElement::Ident);
  b.String("DefaultValue", &TIniFileElement::DefaultValue, &TIniFileElement::DefaultValue);
  b.String("Value", &TIniFileElement::GetValue, &TIniFileElement::SetValue).StoredNever();
  // Has no setter, so the idents can only be read this way; values are written through
  // ValuesElement.
  b.Element<TStringListElement>("IdentsElement", &TIniFileElement::GetIdentsElement, nullptr)
      .StoredNever();
  b.Element<TStringListElement>("ValuesElement", &TIniFileElement::GetValuesElement,
                                &TIniFileElement::SetValuesElement)
      .StoredNever();
  b.Element<TStringListElement>("PreSetStringListElement",
                                &TIniFileElement::GetPreSetStringListElement,
                                &TIniFileElement::SetPreSetStringListElement)
      .StoredNever();
}

void TIniFileElement::BeforeDestruction() {
  made_.reset();
  inherited::BeforeDestruction();
}

void TIniFileElement::SetFileName(const std::string& name) {
  FileName = name;
  // A name with a separator or a drive colon is kept as it is. For a bare name the file below the
  // root directory wins over one in the Windows directory, and if neither exists the bare name
  // stays and is resolved against the root at each access, so a file created there later is found.
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return;
  if (FileExists(GetAbsolutePath(name))) return;
  const std::string system = CheckBackSlash(WinDirStr()) + name;
  if (FileExists(system)) FileName = system;
}

// The existence test comes before the file object is made, and callers have to check for null.
// FileName may be relative, so it is made absolute here each time.
std::unique_ptr<TRealIniFile> TIniFileElement::OpenExisting() const {
  if (FileName.empty()) return nullptr;
  const std::string path = GetAbsolutePath(FileName);
  if (!FileExists(path)) return nullptr;
  return std::make_unique<TRealIniFile>(path);
}

void TIniFileElement::SetSection(const std::string& section) {
  const std::unique_ptr<TRealIniFile> ini = OpenExisting();
  // FileName has to be set first: with no existing file, or a section the file lacks, Section
  // becomes empty instead of keeping its former value.
  Section = ini && ini->SectionExists(section) ? section : std::string();
}

std::string TIniFileElement::GetValue() const {
  const std::unique_ptr<TRealIniFile> ini = OpenExisting();
  // DefaultValue covers only a missing ident: with a default of 5, an existing file without the
  // ident gives 5, but a missing file gives an empty text.
  return ini ? ini->ReadString(Section, Ident, DefaultValue) : std::string();
}

void TIniFileElement::SetValue(const std::string& value) {
  if (const std::unique_ptr<TRealIniFile> ini = OpenExisting())
    QuietWrite([&] { ini->WriteString(Section, Ident, value); });
}

TStringListElement* TIniFileElement::ResultList() {
  // A preset list is returned without being emptied, so new items join those already in it.
  if (TStringListElement* preset = preset_.Get()) return preset;
  if (!made_) made_.reset(New<TOwnerEntity>());
  // Frees the list made by the previous call if it is still a child of made_. A pointer obtained
  // from GetIdentsElement therefore must not be used after GetValuesElement, or the reverse,
  // unless the list was taken over by another owner.
  made_->FreeAll();
  auto* list = New<TStringListElement>();
  made_->AddElement(list);
  return list;
}

TStringListElement* TIniFileElement::GetIdentsElement() {
  const std::unique_ptr<TRealIniFile> ini = OpenExisting();
  if (!ini) return nullptr;
  const std::vector<std::string> idents = ini->ReadSection(Section);
  if (idents.empty()) return nullptr;
  // Asked for only once there are idents, so a call that returns null leaves the list made earlier
  // alive.
  TStringListElement* list = ResultList();
  FillIdents(*ini, Section, idents, *list);
  return list;
}

TStringListElement* TIniFileElement::GetValuesElement() {
  const std::unique_ptr<TRealIniFile> ini = OpenExisting();
  if (!ini) return nullptr;
  const std::vector<std::string> idents = ini->ReadSection(Section);
  if (idents.empty()) return nullptr;
  TStringListElement* list = ResultList();
  for (const std::string& ident : idents) list->AddString(ini->ReadString(Section, ident, ""));
  return list;
}

void TIniFileElement::SetValuesElement(TStringListElement* list) {
  const std::unique_ptr<TRealIniFile> ini = OpenExisting();
  if (!ini || !list) return;
  const int count = list->ElementsCount();
  // Nothing is erased, so idents that the list does not name keep their values. Each item is
  // guarded on its own, and a refused one does not stop those after it.
  for (int i = 0; i < count; ++i) {
    const std::string ident = list->GetNameAtIndex(i);
    const std::string value = list->GetString(i);
    QuietWrite([&] { ini->WriteString(Section, ident, value); });
  }
}

std::string TIniFileElement::GetPropertyStringByName(const std::string& name) {
  // Ident keeps the name after the call, so a later use of Value refers to the ident accessed last
  // by name.
  Ident = name;
  return GetValue();
}

void TIniFileElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  Ident = name;
  SetValue(value);
}

void RegisterIniToolClasses() {
  RegisterToolClass<T_IniFile>();
  RegisterToolClass<T_IniWrite>();
  RegisterToolClass<T_IniRead>();
  // Registered as a plain class because it derives from TElement and is not a tool.
  RegisterUlmarClass(TIniFileElement::StaticClass());
}

}  // namespace ulmar

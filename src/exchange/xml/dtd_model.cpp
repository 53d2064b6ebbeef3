/*
 * Reads a DTD line by line into a flat list of elements, each with its own lists of children and
 * attributes. SetTemplateDTDFileName fills Lines and calls Process, which rebuilds the list
 * through FindOrCreate. SetDTDFileName writes Lines back, not the elements, so changes made to the
 * elements do not reach the file. The lists are added as child elements when first asked for, and
 * weak references find them again.
 */
#include "exchange/xml/dtd_model.h"

#include "model/classes/class_definition.h"
#include "model/text/path_helpers.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDTDElements, "xml")
ULMAR_DEFINE_CLASS(TDTDModelElement, "xml")
ULMAR_DEFINE_CLASS(TDTDModel, "xml")

namespace {

// The word at pos (after blanks), up to a blank; pos moves after it.
std::string NextWord(const std::string& s, size_t& pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  // A '>' ends the word as well and is not stepped over: in "<!ELEMENT br>" the name is br, and
  // the next call gives an empty word.
  const size_t from = pos;
  while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != '>') ++pos;
  return s.substr(from, pos - from);
}

}  // namespace

// ---- TDTDModelElement ----

bool TDTDModelElement::GetNoAttributes() const {
  // Looks at the reference instead of calling GetAttributes, which would create the list just by
  // being asked.
  TStringListElement* list = attributes_.Get();
  return !list || list->ElementsCount() == 0;
}

TDTDElements* TDTDModelElement::GetDTDElements() {
  if (TDTDElements* list = children_.Get()) return list;
  auto* list = New<TDTDElements>();
  // The list is named once, from the value Empty has at this moment; setting Empty later does not
  // rename it.
  list->SetName(Empty ? "EMPTY" : "ELEMENTS");
  AddElement(list);
  children_ = list;
  return list;
}

TStringListElement* TDTDModelElement::GetAttributes() {
  if (TStringListElement* list = attributes_.Get()) return list;
  auto* list = New<TStringListElement>();
  list->SetName("ATTLIST");
  AddElement(list);
  attributes_ = list;
  return list;
}

TDTDModelElement* TDTDModelElement::FindDTDElement(const std::string& name) {
  // Does not create a child list, so a lookup leaves the element unchanged. An element marked
  // Empty finds nothing even if it has a list.
  if (Empty) return nullptr;
  TDTDElements* list = children_.Get();
  if (!list) return nullptr;
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (auto* e = dynamic_cast<TDTDModelElement*>(list->Get(i));
        e && AnsiCompareText(e->Name, name) == 0)
      return e;
  return nullptr;
}

void TDTDModelElement::ClearAttributes() {
  // Only the values are emptied. The attribute names stay, so the same element can be filled again
  // for the next tag.
  if (TStringListElement* list = attributes_.Get())
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (TStringElement* s = list->GetSElems(i)) s->Value.clear();
}

void TDTDModelElement::DescribeProperties(PropertyBuilder<TDTDModelElement>& b) {
  using E = TDTDModelElement;
  b.Boolean("Empty", &E::Empty, &E::Empty);
  b.Boolean("NoAttributes", &E::GetNoAttributes, nullptr).StoredNever();
  // The getter behind this property, like the one for Attributes, creates its list when there is
  // none, so reading has an effect.
  b.Element<TDTDElements>("DTDElements", &E::GetDTDElements, nullptr).StoredNever();
  b.Element<TStringListElement>("Attributes", &E::GetAttributes, nullptr).StoredNever();
}

// ---- TDTDModel ----

TDTDElements* TDTDModel::GetDTDElements() {
  if (TDTDElements* list = elements_.Get()) return list;
  auto* list = New<TDTDElements>();
  AddElement(list);
  elements_ = list;
  return list;
}

TDTDModelElement* TDTDModel::FindOrCreate(const std::string& name) {
  TDTDElements* list = GetDTDElements();
  // Names are compared exactly here, while FindDTDElement ignores case: "Item" and "item" become
  // two elements of the model.
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (auto* e = dynamic_cast<TDTDModelElement*>(list->Get(i)); e && e->Name == name) return e;
  auto* e = New<TDTDModelElement>();
  e->SetName(name);
  list->AddElement(e);
  // The first element made after Process has cleared the reference is the root, so the DTD has to
  // declare its root element first.
  if (!root_.Get()) root_ = e;
  return e;
}

void TDTDModel::Process() {
  // The old list is freed and the references are cleared before reading, so a second call starts
  // anew instead of adding to the first result.
  if (TDTDElements* list = elements_.Get()) FreeElement(list);
  elements_ = nullptr;
  root_ = nullptr;
  actual_ = nullptr;
  for (const std::string& raw : Lines) {
    const std::string line = BezVnejsichMezer(raw);
    // A declaration is looked for at the start of each line, and only that line is read for it.
    // The size test protects line[1].
    if (line.size() < 2 || line[0] != '<' || line[1] != '!') continue;
    size_t pos = 2;
    const std::string keyword = NextWord(line, pos);
    // In "<!-- text" the word after "<!" begins with "--", which marks a comment.
    if (keyword.rfind("--", 0) == 0) continue;
    const std::string name = NextWord(line, pos);
    if (name.empty()) continue;
    TDTDModelElement* element = FindOrCreate(name);
    actual_ = element;
    if (keyword == "ELEMENT") {
      while (pos < line.size() && line[pos] == ' ') ++pos;
      if (pos < line.size() && line[pos] == '(') {
        ++pos;
        std::string item;
        while (pos < line.size()) {
          const char c = line[pos++];
          // Each of these characters ends a name. In "(title,author*)" the comma ends title and
          // the star ends author; the item is empty at the bracket, so author is not added twice.
          if (c == ')' || c == '*' || c == '+' || c == ',') {
            item = BezVnejsichMezer(item);
            if (!item.empty()) element->GetDTDElements()->AddElement(FindOrCreate(item));
            item.clear();
            if (c == ')') break;
          } else {
            item += c;
          }
        }
      } else {
        // Without an opening bracket, as in "<!ELEMENT br EMPTY>", the element is taken to have no
        // children.
        element->Empty = true;
      }
    } else if (keyword == "ATTLIST") {
      // One attribute is taken from a line, the first word after the element name. Its type and
      // default are not read, and its value starts empty.
      const std::string attribute = NextWord(line, pos);
      if (!attribute.empty()) element->GetAttributes()->AddNameString(attribute, "");
    }
  }
}

void TDTDModel::SetTemplateDTDFileName(const std::string& name) {
  template_ = GetAbsolutePath(name);
  // Cleared before the file is looked for, so a missing file leaves no text of the previous
  // template, and an old Error does not outlast a good load.
  Lines.clear();
  Error = 0;
  const auto host = ToHostPath(template_);
  if (!host || !FileExists(template_)) {
    Error = 1;
    return;
  }
  const Bytes bytes = ReadWholeFile(*host);
  Lines = SplitLines(std::string(bytes.begin(), bytes.end()));
  Process();
}

void TDTDModel::SetDTDFileName(const std::string& name) {
  // The name is kept as given, even when it has no host path and nothing is written.
  dtd_file_ = name;
  const auto host = ToHostPath(name);
  if (!host) return;
  std::string text;
  // Each line gets CR LF, the last one too, whatever line ends the template had.
  for (const std::string& line : Lines) text += line + "\r\n";
  WriteWholeFile(*host, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void TDTDModel::DescribeProperties(PropertyBuilder<TDTDModel>& b) {
  using M = TDTDModel;
  b.Integer("Error", &M::Error, &M::Error).StoredNever();
  b.Element<TDTDElements>("DTDElements", &M::GetDTDElements, nullptr).StoredNever();
  b.Element<TDTDModelElement>("RootElement", &M::GetRootElement, nullptr).StoredNever();
  // Both act on files: a model file that names them must not read or write files on loading.
  b.String("TemplateDTDFileName", &M::GetTemplateDTDFileName, &M::SetTemplateDTDFileName)
      .StoredNever()
      .ActsOnFiles();
  b.String("DTDFileName", &M::GetDTDFileName, &M::SetDTDFileName).StoredNever().ActsOnFiles();
}

}  // namespace ulmar

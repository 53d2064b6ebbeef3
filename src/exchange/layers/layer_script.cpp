/*
 * Holds the layers of a map model and turns their written paths into lists of files. A
 * TModelScript adds layers in line order and passes property lines to the latest one; a layer
 * keeps its properties in one child list, created on first need. FillWildNames then searches below
 * the data directory and stores the results as path children ahead of that list. It works from
 * Path as it stands, so the path must be set first and the call repeated after a change.
 */
#include "exchange/layers/layer_script.h"

#include <algorithm>

#include "exchange/layers/layer_kinds.h"
#include "model/classes/class_definition.h"
#include "model/files/file_functions.h"
#include "model/text/text_helpers.h"
#include "model/text/tokenizers.h"
#include "platform/files/file_system.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLayerScript, "layerscripts")
ULMAR_DEFINE_CLASS(TModelScript, "layerscripts")

namespace {

// The mask has no faDirectory; FillWildNames switches to that attribute alone for block layers.
constexpr int32_t kFileAttributes = faReadOnly | faHidden | faSysFile | faVolumeID | faArchive;

bool EndsWithSeparator(const std::string& s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// Czech order without regard to case; equal names by their bytes, so the order is total.
void SortPaths(std::vector<std::string>& paths) {
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    const int c = AnsiCompareText(a, b);
    return c != 0 ? c < 0 : a < b;
  });
}

// Takes over the search result, which is freed on return; a null result adds nothing.
void Append(std::vector<std::string>& to, std::unique_ptr<TFileList> found) {
  if (found) to.insert(to.end(), found->begin(), found->end());
}

// The directory searched for a directory part: the base, the base joined with it, or the
// directory itself when absolute; always with a trailing "\".
std::string SearchDirectory(const std::string& base, const std::string& dir) {
  // With base "D:\data" and directory "maps\" this gives "D:\data\maps\". When both are empty the
  // result stays empty, because a lone "\" would mean the root.
  std::string d = dir.empty() ? base : IsAbsoluteLayerPath(dir) ? dir : JoinLayerPath(base, dir);
  if (!d.empty() && !EndsWithSeparator(d)) d += '\\';
  return d;
}

}  // namespace

std::string JoinLayerPath(const std::string& base, const std::string& path) {
  if (base.empty()) return path;
  return EndsWithSeparator(base) ? base + path : base + "\\" + path;
}

// ---- TLayerScript ----

bool TLayerScript::GetGoIntoDirs() const { return GoesIntoDirs(Path); }

void TLayerScript::SetGoIntoDirs(bool go) {
  // Without this check, setting true twice would put a second "+" in front, and setting false on
  // "a.lin" would cut off the "a".
  if (go == GetGoIntoDirs()) return;
  Path = go ? "+" + Path : Path.substr(1);
}

// The list is a child of the layer, and props_ is a weak second way to reach it. The setters go
// through here and may create the list; the getters read props_ directly and leave a layer without
// properties unchanged.
TPropertyList* TLayerScript::Props() {
  if (TPropertyList* list = props_.Get()) return list;
  auto* list = New<TPropertyList>();
  AddElement(list);
  props_ = list;
  return list;
}

void TLayerScript::AdoptProperties(TPropertyList* list) {
  // Adopting the list already held must do nothing, since the next step would free it. A null list
  // leaves the present one in place.
  if (!list || list == props_.Get()) return;
  if (TPropertyList* old = props_.Get()) FreeElement(old);
  AddElement(list);
  props_ = list;
}

void TLayerScript::AddProperty(const std::string& element) {
  std::string name, value;
  if (StringAsParameter(element, name, value))
    AddNameValue(name, value);
  else
    AddPropertyByName(BezVnejsichMezer(element));
}

void TLayerScript::AddPropertyByName(const std::string& name) { AddNameValue(name, ""); }

void TLayerScript::AddNameValue(const std::string& name, const std::string& value) {
  // Appends without looking for the same name, so a repeated name gives a further entry and
  // PropertyPairs returns both in order.
  Props()->AddElement(TStringElement::Create(name, value));
}

TLayerProps TLayerScript::PropertyPairs() const {
  TLayerProps pairs;
  if (TPropertyList* list = props_.Get())
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (auto* s = dynamic_cast<TStringElement*>(list->Get(i)))
        pairs.push_back({s->Name, s->Value});
  return pairs;
}

int32_t TLayerScript::GetIntegerProp(const std::string& name) {
  TPropertyList* list = props_.Get();
  return list ? list->GetIntegerByName(name) : 0;
}

double TLayerScript::GetDoubleProp(const std::string& name) {
  TPropertyList* list = props_.Get();
  return list ? list->GetDoubleByName(name) : 0;
}

void TLayerScript::SetIntegerProp(const std::string& name, int32_t value) {
  Props()->SetIntegerByName(name, value);
}

void TLayerScript::SetDoubleProp(const std::string& name, double value) {
  Props()->SetDoubleByName(name, value);
}

void TLayerScript::DeleteAllPaths() {
  // Walks from the end, so that removing a child does not shift those still to be visited.
  for (int i = ElementsCount() - 1; i >= 0; --i)
    if (dynamic_cast<TPathElement*>(Get(i))) FreeElementIndex(i);
}

std::vector<std::string> TLayerScript::Paths() {
  std::vector<std::string> paths;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* p = dynamic_cast<TPathElement*>(Get(i))) paths.push_back(p->Value);
  return paths;
}

// Old path children go first, so a repeated call replaces the earlier result instead of adding to
// it. An empty path therefore ends with no path children.
void TLayerScript::FillWildNames(const std::string& base) {
  if (Name == "ELEMENT") return;
  DeleteAllPaths();
  if (Path.empty()) return;
  // A block layer whose path ends in ".BLK" names directories, so the search asks for these
  // instead of files. For other kinds the same extension is searched with the file mask.
  const int32_t attributes = UpperCase(ExtractFileExt(Path)) == ".BLK" && IsBlockLayerKind(Name)
                                 ? faDirectory
                                 : kFileAttributes;
  std::vector<std::string> found;
  if (GoesIntoDirs(Path)) {
    // The "+" is no part of the file name: with base "D:\data", "+maps\*.lin" searches
    // "D:\data\maps\" and its subdirectories for "*.lin".
    const std::string rest = Path.substr(1);
    const std::string dir = ExtractFilePath(rest);
    Append(found, GetFilesInSubDirs(SearchDirectory(base, dir), ExtractFileName(rest), attributes));
  } else {
    // A path without "*" is added without a look at the disk, so a PATH child does not prove that
    // the file exists. With base "D:\data", "maps\a.lin" becomes "D:\data\maps\a.lin".
    const std::string dir = ExtractFilePath(Path);
    const std::string name = ExtractFileName(Path);
    // A wildcard is searched also below an absolute directory; taken literally it would
    // name no file at all.
    if (name.find('*') != std::string::npos)
      Append(found, GetFilesInDir(SearchDirectory(base, dir), name, attributes));
    else if (IsAbsoluteLayerPath(dir) || IsAbsoluteLayerPath(Path))
      found.push_back(Path);
    else
      found.push_back(JoinLayerPath(base, Path));
  }
  // Sorting makes the layer's file order independent of the order in which the search found them.
  SortPaths(found);
  // Inserting at 0, 1, 2 and so on keeps the sorted order and pushes the property list behind the
  // paths.
  for (size_t i = 0; i < found.size(); ++i)
    InsertElement(static_cast<int>(i), TPathElement::Create("PATH", found[i]));
}

// The base call frees the property list with the other children, so the reference is cleared as
// well; the next property then starts a new list.
void TLayerScript::FreeAll() {
  TRectEntity::FreeAll();
  props_ = nullptr;
  Path.clear();
}

void TLayerScript::DescribeProperties(PropertyBuilder<TLayerScript>& b) {
  using L = TLayerScript;
  b.String("Description", &L::GetDescription, &L::SetDescription);
  // Not stored, because the "+" is already part of the path saved as Description.
  b.Boolean("GoIntoDirs", &L::GetGoIntoDirs, &L::SetGoIntoDirs).StoredNever();
}

// ---- TModelScript ----

TLayerScript* TModelScript::AddLayer(const std::string& kind, const std::string& path) {
  auto* layer = New<TLayerScript>();
  layer->SetName(kind);
  layer->Path = path;
  AddElement(layer);
  current_ = layer;
  return layer;
}

void TModelScript::AddLayerOrParameter(const std::string& name, const std::string& value) {
  // Kinds are kept in upper case: the model builder compares them exactly.
  const std::string kind = UpperCase(name);
  // "FILE" and "TAB" are not model kinds, so such lines add no layer here, although
  // TModelScriptCreator accepts them.
  if (IsModelLayerKind(kind)) {
    AddLayer(kind, value);
  } else if (!name.empty() && IsPropertyChar(name[0])) {
    if (TLayerScript* layer = current_.Get()) layer->AddNameValue(name, value);
  }
}

void TModelScript::FillWildNames(const std::string& base) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* layer = dynamic_cast<TLayerScript*>(Get(i))) layer->FillWildNames(base);
}

void TModelScript::DescribeProperties(PropertyBuilder<TModelScript>&) {}

}  // namespace ulmar

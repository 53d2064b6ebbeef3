/*
 * Keeps the paths an import is to take as nodes of lists, with separate lists for blocks,
 * libraries and rasters. The source reaches each list through a weak reference, filled on the
 * first request from a child already there or from a new one. A path written to one of the command
 * properties becomes a node of the matching list, while the questions about empty lists look at
 * the same lists without making them.
 */
#include "exchange/sister/import_sources.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TImportSourceNode, "importsource")
ULMAR_DEFINE_CLASS(TImportSource, "importsource")
ULMAR_DEFINE_CLASS(TFenraImportBlocks, "importsource")
ULMAR_DEFINE_CLASS(TFenraImportLibraries, "importsource")
ULMAR_DEFINE_CLASS(TFenraImportRasters, "importsource")
ULMAR_DEFINE_CLASS(TFenraImportSource, "importsource")

void TImportSourceNode::DescribeProperties(PropertyBuilder<TImportSourceNode>& b) {
  b.String("SourcePath", &TImportSourceNode::GetSourcePath, &TImportSourceNode::SetSourcePath);
}

// Duplicates are not looked for: the same path added twice gives two nodes.
void TImportSource::AddItem(const std::string& path) {
  if (path.empty()) return;
  auto* node = New<TImportSourceNode>();
  node->SetSourcePath(path);
  AddElement(node);
}

TImportSourceNode* TImportSource::GetItem(int i) {
  return i >= 0 && i < ElementsCount() ? dynamic_cast<TImportSourceNode*>(Get(i)) : nullptr;
}

// The list of the field, else the first child of its class, else a new child.
template <class Kind>
Kind* TFenraImportSource::Listed(TWeakRef<Kind>& field) {
  if (Kind* list = field.Get()) return list;
  // A child of the right class is taken up before a new one is made, so a second list of that kind
  // is not added beside it.
  auto* list = static_cast<Kind*>(FindElementClass(Kind::StaticClass()));
  if (!list) {
    list = New<Kind>();
    AddElement(list);
  }
  field = list;
  return list;
}

template <class Kind>
void TFenraImportSource::SetListed(TWeakRef<Kind>& field, Kind* list) {
  Kind* old = field.Get();
  // Setting the held list again must end here, or the release below would free the very list being
  // set.
  if (old == list) return;
  field = list;
  // Only a list owned by this source is freed; one set from outside is merely forgotten.
  if (old && old->IsMyOwner(this)) FreeElement(old);
}

TFenraImportBlocks* TFenraImportSource::GetBlocks() { return Listed(blocks_); }
TFenraImportLibraries* TFenraImportSource::GetLibraries() { return Listed(libraries_); }
TFenraImportRasters* TFenraImportSource::GetRasters() { return Listed(rasters_); }
void TFenraImportSource::SetBlocks(TFenraImportBlocks* list) { SetListed(blocks_, list); }
void TFenraImportSource::SetLibraries(TFenraImportLibraries* list) { SetListed(libraries_, list); }
void TFenraImportSource::SetRasters(TFenraImportRasters* list) { SetListed(rasters_, list); }

namespace {

// Missing (neither held nor a child) or empty; asking does not make the list.
template <class Kind>
bool NoItems(TEntity& source, const TWeakRef<Kind>& field) {
  Kind* list = field.Get();
  if (!list) list = static_cast<Kind*>(source.FindElementClass(Kind::StaticClass()));
  return !list || list->ElementsCount() == 0;
}

}  // namespace

bool TFenraImportSource::GetNoBlocks() { return NoItems(*this, blocks_); }
bool TFenraImportSource::GetNoLibraries() { return NoItems(*this, libraries_); }
bool TFenraImportSource::GetNoRasters() { return NoItems(*this, rasters_); }

void TFenraImportSource::DescribeProperties(PropertyBuilder<TFenraImportSource>& b) {
  using S = TFenraImportSource;
  // The commands read as an empty string; only writing them has an effect.
  auto none = [](S&) { return std::string(); };
  b.String("NewBlock", none, [](S& s, const std::string& p) {
     s.GetBlocks()->AddItem(p);
   }).Command();
  b.String("NewLibrary", none, [](S& s, const std::string& p) {
     s.GetLibraries()->AddItem(p);
   }).Command();
  b.String("NewRaster", none, [](S& s, const std::string& p) {
     s.GetRasters()->AddItem(p);
   }).Command();
}

}  // namespace ulmar

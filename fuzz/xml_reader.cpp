// Any bytes read as XML by the XML reader into its tree and by the forest-plan loader into a
// forest model and its layers: a tree or protocol texts, never a crash, and no element left
// behind. A tree read is written again, and what was written is read again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "domain/domain_classes.h"
#include "domain/forest/forest_model.h"
#include "exchange/exchange_classes.h"
#include "exchange/forest_plan/lhc_xml_loader.h"
#include "exchange/xml/xml_tools.h"
#include "fuzz_files.h"
#include "geometry/geometry_classes.h"
#include "model/core/element_handles.h"
#include "model/package.h"
#include "platform/application/application.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;

std::string Directory() {
  return fuzz::ScratchDirectory("xml", [] {
    LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterRenderClasses,
                 RegisterExchangeClasses});
  });
}

// The tree of the file, or none.
ElementPtr<TElement> Read(const std::string& name) {
  ElementPtr<TXMLLoad> load(New<TXMLLoad>());
  load->SetNoProgress(true);
  load->FileName = name;
  load->DoIt();
  return ElementPtr<TElement>(load->GetOutput());
}

// Levels below the node: the writer indents every level, so that a deep tree makes a file
// of the square of its depth, which is not what this target is after.
int Depth(TElement* root) {
  int deepest = 0;
  std::vector<std::pair<TEntity*, int>> pending;
  if (auto* e = dynamic_cast<TEntity*>(root)) pending.push_back({e, 0});
  while (!pending.empty()) {
    auto [e, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (int i = 0; i < e->ElementsCount(); ++i)
      if (auto* child = dynamic_cast<TEntity*>(e->Get(i))) pending.push_back({child, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Directory();
  const std::string in = FromHostPath(dir) + "\\in.xml", out = FromHostPath(dir) + "\\out.xml";
  fuzz::PutFile(dir, "in.xml", data, size);
  const size_t live = LiveElementCount();
  try {
    ElementPtr<TElement> tree = Read(in);
    if (Depth(tree.get()) > 1000) tree.reset();
    ElementPtr<TXMLSave> save(New<TXMLSave>());
    save->SetNoProgress(true);
    save->SetInput(tree.get());
    save->FileName = out;
    save->DoIt();
    save.reset();
    tree.reset();
    ElementPtr<TElement> again = Read(out);
  } catch (const Exception&) {
  }
  {
    ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
    ElementPtr<TOwnerEntity> layers(New<TOwnerEntity>());
    ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
    loader->SetNoProgress(true);
    loader->FileName = in;
    loader->SetLHCModel(model.get());
    loader->SetLayers(layers.get());
    try {
      loader->DoIt();
    } catch (const Exception&) {
    }
  }
  Application().ProcessMessages();
  if (LiveElementCount() != live) std::abort();  // a read left elements behind
  return 0;
}

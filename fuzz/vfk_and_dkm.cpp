// Any bytes as a VFK exchange file and as DKM text, imported into a parcel model with its
// layers and owners: an error or a model, never a crash.
#include <cstdint>
#include <string>

#include "cadastre_tools/cadastre_tools_classes.h"
#include "cadastre_tools/imports/vfk_import.h"
#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/forest_tools_classes.h"
#include "fuzz_files.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "model/package.h"
#include "platform/application/application.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;

std::string Directory() {
  // Runs once, on the first call, so the classes are registered before Import creates its first
  // element.
  return fuzz::ScratchDirectory("vfk", [] {
    LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                 RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                 RegisterShellClasses, RegisterForestToolsClasses, RegisterCadastreToolsClasses});
  });
}

// One import with the tool T into a fresh model, fresh layers and fresh owners, so nothing carries
// over from the previous tool or input.
template <class T>
void Import(const std::string& file) {
  ElementPtr<Tgis_ParcelModel> model(New<Tgis_ParcelModel>());
  ElementPtr<TAreaCollection> areas(New<TAreaCollection>());
  ElementPtr<TPolyLineCollection> lines(New<TPolyLineCollection>());
  ElementPtr<TPolyLineCollection> other(New<TPolyLineCollection>());
  ElementPtr<Tgis_Majitele> owners(New<Tgis_Majitele>());
  ElementPtr<T> tool(New<T>());
  tool->SetNoProgress(true);
  tool->SetParcelModel(model.get());
  tool->SetARE_PAR(areas.get());
  tool->SetLIN_PAR(lines.get());
  tool->SetLIN_PARSLU(other.get());
  // Tools differ in whether they take owners. The test is made at compile time, and the call is
  // dropped for a T without SetMajitele, which would otherwise not compile.
  if constexpr (requires { tool->SetMajitele(owners.get()); }) tool->SetMajitele(owners.get());
  tool->FileName = file;
  // A throw may leave the model half filled; the cleanup below runs in either case.
  try {
    tool->DoIt();
  } catch (const Exception&) {
  }
  // The tool was handed plain pointers to the model and layers, so it goes first, while they still
  // exist. The model is then emptied before the handles release the layers and owners.
  tool.reset();
  model->FreeAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = FromHostPath(Directory());
  fuzz::PutFile(Directory(), "a.vfk", data, size);
  Import<TCreateParcelModelFromISKN>(dir + "\\a.vfk");
  Import<TCreateParcelModelFromDKM>(dir + "\\a.vfk");
  // Messages still waiting after both imports are handled here, before the next input.
  Application().ProcessMessages();
  return 0;
}

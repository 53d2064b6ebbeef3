// Any bytes as a shapefile (the first half the main file, the second its index) and as a
// DGN V7 design file, read into elements both ways: an error or elements, never a crash.
#include <cstdint>
#include <string>

#include "exchange/dgn/dgn_import.h"
#include "exchange/exchange_classes.h"
#include "exchange/shapefile/shapefile_import.h"
#include "fuzz_files.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "platform/application/application.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;

std::string Directory() {
  return fuzz::ScratchDirectory("shp", [] {
    LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses});
  });
}

void Put(const std::string& name, const uint8_t* data, size_t size) {
  fuzz::PutFile(Directory(), name, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = FromHostPath(Directory());
  Put("a.shp", data, size / 2);
  Put("a.shx", data + size / 2, size - size / 2);
  for (bool areas : {true, false}) {
    ElementPtr<TShapeFileImport> shp(New<TShapeFileImport>());
    shp->SetNoProgress(true);
    try {
      shp->SetFileName(dir + "\\a.shp");
      ElementPtr<TElement> result(areas ? static_cast<TElement*>(shp->ReadAreas())
                                        : shp->ReadLines());
    } catch (const Exception&) {
    }
  }
  Put("a.dgn", data, size);
  for (bool tmp : {false, true}) {
    ElementPtr<TDGNImport> dgn(New<TDGNImport>());
    dgn->SetNoProgress(true);
    dgn->AsTMPText = tmp;
    dgn->FileName = dir + "\\a.dgn";
    try {
      dgn->DoIt();
    } catch (const Exception&) {
    }
    ElementPtr<TRectEntity> levels(dgn->GetLevels());
  }
  Application().ProcessMessages();
  return 0;
}

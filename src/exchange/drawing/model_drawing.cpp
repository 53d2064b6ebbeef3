#include "exchange/drawing/model_drawing.h"

#include <unordered_set>
#include <vector>

#include "cartography/rasters/raster.h"
#include "cartography/rasters/raster_interpret.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "exchange/sister/interprets/layer_interprets.h"
#include "model/core/world_hooks.h"
#include "platform/canvas/pdf_canvas.h"
#include "platform/canvas/picture_io.h"
#include "platform/text/text_case.h"
#include "render/devices/bitmap_device.h"
#include "render/geometry_interprets/default_script.h"
#include "render/params/missing_libraries.h"
#include "render/universal/universal_interpret.h"

namespace ulmar {
namespace {

// The first script in the tree's pre-order. The tree may be as deep as it likes; a shared
// child is looked into once, so an ownership cycle ends the walk too.
TInterpretScript* FindScript(TElement* model) {
  std::vector<TElement*> open{model};
  std::unordered_set<TElement*> seen;
  while (!open.empty()) {
    TElement* at = open.back();
    open.pop_back();
    if (!at || !seen.insert(at).second) continue;
    if (auto* script = dynamic_cast<TInterpretScript*>(at)) return script;
    if (auto* entity = dynamic_cast<TEntity*>(at))
      for (int i = entity->ElementsCount() - 1; i >= 0; --i) open.push_back(entity->Get(i));
  }
  return nullptr;
}

// Rasters in a pass of their own, under the geometries of the second; a layer model's
// collections are drawn with their layers' settings.
TInterpretScript* CreateDefaultScript(bool layers) {
  auto* script = New<TInterpretScript>();
  script->SetPassesCount(2);
  script->SetPass(0);
  script->SetNewClassAndInterpret(TRaster::StaticClass(), New<TRasterInterpret>());
  script->SetPass(1);
  if (layers) AddLayerInterprets(script);
  AddGeometryInterprets(script);
  return script;
}

void Place(TDevice& device, const TModelPicture& picture) {
  device.Page()->SetColor(clWhite);
  device.Projection()->SetModelView(picture.Extent);
  if (picture.Scale > 0) device.Projection()->SetScale(picture.Scale);
  // Symbol sizes are map millimetres at the scale the map is drawn at.
  device.Projection()->VirtualScale = device.Projection()->Scale;
}

bool EndsWithPdf(const std::string& name) {
  return name.size() >= 4 && AnsiUpperCase(name.substr(name.size() - 4)) == ".PDF";
}

}  // namespace

TModelDrawing DrawModel(TElement* model, const TModelPicture& picture) {
  ForgetMissingLibraries();
  ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
  if (TInterpretScript* script = FindScript(model))
    uni->SetScript(script);
  else if (NeedsFenraInterpretScript(model))
    uni->SetScript(CreateFenraInterpretScript());
  else
    uni->SetScript(CreateDefaultScript(picture.LayerModel));
  uni->SetInput(model);

  if (EndsWithPdf(picture.File)) {
    PdfCanvas pdf;
    pdf.SetPage(picture.Width, picture.Height, picture.Dpi, picture.Dpi);
    pdf.BeginDocument(picture.File);
    auto* device = New<TCanvasDevice>();
    device->SetCanvas(&pdf);
    Place(*device, picture);
    uni->Reset(device);
    device->Reset();
    uni->DoIt();
    uni->Close();
    device->Free();
    pdf.EndDocument();
  } else {
    auto* bitmap = new TBitmap(picture.Width, picture.Height);
    bitmap->Canvas().SetLogPixels(picture.Dpi, picture.Dpi);
    auto* device = New<TBitmapDevice>();
    device->SetKillBitmap(true);
    device->SetBitmap(bitmap);
    Place(*device, picture);
    device->Reset();
    uni->SetTile(picture.Tile);  // strips as memory allows; the progress texts count them
    uni->Reset(device);
    uni->DoIt();
    uni->Close();
    ProcessPendingMessages();
    SavePng(*bitmap, picture.File);
    device->Free();
  }
  ProcessPendingMessages();
  return {uni->FailedPasses, MissingLibrariesCount() > 0};
}

}  // namespace ulmar

#include "shell/controls/hatch_samples.h"

#include "domain/forest/extra_elements.h"
#include "exchange/domain_interprets/domain_interprets.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/application.h"
#include "platform/canvas/canvas.h"
#include "platform/gui/controls.h"
#include "platform/numbers/float_text.h"
#include "render/devices/bitmap_device.h"
#include "render/hatches/hatch_symbols.h"
#include "render/symbols/library_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPrepareARESymbols, "preparearesymbols")

void TPrepareARESymbols::FillARESymbolsList(std::vector<std::string>& list) {
  ElementPtr<TPlosneZnacky> library(
      TPlosneZnacky::Create(LibraryFilePath(SymbolLibraryDirectory(), "Srafy.txt")));
  if (library) library->VratListKodu(list);
}

namespace {

// Scale of the sample page: a hatch shows a few of its lines in 30 x 20 pixels.
constexpr double kSampleScale = 15000;
constexpr double kSampleVirtualScale = 5000;
constexpr TColor kSamplePage = 0xF0F0F0;

TAreaElement* AreaCovering(double half) {
  auto* area = New<TAreaElement>();
  for (auto [x, y] :
       {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}})
    area->AddXY(x, y);
  area->RecalculateRect();
  return area;
}

}  // namespace

void TPrepareARESymbols::FillComboBoxEx(TComboBox& combo, const std::vector<std::string>& list,
                                        int width, int height) {
  combo.ClearItems();
  if (!combo.Images() || list.empty()) return;
  TImageList& images = *combo.Images();
  images.SetSize(width, height);
  TBitmap plain(width, height);
  plain.Canvas().Brush().Style = bsSolid;
  plain.Canvas().Brush().Color = 0;
  plain.Canvas().FillRect({0, 0, width, height});
  combo.AddItem("1", images.Add(plain));

  ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
  device->SetKillBitmap(true);
  device->SetBitmap(new TBitmap(width, height));
  device->Projection()->VirtualScale = kSampleVirtualScale;
  device->Projection()->ChangeProjection({0, 0}, kSampleScale, device->Page());
  device->Page()->SetColor(kSamplePage);
  // Far beyond the page at this scale, so the hatch fills every pixel.
  ElementPtr<Tgis_UserAreaElement> element(New<Tgis_UserAreaElement>());
  element->SetGeometry(AreaCovering(1e5));
  ElementPtr<Tgis_UserAreaElementInterpret> renderer(New<Tgis_UserAreaElementInterpret>());
  StartProgress("Prepare Symbols", 0, static_cast<int32_t>(list.size()) - 1);
  for (size_t i = 0; i < list.size(); ++i) {
    SetProgress(static_cast<int32_t>(i));
    Application().ProcessMessages();
    element->Znacka = static_cast<int32_t>(StrToIntDef(list[i], 1));
    device->Reset();
    renderer->Reset(device.get());
    renderer->SetInput(element.get());
    renderer->DoIt();
    renderer->Close();
    combo.AddItem(list[i], images.Add(*device->GetBitmap()));
  }
  EndProgress();
}

}  // namespace ulmar

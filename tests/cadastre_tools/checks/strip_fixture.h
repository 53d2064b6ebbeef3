#pragma once
// Parcel parts side by side in a strip: each part's area is built from lines, and
// neighbours share the vertical line between them.
#include <vector>

#include "cadastre_tools_test.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar::test {

class StripTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
    territory = model->CreateKatastrCislo(1);
    keep = New<TEntity>();
  }
  void TearDown() override {
    model->Free();
    keep->Free();
    CadastreToolsTest::TearDown();
  }
  TPolyLineElement* Line(double x1, double y1, double x2, double y2) {
    auto* l = New<TPolyLineElement>();
    l->AddXY(x1, y1);
    l->AddXY(x2, y2);
    l->RecalculateRect();
    keep->AddElement(l);
    return l;
  }
  // Parts of the given widths, all `height` high, from x = 0; part i in group groups[i].
  void Strip(std::vector<double> widths, std::vector<int> groups, double height) {
    std::vector<double> xs{0};
    for (double w : widths) xs.push_back(xs.back() + w);
    for (double x : xs) verticals.push_back(Line(x, 0, x, height));
    for (size_t i = 0; i < widths.size(); ++i) {
      auto* area = New<TPolyLineAreaElement>();
      area->AddPolyLine(verticals[i], true);
      area->AddPolyLine(Line(xs[i], height, xs[i + 1], height), true);
      area->AddPolyLine(verticals[i + 1], false);
      area->AddPolyLine(Line(xs[i], 0, xs[i + 1], 0), false);
      Tgis_SkupinaParcel* g = territory->GetSkupinaParcelCislo(groups[i]);
      if (!g) g = territory->CreateSkupinaParcelCislo(groups[i]);
      Tgis_ParcelaCast* part =
          territory->CreateParcelaCislo(static_cast<int32_t>(i + 1), 0, g)->CreateParCast();
      part->AddGeometry(area);
      parts.push_back(part);
    }
  }

public:
  Tgis_ParcelModel* model = nullptr;
  Tgis_Katastr* territory = nullptr;
  TEntity* keep = nullptr;  // holds the lines
  std::vector<TPolyLineElement*> verticals;
  std::vector<Tgis_ParcelaCast*> parts;
};

}  // namespace ulmar::test

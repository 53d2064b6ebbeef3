#pragma once
// The fixture of the file imports' tests: a parcel model, its two layers and an owner
// register, and a run of an import over them.
#include <string>
#include <utility>
#include <vector>

#include "cadastre_tools/imports/vfk_import.h"
#include "cadastre_tools_test.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar::test {

class ParcelImportTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
    areas = New<TAreaCollection>();
    lines = New<TPolyLineCollection>();
    owners = New<Tgis_Majitele>();
  }
  void TearDown() override {
    for (TElement* e : {static_cast<TElement*>(model), static_cast<TElement*>(areas),
                        static_cast<TElement*>(lines), static_cast<TElement*>(owners)})
      e->Free();
    CadastreToolsTest::TearDown();
  }
  // The tool given the model and layers, without progress.
  template <class T>
  void Prepare(T* tool, const std::string& file) {
    tool->SetNoProgress(true);
    tool->SetParcelModel(model);
    tool->SetARE_PAR(areas);
    tool->SetLIN_PAR(lines);
    tool->FileName = file;
    tool->Lin_ParcelaGroup = 5;
    tool->Lin_KatastrGroup = 6;
  }
  static std::string Fixture(const std::string& name) {
    return std::string(ULMAR_TEST_DATA) + "/" + name;
  }
  // The vertices of a line element's polyline.
  static std::vector<std::pair<double, double>> Vertices(TGeometryElement* line) {
    auto* poly = dynamic_cast<TPolyElement*>(line->GetGeometry());
    std::vector<std::pair<double, double>> v;
    if (!poly) return v;
    v.reserve(poly->GetCoordsCount());
    for (int k = 0; k < poly->GetCoordsCount(); ++k) v.emplace_back(poly->GetX(k), poly->GetY(k));
    return v;
  }
  Tgis_Parcela* Parcel(int territory, int stem, int subdivision) {
    return ParcelOf(model, territory, stem, subdivision);
  }

  Tgis_ParcelModel* model = nullptr;
  TAreaCollection* areas = nullptr;
  TPolyLineCollection* lines = nullptr;
  Tgis_Majitele* owners = nullptr;
};

}  // namespace ulmar::test

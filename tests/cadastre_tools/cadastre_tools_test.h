#pragma once
// The fixture of the cadastre tools' tests: the package as the program loads it, and every
// test ending with the elements it began with.
#include <gtest/gtest.h>

#include "cadastre_tools/cadastre_tools_classes.h"
#include "cartography/cartography_classes.h"
#include "domain/cadastre/parcel_model.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/forest_tools_classes.h"
#include "geometry/geometry_classes.h"
#include "model/world/world.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/shell_classes.h"
#include "support/package_test.h"

namespace ulmar::test {

// The parcel stem/subdivision of territory `territory` of the model, none when absent.
inline Tgis_Parcela* ParcelOf(Tgis_ParcelModel* model, int territory, int stem, int subdivision) {
  Tgis_Katastr* k = model->GetKatastrCislo(territory);
  return k ? k->GetParcelaCislo(stem, subdivision) : nullptr;
}

class CadastreToolsTest
    : public PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                         RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                         RegisterShellClasses, RegisterForestToolsClasses,
                         RegisterCadastreToolsClasses> {
protected:
  void BeforeCounting() override { SystemColorPalette(); }
};

}  // namespace ulmar::test

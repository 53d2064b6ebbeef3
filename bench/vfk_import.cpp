// Importing a VFK exchange file of 100,000 parcels (a generated grid: their points, boundary
// points, boundaries, labels, deeds and owners) into a parcel model, areas built from the
// boundaries and matched to the labels, beside GDAL's VFK driver converting the same file to
// GeoPackage (ogr2ogr, which builds the parcels' polygons too). Reports both times and
// ours/gdal.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cadastre_tools/cadastre_tools_classes.h"
#include "cadastre_tools/imports/vfk_import.h"
#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/forest_tools_classes.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "model/package.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::HaveGdal;
using bench::RunSeconds;
using bench::Seconds;

constexpr int kColumns = 316, kRows = 317;  // 100,172 parcels

std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-vfk";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// The path of the exchange file, or an empty string when the generator fails. An existing file is
// taken as it is, so a change of kColumns or kRows takes effect only after the old file is
// deleted.
std::string File() {
  const std::filesystem::path file = Directory() / "parcely.vfk";
  if (!std::filesystem::exists(file)) {
    // ULMAR_VFK_GENERATOR is a string literal from the build, joined to its neighbours by the
    // compiler. The quotes keep paths with spaces whole in the shell.
    const std::string command = "python3 '" ULMAR_VFK_GENERATOR "' '" + file.string() + "' " +
                                std::to_string(kColumns) + " " + std::to_string(kRows);
    if (std::system(command.c_str()) != 0) return {};
  }
  return file.string();
}

// The parcels imported, or -1 when the run failed.
int Import(const std::string& file) {
  // The model and the three collections belong to this function; the tool is only given pointers
  // to them and fills them in DoIt.
  ElementPtr<Tgis_ParcelModel> model(New<Tgis_ParcelModel>());
  ElementPtr<TAreaCollection> areas(New<TAreaCollection>());
  ElementPtr<TPolyLineCollection> lines(New<TPolyLineCollection>());
  ElementPtr<Tgis_Majitele> owners(New<Tgis_Majitele>());
  ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
  tool->SetNoProgress(true);
  tool->SetParcelModel(model.get());
  tool->SetARE_PAR(areas.get());
  tool->SetLIN_PAR(lines.get());
  tool->SetMajitele(owners.get());
  tool->FileName = FromHostPath(file);
  tool->DoIt();
  // The count is taken only from a run without an error. The -1 can never equal the expected
  // number, so the caller's check reports a failed run too.
  const int parcels = tool->Error == 0 ? areas->ElementsCount() : -1;
  // The tool goes first, while everything it was given still exists. The model is then emptied by
  // hand, because locals are destroyed in reverse order and it would otherwise be cleared only
  // after the collections.
  tool.reset();
  model->FreeAll();
  return parcels;
}

void BM_ImportVfk(benchmark::State& state) {
  ScopedHeadlessUser user;
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
               RegisterShellClasses, RegisterForestToolsClasses, RegisterCadastreToolsClasses});
  // The file is generated before the loop, so its making is not part of the import's time.
  const std::string file = File();
  if (file.empty()) {
    state.SkipWithError("the VFK generator did not run");
    return;
  }
  double ours = 0, gdal = 0;
  int parcels = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    parcels = Import(file);
    ours += Seconds(start);
    // The conversion by GDAL runs inside the loop but with the benchmark's clock stopped, so the
    // reported time is the import's alone.
    state.PauseTiming();
    if (HaveGdal()) {
      const std::filesystem::path out = Directory() / "parcely.gpkg";
      // Each conversion starts without the output of an earlier run, which ogr2ogr would otherwise
      // find in its way.
      std::filesystem::remove(out);
      // The VFK driver keeps what it reads in a database file. Overwriting it makes GDAL read the
      // exchange file again instead of reusing an earlier run's work.
      gdal += RunSeconds("ogr2ogr -f GPKG '" + out.string() + "' '" + file +
                         "' --config OGR_VFK_DB_NAME '" + (Directory() / "vfk.db").string() +
                         "' --config OGR_VFK_DB_OVERWRITE YES 2>/dev/null");
    }
    state.ResumeTiming();
  }
  if (parcels != kColumns * kRows) state.SkipWithError("not every parcel was imported");
  state.counters["parcels"] = parcels;
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ours / rounds;
  // Without GDAL the sum stays 0, and its time and the ratio are left out instead of dividing by
  // zero.
  if (gdal > 0) {
    state.counters["gdal_s"] = gdal / rounds;
    state.counters["ours/gdal"] = ours / gdal;
  }
}
BENCHMARK(BM_ImportVfk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

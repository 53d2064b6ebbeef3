// 100,000 polygons with a hole each drawn into a 4000 x 4000 PNG through the whole path as
// `ulmar render` takes it (model file loaded, `DrawModel`: the geometry renderers, strips, PNG),
// beside mapnik (python3-mapnik, run by the Debian python3) drawing the same polygons from a
// shapefile that ogr2ogr wrote, to the same size. Reports mapnik's time over the system's as
// "mapnik/ulmar".
//
// And a forest map: 50,000 stand groups hatched with the sample's area symbol 1001 and
// labelled in the stroke font, on an A3 page at 300 dpi into PNG and PDF through the default
// script, beside mapnik filling the same polygons with a pattern of the same rows and
// labelling them; "mapnik/ulmar" per format.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "domain/domain_classes.h"
#include "domain/forest/forest_units.h"
#include "exchange/drawing/model_drawing.h"
#include "exchange/exchange_classes.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/sister_code_pages.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "mapnik_peer.h"
#include "model/package.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"
#include "temp_directory.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kPolygons = 100000;
// 20000 units over 4000 pixels make 5 units a pixel, so the squares of 15 to 60 units come out 3
// to 12 pixels wide.
constexpr int kSize = 4000;
constexpr double kX0 = -750000, kY0 = -1060000, kSide = 20000;

std::filesystem::path Directory() {
  // A static local, so the directory is asked for once and each later call gets the same path.
  static const std::filesystem::path dir = bench::TempDirectory("ulmar-bench-render");
  return dir;
}

// The model file and, beside it, the same squares with holes as WKT for ogr2ogr.
void WriteData() {
  // Only the model file is looked for. It is saved after the loop, so a run stopped while making
  // polygons starts again with both files.
  if (std::filesystem::exists(Directory() / "polygons.ulm")) return;
  ElementPtr<TGeometryElementCollection> layer(New<TGeometryElementCollection>());
  std::ofstream csv(Directory() / "polygons.csv");
  csv << "id,WKT\n";
  std::mt19937 random(106);
  // The margin equals the largest square, so no polygon reaches past the drawn extent.
  std::uniform_real_distribution<double> at(0, kSide - 60);
  std::uniform_real_distribution<double> size(15, 60);
  // The default of six significant digits would write -1059876.5 as -1.05988e+06 and ruin the
  // shapes; twelve leave five decimals on the seven-digit y values.
  csv.precision(12);
  for (int i = 0; i < kPolygons; ++i) {
    const double x = kX0 + at(random), y = kY0 + at(random), s = size(random);
    // Adds the four corners and the first one again to close the ring, then computes the
    // rectangle, which needs all the points in place.
    auto ring = [](TAreaElement* a, double x1, double y1, double x2, double y2) {
      a->AddXY(x1, y1);
      a->AddXY(x2, y1);
      a->AddXY(x2, y2);
      a->AddXY(x1, y2);
      a->AddXY(x1, y1);
      a->RecalculateRect();
    };
    auto* area = New<TAreaElement>();
    ring(area, x, y, x + s, y + s);
    auto* hole = New<TAreaElement>();
    // The hole is the middle half of the square: with s = 40 it runs from 10 to 30 on both axes.
    // Lying inside, it leaves the outer rectangle computed above valid.
    ring(hole, x + s / 4, y + s / 4, x + 3 * s / 4, y + 3 * s / 4);
    area->AddHole(hole);
    layer->AddElement(area);
    // The same corners in the same order as the model's. The WKT is quoted because its commas
    // would otherwise split the CSV column.
    csv << i << ",\"POLYGON((" << x << " " << y << "," << x + s << " " << y << "," << x + s << " "
        << y + s << "," << x << " " << y + s << "," << x << " " << y << "),(" << x + s / 4 << " "
        << y + s / 4 << "," << x + 3 * s / 4 << " " << y + s / 4 << "," << x + 3 * s / 4 << " "
        << y + 3 * s / 4 << "," << x + s / 4 << " " << y + 3 * s / 4 << "," << x + s / 4 << " "
        << y + s / 4 << "))\"\n";
  }
  layer->Update();
  SaveModelStream(layer.get(), FromHostPath((Directory() / "polygons.ulm").string()));
}

// Drawn as `ulmar render` draws it, strips and all.
void RenderOurs() {
  // Loading belongs to the measured work, as mapnik's time also covers reading its data.
  ElementPtr<TElement> model(LoadModelFile(FromHostPath((Directory() / "polygons.ulm").string())));
  TModelPicture picture;
  picture.File = (Directory() / "ulmar.png").string();
  picture.Width = picture.Height = kSize;
  // A square extent for a square picture, so both axes have the same scale.
  picture.Extent = {kX0, kY0, kX0 + kSide, kY0 + kSide};
  DrawModel(model.get(), picture);
}

void WriteMapnikScript() {
  std::ofstream py(Directory() / "draw.py");
  // The stream's default six digits are exact for these round corners: -1060000 is written as
  // -1.06e+06, which Python reads as the same number.
  py << bench::MapnikAreasScript(kSize, kSize) << "m.zoom_to_box(mapnik.Box2d(" << kX0 << ", "
     << kY0 << ", " << kX0 + kSide << ", " << kY0 + kSide
     << "))\n"
        "mapnik.render_to_file(m, sys.argv[2], 'png')\n";
}

// Reads the clock itself, so it has to be called right after the work it measures.
double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_RenderPolygonsWithHoles(benchmark::State& state) {
  // The classes are registered before WriteData creates and saves elements of them.
  LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses});
  WriteData();
  const bool mapnik = bench::HaveMapnik();
  const std::string shp = (Directory() / "polygons.shp").string();
  if (mapnik) {
    WriteMapnikScript();
    // ogr2ogr does not replace an existing shapefile unless told to, so the old one goes first.
    // The open option below names the CSV column that holds the geometry.
    std::filesystem::remove(shp);
    std::system(("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                 (Directory() / "polygons.csv").string() +
                 "' -oo GEOM_POSSIBLE_NAMES=WKT >/dev/null")
                    .c_str());
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    RenderOurs();
    ours += Seconds(start);
    // mapnik runs with the benchmark's timer stopped; its time is taken by the clock here and
    // spans the whole process, the start of Python included.
    state.PauseTiming();
    if (mapnik) {
      const Clock::time_point t = Clock::now();
      if (std::system(("/usr/bin/python3 '" + (Directory() / "draw.py").string() + "' '" + shp +
                       "' '" + (Directory() / "mapnik.png").string() + "'")
                          .c_str()) == 0)
        theirs += Seconds(t);
    }
    state.ResumeTiming();
  }
  // Stays zero when mapnik is absent or each run failed, and then no ratio is reported. Otherwise
  // it is a ratio of sums: 12 s against 4 s gives 3, and above 1 mapnik is the slower.
  if (theirs > 0) state.counters["mapnik/ulmar"] = theirs / ours;
}
BENCHMARK(BM_RenderPolygonsWithHoles)->Unit(benchmark::kMillisecond)->Iterations(2);

// The forest map. A3 portrait at 300 dpi; 50,000 squares of 20 to 45 m over 6 x 8.5 km
// (1:20 000, about 1.7 m a pixel), each with its label at its centre.
constexpr int kStands = 50000;
// 297 x 420 mm at 300 dpi: 297 / 25.4 x 300 = 3508 and 420 / 25.4 x 300 = 4961, rounded.
// RenderStands sets the same 300 as Dpi, so the three change together.
constexpr int kA3Width = 3508, kA3Height = 4961;
// Close to the page's proportions: 6000 / 3508 and 8485 / 4961 are both about 1.71 m a pixel.
constexpr double kMapWidth = 6000, kMapHeight = 8485;

void WriteStandData() {
  // As with the polygons, the model is saved last and its presence skips the whole work; changed
  // data needs the old file gone.
  if (std::filesystem::exists(Directory() / "stands.ulm")) return;
  ElementPtr<TEntity> map(New<TEntity>());
  auto* stands = New<TGeometryElementCollection>();
  auto* labels = New<TTextCollection>();
  map->AddElement(stands);
  map->AddElement(labels);
  std::ofstream csv(Directory() / "stands.csv");
  csv << "id,label,WKT\n";
  csv.precision(12);
  std::mt19937 random(122);
  // The margin of 50 exceeds the largest square of 45, so the stands stay inside the map.
  std::uniform_real_distribution<double> at_x(0, kMapWidth - 50), at_y(0, kMapHeight - 50);
  std::uniform_real_distribution<double> size(20, 45);
  for (int i = 0; i < kStands; ++i) {
    const double x = kX0 + at_x(random), y = kY0 + at_y(random), s = size(random);
    auto* stand = New<Tgis_PorostniSkupina>();
    auto* area = New<TAreaElement>();
    // The first pair gives the list its type, which the bare braces after it take on. The offsets
    // go round the square and return to the start to close it.
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {s, 0.0}, {s, s}, {0.0, s}, {0.0, 0.0}})
      area->AddXY(x + dx, y + dy);
    area->RecalculateRect();
    stand->SetGeometry(area);
    stand->Znacka = 1001;
    stand->Barva = 2;
    stands->AddElement(stand);
    // Stand 123 becomes "23A7": 123 % 100 = 23 and 123 % 9 + 1 = 7. The labels repeat after 900
    // stands.
    const std::string label = std::to_string(i % 100) + "A" + std::to_string(i % 9 + 1);
    auto* text = New<TFenraTextElement>();
    auto* shape = New<TTextElement>();
    shape->Text = label;
    text->SetGeometry(shape);
    text->Barva = 13;
    text->CodePage = cpIBM;
    text->FenraFont = 8;  // "Simp"
    text->Height = 6;     // metres: about 3.5 pixels
    text->WidthCoef = 1;
    // The text starts a quarter of the side in from the left and half way up: with s = 40, 10 m
    // right and 20 m up from the corner.
    text->GetStartPoint()->X = x + s / 4;
    text->GetStartPoint()->Y = y + s / 2;
    labels->AddElement(text);
    csv << i << "," << label << ",\"POLYGON((" << x << " " << y << "," << x + s << " " << y << ","
        << x + s << " " << y + s << "," << x << " " << y + s << "," << x << " " << y << "))\"\n";
  }
  stands->Update();
  labels->Update();
  SaveModelStream(map.get(), FromHostPath((Directory() / "stands.ulm").string()));
}

// Loaded and drawn through the default script, into a PNG or a PDF.
void RenderStands(bool pdf) {
  ElementPtr<TElement> model(LoadModelFile(FromHostPath((Directory() / "stands.ulm").string())));
  TModelPicture picture;
  // The name's ending is all that differs between the two formats; size, resolution and extent are
  // shared.
  picture.File = (Directory() / (pdf ? "stands.pdf" : "stands.png")).string();
  picture.Width = kA3Width;
  picture.Height = kA3Height;
  picture.Dpi = 300;
  picture.Extent = {kX0, kY0, kX0 + kMapWidth, kY0 + kMapHeight};
  DrawModel(model.get(), picture);
}

// The same rows: green, 1 mm (11.8 pixels at 300 dpi) apart; labels 4 pixels high. Run as
// "stands.py SHAPEFILE OUT FORMAT".
void WriteMapnikStandScript() {
  std::ofstream py(Directory() / "stands.py");
  py << R"PY(import mapnik, sys
pattern = mapnik.Image(12, 12)
pattern.fill(mapnik.Color(0, 0, 0, 0))
for x in range(12): pattern.set_pixel(x, 11, mapnik.Color('#008000'))
pattern.save(sys.argv[2] + '.pattern.png', 'png')
xml = """<Map background-color="white"><Style name="p"><Rule>
<PolygonPatternSymbolizer file="%s"/>
<TextSymbolizer face-name="DejaVu Sans Book" size="4" fill="black"
 allow-overlap="true">[label]</TextSymbolizer></Rule></Style>
<Layer name="p"><StyleName>p</StyleName><Datasource>
<Parameter name="type">shape</Parameter><Parameter name="file">%s</Parameter>
</Datasource></Layer></Map>""" % (sys.argv[2] + '.pattern.png', sys.argv[1])
)PY";
  py << "m = mapnik.Map(" << kA3Width << ", " << kA3Height << ")\n"
     << "mapnik.load_map_from_string(m, xml)\n"
     << "m.zoom_to_box(mapnik.Box2d(" << kX0 << ", " << kY0 << ", " << kX0 + kMapWidth << ", "
     << kY0 + kMapHeight << "))\n"
     << "mapnik.render_to_file(m, sys.argv[2], sys.argv[3])\n";
}

void BM_RenderHatchedStandsA3(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterRenderClasses,
               RegisterExchangeClasses});
  // The library path and the font root are set before any drawing, as the symbol and the stroke
  // font come from these directories.
  SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
  RootDirectory = FromHostPath(ULMAR_FONT_DIR);
  WriteStandData();
  const bool mapnik = bench::HaveMapnik();
  const std::string shp = (Directory() / "stands.shp").string();
  if (mapnik) {
    WriteMapnikStandScript();
    std::filesystem::remove(shp);
    std::system(("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                 (Directory() / "stands.csv").string() + "' -oo GEOM_POSSIBLE_NAMES=WKT >/dev/null")
                    .c_str());
  }
  // Index 0 is the PNG and 1 the PDF, in both arrays.
  double ours[2] = {0, 0}, theirs[2] = {0, 0};
  for (auto _ : state) {
    // Both formats are drawn in one iteration, so the benchmark's own time is their sum; the
    // counters below tell them apart.
    for (int pdf = 0; pdf < 2; ++pdf) {
      const Clock::time_point start = Clock::now();
      RenderStands(pdf == 1);
      ours[pdf] += Seconds(start);
    }
    state.PauseTiming();
    // Without mapnik the condition is false at once and nothing is run.
    for (int pdf = 0; mapnik && pdf < 2; ++pdf) {
      const char* format = pdf ? "pdf" : "png";
      const Clock::time_point t = Clock::now();
      // The format serves twice, as the output's ending and as the script's third argument. Only a
      // run that exits with 0 adds its time.
      if (std::system(("/usr/bin/python3 '" + (Directory() / "stands.py").string() + "' '" + shp +
                       "' '" + (Directory() / "mapnik-stands.").string() + format + "' " + format)
                          .c_str()) == 0)
        theirs[pdf] += Seconds(t);
    }
    state.ResumeTiming();
  }
  // The sums are divided by the iterations to give seconds per drawing; the ratios below need no
  // division, as both sides cover the same loop.
  state.counters["ulmar_png_s"] = ours[0] / state.iterations();
  state.counters["ulmar_pdf_s"] = ours[1] / state.iterations();
  if (theirs[0] > 0) state.counters["mapnik/ulmar_png"] = theirs[0] / ours[0];
  if (theirs[1] > 0) state.counters["mapnik/ulmar_pdf"] = theirs[1] / ours[1];
}
BENCHMARK(BM_RenderHatchedStandsA3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// A deterministic picture for the raster tests, on a fixed grid of S-JTSK (EPSG:5514): bands,
// a diagonal and a checkerboard, so that a pixel off shows. GDAL and ImageMagick turn it
// into the files under test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace ulmar::testing {

namespace pattern {
// 300 x 200 pixels of 2 m, the upper left corner at (-600000, -1100000).
constexpr int kWidth = 300, kHeight = 200;
constexpr double kLeft = -600000, kTop = -1100000, kPixel = 2;
}  // namespace pattern

// The picture as a PPM (colour) or a PGM of the values 0 and 1 (bilevel).
inline void WritePattern(const std::string& path, bool bilevel) {
  using namespace pattern;
  std::ofstream out(path, std::ios::binary);
  out << (bilevel ? "P5\n" : "P6\n") << kWidth << " " << kHeight << "\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool check = ((x / 7) + (y / 5)) % 2 == 0;
      if (bilevel) {
        out.put(char(check != (std::abs(x - y) < 3) ? 1 : 0));
      } else {
        out.put(char((x * 7 + y) % 256));
        out.put(char(check ? 200 : (y * 3) % 256));
        out.put(char(std::abs(x - y) < 3 ? 255 : (x / 10) * 20 % 256));
      }
    }
}

// The picture as the GeoTIFF directory/name.tif on its grid, written by gdal_translate with
// the creation options given. Kind "rgb", "grey" (ImageMagick's grey of the colours),
// "palette" (16 colours) or "bilevel".
inline std::string MakePatternGeoTiff(const std::string& directory, const std::string& name,
                                      const std::string& kind, const std::string& options) {
  using namespace pattern;
  const auto file = [&](const std::string& base) { return directory + "/" + base; };
  std::string source;
  if (kind == "bilevel") {
    source = file("bits.pgm");
    WritePattern(source, true);
  } else {
    source = file("colour.ppm");
    WritePattern(source, false);
    if (kind == "grey") {
      RunTool("convert '" + source + "' -colorspace Gray -depth 8 -type Grayscale '" +
              file("grey.png") + "'");
      source = file("grey.png");
    } else if (kind == "palette") {
      RunTool("convert '" + source + "' -colors 16 PNG8:'" + file("pal.png") + "'");
      source = file("pal.png");
    }
  }
  std::string tif = file(name + ".tif");
  char ullr[128];
  std::snprintf(ullr, sizeof ullr, "%.3f %.3f %.3f %.3f", kLeft, kTop, kLeft + kWidth * kPixel,
                kTop - kHeight * kPixel);
  const std::string command = "gdal_translate -q -a_srs EPSG:5514 -a_ullr " + std::string(ullr) +
                              " " + options + " '" + source + "' '" + tif + "'";
  const ToolResult r = RunTool(command);
  EXPECT_EQ(r.Status, 0) << command << "\n" << r.Output;
  return tif;
}

}  // namespace ulmar::testing

/*
 * Converts between world files, which give the centre of the upper-left pixel, and
 * TWorldPlacement, which holds that pixel's outer corner. ReadWorldFileFor builds candidate names
 * from the picture's path and returns the first one that ReadWorldFile accepts. WriteWorldFile
 * applies the reverse half-pixel shift and sign change.
 */
#include "platform/raster/world_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/exception.h"

namespace ulmar {

std::optional<TWorldPlacement> ReadWorldFile(const std::string& host_path) {
  std::ifstream in(host_path);
  if (!in) return std::nullopt;
  std::vector<double> values;
  std::string line;
  while (values.size() < 6 && std::getline(in, line)) {
    std::istringstream text(line);
    text.imbue(std::locale::classic());
    double v;
    // Only the first number on a line counts; a blank line, or one that starts with other text,
    // rejects the whole file.
    if (!(text >> v) || !std::isfinite(v)) return std::nullopt;
    values.push_back(v);
  }
  if (values.size() < 6) return std::nullopt;
  if (values[1] != 0 || values[2] != 0 || values[0] <= 0 || values[3] >= 0) return std::nullopt;
  TWorldPlacement p;
  p.PixelSizeX = values[0];
  p.PixelSizeY = -values[3];
  // With pixel sizes of 10 and a centre at (100, 200) the corner is (95, 205): y grows upward, so
  // the corner lies above the centre.
  p.UpperLeftX = values[4] - p.PixelSizeX / 2;
  p.UpperLeftY = values[5] + p.PixelSizeY / 2;
  return p;
}

static std::vector<std::string> WorldFileNames(const std::string& picture) {
  std::filesystem::path path(picture);
  std::string ext = path.extension().string();
  std::vector<std::string> names;
  auto with = [&](const std::string& e) {
    std::filesystem::path p = path;
    names.push_back(p.replace_extension(e).string());
  };
  if (ext.size() >= 3) {
    // ".tif" gives ".tfw" here and ".tifw" from the loop; the length test ensures that two
    // characters follow the dot.
    std::string shortExt = {'.', ext[1], ext.back(), 'w'};
    for (auto e : {shortExt, ext + "w"}) {
      with(e);
      std::string upper = e;
      for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
      with(upper);
    }
  }
  with(".wld");
  with(".WLD");
  return names;
}

std::optional<TWorldPlacement> ReadWorldFileFor(const std::string& host_picture_path) {
  for (const auto& name : WorldFileNames(host_picture_path)) {
    // A candidate that exists but is rejected does not end the search.
    if (auto p = ReadWorldFile(name)) return p;
  }
  return std::nullopt;
}

void WriteWorldFile(const std::string& host_path, const TWorldPlacement& p) {
  std::ofstream out(host_path, std::ios::trunc);
  char text[256];
  std::snprintf(text, sizeof text, "%.10f\n0\n0\n%.10f\n%.10f\n%.10f\n", p.PixelSizeX,
                -p.PixelSizeY, p.UpperLeftX + p.PixelSizeX / 2, p.UpperLeftY - p.PixelSizeY / 2);
  out << text;
  if (!out) throw EInOutError("Cannot write " + host_path);
}

}  // namespace ulmar

#pragma once
// Rasters made from the files of a folder or a drop: the raster file types, a raster element
// opened on a file, and the tool that loads a folder into a collection. Only a raster that
// opens with a georeference is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "cartography/rasters/raster.h"
#include "model/tools/tool.h"

namespace ulmar {

// "RAS", "RAK", "CIT", "TIF", "BMP" or "JPG" as the upper-cased extension of the name.
bool IsRasterFileType(const std::string& name);
// The file names of a folder (an internal path ending in "\"), sorted.
std::vector<std::string> FolderFiles(const std::string& directory);
// A raster of the colour named and opened on the file (the caller owns it; it is active
// only when it opened).
TRaster* MakeRaster(const std::string& file_name, int32_t color);
bool IsGeoRaster(TRaster* raster);

class TLoadRasters : public TTool {
  ULMAR_CLASS(TLoadRasters, TTool)

  std::string CollectionName;
  std::string Directory;
  std::string Filter;  // an upper-case extension or "*"; "" or "-": from Directory's text
  int32_t Color = 0;

  static std::string PositionalName(int n);
  // A collection as input gives the settings and takes the rasters; a repository as input
  // receives the new collection. Error 1: no such folder.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TLoadRasters>& b);
};

}  // namespace ulmar

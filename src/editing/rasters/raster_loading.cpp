/*
 * Finds raster files in a folder and turns them into raster elements, keeping those that open with
 * a georeference. FolderFiles lists the names, the file type or a single extension picks among
 * them, and MakeRaster followed by IsGeoRaster opens and tests each one. TLoadRasters::DoIt runs
 * this chain into the input collection or into one it makes.
 */
#include "editing/rasters/raster_loading.h"

#include <algorithm>

#include "cartography/rasters/raster_collection.h"
#include "model/text/path_helpers.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLoadRasters, "raster_loading")

bool IsRasterFileType(const std::string& name) {
  std::string ext = ExtractFileExt(name);
  if (ext.empty()) return false;
  // The extension comes with its dot, which is cut off: "map.tif" gives "TIF" and matches,
  // "map.tiff" gives "TIFF" and does not.
  ext = AnsiUpperCase(ext.substr(1));
  for (const char* type : {"RAS", "RAK", "CIT", "TIF", "BMP", "JPG"})
    if (ext == type) return true;
  return false;
}

std::vector<std::string> FolderFiles(const std::string& directory) {
  std::vector<std::string> names;
  // The directory is joined to the names as it stands, so it must already end in its separator.
  // Subfolders are left out.
  for (const TSearchRec& entry : FindFiles(GetAbsolutePath(directory + "*"), 0))
    if (!(entry.Attr & faDirectory)) names.push_back(directory + entry.Name);
  std::sort(names.begin(), names.end());
  return names;
}

TRaster* MakeRaster(const std::string& file_name, int32_t color) {
  auto* raster = New<TRaster>();
  raster->Color = color;
  raster->SetFileName(file_name);
  // The file name doubles as the element name, by which DropFile recognises a file already in the
  // level.
  raster->SetName(file_name);
  raster->SetActive(true);
  return raster;
}

// The georeference is asked for only when the raster has opened.
bool IsGeoRaster(TRaster* raster) { return raster->GetActive() && raster->GetGeoRaster(); }

std::string TLoadRasters::PositionalName(int n) {
  switch (n) {
    case 0: return "CollectionName";
    case 1: return "Directory";
    case 2: return "Filter";
    case 3: return "Color";
    default: return "";
  }
}

void TLoadRasters::DescribeProperties(PropertyBuilder<TLoadRasters>& b) {
  using T = TLoadRasters;
  b.String("CollectionName", &T::CollectionName, &T::CollectionName);
  b.String("Directory", &T::Directory, &T::Directory);
  b.String("Filter", &T::Filter, &T::Filter);
  b.Integer("Color", &T::Color, &T::Color);
}

void TLoadRasters::DoIt() {
  TTool::DoIt();
  SetOutput(nullptr);
  Error = 0;
  auto* collection = ElementAs<TRasterCollection>(GetInput());
  auto* repository = ElementAs<TRasterRepository>(GetInput());
  if (collection) {
    CollectionName = collection->GetName();
    Directory = collection->GetDirectory();
    Filter = collection->Filter;
    Color = collection->Color;
  }
  // Made even when a collection came in, since it works out the directory and filter from the
  // text; it is freed unless released below.
  ElementPtr<TRasterCollection> made(New<TRasterCollection>());
  if (Filter.empty() || Filter == "-") {
    made->SetDirectoryAndFilter(Directory);
    Filter = made->Filter;
  } else {
    made->SetDirectory(Directory);
  }
  if (!DirectoryExists(GetAbsolutePath(made->GetDirectory()))) {
    Error = 1;
    return;
  }
  if (!collection) {
    collection = made.release();
    collection->SetName(CollectionName);
    collection->Filter = Filter;
    collection->Color = Color;
    if (repository)
      repository->AddElement(collection);
    else
      HoldOutput(collection);
  }
  SetOutput(collection);
  const std::string directory = collection->GetDirectory();
  const std::vector<std::string> files = FolderFiles(directory);
  StartProgress("Rastry " + Filter + " z " + directory, 0, int32_t(files.size()));
  SetProgressText("Čtení adresáře ...");
  int32_t done = 0;
  for (const std::string& file : files) {
    SetProgress(++done);
    const std::string ext = AnsiUpperCase(ExtractFileExt(file));
    // Only the file's extension is upper-cased, so Filter must be upper-case already: "TIF" is
    // compared as ".TIF" and takes "map.tif".
    if (Filter == "*" ? !IsRasterFileType(file) : ext != "." + Filter) continue;
    ElementPtr<TRaster> raster(MakeRaster(file, Color));
    if (!IsGeoRaster(raster.get())) continue;
    // The raster was opened only for the test; it enters the collection inactive.
    raster->SetActive(false);
    collection->AddElement(raster.release());
  }
  EndProgress();
  collection->ResetAndUpdate();
}

}  // namespace ulmar

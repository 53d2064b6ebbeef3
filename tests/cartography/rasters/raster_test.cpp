// Rasters in the model: activation and its failures, the rectangle of georeferenced and
// plain rasters, the file name and path, collections and their look-up.
#include "cartography/rasters/raster.h"

#include "cartography/rasters/raster_collection.h"
#include "cartography_test_support.h"
#include "model/core/property_text.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Writes small raster files into a scratch directory and checks what TRaster reports once it is
// given a name and switched on. The helpers build one georeferenced TIFF and one plain PNG, and
// return the path that SetFileName takes. Most raster tests then follow the same order: file name,
// SetActive(true), and the getters whose values come from the opened file. Activation also depends
// on the global UseRasters, which one test changes and the fixture puts back. The tests of paths,
// filters and collections work on names alone and need no file on disk.
class RasterTest : public CoordsTest {
protected:
  // UseRasters outlives a test, and the last row of the activation table leaves it false, so
  // without this reset later tests could not activate a raster.
  void TearDown() override {
    UseRasters = true;
    CoordsTest::TearDown();
  }
  // A 60 x 40 grey GeoTIFF covering S-JTSK X 1100000..1100080, Y 599000..599240.
  std::string GeoTiff() {
    std::string file = FromHostPath(dir.File("geo.tif"));
    TRasterFile raster;
    raster.SetWidth(60);
    raster.SetHeight(40);
    raster.SetRasTyp(kRasGrey);
    raster.CreateRas(file);
    // X1 and Y1 are the low corner in S-JTSK, where X runs north to south. Dx therefore spans the
    // 40 rows (80 / 40 = 2 per pixel) and Dy the 60 columns (240 / 60 = 4 per pixel).
    raster.SetX1(1100000);
    raster.SetY1(599000);
    raster.SetDx(80);
    raster.SetDy(240);
    std::vector<uint32_t> row(60, 128);
    for (int y = 0; y < 40; ++y) raster.WriteRow(y, row);
    raster.CloseRas(0);
    return file;
  }
  std::string PlainPng() {
    TBitmap bitmap(30, 20);
    SavePng(bitmap, dir.File("plain.png"));
    return FromHostPath(dir.File("plain.png"));
  }
  ScratchDir dir;
};

TEST_F(RasterTest, ActivationTable) {
  // The file exists and starts with the TIFF signature, so activation gets past the existence
  // check and fails on opening: error 3 and not 2.
  ScratchDir::Put(dir.File("bad.tif"), "II*\0not a directory at all");
  const std::string geo = GeoTiff();
  struct {
    std::string File;
    bool Use;
    bool Active;
    int Error;
    const char* Text;
  } cases[] = {
      {geo, true, true, 0, ""},
      {FromHostPath(dir.File("missing.tif")), true, false, 2, "File not exists"},
      {FromHostPath(dir.File("bad.tif")), true, false, 3, "File open error"},
      {geo, false, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    // The flag must be set before SetActive. With rasters switched off, the good file stays
    // inactive but reports error 0 and no text, which tells a disabled raster from a failed one.
    UseRasters = c.Use;
    ElementPtr<TRaster> raster(New<TRaster>());
    raster->SetFileName(c.File);
    raster->SetActive(true);
    EXPECT_EQ(raster->GetActive(), c.Active);
    EXPECT_EQ(raster->Error, c.Error);
    EXPECT_EQ(raster->GetErrorText(), c.Text);
    EXPECT_EQ(raster->GetWarmUp(), c.Active);
    EXPECT_EQ(GetPropStringByName(raster.get(), "Active"), c.Active ? "True" : "False");
    EXPECT_EQ(raster->GetPixelWidth(), c.Active ? 60 : 0);
  }
}

TEST_F(RasterTest, AFailedRasterWorksAgainWhenItsFileComes) {
  ElementPtr<TRaster> raster(New<TRaster>());
  // This is the path GeoTiff() will write to, but nothing is there yet, so the first activation
  // ends with error 2.
  raster->SetFileName(FromHostPath(dir.File("geo.tif")));
  raster->SetActive(true);
  EXPECT_EQ(raster->Error, 2);
  GeoTiff();  // the drive is mounted again
  // Asking for the same state again must retry the file. A setter that returned early on a
  // repeated true would leave the raster failed, and a stale error must not survive the success.
  raster->SetActive(true);
  EXPECT_TRUE(raster->GetActive());
  EXPECT_EQ(raster->Error, 0);
  EXPECT_EQ(raster->GetErrorText(), "");
}

TEST_F(RasterTest, GeoreferencedAndPlainRectangles) {
  ElementPtr<TRaster> geo(New<TRaster>());
  geo->SetFileName(GeoTiff());
  geo->SetActive(true);
  ASSERT_TRUE(geo->GetActive());
  EXPECT_TRUE(geo->GetGeoRaster());
  // S-JTSK axes negated and swapped.
  EXPECT_DOUBLE_EQ(geo->GetMinX(), -599240);
  // Negation turns the far edge into the minimum: -(1100000 + 80) here and -(599000 + 240) for x.
  // The maxima come from X1 and Y1 themselves.
  EXPECT_DOUBLE_EQ(geo->GetMinY(), -1100080);
  EXPECT_DOUBLE_EQ(geo->GetMaxX(), -599000);
  EXPECT_DOUBLE_EQ(geo->GetMaxY(), -1100000);
  EXPECT_DOUBLE_EQ(geo->GetHorizRes(), 4);
  EXPECT_DOUBLE_EQ(geo->GetVertRes(), 2);
  // DPI do not resize a georeferenced raster.
  geo->SetHorizDPI(300);
  EXPECT_DOUBLE_EQ(geo->GetMaxX(), -599000);

  ElementPtr<TRaster> plain(New<TRaster>());
  plain->SetFileName(PlainPng());
  plain->SetActive(true);
  ASSERT_TRUE(plain->GetActive());
  EXPECT_FALSE(plain->GetGeoRaster());
  // With no georeference and no DPI set, a pixel is one unit and the rectangle starts at the
  // origin, giving 30 x 20.
  EXPECT_EQ(plain->GetMinX(), 0);
  EXPECT_EQ(plain->GetMinY(), 0);
  EXPECT_EQ(plain->GetMaxX(), 30);
  EXPECT_EQ(plain->GetMaxY(), 20);
  EXPECT_EQ(plain->GetRasTyp(), kRasRgb);
  plain->SetHorizDPI(254);
  // DPI turns pixels into metres of paper: 30 pixels at 254 per inch are 0.003 m.
  EXPECT_NEAR(plain->GetMaxX(), 30 / 254.0 * 0.0254, 1e-12);
  // A DPI of zero means no resolution, so the height stays at one unit per pixel instead of being
  // divided by zero.
  plain->SetVertDPI(0);
  EXPECT_EQ(plain->GetMaxY(), 20);
}

TEST_F(RasterTest, ANewFileNameMovesAnActiveRaster) {
  ElementPtr<TRaster> raster(New<TRaster>());
  raster->SetFileName(PlainPng());
  raster->SetActive(true);
  // The raster is not switched off first: a new name on an active raster opens the new file at
  // once, and the rectangle is already that of the TIFF.
  raster->SetFileName(GeoTiff());
  EXPECT_TRUE(raster->GetActive());
  EXPECT_DOUBLE_EQ(raster->GetMinX(), -599240);
  raster->SetActive(false);
  EXPECT_FALSE(raster->GetWarmUp());
  EXPECT_EQ(raster->GetRasTyp(), 0);
  EXPECT_FALSE(raster->GetGeoRaster());
}

TEST_F(RasterTest, PathReplacesTheDirectory) {
  ElementPtr<TBMPFileElement> picture(New<TBMPFileElement>());
  picture->SetFileName("C:\\mapy\\list.bmp");
  EXPECT_EQ(picture->GetPath(), "C:\\mapy\\");
  // SetPath adds the missing final backslash and, as the next case shows, does not double one that
  // is there. The file name part is kept.
  picture->SetPath("D:\\jinde");
  EXPECT_EQ(picture->GetFileName(), "D:\\jinde\\list.bmp");
  picture->SetPath("E:\\x\\");
  EXPECT_EQ(picture->GetFileName(), "E:\\x\\list.bmp");
}

TEST_F(RasterTest, DirectoryAndFilterTable) {
  // The filter is what follows the first dot of the file name, in upper case, so "a.b.jpg" gives
  // "B.JPG". The name before the dot is lost and comes back as "*", while the directory keeps its
  // case and final backslash.
  struct {
    const char* Text;
    const char* Directory;
    const char* Filter;
    const char* Back;
  } cases[] = {
      {"C:\\mapy\\*.tif", "C:\\mapy\\", "TIF", "C:\\mapy\\*.TIF"},
      {"C:\\mapy\\*", "C:\\mapy\\", "*", "C:\\mapy\\*.*"},
      {"C:\\mapy\\a.b.jpg", "C:\\mapy\\", "B.JPG", "C:\\mapy\\*.B.JPG"},
      {"*.png", "", "PNG", "*.PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ElementPtr<TRasterCollection> collection(New<TRasterCollection>());
    collection->SetDirectoryAndFilter(c.Text);
    EXPECT_EQ(collection->GetDirectory(), c.Directory);
    EXPECT_EQ(collection->Filter, c.Filter);
    EXPECT_EQ(collection->GetDirectoryAndFilter(), c.Back);
  }
}

TEST_F(RasterTest, RepositoryFindsCollections) {
  ElementPtr<TRasterRepository> repository(New<TRasterRepository>());
  auto* tif = New<TRasterCollection>();
  tif->SetDirectoryAndFilter("C:\\Mapy\\Ortofoto\\*.tif");
  auto* jpg = New<TRasterCollection>();
  jpg->SetDirectoryAndFilter("C:\\Mapy\\Ortofoto\\*.jpg");
  repository->AddElement(tif);
  repository->AddElement(jpg);
  EXPECT_EQ(repository->GetCollectionByDirectoryAndFilter("c:\\mapy\\ortofoto\\*.JPG"), jpg);
  // The look-up also has a side effect: it stores its result in ActualCollection, and a miss sets
  // that to null instead of keeping the previous hit.
  EXPECT_EQ(repository->ActualCollection, jpg);
  EXPECT_EQ(repository->GetCollectionByDirectoryAndFilter("C:\\Mapy\\Ortofoto\\*.TIF"), tif);
  EXPECT_EQ(repository->GetCollectionByDirectoryAndFilter("C:\\Mapy\\*.TIF"), nullptr);
  EXPECT_EQ(repository->ActualCollection, nullptr);
  // The form with two arguments takes the directory with or without the final backslash and
  // ignores case in both parts.
  EXPECT_EQ(repository->GetCollectionByDirectoryAndFilter("c:\\MAPY\\ortofoto", "tif"), tif);
  EXPECT_EQ(repository->GetCollectionByDirectoryAndFilter("c:\\MAPY\\ortofoto\\", "png"), nullptr);
  // Writing this property runs the look-up, so a caller that has only property names can select a
  // collection.
  SetPropStringByName(repository.get(), "FindDirectoryAndFilter", "C:\\MAPY\\ORTOFOTO\\*.TIF");
  EXPECT_EQ(repository->ActualCollection, tif);
}

}  // namespace
}  // namespace ulmar::test

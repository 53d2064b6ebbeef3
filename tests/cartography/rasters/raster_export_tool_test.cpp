// The raster export draws a model strip by strip into a new GeoTIFF: the file has the
// aligned rectangle and the pixel count asked for, and its pixels are those the same
// renderer draws into one bitmap of the same window.
#include "cartography/rasters/raster_export_tool.h"

#include "cartography_test_support.h"
#include "geometry/shapes/poly_elements.h"
#include "model/register/system_register.h"
#include "model/values/value_lists.h"
#include "model/world/basic_main_tool.h"
#include "platform/application/application.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/geometry_interprets/default_script.h"
#include "render/page/page.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using testing::DifferingPixels;
using testing::RunTool;
using testing::ScratchDir;

class RasterExportTest : public CoordsTest {
protected:
  template <class T>
  T* Shape(const std::vector<TDoubleCoord>& vertices) {
    T* shape = New<T>();
    for (const TDoubleCoord& v : vertices) shape->AddXY(v.X, v.Y);
    shape->RecalculateRect();
    model->AddElement(shape);
    return shape;
  }
  void SetUp() override {
    CoordsTest::SetUp();
    New<TBasicMainTool>();  // the world, and a receiver of the progress messages
    model = New<TOwnerEntity>();
    // A parcel and a road in S-JTSK: the model is the grid negated.
    // Off the pixel edges, where strips and one bitmap could round a row apart.
    Shape<TAreaElement>({{-600090.013, -1100080.017},
                         {-600030.021, -1100080.017},
                         {-600030.021, -1100020.029},
                         {-600090.013, -1100020.029},
                         {-600090.013, -1100080.017}});
    Shape<TPolyLineElement>({{-600100.4, -1100100.2}, {-600000.7, -1100000.6}});
    interpret = New<TUniversalInterpret>();
    TInterpretScript* script = New<TInterpretScript>();
    AddGeometryInterprets(script);
    interpret->SetScript(script);
    interpret->SetInput(model);
  }
  void TearDown() override {
    interpret->Free();
    model->Free();
    FreeWorld();
    app->ClearMessages();
    CoordsTest::TearDown();
  }

  ScopedApplication app;
  ScratchDir dir;
  TOwnerEntity* model = nullptr;
  TUniversalInterpret* interpret = nullptr;
};

TEST_F(RasterExportTest, TheModelInAlignedPixelsAsOneBitmapDrawsIt) {
  const std::string file = dir.File("export.tif");
  ElementPtr<TRasTest> tool(New<TRasTest>());
  tool->FileName = FromHostPath(file);
  tool->SetInterpret(interpret);
  tool->PixelSizeH = 0.0625;
  tool->PixelSizeV = 0.0625;
  // The least tile memory: the raster is written in four strips.
  auto* raster = New<TStringListElement>();
  raster->SetName("RASTER");
  World->GetSysReg()->AddElement(raster);
  raster->SetIntegerByName("MEMORY_TILE", 1);
  tool->DoIt();
  EXPECT_EQ(tool->Error, 0);
  // x -600100.4 .. -600000.7 aligned to -600100.4375 .. -600000.6875: 1596 pixels; y
  // -1100100.2 .. -1100000.6 to -1100100.25 .. -1100000.5625: 1595 rows.
  EXPECT_EQ(tool->Rows, 1595);
  std::string info = RunTool("gdalinfo '" + file + "'").Output;
  EXPECT_NE(info.find("Size is 1596, 1595"), std::string::npos) << info;
  EXPECT_NE(info.find("Origin = (-600100.437500000000000,-1100000.562500000000000)"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("Pixel Size = (0.062500000000000,-0.062500000000000)"), std::string::npos)
      << info;

  // The same window drawn in one piece.
  auto* bitmap = new TBitmap(1596, 1595);
  bitmap->Canvas().SetLogPixels(96, 96);
  ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
  device->SetKillBitmap(true);
  device->SetBitmap(bitmap);
  device->Page()->SetColor(clWhite);
  device->Page()->SetResolution(16, 16);
  device->Projection()->SetModelView({-600100.4375, -1100100.25, -600000.6875, -1100000.5625});
  device->Reset();
  interpret->SetTile(false);
  interpret->Reset(device.get());
  interpret->DoIt();
  interpret->Close();
  SavePng(*bitmap, dir.File("expected.png"));
  auto r = RunTool("gdal_translate -q -of PNM '" + file + "' '" + dir.File("got.pnm") + "'");
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(DifferingPixels(dir.File("expected.png"), dir.File("got.pnm")), 0);
}

TEST_F(RasterExportTest, SizesAndFailures) {
  struct Case {
    const char* name;
    double h, v;
    bool align, useMax;
    int32_t maxSize;
    int32_t error;
    const char* size;  // gdalinfo's "Size is" text, or nothing
  } cases[] = {
      {"unaligned", 1, 2, false, false, 0, 0, "Size is 100, 50"},
      {"capped", 0.1, 0.1, true, true, 100, 0, "Size is 100, 99"},
      {"no pixel size", 0, 1, true, false, 0, TRasTest::kErrorNothingToDraw, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File("c" + std::to_string(n++) + ".tif");
    ElementPtr<TRasTest> tool(New<TRasTest>());
    tool->FileName = FromHostPath(file);
    tool->SetInterpret(interpret);
    tool->PixelSizeH = c.h;
    tool->PixelSizeV = c.v;
    tool->Align = c.align;
    tool->UseMaxSize = c.useMax;
    tool->MaxSize = c.maxSize;
    tool->DoIt();
    EXPECT_EQ(tool->Error, c.error);
    if (!c.size) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    std::string info = RunTool("gdalinfo '" + file + "'").Output;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
  }
  ElementPtr<TRasTest> empty(New<TRasTest>());
  ElementPtr<TOwnerEntity> nothing(New<TOwnerEntity>());
  interpret->SetInput(nothing.get());
  empty->SetInterpret(interpret);
  empty->FileName = FromHostPath(dir.File("empty.tif"));
  empty->DoIt();
  EXPECT_EQ(empty->Error, TRasTest::kErrorNothingToDraw) << "a model without shapes";
  ElementPtr<TRasTest> bad(New<TRasTest>());
  interpret->SetInput(model);
  bad->SetInterpret(interpret);
  bad->FileName = FromHostPath(dir.File("no/such/dir/x.tif"));
  bad->DoIt();
  EXPECT_EQ(bad->Error, TRasTest::kErrorNoRaster);
}

}  // namespace
}  // namespace ulmar::test

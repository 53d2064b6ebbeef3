// `ulmar render` draws a large PNG in memory strips: the sample map at 3000 x 3000 pixels
// equals the same map drawn here in one strip, pixel for pixel. The strips join at the
// extent's middle row, 1 m below the forest road, whose lower chain crosses the join.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/drawing/model_drawing.h"
#include "exchange/exchange_classes.h"
#include "exchange/sister/sister_code_pages.h"
#include "exchange/stream/model_stream_loader.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "program_support.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// The model file drawn whole on one bitmap, as the program draws it but for the strips.
std::unique_ptr<TBitmap> DrawInOneStrip(const std::string& file, const std::string& png, int size,
                                        const TDoubleRect& extent) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses});
  SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
  RootDirectory = FromHostPath(std::filesystem::path(file).parent_path().string());
  ElementPtr<TElement> model(LoadModelFile(FromHostPath(file)));
  if (!model) return nullptr;
  TModelPicture picture;
  picture.File = png;
  picture.Width = picture.Height = size;
  picture.Extent = extent;
  picture.Tile = false;
  if (!DrawModel(model.get(), picture).Whole()) return nullptr;
  return LoadBitmapFile(png);
}

constexpr const char* kExtent = "-745100,-1052081,-744100,-1051381";

TEST(RenderStrips, LargeSampleMapEqualsOneStrip) {
  ScratchDir dir;
  if (!MakeSampleMap(dir)) GTEST_SKIP() << "the stroke fonts were not made";
  const std::string program = ULMAR_PROGRAM;
  const std::string model = dir.File("mapa"), png = dir.File("mapa.png");
  ASSERT_EQ(Shell("ULMAR_LIBRARIES='" + std::string(ULMAR_SAMPLES) + "' " + program + " render " +
                  model + " --out " + png + " --size 3000x3000 --extent " + kExtent),
            0);
  std::unique_ptr<TBitmap> strips = LoadBitmapFile(png);
  std::unique_ptr<TBitmap> whole =
      DrawInOneStrip(model, dir.File("whole.png"), 3000, {-745100, -1052081, -744100, -1051381});
  ASSERT_TRUE(strips && whole);
  ASSERT_EQ(strips->Width(), 3000);
  ASSERT_EQ(strips->Height(), 3000);
  int differ = 0, first_row = -1;
  for (int y = 0; y < 3000; ++y)
    for (int x = 0; x < 3000; ++x)
      if (strips->Pixel(x, y) != whole->Pixel(x, y)) {
        ++differ;
        if (first_row < 0) first_row = y;
      }
  EXPECT_EQ(differ, 0) << "first at row " << first_row;
}

}  // namespace
}  // namespace ulmar::test

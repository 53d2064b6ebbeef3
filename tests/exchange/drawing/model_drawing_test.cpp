#include "exchange/drawing/model_drawing.h"

#include <memory>
#include <string>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/canvas/picture_io.h"
#include "render/grid_interprets/grid_interprets.h"
#include "render/scripts/interpret_script.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// A square over the middle of a 40 x 40 picture of the model rectangle (0, 0)-(40, 40).
class ModelDrawing : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    NewModel();
    picture.File = dir.File("map.png");
    picture.Width = picture.Height = 40;
    picture.Extent = {0, 0, 40, 40};
  }
  void TearDown() override {
    model.reset();
    StreamTest::TearDown();
  }
  void NewModel() {
    model.reset(New<TEntity>());
    auto* area = New<TAreaElement>();
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}})
      area->AddXY(x, y);
    area->RecalculateRect();
    model->AddElement(area);
  }
  // An entity chain of `depth` levels below the model with a script of no pass at its end.
  void AddScriptAtDepth(int depth) {
    TEntity* at = model.get();
    for (int i = 0; i < depth; ++i) {
      auto* next = New<TEntity>();
      at->AddElement(next);
      at = next;
    }
    at->AddElement(New<TInterpretScript>());
  }
  // Whether the square's middle came out other than the white page.
  bool SquareDrawn() {
    const TModelDrawing drawing = DrawModel(model.get(), picture);
    EXPECT_TRUE(drawing.Whole());
    std::unique_ptr<TBitmap> png = LoadBitmapFile(picture.File);
    return png && png->Pixel(20, 20) != png->Pixel(2, 2);
  }

  ScratchDir dir;
  ElementPtr<TEntity> model;
  TModelPicture picture;
};

TEST_F(ModelDrawing, WithoutAScriptTheGeometryRenderersDraw) { EXPECT_TRUE(SquareDrawn()); }

// The model's own script, however deep it lies, draws instead of the default one.
TEST_F(ModelDrawing, TheModelsScriptDrawsFromAnyDepth) {
  for (int depth : {0, 3, 20000}) {
    SCOPED_TRACE(depth);
    NewModel();
    AddScriptAtDepth(depth);
    EXPECT_FALSE(SquareDrawn());
  }
}

TEST_F(ModelDrawing, APdfForAFileEndingInPdf) {
  picture.File = dir.File("map.PDF");
  EXPECT_TRUE(DrawModel(model.get(), picture).Whole());
  EXPECT_EQ(ScratchDir::Contents(picture.File).rfind("%PDF", 0), 0u);
}

// A grid in a model, also one read back from its file, is drawn through the default script.
TEST_F(ModelDrawing, AGridOfCrossesIsDrawnAlsoAfterLoading) {
  model.reset(New<TEntity>());
  auto* cross = New<TCross>();
  cross->SetStep(10);
  cross->Size = 4;
  auto* layer = New<TGeometryElementCollection>();
  layer->AddElement(cross);
  model->AddElement(layer);
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    if (loaded) {
      const Bytes bytes = ModelStreamBytes(model.get(), "grid.ulm");
      model.reset(dynamic_cast<TEntity*>(LoadModelStream(AsText(bytes), "grid.ulm")));
      ASSERT_NE(model, nullptr);
    }
    const TModelDrawing drawing = DrawModel(model.get(), picture);
    EXPECT_TRUE(drawing.Whole());
    std::unique_ptr<TBitmap> png = LoadBitmapFile(picture.File);
    ASSERT_NE(png, nullptr);
    // The crosses at (10, 10) and (30, 30) of the model are in rows 30 and 10 of the picture.
    EXPECT_EQ(png->Pixel(10, 30), png->Pixel(30, 10));
    EXPECT_NE(png->Pixel(10, 30), png->Pixel(5, 25));
    EXPECT_NE(png->Pixel(11, 30), png->Pixel(5, 25));
  }
}

}  // namespace
}  // namespace ulmar::test

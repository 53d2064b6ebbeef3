// A picture drawn in memory strips equals the same picture drawn whole: symbols, offset
// chains and wide pens that cross a strip join are drawn on both sides of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../stream_test_support.h"
#include "exchange/fenra_interprets/fenra_interprets.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/paths.h"
#include "render/devices/bitmap_device.h"
#include "render/universal/universal_interpret.h"

namespace ulmar::test {
namespace {

// The sample libraries; model units are pixels of a 3000 x 3000 page (y up) at the virtual
// scale 5000, so a map millimetre is 5 pixels. The default strip budget cuts the page into
// two strips that join at row 1500, model y 1500.
class FenraStrips : public StreamTest {
protected:
  static constexpr int kSize = 3000;
  void SetUp() override {
    StreamTest::SetUp();
    libraries_ = GetPathOfLibraries();
    root_ = RootDirectory;
    SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
    RootDirectory = FromHostPath(ULMAR_FONT_DIR);
    model.reset(New<TEntity>());
  }
  void TearDown() override {
    model.reset();
    SetPathOfLibraries(libraries_);
    RootDirectory = root_;
    StreamTest::TearDown();
  }
  void AddLine(const std::vector<TDoubleCoord>& vertices, int16_t znacka) {
    auto* e = New<TFenraLineElement>();
    auto* shape = New<TPolyLineElement>();
    for (const TDoubleCoord& v : vertices) shape->AddXY(v.X, v.Y);
    shape->RecalculateRect();
    e->SetGeometry(shape);
    e->Barva = 9;
    e->Znacka = znacka;
    model->AddElement(e);
  }
  void AddPoint(double x, double y, int16_t znacka) {
    auto* e = New<TFenraPointElement>();
    auto* p = New<TPointElement>();
    p->SetMinX(x);
    p->SetMinY(y);
    e->SetGeometry(p);
    e->Barva = 12;
    e->Znacka = znacka;
    model->AddElement(e);
  }
  std::unique_ptr<TBitmap> Render(bool strips) {
    ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
    auto* script = New<TInterpretScript>();
    script->SetNewClassAndInterpret(TFenraPointElement::StaticClass(), New<TInterpretFenBodu>());
    script->SetNewClassAndInterpret(TFenraLineElement::StaticClass(), New<TInterpretFenLinii>());
    uni->SetScript(script);
    uni->SetInput(model.get());
    auto bitmap = std::make_unique<TBitmap>(kSize, kSize);
    bitmap->Canvas().SetLogPixels(96, 96);
    ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
    device->SetBitmap(bitmap.get());
    device->Page()->SetColor(clWhite);
    device->Projection()->SetModelView({0, 0, double(kSize), double(kSize)});
    device->Projection()->VirtualScale = 5000;
    device->Reset();
    uni->SetTile(strips);
    uni->Reset(device.get());
    uni->DoIt();
    uni->Close();
    EXPECT_EQ(uni->FailedPasses, 0);
    device->SetBitmap(nullptr);
    return bitmap;
  }

  ElementPtr<TEntity> model;

private:
  std::string libraries_, root_;
};

TEST_F(FenraStrips, StripsJoinPixelForPixel) {
  // Each kind a few pixels above and below the join, and across it.
  for (int offset = -24; offset <= 24; offset += 3) {
    const double y = 1500 + offset, x = 1500 + 40 * offset;
    AddPoint(x, y, 1001);
    AddPoint(x + 20, y, 1002);
    AddPoint(x + 40, y, 1004);
    AddLine({{100, y}, {600, y + 0.4}}, 1001);    // the border: dashes and dots
    AddLine({{700, y}, {1100, y}}, 1004);         // the road: two offset chains
    AddLine({{2500, y}, {2900, y - 0.3}}, 1003);  // the brook: a wide pen
    AddLine({{200, y + 100}, {300, y - 100}}, 1002);
    AddLine({{1200, y}, {1400, y}}, 4);  // a thick plain line
  }
  const std::unique_ptr<TBitmap> whole = Render(false);
  const std::unique_ptr<TBitmap> stripped = Render(true);
  int differ = 0, inked = 0;
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      differ += whole->Pixel(c, r) != stripped->Pixel(c, r);
      inked += whole->Pixel(c, r) != 0xFFFFFF;
    }
  EXPECT_GT(inked, 10000);
  EXPECT_EQ(differ, 0);
  int near_join = 0;
  for (int c = 0; c < kSize; ++c) near_join += whole->Pixel(c, 1500) != 0xFFFFFF;
  EXPECT_GT(near_join, 100) << "symbols cross the join";
}

}  // namespace
}  // namespace ulmar::test

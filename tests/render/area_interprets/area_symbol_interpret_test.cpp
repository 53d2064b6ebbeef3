#include "render/area_interprets/area_symbol_interpret.h"

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/bitmap_device.h"
#include "render/hatches/hatch_symbols.h"
#include "render/render_test_support.h"
#include "render/symbols/library_names.h"

namespace ulmar::test {
namespace {

std::string SampleDirectory() { return FromHostPath(ULMAR_SAMPLES); }

// The sample "Srafy.txt" at 1:1000, 0.1 m per pixel; pixel (0, 0) is model (0, 6). The
// element's area covers the pixels (10, 10) to (50, 40).
class AreaSymbolInterpretTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    SetSymbolLibraryDirectorySource(SampleDirectory);
    device.reset(New<TBitmapDevice>());
    device->SetKillBitmap(true);
    device->SetBitmap(new TBitmap(60, 50));
    device->Projection()->VirtualScale = 1000;
    device->Projection()->ChangeProjection({3, 3.5}, 0.1 * device->Page()->GetHRes(),
                                           device->Page());
    element.reset(New<TGeometryElement>());
    element->SetGeometry(MakeShape<TAreaElement>({{1, 5}, {5, 5}, {5, 2}, {1, 2}}).release());
    renderer.reset(New<TGeometryAreaElementInterpret>());
  }
  void TearDown() override {
    renderer.reset();
    element.reset();
    device.reset();
    SetSymbolLibraryDirectorySource(nullptr);
    RenderTest::TearDown();
  }
  // Draws the input on a white page; the colour of each pixel asked for.
  std::vector<TColor> Draw(TElement* input, const std::vector<std::pair<int, int>>& at) {
    device->Page()->SetColor(clWhite);
    device->Reset();
    renderer->Reset(device.get());
    renderer->SetInput(input);
    renderer->DoIt();
    renderer->Close();
    std::vector<TColor> out;
    for (auto [x, y] : at) out.push_back(TColor(device->GetBitmap()->Pixel(x, y)));
    return out;
  }

  ElementPtr<TBitmapDevice> device;
  ElementPtr<TGeometryElement> element;
  ElementPtr<TGeometryAreaElementInterpret> renderer;
};

TEST_F(AreaSymbolInterpretTest, SymbolCodesChooseTheFill) {
  // A stripe row, a row between stripes, the left edge and a pixel outside.
  const std::vector<std::pair<int, int>> at = {{30, 30}, {30, 25}, {10, 25}, {55, 25}};
  const TColor fill = DejBarvicku(10);  // the base renderer's colour code
  struct Case {
    bool use_symbol;
    int32_t symbol;
    std::vector<TColor> colours;
  };
  const Case cases[] = {
      {false, 0, {fill, fill, clBlack, clWhite}},  // the element's code 1: filled, outlined
      {true, 5, {fill, fill, clBlack, clWhite}},
      {true, 0, {clWhite, clWhite, clWhite, clWhite}},
      // Hatched with the sample's 1001: green rows 1 mm apart from the last row up.
      {true, 1001, {DejBarvicku(2), clWhite, clWhite, clWhite}},
      // A code the library lacks draws nothing, not a plain fill.
      {true, 1999, {clWhite, clWhite, clWhite, clWhite}},
  };
  for (const Case& c : cases) {
    renderer->UseSymbol = c.use_symbol;
    renderer->Symbol = c.symbol;
    EXPECT_EQ(Draw(element.get(), at), c.colours) << c.symbol;
  }
  EXPECT_EQ(renderer->Library(), nullptr);  // freed at Close
}

// Without "Srafy.txt" a hatched area says once which library is missing; plain fills need
// none.
TEST_F(AreaSymbolInterpretTest, MissingLibraryIsSaidOnce) {
  ScratchDir empty;
  static std::string directory;
  directory = FromHostPath(empty.Path().string());
  SetSymbolLibraryDirectorySource([] { return directory; });
  renderer->UseSymbol = true;
  renderer->Symbol = 5;
  Draw(element.get(), {});
  EXPECT_TRUE(protocol.empty());
  EXPECT_EQ(MissingLibrariesCount(), 0);
  renderer->Symbol = 1001;
  Draw(element.get(), {});
  Draw(element.get(), {});
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("Srafy.txt"), std::string::npos) << protocol[0];
  EXPECT_EQ(MissingLibrariesCount(), 1);
}

TEST_F(AreaSymbolInterpretTest, CollectionSettingsHoldInsideTheCollection) {
  ElementPtr<TAreaCollection> collection(New<TAreaCollection>());
  collection->UseColor = true;
  collection->Color = 0x00FF00;
  auto* member = New<TGeometryElement>();
  member->SetGeometry(MakeShape<TAreaElement>({{1, 5}, {5, 5}, {5, 2}, {1, 2}}).release());
  collection->AddElement(member);
  collection->ResetAndUpdate();
  // The collection's colour, without an outline.
  EXPECT_EQ(Draw(collection.get(), {{30, 25}, {10, 25}}),
            std::vector<TColor>({0x00FF00, 0x00FF00}));
  // Left with the collection; the next pass starts from the renderer's own settings too.
  EXPECT_FALSE(renderer->UseColor);
  collection->UseColor = false;
  collection->UseSymbol = true;
  collection->Symbol = 1001;
  renderer->UseColor = true;
  renderer->Color = 0xFF0000;
  // Inside: the collection's four settings; after it the renderer's own again.
  EXPECT_EQ(Draw(collection.get(), {{30, 30}}), std::vector<TColor>({DejBarvicku(2)}));
  EXPECT_TRUE(renderer->UseColor);
  EXPECT_EQ(renderer->Color, 0xFF0000);
  EXPECT_FALSE(renderer->UseSymbol);
  renderer->UseColor = false;
  EXPECT_EQ(Draw(element.get(), {{30, 25}, {10, 25}}),
            std::vector<TColor>({DejBarvicku(10), clBlack}));
  EXPECT_FALSE(renderer->UseColor);
}

// The pen that drew before (here red) does not colour the edges along rows: the area's
// colour does, between the brown dashes of the sample's 1004.
TEST_F(AreaSymbolInterpretTest, EdgesAlongRowsTakeTheAreasColour) {
  renderer->UseSymbol = true;
  renderer->Symbol = 1004;
  std::vector<std::pair<int, int>> top;
  for (int x = 10; x < 50; ++x) top.push_back({x, 10});
  device->SetPen(TPen{clRed, 1, psSolid, pmCopy});
  const std::vector<TColor> row = Draw(element.get(), top);
  int edge = 0;
  for (TColor c : row) {
    EXPECT_TRUE(c == DejBarvicku(6) || c == DejBarvicku(10)) << std::hex << c;
    edge += c == DejBarvicku(10);
  }
  EXPECT_GT(edge, 5);
}

// One vertex a million kilometres away: the fill walks the rows of the picture only, and
// hatches them as it hatches an area whose vertex lies just beyond the picture.
TEST_F(AreaSymbolInterpretTest, AFarVertexHatchesOnlyThePicturesRows) {
  renderer->UseSymbol = true;
  renderer->Symbol = 1002;  // the sample's diagonals
  std::vector<std::pair<int, int>> all;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) all.push_back({x, y});
  std::vector<std::vector<TColor>> pictures;
  for (double far : {-1e9, -20.0}) {
    element->SetGeometry(MakeShape<TAreaElement>({{1, 5}, {5, 5}, {5, far}, {1, far}}).release());
    pictures.push_back(Draw(element.get(), all));
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_GT(std::count(pictures[0].begin(), pictures[0].end(), DejBarvicku(4)), 50);
}

TEST_F(AreaSymbolInterpretTest, HoleRingsAreNotHatched) {
  auto* area = ElementAs<TAreaElement>(element->GetGeometry());
  ASSERT_NE(area, nullptr);
  area->IsHole = true;
  renderer->UseSymbol = true;
  renderer->Symbol = 1001;
  EXPECT_EQ(Draw(element.get(), {{30, 30}}), std::vector<TColor>({clWhite}));
  renderer->Symbol = 5;
  EXPECT_EQ(Draw(element.get(), {{30, 30}}), std::vector<TColor>({DejBarvicku(10)}));
}

}  // namespace
}  // namespace ulmar::test

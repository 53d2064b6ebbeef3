// A transformation with its table through the model stream: the loaded tool transforms as
// the saved one did, although its table was set before the points were read.
#include "cartography/transform/transformation.h"
#include "cartography_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "transform_test_support.h"

namespace ulmar::test {
namespace {

using TransformationStreamTest = CoordsTest;

// The denominator is at least 1 for the sources used here, none of which has a negative
// coordinate, so no point comes near the vanishing line.
void Map(long double x, long double y, long double& tx, long double& ty) {
  const long double q = 1 + 1e-4L * x + 2e-4L * y;
  tx = (5 + 2 * x - y) / q;
  ty = (-7 + x + 3 * y) / q;
}

TEST_F(TransformationStreamTest, ALoadedToolTransformsAsTheSavedOne) {
  std::vector<PointPair> pairs =
      Mapped({{0, 0}, {100, 0}, {0, 100}, {100, 100}, {50, 20}, {20, 70}}, &Map);
  // With exact data any weights would give the same key. The half unit of error makes the key
  // depend on the weight and the active flag, so losing either in the stream would change the
  // results below. Five active points remain, one more than the fit needs.
  pairs[5].TargetX += 0.5;
  pairs[4].Active = false;
  pairs[2].Weight = 2.5;
  ElementPtr<TTransformation_Kolinearni2D> saved(New<TTransformation_Kolinearni2D>());
  saved->SetTransformationTable(TableOf(pairs));
  ASSERT_EQ(saved->Error, 0);
  const Bytes bytes = ModelStreamBytes(saved.get(), "t.ulm");
  ElementPtr<TElement> loadedElement(
      LoadModelStream(std::string(bytes.begin(), bytes.end()), "t.ulm"));
  auto* loaded = dynamic_cast<TTransformation_Kolinearni2D*>(loadedElement.get());
  ASSERT_NE(loaded, nullptr);
  TTransformationTable* table = loaded->GetTransformationTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->ElementsCount(), 6);
  EXPECT_FALSE(PointOf(table, 4)->Active);
  EXPECT_TRUE(PointOf(table, 3)->Active);
  EXPECT_EQ(PointOf(table, 2)->Vaha, 2.5);
  EXPECT_EQ(PointOf(table, 0)->Vaha, 1);
  // The number comes back with the point: index 5 holds number 6.
  EXPECT_EQ(PointOf(table, 5)->Cislo, 6);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {80, 30}}) {
    long double ax = 0, ay = 0, bx = 0, by = 0;
    saved->TransformXY(x, y, ax, ay);
    loaded->TransformXY(x, y, bx, by);
    // Compared exactly, not within a tolerance: a coordinate or weight rounded on its way through
    // the stream could move the result by a last digit.
    EXPECT_EQ(ax, bx);
    EXPECT_EQ(ay, by);
  }
  EXPECT_EQ(loaded->GetKey(), saved->GetKey());
  EXPECT_EQ(loaded->Error, 0);
}

}  // namespace
}  // namespace ulmar::test

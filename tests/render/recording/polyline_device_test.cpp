/*
 * Checks how TPolyLine_Device gathers pen moves into lines of a collection, while whole shapes
 * pass on to the inner device. MoveTo starts a stroke and LineTo extends it, until another MoveTo,
 * Close or Reset ends it.
 */
#include "render/recording/polyline_device.h"

#include "geometry/layers/geometry_elements.h"
#include "interpret_test_support.h"

namespace ulmar::test {
namespace {

class PolyLineDevice : public InterpretTest {
protected:
  void SetUp() override {
    InterpretTest::SetUp();
    recorder.reset(New<TPolyLine_Device>());
    recorder->SetDevice(device);
    lines = New<TGeometryElementCollection>();
    recorder->SetLines(lines);
  }
  void TearDown() override {
    recorder.reset();
    InterpretTest::TearDown();
  }
  TPolyLineElement* Line(int i) { return static_cast<TPolyLineElement*>(lines->Get(i)); }

  ElementPtr<TPolyLine_Device> recorder;
  // Handed to the recorder in SetUp; the tests only look into it and never free it.
  TGeometryElementCollection* lines = nullptr;
};

TEST_F(PolyLineDevice, RecordsStrokesAndDropsSingleVertices) {
  recorder->LineTo(9, 9);  // before any MoveTo: nothing
  recorder->MoveTo(0, 0);
  recorder->LineTo(1, 0);
  recorder->LineTo(1, 1);
  recorder->MoveTo(5, 5);
  recorder->Close();
  // The stroke begun at (5, 5) never got a second vertex, so one line remains. Its bounds of 0 to
  // 1 show that neither (9, 9) nor (5, 5) got into it.
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(Line(0)->GetCoordsCount(), 3);
  EXPECT_EQ((std::vector<double>{Line(0)->GetMinX(), Line(0)->GetMinY(), Line(0)->GetMaxX(),
                                 Line(0)->GetMaxY()}),
            (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(canvas.Calls().empty());  // pen strokes do not reach the inner device
}

TEST_F(PolyLineDevice, ResetForgetsTheActiveStroke) {
  recorder->MoveTo(0, 0);
  recorder->LineTo(4, 0);
  recorder->Reset();
  // No stroke is active after Reset, so this adds nothing: the recorded line keeps its two
  // vertices.
  recorder->LineTo(4, 4);
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(Line(0)->GetCoordsCount(), 2);
  EXPECT_EQ(recorder->GetActiveLine(), nullptr);
}

TEST_F(PolyLineDevice, WholeShapesGoToTheInnerDevice) {
  ElementPtr<TPolyLineElement> line(Shape<TPolyLineElement>({{0, 0}, {100, 100}}));
  recorder->Polyline(line.get());
  recorder->Close();
  EXPECT_EQ(lines->ElementsCount(), 0);
  EXPECT_FALSE(canvas.Calls().empty());
}

TEST_F(PolyLineDevice, WithoutLinesNothingIsRecorded) {
  // Has neither a collection nor an inner device, and Close must cope with that too.
  ElementPtr<TPolyLine_Device> bare(New<TPolyLine_Device>());
  bare->MoveTo(0, 0);
  bare->LineTo(1, 1);
  EXPECT_EQ(bare->GetActiveLine(), nullptr);
  bare->Close();
}

}  // namespace
}  // namespace ulmar::test

// The sheets of paper of a desktop: an A0 desktop cut for A4 and A3 printers with an
// overlap at several print scales, the sheets tiling the desktop and overlapping their
// neighbours by the overlap printed, and the edge cases of the counts.
#include "cartography/desktops/print_pages.h"

#include <cmath>

#include "cartography/desktops/desktops.h"
#include "cartography_test_support.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/canvas_device.h"

namespace ulmar::test {
namespace {

class PrintPages : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    keeper.reset(New<TEntity>());
    desktop = New<TDesktop>();
    keeper->AddElement(desktop);
    Desktop(0.841, 1.189);  // A0
    device = New<TCanvasDevice>();
    keeper->AddElement(device);
    pages = New<TPrintPages>();
    keeper->AddElement(pages);
  }
  void TearDown() override {
    keeper.reset();
    CoordsTest::TearDown();
  }
  void Desktop(double w, double h) { desktop->SetByDoubleRect({0, 0, w, h}); }
  // A printer page of w x h mm at 0.1 mm a pixel.
  void Paper(int wmm, int hmm) {
    canvas = std::make_unique<RecordingCanvas>(TSize{wmm * 10, hmm * 10});
    canvas->SetLogPixels(254, 254);
    device->SetCanvas(canvas.get());
  }
  void Cut(double scale, double overlap) {
    pages->SetDevice(device);
    pages->SetOverlap(overlap);
    pages->SetScale(scale);
    pages->SetDesktop(desktop);
  }

  ElementPtr<TEntity> keeper;
  TDesktop* desktop = nullptr;
  TCanvasDevice* device = nullptr;
  TPrintPages* pages = nullptr;
  std::unique_ptr<RecordingCanvas> canvas;
};

TEST_F(PrintPages, AnA0DesktopCutForA4AndA3) {
  struct Case {
    int wmm, hmm;
    double scale;
    int columns, rows;
  } cases[] = {
      // Steps of (paper - 10 mm) * scale across 841 x 1189 mm.
      {210, 297, 1, 5, 5},    // 200 x 287 mm: 4.2 and 4.14 steps
      {297, 420, 1, 3, 3},    // 287 x 410 mm: 2.93 and 2.9 steps
      {210, 297, 2, 3, 3},    // 400 x 574 mm: 2.1 and 2.07 steps
      {297, 420, 2, 2, 2},    // 574 x 820 mm: 1.47 and 1.45 steps
      {210, 297, 0.5, 9, 9},  // 100 x 143.5 mm: 8.41 and 8.29 steps
      {297, 420, 0.5, 6, 6},  // 143.5 x 205 mm: 5.86 and 5.8 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wmm) + " mm at 1:" + std::to_string(c.scale));
    Paper(c.wmm, c.hmm);
    ASSERT_NEAR(device->GetRealWidth(), c.wmm / 1000.0, 1e-12);
    Cut(c.scale, 0.010);
    ASSERT_EQ(pages->Columns(), c.columns);
    ASSERT_EQ(pages->Rows(), c.rows);
    ASSERT_EQ(pages->GetPagesCount(), c.columns * c.rows);
    const double w = c.scale * c.wmm / 1000.0, h = c.scale * c.hmm / 1000.0;
    const double overlap = c.scale * 0.010;
    for (int r = 0; r < c.rows; ++r)
      for (int k = 0; k < c.columns; ++k) {
        TDrawRectangle* sheet = pages->GetPrintPage(r * c.columns + k);
        // Each sheet is the printer's page at the scale, one overlap left of and below its
        // cell: neighbours share exactly the overlap, so nothing is left out or printed
        // more than twice.
        EXPECT_NEAR(sheet->GetMaxX() - sheet->GetMinX(), w, 1e-9);
        EXPECT_NEAR(sheet->GetMaxY() - sheet->GetMinY(), h, 1e-9);
        EXPECT_NEAR(sheet->GetMinX(), k * (w - overlap) - overlap, 1e-9);
        EXPECT_NEAR(sheet->GetMinY(), r * (h - overlap) - overlap, 1e-9);
        if (k > 0) {
          TDrawRectangle* left = pages->GetPrintPage(r * c.columns + k - 1);
          EXPECT_NEAR(left->GetMaxX() - sheet->GetMinX(), overlap, 1e-9);
        }
        EXPECT_EQ(sheet->BrushColor, 0xFFFFFF);
        EXPECT_EQ(sheet->PenColor, 0);
      }
    // The last row and column reach the desktop's far edges.
    EXPECT_GE(pages->GetMaxX(), 0.841 - 1e-9);
    EXPECT_GE(pages->GetMaxY(), 1.189 - 1e-9);
    EXPECT_LT(pages->GetMaxX() - (w - overlap), 0.841);
  }
}

TEST_F(PrintPages, CountsAtTheEdges) {
  Paper(210, 297);  // no overlap: steps of 0.21 x 0.297 m
  struct Case {
    double steps;
    int columns;
  } cases[] = {{0.5, 1}, {2.0005, 2}, {2.002, 3}, {1, 1}};
  for (const Case& c : cases) {
    Desktop(c.steps * 0.21, 0.1);
    Cut(1, 0);
    EXPECT_EQ(pages->Columns(), c.columns) << c.steps;
    EXPECT_EQ(pages->Rows(), 1) << c.steps;
  }
  // A stored scale of 0 or below reads as 1.
  for (double scale : {0.0, -2.0, std::nan("")}) {
    pages->SetScale(scale);
    EXPECT_EQ(pages->GetScale(), 1.0);
  }
  // One sheet for a page of a multi-page desktop, at the lower left corner less the overlap.
  Desktop(0.841, 1.189);
  pages->SetMultiPage(true);
  Cut(1, 0.005);
  ASSERT_EQ(pages->GetPagesCount(), 1);
  EXPECT_NEAR(pages->GetPrintPage(0)->GetMinX(), -0.005, 1e-12);
  EXPECT_NEAR(pages->GetPrintPage(0)->GetMinY(), -0.005, 1e-12);
  EXPECT_THROW(pages->GetPrintPage(1), EListError);
  pages->SetMultiPage(false);
  // An overlap as large as the paper lays no sheet.
  Cut(1, 0.21);
  EXPECT_EQ(pages->GetPagesCount(), 0);
  // Without a device nothing is prepared.
  pages->SetDevice(nullptr);
  pages->SetScale(1);
  EXPECT_EQ(pages->GetPagesCount(), 0);
}

TEST_F(PrintPages, CentringMovesTheSheetsOverTheDesktopsMiddle) {
  Paper(297, 420);
  Cut(1, 0.01);
  const double before = pages->GetPrintPage(0)->GetMinX();
  pages->SetCentering(true);
  const double dx = pages->GetPrintPage(0)->GetMinX() - before;
  EXPECT_NE(dx, 0);
  EXPECT_NEAR((pages->GetMinX() + pages->GetMaxX()) / 2, 0.841 / 2, 1e-9);
  EXPECT_NEAR((pages->GetMinY() + pages->GetMaxY()) / 2, 1.189 / 2, 1e-9);
  // The same value again prepares nothing: the sheets stay as they were.
  TDrawRectangle* first = pages->GetPrintPage(0);
  pages->SetCentering(true);
  EXPECT_EQ(pages->GetPrintPage(0), first);
}

}  // namespace
}  // namespace ulmar::test

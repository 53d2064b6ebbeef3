/*
 * Sets up a square pixel page used for measuring and finds a central pixel of an area's rings with
 * a hatch edge table. FindCentroid has UvodniZpracovaniPolyHranice build the table, steps it from
 * its start row to the middle one and picks from the spans there. The table is a member shared by
 * both methods, so a search has to begin with a build.
 */
#include "render/label_points/label_area.h"

#include <algorithm>

namespace ulmar {

ULMAR_DEFINE_CLASS(TAnalDevice, "label_points")
ULMAR_DEFINE_CLASS(TIntegerPolygon, "label_points")
ULMAR_DEFINE_CLASS(TPolygonList, "label_points")
ULMAR_DEFINE_CLASS(TAnalArea, "label_points")

void TAnalDevice::SetupPage(TElement*) {
  T_Page* page = Page();
  TPageProjection* projection = Projection();
  if (!page || !projection) return;
  const int32_t size = std::max(PageSize, kMinPageSize);
  PageSize = size;
  page->SetRect(0, 0, size, size);
  page->SetClipRegion(TRect{0, 0, size, size});
  // 200 dots per inch come to 1000 * 200 / 25.4, about 7874 dots per metre.
  const double per_metre = 1000 * kDotsPerInch / 25.4;
  page->SetResolution(per_metre, per_metre);
  projection->ChangeProjection({projection->Center_X, projection->Center_Y}, projection->Scale,
                               page);
}

int32_t TPolygonList::GetPointsCount() {
  int32_t n = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (TIntegerPolygon* ring = Ring(i)) n += ring->PointsCount();
  return n;
}

int32_t TAnalArea::UvodniZpracovaniPolyHranice(TPolygonList* list, int32_t& lowest) {
  std::vector<TPoint> points;
  std::vector<int32_t> counts;
  for (int i = 0; list && i < list->ElementsCount(); ++i) {
    TIntegerPolygon* ring = list->Ring(i);
    if (!ring) continue;
    points.insert(points.end(), ring->Points.begin(), ring->Points.end());
    counts.push_back(ring->PointsCount());
  }
  // Edges along a row are skipped: nothing is drawn.
  table_.Build(points, counts, false, nullptr);
  lowest = table_.Empty() ? 10000 : std::min(10000, table_.LowestRow());
  return static_cast<int32_t>(table_.Size());
}

TPoint TAnalArea::FindCentroid(TPolygonList* list) {
  int32_t lowest = 0;
  if (UvodniZpracovaniPolyHranice(list, lowest) == 0) return {0, 0};
  const int32_t start = table_.StartRow();
  // With rows 101 to 900 the middle is 101 + 799 / 2 = 500 in whole numbers.
  const int32_t middle = lowest + (start - lowest) / 2;
  // Rows cannot be skipped: the edges active on the middle row are carried down from the rows
  // above it.
  for (int32_t y = start; y > middle; --y) {
    table_.Activate(y);
    table_.Advance();
  }
  table_.Activate(middle);
  table_.CountAndSort();
  bool found = false;
  int32_t best_x1 = 0, best_x2 = 0;
  for (auto [x1, x2] : table_.Spans()) {
    // Only a wider span wins, so the first of equals stays: 10-30 and 50-70 give column 20.
    if (found && x2 - x1 <= best_x2 - best_x1) continue;
    found = true;
    best_x1 = x1;
    best_x2 = x2;
  }
  table_ = THatchEdgeTable();
  if (!found) return {0, middle};
  return {best_x1 + (best_x2 - best_x1) / 2, middle};
}

}  // namespace ulmar

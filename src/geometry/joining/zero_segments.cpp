/*
 * Walks the first run of the list and lets DeleteAbsc drop its degenerate segments, so that line
 * and indexes shrink together. The position advances only past a kept segment, because after a
 * deletion the next one has moved into the same place.
 */
#include "geometry/joining/zero_segments.h"

#include "geometry/joining/segment_lists.h"
#include "geometry/plane/points.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDeleteZeroAbscInFirstLine, "line_joining")

void TDeleteZeroAbscInFirstLine::DoIt() {
  TTool::DoIt();
  auto* list = dynamic_cast<TLinesAbscEntity*>(GetInput());
  if (!list || list->ElementsCount() == 0) return;
  TPolyLineElement* first = list->GetLine(0);
  int i = 0;
  while (i < list->ElementsCount() && list->GetLine(i) == first) {
    TTopLinAbscissa* a = list->GetAbsc(i);
    const double x1 = a->GetX1(), y1 = a->GetY1(), x2 = a->GetX2(), y2 = a->GetY2();
    // With SnapDistance 0 only exactly equal end points count.
    const bool zero =
        (x1 == x2 && y1 == y2) || (SnapDistance > 0 && InTolerance(x1, y1, x2, y2, SnapDistance));
    if (zero)
      list->DeleteAbsc(i);
    else
      ++i;
  }
}

void TDeleteZeroAbscInFirstLine::DescribeProperties(
    PropertyBuilder<TDeleteZeroAbscInFirstLine>& b) {
  b.Float("SnapDistance", &TDeleteZeroAbscInFirstLine::SnapDistance,
          &TDeleteZeroAbscInFirstLine::SnapDistance);
}

}  // namespace ulmar

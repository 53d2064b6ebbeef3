/*
 * Sorts the beginnings and ends of lines into a tree of rectangular cells by their coordinates. A
 * cell with Last set holds lines in two lists; once full, it makes four quarters, hands its lines
 * down and from then on only routes. Routing compares a point with CenterX and CenterY, so
 * PrepareQTree must run before anything is passed to a child. Splitting is put off while it could
 * not pull the ends apart.
 */
#include "geometry/index/space_rect.h"

#include <algorithm>

#include "geometry/shapes/poly_elements.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSpaceRect, "qtree")
ULMAR_DEFINE_CLASS(TSpaceLineBegEndCell, "qtree")

namespace {

// Below this extent on both axes a full cell takes more ends instead of splitting: ends
// that close together are one node to every user of the tree.
constexpr double kLeastCellExtent = 1e-6;

// 0 lower left, 1 upper left, 2 lower right, 3 upper right, as the cells are routed.
int Quadrant(double x, double y, double cx, double cy) {
  // A point on a centre line goes to the right or upper side: with the centre at (5, 5), (5, 3)
  // gives 2 and (5, 5) gives 3. Only the centre is compared, so a point outside the cell gets a
  // quadrant too.
  if (x < cx) return y < cy ? 0 : 1;
  return y < cy ? 2 : 3;
}

}  // namespace

TSpaceRect* TSpaceRect::ChildFor(double x, double y) {
  switch (Quadrant(x, y, CenterX, CenterY)) {
    case 0: return GetLeftDown();
    case 1: return GetLeftUp();
    case 2: return GetRightDown();
    default: return GetRightUp();
  }
}

void TSpaceRect::DescribeProperties(PropertyBuilder<TSpaceRect>& b) {
  b.Boolean("Last", &TSpaceRect::Last, nullptr).StoredNever();
}

void TSpaceLineBegEndCell::PrepareQTree() {
  const double x1 = GetMinX(), y1 = GetMinY(), x2 = GetMaxX(), y2 = GetMaxY();
  CenterX = (x1 + x2) / 2;
  CenterY = (y1 + y2) / 2;
  struct Quarter {
    const char* name;
    double x1, y1, x2, y2;
    TWeakRef<TSpaceRect>* field;
  };
  const Quarter quarters[4] = {
      {"LEVY DOLNI", x1, y1, CenterX, CenterY, &left_down_},
      {"LEVY HORNI", x1, CenterY, CenterX, y2, &left_up_},
      {"PRAVY DOLNI", CenterX, y1, x2, CenterY, &right_down_},
      {"PRAVY HORNI", CenterX, CenterY, x2, y2, &right_up_},
  };
  TSpaceRect* made[4] = {};
  try {
    for (int i = 0; i < 4; ++i) {
      // Children are made from this object's own class, so a derived cell splits into its own
      // kind.
      made[i] = static_cast<TSpaceRect*>(ClassType()->Create());
      made[i]->SetName(quarters[i].name);
      made[i]->SetByDoubleRect({quarters[i].x1, quarters[i].y1, quarters[i].x2, quarters[i].y2});
    }
  } catch (...) {
    // The new cells have no owner until AddElement, so a failure frees those already made. Last is
    // still true then, and the cell goes on as an unsplit one.
    for (TSpaceRect* cell : made)
      if (cell) cell->Free();
    throw;
  }
  Last = false;
  for (int i = 0; i < 4; ++i) {
    AddElement(made[i]);
    *quarters[i].field = made[i];
  }
}

void TSpaceLineBegEndCell::AddLine(TPolyElement* line, bool is_begin) {
  try {
    double x = 0, y = 0;
    line->GetOrientedCoord(0, is_begin, x, y);
    AddLineXY(line, x, y, is_begin);
  } catch (...) {
    ShowMessage("Error: TSpaceLineBegEndCell.AddLine");
    throw;
  }
}

void TSpaceLineBegEndCell::AddLineXY(TPolyElement* line, double x, double y, bool is_begin) {
  if (!Last) {
    AddToQTree(line, x, y, is_begin);
    return;
  }
  const int32_t count = GetCount();
  // With MaxCountInCell at 10, the eleventh end finds a count of 10 and is the first to consider a
  // split.
  if (count < std::max(MaxCountInCell, split_retry_at_)) {
    AddBegEnd(line, is_begin);
    return;
  }
  if (!SplitSeparates(x, y)) {
    // Doubling the threshold keeps the scan in SplitSeparates rare when many ends coincide: a
    // refusal at count 10 means the next try comes at 22.
    split_retry_at_ = 2 * (count + 1);
    AddBegEnd(line, is_begin);
    return;
  }
  // The order matters: the first call sets the centre and the quarters, the second empties the
  // lists into them, and only then is the new end routed.
  PrepareQTree();
  MoveToQTree();
  AddToQTree(line, x, y, is_begin);
}

void TSpaceLineBegEndCell::AddToQTree(TPolyElement* line, double x, double y, bool is_begin) {
  if (auto* cell = ElementAs<TSpaceLineBegEndCell>(ChildFor(x, y)))
    cell->AddLineXY(line, x, y, is_begin);
}

void TSpaceLineBegEndCell::AddToQTreeDirectly(TPolyElement* line, double x, double y,
                                              bool is_begin) {
  auto* cell = ElementAs<TSpaceLineBegEndCell>(ChildFor(x, y));
  if (!cell) return;
  if (x < CenterX) {
    cell->AddBegEnd(line, is_begin);
  } else {
    cell->AddLineXY(line, x, y, is_begin);
  }
}

void TSpaceLineBegEndCell::AddBegEnd(TPolyElement* line, bool is_begin) {
  TWeakRef<TPolyLineString>& field = is_begin ? begins_ : ends_;
  TPolyLineString* list = HeldChild<TPolyLineString>(field, is_begin ? "BEGINS" : "ENDS");
  list->AddAndUpdateRect(line);
}

// The lists keep lines, not points, so the coordinates are read from the line again and its
// present geometry decides the quarter.
void TSpaceLineBegEndCell::MoveLineToQTree(TPolyElement* line, bool is_begin) {
  double x = 0, y = 0;
  line->GetOrientedCoord(0, is_begin, x, y);
  AddToQTreeDirectly(line, x, y, is_begin);
}

void TSpaceLineBegEndCell::MoveToQTree() {
  for (bool is_begin : {true, false}) {
    TWeakRef<TPolyLineString>& field = is_begin ? begins_ : ends_;
    TPolyLineString* list = field.Get();
    if (!list) continue;
    for (int i = 0; i < list->ElementsCount(); ++i)
      if (auto* line = ElementAs<TPolyElement>(list->Get(i))) MoveLineToQTree(line, is_begin);
    // The list is let go only after all its lines have been handed down.
    LetGoOfField(field);
  }
  split_retry_at_ = 0;
}

// A line held in both lists counts twice. On a split cell the sum visits the whole sub-tree, but
// AddLineXY asks only while Last is set, when it is just two list lengths.
int32_t TSpaceLineBegEndCell::GetCount() {
  if (Last) {
    int32_t n = 0;
    for (TPolyLineString* list : {begins_.Get(), ends_.Get()})
      if (list) n += list->ElementsCount();
    return n;
  }
  int32_t n = 0;
  for (TSpaceRect* cell : {GetLeftDown(), GetLeftUp(), GetRightDown(), GetRightUp()})
    if (cell) n += cell->GetCount();
  return n;
}

bool TSpaceLineBegEndCell::SplitSeparates(double x, double y) {
  // Both axes must be below the limit, so a long, thin cell can still split.
  if (GetMaxX() - GetMinX() < kLeastCellExtent && GetMaxY() - GetMinY() < kLeastCellExtent)
    return false;
  for (bool is_begin : {true, false}) {
    TPolyLineString* list = (is_begin ? begins_ : ends_).Get();
    for (int i = 0; list && i < list->ElementsCount(); ++i) {
      auto* line = ElementAs<TPolyElement>(list->Get(i));
      if (!line) continue;
      double ex = 0, ey = 0;
      line->GetOrientedCoord(0, is_begin, ex, ey);
      // One end that differs from the new point is enough. If all coincided, each split would send
      // them into the same quarter again, without end but for the extent limit.
      if (ex != x || ey != y) return true;
    }
  }
  return false;
}

void TSpaceLineBegEndCell::DescribeProperties(PropertyBuilder<TSpaceLineBegEndCell>& b) {
  // Count is worked out at each read, so it has no setter and is not stored.
  b.Override().Integer("Count", &TSpaceLineBegEndCell::GetCount, nullptr).StoredNever();
}

}  // namespace ulmar

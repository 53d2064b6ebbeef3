/*
 * Builds and maintains the quad tree and keeps, beside each node's child list, a compact block of
 * notes holding rounded rectangles that walks can scan without loading the children. Insertion
 * enters through Extend or Add, descends in AddRectElement by way of the notes, and ends in a
 * leaf's AddDirectlyEx, after which SplitWhenFull may turn the leaf into an inner node. File and
 * LetGoOfAll update the notes together with the list; other list changes show as a version
 * mismatch and are repaired by Refile at the next CurrentNotes. Once the walk epoch has stood
 * still for enough walks, NotesSettled refreshes the notes below the node and builds a grid of
 * walk starts, which hold raw pointers that count only while that epoch lasts. The square's corner
 * lives both in the rectangle and in square_x_ and square_y_, so code that moves it must end in
 * ReadSquare.
 */
#include "geometry/index/qtree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>

#include "geometry/index/notes_memory.h"
#include "geometry/plane/quad_root.h"
#include "geometry/shapes/geometry.h"
#include "platform/numbers/numeric.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TQTree, "qtree")
ULMAR_DEFINE_CLASS(TRectEntityQTree, "qtree")

namespace {

const char* const kGrowthError = "Chyba při rozšiřování QTree";

// Corners in order, finite and below the empty marker of rectangles.
bool ValidRectangle(double x1, double y1, double x2, double y2) {
  const double limit = TRectangle::kEmpty;
  // The negated comparison also turns away NaN, and the corners 1e30 and -1e30 of an element that
  // supplied no rectangle.
  for (double v : {x1, y1, x2, y2})
    if (!(std::fabs(v) < limit)) return false;
  return x1 <= x2 && y1 <= y2;
}

}  // namespace

void TQTree::AfterConstruction() {
  TRectEntity::AfterConstruction();
  // Width 0 is what Extend takes as "no square yet"; the first element with a valid rectangle then
  // decides the square.
  SetSquare(0, 0, 0);
  // Every change of a node's list moves the walk epoch.
  List().Watch();
}

void TQTree::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  TRectEntity::HandleMessage(message, handled);
  if (IsUnhandledDivision(message, handled)) on_tm_DivideGeometry(message, handled);
}

int32_t TQTree::MaxCountInCell() { return MaxLeafCount > 0 ? MaxLeafCount : DefaultCountInCell(); }

void TQTree::AddDirectlyEx(TElement* e) { AddDirectly(e); }

void TQTree::AddDirectly(TElement* e) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GiveElementRectangle(e, x1, y1, x2, y2);
  // The overlap is closed, so an element touching the edge shared by two quarters is filed in
  // both.
  if (IsOverRectangle(x1, y1, x2, y2)) File(e);
}

namespace {

// The greatest float not above d, and the least not below it; NaN stays NaN.
float FloatDown(double d) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Beyond the float range the greatest finite float still lies below d, while under the range
  // only minus infinity does.
  if (d > kMax) return kMax;
  if (d < -kMax) return -std::numeric_limits<float>::infinity();
  float f = static_cast<float>(d);
  // The cast rounds to nearest and may land above d: 0.1 becomes 0.1000000015, so one step down
  // gives 0.0999999940.
  if (f > d) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  return f;
}

// Negation mirrors the rounding, so both directions share one set of range rules.
float FloatUp(double d) { return -FloatDown(-d); }

// The note of a rectangle, rounded outwards; whether the floats hold it exactly.
bool FillBox(TQTree::Filed& note, double x1, double y1, double x2, double y2) {
  note.x1 = FloatDown(x1);
  note.y1 = FloatDown(y1);
  note.x2 = FloatUp(x2);
  note.y2 = FloatUp(y2);
  // Whole numbers up to 16777216 survive the trip to float; a corner at 16777217 does not, and the
  // note then counts as inexact.
  return note.x1 == x1 && note.y1 == y1 && note.x2 == x2 && note.y2 == y2;
}

// The two lowest bits are free for flags because notes blocks start on a cache line. kTree keeps
// the word non-zero even for a sub-tree that has no notes yet, which is what IsTree tests.
uintptr_t SubTreeWord(bool exact, uintptr_t notes_at) {
  return notes_at | TQTree::Filed::kTree | (exact ? 0 : TQTree::Filed::kInexact);
}

}  // namespace

TDoubleRect TQTree::FiledRectangle(TElement* e) {
  double x1 = TRectangle::kEmpty, y1 = TRectangle::kEmpty;
  double x2 = -TRectangle::kEmpty, y2 = -TRectangle::kEmpty;
  if (e) GiveElementRectangle(e, x1, y1, x2, y2);
  // Both preset values still standing means that GiveElementRectangle wrote nothing. The infinite
  // rectangle is then never passed by, on floats or on leaf steps, where it becomes 0 to 65535.
  if (x1 == TRectangle::kEmpty && x2 == -TRectangle::kEmpty) {
    constexpr double kAll = std::numeric_limits<double>::infinity();
    return {-kAll, -kAll, kAll, kAll};
  }
  return {x1, y1, x2, y2};
}

TQTree::Filed TQTree::NoteOf(TElement* e) {
  Filed note{};
  note.element = e;
  if (auto* sub = ElementAs<TQTree>(e)) {
    const bool exact =
        FillBox(note, sub->SquareMinX(), sub->SquareMinY(), sub->SquareMaxX(), sub->SquareMaxY());
    // Only sub-trees get a non-zero word; an element's stays zero, so the exactness of its box is
    // not recorded.
    note.sub = SubTreeWord(exact, sub->NotesAddress());
    return note;
  }
  const TDoubleRect r = FiledRectangle(e);
  FillBox(note, r.MinX, r.MinY, r.MaxX, r.MaxY);
  return note;
}

void TQTree::TellParentWhereNotesAre() {
  TQTree* parent = nullptr;
  int index = -1;
  GetPaterAndSelfIndex(parent, index);
  // The parent's notes can lag behind its list, so the list index is checked against the number of
  // notes first; passing that check also proves that notes_ is not null before its leaf flag is
  // read.
  if (!parent || index < 0 || index >= static_cast<int>(parent->NotesCount()) ||
      parent->notes_->leaf)
    return;
  Filed& note = parent->MutableChildren()[index];
  // Comparing the element keeps the address out of another child's note when list and notes are
  // out of step.
  if (note.element == this) note.sub = SubTreeWord(note.IsExact(), NotesAddress());
}

uintptr_t TQTree::NotesAddress() const { return reinterpret_cast<uintptr_t>(notes_.get()); }

TQTree::LeafNote TQTree::LeafNoteOf(TElement* e) {
  // Needs notes_ in place and its grid set by StartGrid; a note on any other grid could not be
  // compared with its neighbours.
  const NoteGrid& grid = notes_->grid;
  const TDoubleRect r = FiledRectangle(e);
  return {grid.DownX(r.MinX), grid.DownY(r.MinY), grid.UpX(r.MaxX), grid.UpY(r.MaxY), e};
}

namespace {

// A node keeps leaf notes while every child is an element and its square has a width.
bool TakesLeafNotes(TQTree* node, const std::vector<TElement*>& children) {
  // The grid's scale divides by the width, so a node without one uses float notes even for
  // elements.
  if (node->QWidth <= 0) return false;
  for (TElement* child : children)
    if (ElementAs<TQTree>(child)) return false;
  return true;
}

size_t NoteSize(bool leaf) { return leaf ? sizeof(TQTree::LeafNote) : sizeof(TQTree::Filed); }

TQTree::NotesHead* NewNotes(bool leaf, uint32_t capacity) {
  // The room fills the block the notes memory gives.
  const size_t bytes =
      detail::TNotesPool::BlockSize(sizeof(TQTree::NotesHead) + capacity * NoteSize(leaf));
  // On a cache line, so that the head and the first notes arrive together.
  void* at = detail::AllocateNotesMemory(bytes);
  // Only the head is constructed. The notes after it have no value until they are written, so
  // count must never run ahead of the writing.
  auto* head = new (at) TQTree::NotesHead();
  // Records the whole block rather than the room asked for: FreeNotes adds the head's size back to
  // get the exact block size it must return.
  head->room = static_cast<uint32_t>(bytes - sizeof(TQTree::NotesHead));
  head->leaf = leaf;
  return head;
}

}  // namespace

void TQTree::FreeNotes::operator()(NotesHead* h) const {
  if (h) detail::FreeNotesMemory(h, sizeof(NotesHead) + h->room);
}

void TQTree::MakeRoom(bool leaf, uint32_t count) {
  NotesHead* head = notes_.get();
  const size_t size = NoteSize(leaf);
  // Notes of the two kinds differ in layout, so filled ones are dropped when the kind changes. An
  // empty block can serve the other kind as it is, because room counts bytes and not notes.
  if (head && head->leaf != leaf) {
    if (head->count) {
      notes_.reset();
      head = nullptr;
    } else {
      head->leaf = leaf;
    }
  }
  if (head && head->room >= count * size) return;
  // Doubling, from a block of one cache line for a leaf and of four sub-trees for a node.
  const uint32_t had = head ? head->room / static_cast<uint32_t>(size) : 0;
  // A leaf block with room for two notes that needs a third gets max(3, 4, 2) = 4, so filling a
  // node copies each note only a few times on average.
  const uint32_t capacity = std::max({count, had * 2, leaf ? 2u : 4u});
  NotesHead* grown = NewNotes(leaf, capacity);
  if (head) {
    // The grid moves along with the notes, whose 16-bit steps mean nothing without it.
    grown->grid = head->grid;
    grown->count = head->count;
    std::memcpy(grown + 1, head + 1, head->count * size);
  }
  // The old block is released only here, after the allocation and the copy, so a failed allocation
  // leaves the notes as they were.
  notes_.reset(grown);
}

// Needs a positive width. For a square at 0 of width 1024 the scale is 32, so x = 10.5 becomes
// 16384 + 336 = 16720, and all x at or below -512 share step 0. The grid stays fixed while the
// notes stand, even if the square changes, which is why readers get it together with the notes.
void TQTree::StartGrid() { notes_->grid = {SquareMinX(), SquareMinY(), 32768.0 / QWidth}; }

TQTree::Notes TQTree::FiledNotes() {
  // A shared grid keeps the pointer valid for nodes without leaf notes. The spans themselves last
  // only until the notes are next remade or moved.
  static const NoteGrid kNoGrid;
  const NotesHead* head = CurrentNotes();
  if (!head || !head->count) return {{}, {}, &kNoGrid};
  if (head->leaf) return {{}, {head->LeafNotes(), head->count}, &head->grid};
  return {{head->Children(), head->count}, {}, &kNoGrid};
}

void TQTree::Refile() {
  const uintptr_t was_at = NotesAddress();
  notes_.reset();
  // Counted even if the new block lands at the old address, because the contents are new and
  // anything settled on the old ones must lapse.
  ++notes_moves_;
  if (HasList()) {
    const std::vector<TElement*>& children = List().Items();
    if (!children.empty()) {
      const bool leaf = TakesLeafNotes(this, children);
      notes_.reset(NewNotes(leaf, static_cast<uint32_t>(children.size())));
      if (leaf) {
        StartGrid();
        LeafNote* notes = MutableLeafNotes();
        for (TElement* child : children) notes[notes_->count++] = LeafNoteOf(child);
      } else {
        Filed* notes = MutableChildren();
        for (TElement* child : children) notes[notes_->count++] = NoteOf(child);
      }
    }
  }
  // Set last: if noting a child throws during a repair, the version stays behind and the next
  // CurrentNotes starts over.
  filed_version_ = ListVersion();
  if (NotesAddress() != was_at) TellParentWhereNotesAre();
}

void TQTree::File(TElement* e) {
  // Brings the notes level with the list before it grows, so that the count taken below equals the
  // number of children before the addition.
  CurrentNotes();
  AddElement(e);
  const std::vector<TElement*>& children = List().Items();
  const uint32_t had = NotesCount();
  // Only one new child at the very end can be noted by appending. Otherwise the recorded version
  // is left alone, and the next CurrentNotes remakes the notes if the list did change.
  if (children.size() != had + 1 || children.back() != e) return;
  const bool leaf = !HasChildNotes() && QWidth > 0 && !ElementAs<TQTree>(e);
  if (!leaf && HasLeafNotes()) {
    // A sub-tree among elements: every child gets a note of its own.
    Refile();
    return;
  }
  const uintptr_t was_at = NotesAddress();
  MakeRoom(leaf, had + 1);
  if (leaf) {
    // The first note fixes the grid for those that follow.
    if (had == 0) StartGrid();
    MutableLeafNotes()[had] = LeafNoteOf(e);
  } else {
    MutableChildren()[had] = NoteOf(e);
  }
  // Raised only after the note is written, so a throw above leaves no unwritten note inside the
  // count.
  notes_->count = had + 1;
  filed_version_ = ListVersion();
  // An append in place needs no extra count: the watched list has already moved the epoch.
  if (NotesAddress() != was_at) {
    ++notes_moves_;
    TellParentWhereNotesAre();
  }
}

void TQTree::FileSubTree(TQTree* sub) { File(sub); }

void TQTree::LetGoOfAll() {
  FreeAll();
  // Done at once rather than on the next request, so that no note keeps pointing at a child that
  // was let go.
  Refile();
}

void TQTree::SettleNotes(uint64_t& nodes) {
  ++nodes;
  if (!CurrentNotes() || !HasChildNotes()) return;
  Filed* notes = MutableChildren();
  for (uint32_t i = 0; i < notes_->count; ++i) {
    Filed& note = notes[i];
    if (!note.IsTree()) continue;
    auto* sub = static_cast<TQTree*>(note.element);
    // The sub-tree goes first: settling it may remake its notes elsewhere, and the address
    // recorded next must be the final one.
    sub->SettleNotes(nodes);
    note.sub = SubTreeWord(note.IsExact(), sub->NotesAddress());
  }
}

bool TQTree::NotesSettled() {
  const uint64_t now = WalkEpoch();
  if (settled_at_ == now) return true;
  // The first call after a change only records the epoch. With settle_after_ at 32, the next 31
  // calls also answer no and the 33rd settles the notes.
  if (quiet_since_ != now) {
    quiet_since_ = now;
    quiet_walks_ = 0;
    return false;
  }
  if (++quiet_walks_ < settle_after_) return false;
  // Checking the notes through and making the walk starts cost about a walk per node or
  // two: a tree that changes often is not checked more often than that pays.
  uint64_t nodes = 0;
  SettleNotes(nodes);
  // The next wait follows the size of the tree: 1000 nodes ask for 500 quiet walks, and a tiny
  // tree still asks for 32.
  settle_after_ = static_cast<uint32_t>(std::clamp<uint64_t>(nodes / 2, 32, 1u << 20));
  // Read again, because settling may itself have remade notes and moved the epoch past the value
  // read on entry.
  settled_at_ = WalkEpoch();
  MakeWalkStarts(nodes);
  return true;
}

// Assigns the whole range to this node first, then lets the recursion overwrite the cells that fit
// entirely inside one sub-tree. Cells crossed by a border between sub-trees keep the higher start.
void TQTree::FillWalkStarts(WalkStarts& grid, WalkStart at, int cx1, int cy1, int cx2, int cy2) {
  for (int cy = cy1; cy < cy2; ++cy)
    for (int cx = cx1; cx < cx2; ++cx) grid.starts[static_cast<size_t>(cy) * grid.side + cx] = at;
  // Down only through a node of sub-trees alone, whose squares do not reach inside one
  // another: a cell inside one of them meets nothing else of the node.
  const NotesHead* head = at.notes;
  if (!head || head->leaf || head->count == 0) return;
  const Filed* notes = head->Children();
  for (uint32_t i = 0; i < head->count; ++i) {
    // An inexact note is larger than the real square, so a cell could appear to lie inside when it
    // does not.
    if (!notes[i].IsTree() || !notes[i].IsExact()) return;
    for (uint32_t j = 0; j < i; ++j) {
      const Filed &a = notes[i], &b = notes[j];
      // Strict comparisons let quarters share an edge; only squares with common area stop the
      // descent.
      if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2) return;
    }
  }
  for (uint32_t i = 0; i < head->count; ++i) {
    const Filed& f = notes[i];
    // The cells that lie inside the sub-tree's square.
    const auto first = [&](double v, double at0, int lo) {
      const double c = std::ceil((v - at0) / grid.cell);
      return c <= lo ? lo : static_cast<int>(std::min<double>(c, grid.side));
    };
    const auto last = [&](double v, double at0, int hi) {
      const double c = std::floor((v - at0) / grid.cell);
      return c >= hi ? hi : static_cast<int>(std::max<double>(c, 0));
    };
    const int x1 = first(f.x1, grid.x0, cx1), x2 = last(f.x2, grid.x0, cx2);
    const int y1 = first(f.y1, grid.y0, cy1), y2 = last(f.y2, grid.y0, cy2);
    if (x1 >= x2 || y1 >= y2) continue;
    // Exactly inside, whatever the division rounded.
    if (grid.x0 + x1 * grid.cell < f.x1 || grid.x0 + x2 * grid.cell > f.x2 ||
        grid.y0 + y1 * grid.cell < f.y1 || grid.y0 + y2 * grid.cell > f.y2)
      continue;
    // The address in the note may be followed here because SettleNotes has refreshed it
    // immediately before.
    FillWalkStarts(
        grid, {static_cast<TQTree*>(f.element), reinterpret_cast<const NotesHead*>(f.NotesAt())},
        x1, y1, x2, y2);
  }
}

void TQTree::MakeWalkStarts(uint64_t nodes) {
  // Dropped before the size tests, so that a tree which no longer qualifies makes StartFor answer
  // none.
  walk_starts_.reset();
  // About four cells per node, at most 256 by 256 (a walk then starts within a few levels of
  // the leaves), where the tree is large enough.
  constexpr int kMaxLevels = 8;
  // With 1365 nodes the limit is 5460 cells: 4096 fit and 16384 do not, so levels is 6 and the
  // side 64.
  int levels = 0;
  while (levels < kMaxLevels && uint64_t{1} << (2 * (levels + 1)) <= 4 * nodes) ++levels;
  const int side = 1 << levels;
  // Fewer than 64 nodes do not reach 4 levels. The width must divide evenly so that cells have
  // whole-number sides, which the integer division below relies on.
  if (levels < 4 || QWidth < side || QWidth % side != 0) return;
  auto made = std::make_unique<WalkStarts>();
  made->x0 = SquareMinX();
  made->y0 = SquareMinY();
  made->cell = QWidth / side;
  made->side = side;
  made->starts.resize(static_cast<size_t>(side) * side);
  FillWalkStarts(*made, {this, notes_.get()}, 0, 0, side, side);
  walk_starts_ = std::move(made);
}

// Call it only while NotesSettled answers true: the grid is not cleared by a change, and its
// entries are raw pointers to nodes and notes.
const TQTree::WalkStart* TQTree::StartFor(double x1, double y1, double x2, double y2) const {
  const WalkStarts* s = walk_starts_.get();
  if (!s) return nullptr;
  const double fx = std::floor((x1 - s->x0) / s->cell);
  const double fy = std::floor((y1 - s->y0) / s->cell);
  // Written as a negation so that NaN also falls back to the walk from this node.
  if (!(fx >= 0 && fx < s->side && fy >= 0 && fy < s->side)) return nullptr;
  const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
  // Strictly inside the cell: touching its edge would meet the neighbour too.
  const double cx1 = s->x0 + cx * s->cell, cy1 = s->y0 + cy * s->cell;
  // With cells of 16 from 0, a rectangle from 17 to 31 on both axes finds its cell, while one from
  // 16 to 20 touches the edge and gets none.
  if (!(cx1 < x1 && x2 < cx1 + s->cell && cy1 < y1 && y2 < cy1 + s->cell)) return nullptr;
  return &s->starts[static_cast<size_t>(cy) * s->side + cx];
}

bool TQTree::ElementIsOverRectangle(TElement* e, double x1, double y1, double x2, double y2) {
  auto* r = ElementAs<TRectEntity>(e);
  if (!r) return false;
  // The corners load with the rectangle instead of after it.
  r->PrefetchOwnRect();
  return r->IsOverRegion(x1, y1, x2, y2);
}

void TQTree::on_tm_DivideGeometry(TUlmarMessage*& message, bool&) {
  auto* r = ElementAs<TRectEntity>(message ? message->Data.Get() : nullptr);
  // Uses the insertion that does not grow the tree, so an element outside the square is not
  // stored.
  if (r) AddRectElement(r, r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY());
}

// ---- the square ----

void TQTree::SetSquare(int64_t x, int64_t y, int64_t w) {
  QWidth = static_cast<int32_t>(w);
  // Writes straight to the rectangle, past this class's checked setters, hence the ReadSquare at
  // the end.
  TRectangle* r = GetRect();
  r->SetMinX(static_cast<double>(x));
  r->SetMinY(static_cast<double>(y));
  // The sum is taken in 64 bits: an origin and a width of 2^30 give 2^31, one more than 32 bits
  // hold.
  r->SetMaxX(static_cast<double>(x + w));
  r->SetMaxY(static_cast<double>(y + w));
  ReadSquare();
}

void TQTree::ReadSquare() {
  square_x_ = GetRect()->GetMinX();
  square_y_ = GetRect()->GetMinY();
}

// The square's corner is stored as a 32-bit integer (QXMin, QYMin): one that cannot be is
// refused here rather than when the tree is saved.
void TQTree::CheckSquareCorner(double v) {
  // The rounded value is tested, so 2147483647.4 passes and 2147483647.5 is refused.
  if (!FitsIn<int32_t>(std::nearbyint(v))) throw ERangeError("Range check error");
}

void TQTree::SetMinX(double v) {
  CheckSquareCorner(v);
  TRectEntity::SetMinX(v);
  // The width is untouched, and SquareMaxX, being derived from the corner and the width, moves
  // along.
  ReadSquare();
}

void TQTree::SetMinY(double v) {
  CheckSquareCorner(v);
  TRectEntity::SetMinY(v);
  ReadSquare();
}

void TQTree::SetRect(TRectangle* r) {
  if (r) {
    // Both corners are checked before the base class acts, so a refusal leaves the old rectangle
    // in place.
    CheckSquareCorner(r->GetMinX());
    CheckSquareCorner(r->GetMinY());
  }
  TRectEntity::SetRect(r);
  ReadSquare();
}

void TQTree::Assign(const TElement* source) {
  TRectEntity::Assign(source);
  // The base copies the rectangle without passing through the setters above, so the cached corner
  // is read afresh.
  ReadSquare();
}

int32_t TQTree::GetQXMin() { return RoundTo<int32_t>(SquareMinX()); }
int32_t TQTree::GetQYMin() { return RoundTo<int32_t>(SquareMinY()); }

void TQTree::SetQXMin(int32_t v) { SetMinX(v); }
void TQTree::SetQYMin(int32_t v) { SetMinY(v); }

void TQTree::SetQWidth(int32_t v) {
  // The minimum corner stays and the square grows right and up, so the corner has to be right
  // before the width is set.
  QWidth = v;
  SetMaxX(SquareMinX() + v);
  SetMaxY(SquareMinY() + v);
}

bool TQTree::IsOverRectangle(double x1, double y1, double x2, double y2) {
  const double x = SquareMinX(), y = SquareMinY();
  return x <= x2 && x + QWidth >= x1 && y <= y2 && y + QWidth >= y1;
}

bool TQTree::RectangleIsIn(double x1, double y1, double x2, double y2) {
  const double x = SquareMinX(), y = SquareMinY();
  return x <= x1 && x + QWidth >= x2 && y <= y1 && y + QWidth >= y2;
}

bool TQTree::XYIsIn(double x, double y) {
  const double qx = SquareMinX(), qy = SquareMinY();
  // Half-open bounds give a point on a dividing line to one side only: with a square at 0 split at
  // 4, x = 4 belongs to the left half and not to the right.
  return qx < x && x <= qx + QWidth && qy < y && y <= qy + QWidth;
}

bool TQTree::IsIn(int64_t x, int64_t y, int64_t w) {
  // Widened to 64 bits because origin plus width can pass the 32-bit range.
  const int64_t qx = GetQXMin(), qy = GetQYMin(), qw = QWidth;
  return qx <= x && x + w <= qx + qw && qy <= y && y + w <= qy + qw && qw >= w;
}

bool TQTree::IsOver(int64_t x, int64_t y, int64_t w) {
  if (IsIn(x, y, w)) return true;
  const int64_t qx = GetQXMin(), qy = GetQYMin(), qw = QWidth;
  return qx <= x + w && x <= qx + qw && qy <= y + w && y <= qy + qw;
}

// ---- the shape of the tree ----

TQTree* TQTree::SubTree(int i) {
  if (i < 0 || i >= ElementsCount()) return nullptr;
  TElement* child = Get(i);
  return child && child->Is<TQTree>() ? static_cast<TQTree*>(child) : nullptr;
}

// The first child speaks for all, which holds because splitting and growing empty the list before
// sub-trees go in.
bool TQTree::GetIsLeaf() { return ElementsCount() == 0 || !SubTree(0); }

// Counts filings, not distinct elements: one that lies in three leaves adds three.
int32_t TQTree::GetElements_Count() {
  if (GetIsLeaf()) return ElementsCount();
  int32_t n = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (TQTree* q = SubTree(i)) n += q->GetElements_Count();
  return n;
}

int32_t TQTree::GetLeavesCount() {
  // An empty leaf counts as well, so a new tree has one leaf.
  if (GetIsLeaf()) return 1;
  int32_t n = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (TQTree* q = SubTree(i)) n += q->GetLeavesCount();
  return n;
}

bool TQTree::HasLeafOverRectangle(double x1, double y1, double x2, double y2) {
  if (GetIsLeaf()) return IsOverRectangle(x1, y1, x2, y2);
  for (int i = 0; i < ElementsCount(); ++i) {
    TQTree* q = SubTree(i);
    if (q && q->HasLeafOverRectangle(x1, y1, x2, y2)) return true;
  }
  return false;
}

bool TQTree::HasElementOverRectangle(double x1, double y1, double x2, double y2) {
  if (GetIsLeaf()) {
    if (!IsOverRectangle(x1, y1, x2, y2)) return false;
    for (int i = 0; i < ElementsCount(); ++i)
      if (ElementIsOverRectangle(Get(i), x1, y1, x2, y2)) return true;
    return false;
  }
  for (int i = 0; i < ElementsCount(); ++i) {
    TQTree* q = SubTree(i);
    if (q && q->HasElementOverRectangle(x1, y1, x2, y2)) return true;
  }
  return false;
}

void TQTree::Empty() {
  if (GetIsLeaf()) {
    LetGoOfAll();
    // The threshold was worked out for elements that are now gone.
    split_retry_at_ = 0;
    return;
  }
  for (int i = 0; i < ElementsCount(); ++i)
    if (TQTree* q = SubTree(i)) q->Empty();
}

void TQTree::GetPaterAndSelfIndex(TQTree*& parent, int& index) {
  parent = nullptr;
  for (int i = 0; i < GetOwnersCount(); ++i) {
    if (auto* q = ElementAs<TQTree>(GetOwnerEntity(i))) {
      parent = q;
      index = q->IndexOf(this);
      return;
    }
  }
}

// ---- insertion ----

void TQTree::SetForRectangle(double x1, double y1, double x2, double y2) {
  // An empty rectangle (nothing was collected) leaves the tree as it is.
  if (!ValidRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
    return;
  // Kept apart from the tree until the computation has succeeded, so a failure leaves the old
  // square standing.
  int32_t x = 0, y = 0, w = 0;
  try {
    VratNormCtverec(x1, y1, x2, y2, x, y, w);
  } catch (const Exception&) {
    throw Exception(kGrowthError);
  }
  SetSquare(x, y, w);
}

void TQTree::Extend(TElement* e) {
  // The inverted start values fail ValidRectangle, so an element that supplies no rectangle is
  // turned away before the tree grows for it.
  double x1 = TRectangle::kEmpty, y1 = TRectangle::kEmpty;
  double x2 = -TRectangle::kEmpty, y2 = -TRectangle::kEmpty;
  GiveElementRectangle(e, x1, y1, x2, y2);
  if (!ValidRectangle(x1, y1, x2, y2)) return;
  if (QWidth == 0) {
    SetForRectangle(x1, y1, x2, y2);
  } else {
    ExtendQuad(x1, y1, x2, y2);
  }
  AddRectElement(e, x1, y1, x2, y2);
}

void TQTree::Add(TElement* e) {
  // Without a rectangle the inverted values overlap no square, and the element is not stored.
  double x1 = TRectangle::kEmpty, y1 = TRectangle::kEmpty;
  double x2 = -TRectangle::kEmpty, y2 = -TRectangle::kEmpty;
  GiveElementRectangle(e, x1, y1, x2, y2);
  AddRectElement(e, x1, y1, x2, y2);
}

void TQTree::AddRectElement(TElement* e, double x1, double y1, double x2, double y2) {
  // Each node repeats the exact test, since the rounded note that led here may accept slightly
  // more than the square.
  if (!IsOverRectangle(x1, y1, x2, y2)) return;
  // An inner node's first child is a sub-tree; the notes tell without reaching into the
  // children, and pass by the sub-trees that the rectangle misses.
  const NotesHead* head = CurrentNotes();
  if (head && head->count && !head->leaf && head->Children()[0].IsTree()) {
    std::exception_ptr first;
    for (uint32_t i = 0;; ++i) {
      // Read again for each: inserting below may tell a note where a sub-tree's notes went.
      head = CurrentNotes();
      if (!head || head->leaf || i >= head->count) break;
      // A copy, because the insertion below may write to this note.
      const Filed f = head->Children()[i];
      if (!f.IsTree() || f.Misses(x1, y1, x2, y2)) continue;
      try {
        static_cast<TQTree*>(f.element)->AddRectElement(e, x1, y1, x2, y2);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
    return;
  }
  AddDirectlyEx(e);
  // Runs after each insertion, even one the leaf's own test refused; the count then decides.
  SplitWhenFull();
}

void TQTree::SplitWhenFull() {
  const int32_t count = ElementsCount();
  const int32_t capacity = MaxCountInCell();
  // Squares have whole-number sides, so one of width 1 cannot be halved.
  if (QWidth <= 1 || count <= capacity || count < split_retry_at_) return;
  // Elements that cover the whole square would be copied into all four quarters: only the
  // others count towards a split.
  const int32_t others = count - CoveringCount();
  if (others <= capacity) {
    // Spares recounting on every insertion. With capacity 64, count 65 and 10 covering elements,
    // 55 others remain: at least 10 more are needed, and a quarter of 65 is 16, so the next
    // attempt comes at 81.
    split_retry_at_ = count + std::max(capacity - others + 1, count / 4);
    return;
  }
  MakeNewQTreeAndMove();
}

int32_t TQTree::CoveringCount() {
  const double qx1 = SquareMinX(), qy1 = SquareMinY(), qx2 = SquareMaxX(), qy2 = SquareMaxY();
  int32_t n = 0;
  for (int i = 0; i < ElementsCount(); ++i) {
    double x1 = TRectangle::kEmpty, y1 = TRectangle::kEmpty;
    double x2 = -TRectangle::kEmpty, y2 = -TRectangle::kEmpty;
    GiveElementRectangle(Get(i), x1, y1, x2, y2);
    // An element without a rectangle keeps the inverted values and does not count as covering.
    if (x1 <= qx1 && y1 <= qy1 && x2 >= qx2 && y2 >= qy2) ++n;
  }
  return n;
}

void TQTree::CreateSubQTrees(TQTree*& q1, TQTree*& q2, TQTree*& q3, TQTree*& q4) {
  const int64_t h = QWidth / 2;
  const int64_t x = GetQXMin(), y = GetQYMin();
  const std::array<std::array<int64_t, 2>, 4> at{{{x, y}, {x + h, y}, {x, y + h}, {x + h, y + h}}};
  std::array<TQTree*, 4> made{};
  try {
    for (int i = 0; i < 4; ++i) {
      // Created through the class object, so the quarters have this node's own class and with it
      // the same virtual tests.
      made[i] = static_cast<TQTree*>(ClassType()->Create());
      made[i]->SetSquare(at[i][0], at[i][1], h);
      made[i]->Level = Level + 1;
      made[i]->MaxLeafCount = MaxLeafCount;
    }
  } catch (...) {
    // Slots not reached are still null; the quarters made so far belong to nobody else and are
    // freed here. The output parameters are assigned only on success.
    for (TQTree* q : made)
      if (q) q->Free();
    throw;
  }
  q1 = made[0];
  q2 = made[1];
  q3 = made[2];
  q4 = made[3];
}

bool TQTree::ElementsSharePoint() {
  // Starts from the square and intersects it with each rectangle in turn. Axis-parallel rectangles
  // have a common point exactly when the final intersection is not empty, and touching is enough.
  double x1 = SquareMinX(), y1 = SquareMinY(), x2 = SquareMaxX(), y2 = SquareMaxY();
  for (int i = 0; i < ElementsCount(); ++i) {
    double a = TRectangle::kEmpty, b = TRectangle::kEmpty;
    double c = -TRectangle::kEmpty, d = -TRectangle::kEmpty;
    GiveElementRectangle(Get(i), a, b, c, d);
    x1 = std::max(x1, a);
    y1 = std::max(y1, b);
    x2 = std::min(x2, c);
    y2 = std::min(y2, d);
    if (!(x1 <= x2 && y1 <= y2)) return false;
  }
  return true;
}

void TQTree::MakeNewQTreeAndMove() {
  const bool share_point = ElementsSharePoint();
  std::array<TQTree*, 4> q{};
  CreateSubQTrees(q[0], q[1], q[2], q[3]);
  const int32_t count = ElementsCount();
  int32_t largest = 0;
  try {
    // This leaf keeps its elements while the quarters are filled, so an error only costs the
    // quarters. AddDirectlyEx does not split, which keeps the work to one level.
    for (int i = 0; i < count; ++i) {
      TElement* e = Get(i);
      for (TQTree* sub : q) sub->AddDirectlyEx(e);
    }
    for (TQTree* sub : q) largest = std::max(largest, sub->ElementsCount());
  } catch (...) {
    for (TQTree* sub : q) sub->Free();
    throw;
  }
  // A common point alone does not forbid the split: if every quarter receives fewer than count
  // elements, something was still separated.
  if (share_point && largest >= count) {
    // Coincident or covering elements: every split on the way down to width 1 would copy
    // all of them into the quarter that holds their common point.
    for (TQTree* sub : q) sub->Free();
    split_retry_at_ = count * 2;
    return;
  }
  // By now the quarters hold the elements as well, so this leaf can let go of its own list.
  LetGoOfAll();
  split_retry_at_ = 0;
  for (TQTree* sub : q) FileSubTree(sub);
}

void TQTree::ExtendQuad(double x1, double y1, double x2, double y2) {
  if (RectangleIsIn(x1, y1, x2, y2)) return;
  int32_t ox = 0, wx = 0, oy = 0, wy = 0;
  int64_t old_x = 0, old_y = 0;
  const int64_t old_w = QWidth;
  try {
    // Both axes are worked out before the tree is touched, so an unreachable size raises the error
    // with nothing changed.
    old_x = GetQXMin();
    old_y = GetQYMin();
    VratNormRozsireni2D(static_cast<int32_t>(old_x), QWidth, std::min(x1, x2), std::max(x1, x2), ox,
                        wx);
    VratNormRozsireni2D(static_cast<int32_t>(old_y), QWidth, std::min(y1, y2), std::max(y1, y2), oy,
                        wy);
  } catch (const Exception&) {
    throw Exception(kGrowthError);
  }
  const int64_t w = std::max(wx, wy);
  if (GetIsLeaf()) {
    // A root leaf takes the larger square with its elements in place; its notes stay readable
    // because they carry the grid they were made on.
    if (Level == 0) SetSquare(ox, oy, w);
    return;
  }
  std::array<TElement*, 4> old{};
  // Taken out from the last to the first, so that removal does not shift the indexes still to be
  // read. They must leave before LetGoOfAll, since they are hung up again below.
  for (int i = 3; i >= 0; --i) {
    old[i] = i < ElementsCount() ? Get(i) : nullptr;
    if (old[i]) RemoveElement(old[i]);
  }
  LetGoOfAll();
  SetSquare(ox, oy, w);
  TQTree* node = this;
  // Each round halves the width and follows the quarter that holds the old square: from an old
  // width of 4 to a new one of 16, two rounds pass through 8 and end at 4, on the old square
  // itself.
  while (node->QWidth > old_w) {
    std::array<TQTree*, 4> q{};
    node->CreateSubQTrees(q[0], q[1], q[2], q[3]);
    TQTree* next = nullptr;
    for (TQTree* sub : q)
      if (!next && sub->IsIn(old_x, old_y, old_w)) next = sub;
    // All four quarters are attached, including the one about to be entered, so the new levels
    // always have complete sets of children.
    for (TQTree* sub : q) node->FileSubTree(sub);
    if (!next) {
      // Cannot happen with aligned growth; the old sub-trees go back under the old square.
      LetGoOfAll();
      SetSquare(old_x, old_y, old_w);
      for (TElement* e : old)
        if (e) AddElement(e);  // as it was: the old children are not filed at the root
      throw Exception(kGrowthError);
    }
    node = next;
  }
  for (TElement* e : old) {
    if (auto* sub = ElementAs<TQTree>(e)) {
      node->FileSubTree(sub);
    } else if (e) {
      // Adds without noting; the changed list version makes the next CurrentNotes build the notes.
      node->AddElement(e);
    }
  }
}

void TQTree::DescribeProperties(PropertyBuilder<TQTree>& b) {
  using Q = TQTree;
  b.Integer("Level", &Q::Level, &Q::Level);
  b.Boolean("IsLeaf", &Q::GetIsLeaf, nullptr).StoredNever();
  b.Integer("QXMin", &Q::GetQXMin, &Q::SetQXMin);
  b.Integer("QYMin", &Q::GetQYMin, &Q::SetQYMin);
  // Stands after QXMin and QYMin because SetQWidth derives the maximum corner from the minimum
  // one.
  b.Integer("QWidth", &Q::QWidth, &Q::SetQWidth);
  b.Integer("QMinWidth", &Q::QMinWidth, &Q::SetQMinWidth).Default(1);
  b.Integer("Elements_Count", &Q::GetElements_Count, nullptr).StoredNever();
  b.Integer("LeavesCount", &Q::GetLeavesCount, nullptr).StoredNever();
  b.Integer("MaxLeafCount", &Q::MaxLeafCount, &Q::SetMaxLeafCount);
}

// ---- rectangle entities ----

void TRectEntityQTree::AddDirectlyEx(TElement* e) {
  auto* r = ElementAs<TRectEntity>(e);
  // The element's own test replaces the comparison of bounding rectangles, so a leaf that the
  // bounding rectangle meets may still refuse the element.
  if (r && r->IsOverRegionEx(SquareMinX(), SquareMinY(), SquareMaxX(), SquareMaxY())) File(e);
}

void TRectEntityQTree::GiveElementRectangle(TElement* e, double& x1, double& y1, double& x2,
                                            double& y2) {
  auto* r = ElementAs<TRectEntity>(e);
  // Returning with the outputs untouched is the sign for "no rectangle" that callers detect
  // through the values they preset.
  if (!r) return;
  x1 = r->GetMinX();
  y1 = r->GetMinY();
  x2 = r->GetMaxX();
  y2 = r->GetMaxY();
}

void TRectEntityQTree::SetNextRectEntity(TElement* e) {
  if (ElementAs<TRectEntity>(e)) Extend(e);
}

void TRectEntityQTree::DescribeProperties(PropertyBuilder<TRectEntityQTree>& b) {
  // Has no getter: assigning the property is the insertion, and every assignment adds one more
  // element.
  b.Element<TElement>("NextRectEntity", nullptr, &TRectEntityQTree::SetNextRectEntity).Command();
}

}  // namespace ulmar

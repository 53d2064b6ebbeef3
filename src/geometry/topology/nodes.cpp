/*
 * Keeps the line ends that meet at a node as branches sorted by direction, and traces faces by
 * stepping from branch to branch. AddLine fixes the node's position, inserts the branch in order
 * and then appends the line itself, so a node's children are its branches first and its lines
 * after them; the neighbour steps rely on that layout. A face walk alternates two moves: across
 * the line to the branch at its other end, then to the following branch at that node. Lookups go
 * through an index cached in the node, which holds while the version of the child list stands
 * still. The line ends named in it also depend on a counter shared by all branches.
 */
#include "geometry/topology/nodes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <vector>

#include "geometry/plane/angles.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TNodeBranch, "topology")
ULMAR_DEFINE_CLASS(TNode, "topology")

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

// The test is per axis and includes the tolerance itself, so it accepts a small square around the
// point, not a circle.
bool SamePoint(double x0, double y0, double x, double y) {
  return std::fabs(x - x0) <= BranchDirectionTolerance &&
         std::fabs(y - y0) <= BranchDirectionTolerance;
}

}  // namespace

// ---- branches ----

namespace {

// Counts every change of a branch's line end made after it was put into a node, so that
// the nodes' names of their branches' line ends are known to hold while it stands still.
std::atomic<uint64_t> branch_edits{0};

// Relaxed order is enough because callers only compare the number; no other data is published
// through it.
uint64_t BranchEdits() { return branch_edits.load(std::memory_order_relaxed); }

}  // namespace

// The counter is shared, so one call makes the names in every node stale; each node renews its own
// at its next lookup by line end. Writing Line directly on a branch already in a node would leave
// GetBranchOfLine answering from the old handle.
void TNodeBranch::SetLine(TPolyLineElement* line) {
  Line = line;
  branch_edits.fetch_add(1, std::memory_order_relaxed);
}

void TNodeBranch::SetLineBegin(bool begin) {
  line_begin_ = begin;
  branch_edits.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The line's vertices counted from one of its ends, each read by its position (not through
// the oriented lookup, which counts the line's vertices again for every one).
struct EndVertices {
  TPolyLineElement* line;
  int n;
  bool begin;
  // Position 0 is the vertex at the node whichever end that is: with n = 4 and begin false, i = 0
  // reads vertex 3 and i = 1 reads vertex 2.
  bool Get(int i, double& x, double& y) const {
    TCoordinate* c = line->GetCoordElement(begin ? i : n - 1 - i);
    x = c ? c->GetX() : 0;
    y = c ? c->GetY() : 0;
    return c != nullptr;
  }
};

}  // namespace

// For vertices (0,0), (0,0), (5,0) seen from the begin, the repeated point is skipped and the
// result is 2 with (5,0); seen from the end it is 1 with (0,0). When the line has vertices but all
// coincide, x0 and y0 still carry the end vertex although the result is -1.
int TNodeBranch::FirstDistinct(double& x0, double& y0, double& x, double& y) {
  TPolyLineElement* line = Line.Get();
  x0 = y0 = x = y = 0;
  if (!line) return -1;
  const EndVertices v{line, line->GetCoordsCount(), line_begin_};
  if (v.n <= 0) return -1;
  v.Get(0, x0, y0);
  for (int i = 1; i < v.n; ++i) {
    v.Get(i, x, y);
    if (!SamePoint(x0, y0, x, y)) return i;
  }
  x = y = 0;
  return -1;
}

double TNodeBranch::GetAngle() {
  double x0 = 0, y0 = 0, x = 0, y = 0;
  if (!Line.Get()) return 0;
  // Lines whose vertices all coincide share this one value, so at a node they tie with each other
  // and are ordered by GetTieAngle, which is 0 for them.
  if (FirstDistinct(x0, y0, x, y) < 0) return ATan2M(0, 0);
  return ATan2M(x - x0, y - y0);
}

void TNodeBranch::SecondVertex(double& x, double& y) {
  double x0 = 0, y0 = 0;
  x = y = 0;
  const int i = FirstDistinct(x0, y0, x, y);
  // With no distinct vertex the plain second vertex is reported, which lies within the tolerance
  // of the end vertex, rather than 0, 0.
  if (i < 0 && Line.Get()) Line->GetOrientedCoord(1, line_begin_, x, y);
}

double TNodeBranch::GetX2() {
  double x = 0, y = 0;
  SecondVertex(x, y);
  return x;
}

double TNodeBranch::GetY2() {
  double x = 0, y = 0;
  SecondVertex(x, y);
  return y;
}

double TNodeBranch::GetTieAngle() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int i = FirstDistinct(x0, y0, x1, y1);
  TPolyLineElement* line = Line.Get();
  if (i < 0 || !line) return 0;
  const EndVertices v{line, line->GetCoordsCount(), line_begin_};
  // Starts behind the vertex that gave the direction and skips repeats of it. For (0,0), (10,0),
  // (10,0), (10,5) the first distinct index is 1, k = 2 is skipped and k = 3 gives the turn.
  for (int k = i + 1; k < v.n; ++k) {
    double x = 0, y = 0;
    v.Get(k, x, y);
    if (SamePoint(x1, y1, x, y)) continue;
    // The difference of two angles can leave the half-open range, so it is wrapped: 1.5 pi becomes
    // -0.5 pi, and -pi becomes +pi, which keeps a full reversal at a single value.
    double d = ATan2M(x - x1, y - y1) - ATan2M(x1 - x0, y1 - y0);
    while (d > kHalfTurn) d -= 2 * kHalfTurn;
    while (d <= -kHalfTurn) d += 2 * kHalfTurn;
    return d;
  }
  return 0;
}

// What lies left of the line seen from this end lies right of it seen from the other, so the area
// is read from the opposite branch and needs no field of its own.
TAreaElement* TNodeBranch::GetLeftArea() {
  TNode* node = nullptr;
  TNodeBranch* other = nullptr;
  GiveLineSecondNodeBranch(node, other);
  return other ? other->GetRightArea() : nullptr;
}

void TNodeBranch::GiveLineSecondNodeBranch(TNode*& node, TNodeBranch*& branch) {
  // A connected branch knows the node of the line's other end: asked first, it spares the
  // search through the line's owners on every step of a face walk.
  if (TNode* far = Node.Get()) {
    if (TNodeBranch* b = far->GetBranchOfLine(Line.Get(), !line_begin_)) {
      node = far;
      branch = b;
      return;
    }
  }
  // Reached when the far node is not set or no longer holds the opposite end. This call also
  // clears both outputs first, so a failed search leaves them null.
  GiveNodeBranchForLine(Line.Get(), !line_begin_, node, branch);
}

// At a dead end the arriving branch is the only one, GetNextBranchLeft returns it again, and the
// walk goes back along the same line.
TNodeBranch* TNodeBranch::GetNextNodeBranchRight(TNode*& node) {
  TNodeBranch* far = nullptr;
  GiveLineSecondNodeBranch(node, far);
  if (!node || !far) return nullptr;
  return node->GetNextBranchLeft(far);
}

// Sums the lines' area shares around the face until the walk is back at this branch. For a
// triangle count goes 1, 2, 3 and the loop ends with ok true, provided max_steps is above 3. If
// the line, the far node reference or the first step is missing, it returns with ok true, count 1
// and area untouched, so the caller must initialise area. Marks that were set stay set on return.
void TNodeBranch::GiveRightAreaPropertyAndSet(double& area, bool& ok, int32_t& count, bool set_mark,
                                              int32_t max_steps, std::vector<THandle>* path) {
  ok = true;
  count = 1;
  bool stop = false;
  if (path) path->clear();
  if (set_mark) NotRegularArea = true;
  if (!Line.Get() || !Node.Get()) return;
  TNode* node = nullptr;
  TNodeBranch* next = GetNextNodeBranchRight(node);
  if (!next) return;
  area = Line->GetSubAreaValue(line_begin_);
  while (next != this && count < max_steps && !stop) {
    // A mark stops the walk even when set_mark is false. The marked branch is still added to the
    // area, path and count before the loop condition ends the walk, and ok then becomes false.
    if (next->NotRegularArea) {
      stop = true;
    } else if (set_mark) {
      next->NotRegularArea = true;
    }
    if (TPolyLineElement* line = next->GetLine()) area += line->GetSubAreaValue(next->line_begin_);
    // Handles rather than pointers are kept, since pending messages are processed between steps.
    if (path) path->push_back(next->Handle());
    next = next->GetNextNodeBranchRight(node);
    if (!next) {
      ok = false;
      return;
    }
    ++count;
    ProcessPendingMessages();
  }
  if (count >= max_steps || stop) ok = false;
}

void TNodeBranch::DescribeProperties(PropertyBuilder<TNodeBranch>& b) {
  using B = TNodeBranch;
  // Line and LineBegin are written through their setters so that a change made by property also
  // advances the edit counter.
  b.Boolean("LineBegin", &B::GetLineBegin, &B::SetLineBegin);
  b.Boolean("NotRegularArea", &B::NotRegularArea, &B::NotRegularArea);
  b.Element<TAreaElement>("RightArea", &B::GetRightArea, &B::SetRightArea);
  b.Element<TPolyLineElement>("Line", &B::GetLine, &B::SetLine);
  b.Float("Angle", &B::GetAngle, nullptr);
  b.Float("X2", &B::GetX2, nullptr);
  b.Float("Y2", &B::GetY2, nullptr);
  b.Element<TAreaElement>("LeftArea", &B::GetLeftArea, nullptr);
}

// ---- nodes ----

void TNode::BeforeDestruction() {
  // Freed and cleared before the base class runs, so a coordinate read during the rest of the
  // teardown gives 0 instead of touching the freed object.
  if (position_) position_->Free();
  position_ = nullptr;
  TRectEntity::BeforeDestruction();
}

double TNode::GetX() { return position_ ? position_->GetX() : 0; }
double TNode::GetY() { return position_ ? position_->GetY() : 0; }
// Without a position, which AddLine creates from the first line end, the value is dropped.
void TNode::SetX(double v) {
  if (position_) position_->SetX(v);
}
void TNode::SetY(double v) {
  if (position_) position_->SetY(v);
}

TNodeBranch* TNode::Branch(int i) {
  TElement* e = Get(i);
  const BranchIndex& index = Branches();
  if (index.count < 0) return ElementAs<TNodeBranch>(e);
  // The index has already told the types, so a plain cast is enough. i must be a valid child
  // index: with a described list it is then below 64, the limit for the shift.
  return index.mask >> i & 1 ? static_cast<TNodeBranch*>(e) : nullptr;
}

const std::vector<TElement*>& TNode::Children() {
  static const std::vector<TElement*> none;
  return HasList() ? List().Items() : none;
}

// Rebuilds the index only when the list version has moved. A list of more than 64 children gets
// count -1 and mask 0 under its current version, so it is not scanned again here, and callers must
// take count below 0 as a sign to test the types themselves.
const TNode::BranchIndex& TNode::Branches() {
  // Every change of the list gives it a new version; a list at version 0 is empty.
  const uint64_t version = ListVersion();
  if (branches_.version == version) return branches_;
  const std::vector<TElement*>& items = Children();
  branches_.version = version;
  branches_.mask = 0;
  branches_.count = -1;
  branches_.angles = false;
  branches_.edits = ~uint64_t{0};
  if (items.size() > BranchIndex::kMost) return branches_;
  int32_t n = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (ElementAs<TNodeBranch>(items[i])) {
      branches_.mask |= uint64_t{1} << i;
      ++n;
    }
  branches_.count = n;
  // The scan has just read every branch: naming their line ends costs little more.
  if (n <= BranchIndex::kNamed) NameBranches();
  return branches_;
}

TNodeBranch* TNode::AddLine(TPolyLineElement* line, bool begin) {
  if (!line) return nullptr;
  if (!position_) {
    double x = 0, y = 0;
    line->GetOrientedCoord(0, begin, x, y);
    auto* c = New<T2DCoordinate>();
    c->X = x;
    c->Y = y;
    position_ = c;
  }
  // The same line end is held once; adding it again returns the existing branch. Both ends of a
  // closed line may sit at one node as two branches, while the line is taken in as a child only
  // once.
  if (TNodeBranch* held = GetBranchOfLine(line, begin)) return held;
  // A branch not yet in any node: its line end is named when it goes in.
  auto* branch = New<TNodeBranch>();
  branch->Line = line;
  branch->line_begin_ = begin;
  AddBranchSorted(branch);
  if (!GetLine(line)) {
    const uint64_t before = ListVersion();
    const size_t at = Children().size();
    AddAndUpdateRect(line);
    NoteAdded(before, at, false);
  }
  return branch;
}

void TNode::NoteAdded(uint64_t before, size_t at, bool is_branch) {
  // One change of a described list: the child taken in at `at` shifts the others up.
  BranchIndex& index = branches_;
  const size_t size = Children().size();
  if (index.version != before || index.count < 0 || ListVersion() != before + 1 ||
      size > BranchIndex::kMost || at >= size)
    return;
  // Splits the mask at the insertion point. With mask 0111 and a branch added at 1, below is 0001,
  // above is 1100 and the result is 1111. The guards for 0 and 63 avoid shifting a 64-bit value by
  // 64, which is undefined.
  const uint64_t below = at == 0 ? 0 : index.mask & (~uint64_t{0} >> (64 - at));
  const uint64_t above = at >= 63 ? 0 : (index.mask >> at) << (at + 1);
  index.mask = below | above | (is_branch ? uint64_t{1} << at : 0);
  index.count += is_branch ? 1 : 0;
  // The angles stay known across this one add: a new branch came with its own.
  index.version = before + 1;
  // A line does not alter the order of the branches, so their names stay as they are. Names
  // already stale are not patched either; their old edits value makes NamedBranches renew them.
  if (!is_branch || index.edits != BranchEdits()) return;
  if (index.count > BranchIndex::kNamed) {
    index.edits = ~uint64_t{0};
    return;
  }
  // The new branch's line end goes in at its place among the branches.
  const int k = std::popcount(below);
  for (int j = index.count - 1; j > k; --j) index.lines[j] = index.lines[j - 1];
  const unsigned low = (1u << k) - 1;
  // Opens a clear bit at k by moving the higher ones up: begins 101 with k = 1 becomes 1001.
  // NameBranch can only set a bit, so the gap must be clear.
  index.begins = static_cast<uint8_t>((index.begins & low) | ((index.begins & ~low) << 1));
  NameBranch(k, static_cast<const TNodeBranch*>(Children()[at]));
}

void TNode::NameBranch(int k, const TNodeBranch* b) {
  branches_.lines[k] = b->Line.Handle();
  if (b->line_begin_) branches_.begins |= static_cast<uint8_t>(1u << k);
}

const TNode::BranchIndex& TNode::NamedBranches() {
  const BranchIndex& index = Branches();
  if (index.edits != BranchEdits() && index.count >= 0 && index.count <= BranchIndex::kNamed)
    NameBranches();
  return branches_;
}

void TNode::NameBranches() {
  BranchIndex& index = branches_;
  const std::vector<TElement*>& items = Children();
  index.begins = 0;
  int k = 0;
  // Takes the set bits from the lowest up, so k counts branches and not children: mask 1011 names
  // children 0, 1 and 3 as branches 0, 1 and 2.
  for (uint64_t bits = index.mask; bits != 0; bits &= bits - 1, ++k)
    NameBranch(k,
               static_cast<const TNodeBranch*>(items[static_cast<size_t>(std::countr_zero(bits))]));
  index.edits = BranchEdits();
}

void TNode::ReadAngles() {
  // Brings the index to the current version first, because a rebuild clears the angles flag and
  // would undo the setting below.
  Branches();
  const int count = ElementsCount();
  for (int i = 0; i < count; ++i)
    if (TNodeBranch* b = Branch(i)) b->sort_angle_ = b->GetAngle();
  branches_.angles = true;
}

void TNode::AddBranchSorted(TNodeBranch* branch) {
  const double angle = branch->GetAngle();
  // Stored before the insertion, since NoteAdded keeps the angles flag and that flag promises a
  // valid sort_angle_ for every branch.
  branch->sort_angle_ = angle;
  if (!Branches().angles) ReadAngles();
  // Asked only on a tie of angles, which is rare.
  bool has_tie = false;
  double tie = 0;
  const int count = ElementsCount();
  const uint64_t before = ListVersion();
  for (int i = 0; i < count; ++i) {
    TNodeBranch* b = Branch(i);
    // The first child that is not a branch ends the sorted part; inserting here keeps the branches
    // in front of the lines.
    if (!b) {
      InsertElement(i, branch);
      NoteAdded(before, static_cast<size_t>(i), true);
      return;
    }
    const double a = b->sort_angle_;
    if (a == angle && !has_tie) {
      tie = branch->GetTieAngle();
      has_tie = true;
    }
    // With angles 0.5, 1.0, 2.0 and a new 1.0, the tie angles decide: 0.3 held against -0.2 new
    // puts the new branch at index 1. When the tie angles are equal too, the new branch goes after
    // the held one.
    if (a > angle || (a == angle && b->GetTieAngle() > tie)) {
      InsertElement(i, branch);
      NoteAdded(before, static_cast<size_t>(i), true);
      return;
    }
  }
  AddElement(branch);
  NoteAdded(before, static_cast<size_t>(count), true);
}

TNodeBranch* TNode::GetNextBranchLeft(TNodeBranch* branch) {
  const BranchIndex& index = Branches();
  const std::vector<TElement*>& items = Children();
  const auto at = std::find(items.begin(), items.end(), branch);
  if (at == items.end()) return nullptr;
  const auto is_branch = [&](size_t i) {
    return index.count >= 0 ? (index.mask >> i & 1) != 0
                            : ElementAs<TNodeBranch>(items[i]) != nullptr;
  };
  // The order is circular. With children b0, b1, b2 and a line, the child after b2 is no branch,
  // so the step wraps to b0.
  const size_t next = static_cast<size_t>(at - items.begin()) + 1;
  if (next < items.size() && is_branch(next)) return static_cast<TNodeBranch*>(items[next]);
  return is_branch(0) ? static_cast<TNodeBranch*>(items.front()) : nullptr;
}

TNodeBranch* TNode::GetNextBranchRight(TNodeBranch* branch) {
  const int i = IndexOf(branch);
  if (i < 0) return nullptr;
  // Wrapping to index count - 1 works because the branches fill the front of the list without
  // gaps.
  return Branch(i == 0 ? GetBranchCount() - 1 : i - 1);
}

// The match must not change the node's children, since the loops run over the live list.
template <class Match>
TNodeBranch* TNode::FirstBranch(Match match) {
  const BranchIndex& index = Branches();
  const std::vector<TElement*>& items = Children();
  if (index.count < 0) {
    for (TElement* e : items)
      if (auto* b = ElementAs<TNodeBranch>(e); b && match(b)) return b;
    return nullptr;
  }
  for (uint64_t bits = index.mask; bits != 0; bits &= bits - 1) {
    auto* b = static_cast<TNodeBranch*>(items[static_cast<size_t>(std::countr_zero(bits))]);
    if (match(b)) return b;
  }
  return nullptr;
}

TNodeBranch* TNode::GetBranchOfLineSimp(TPolyLineElement* line) {
  return FirstBranch([line](TNodeBranch* b) { return b->HoldsLine(line); });
}

TNodeBranch* TNode::GetBranchOfLine(TPolyLineElement* line, bool begin) {
  // A null line looks for a branch that has no line, which the named handles do not serve, so it
  // takes the scan below, as does a node with too many branches to be named.
  const BranchIndex& index = line ? NamedBranches() : Branches();
  if (line && index.edits == BranchEdits()) {
    const THandle h = line->Handle();
    int k = 0;
    for (uint64_t bits = index.mask; bits != 0; bits &= bits - 1, ++k)
      if (index.lines[k] == h && ((index.begins >> k & 1) != 0) == begin)
        return static_cast<TNodeBranch*>(Children()[static_cast<size_t>(std::countr_zero(bits))]);
    return nullptr;
  }
  return FirstBranch(
      [line, begin](TNodeBranch* b) { return b->line_begin_ == begin && b->HoldsLine(line); });
}

TPolyLineElement* TNode::GetLine(TPolyLineElement* line) {
  const std::vector<TElement*>& items = Children();
  return std::find(items.begin(), items.end(), line) != items.end() ? line : nullptr;
}

int32_t TNode::GetBranchCount() {
  if (const BranchIndex& index = Branches(); index.count >= 0) return index.count;
  int32_t n = 0;
  for (TElement* e : Children())
    if (ElementAs<TNodeBranch>(e)) ++n;
  return n;
}

bool TNode::IsHit(TCoordinate* c, double tolerance) {
  return c && IsHitByXY(c->GetX(), c->GetY(), tolerance);
}

// A tolerance of 0 hits nothing, not even the exact point, and a negative one counts by its size.
bool TNode::IsHitByXY(double x, double y, double tolerance) {
  return std::hypot(GetX() - x, GetY() - y) < std::fabs(tolerance);
}

void TNode::DescribeProperties(PropertyBuilder<TNode>& b) {
  b.Float("X", &TNode::GetX, &TNode::SetX);
  b.Float("Y", &TNode::GetY, &TNode::SetY);
  b.Integer("BranchCount", &TNode::GetBranchCount, nullptr).StoredNever();
}

// ---- lookup ----

void GiveNodeBranchForLine(TPolyLineElement* line, bool begin, TNode*& node, TNodeBranch*& branch) {
  node = nullptr;
  branch = nullptr;
  if (!line) return;
  for (int i = 0; i < line->GetOwnersCount(); ++i) {
    auto* owner = ElementAs<TNode>(line->GetOwnerEntity(i));
    if (!owner) continue;
    if (TNodeBranch* b = owner->GetBranchOfLine(line, begin)) {
      node = owner;
      branch = b;
      return;
    }
  }
}

}  // namespace ulmar

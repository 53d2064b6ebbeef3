#pragma once
// The region quad tree: an integer-aligned square that splits into four half-size squares
// when a leaf holds too many elements. An element is stored in every leaf it overlaps (the
// leaf becomes one more of its owners); the root grows outwards for an element outside it.
// Children of an inner node: 0 lower left, 1 lower right, 2 upper left, 3 upper right.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "platform/application/huge_pages.h"

namespace ulmar {

class TQTree : public TRectEntity {
  ULMAR_CLASS(TQTree, TRectEntity)

  int32_t Level = 0;         // 0 for a new tree, parent + 1 for a node made by a split or growth
  int32_t QWidth = 0;        // the side of the square; 0 until the first Extend
  int32_t QMinWidth = 1;     // stored and published; no operation reads it
  int32_t MaxLeafCount = 0;  // 0 or less: the class's default

  void AfterConstruction() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // The square's minimum corner follows these; the walks read it from the node itself. A
  // corner that does not round into 32 bits raises ERangeError and changes nothing.
  void SetMinX(double v) override;
  void SetMinY(double v) override;
  void SetRect(TRectangle* r) override;
  void Assign(const TElement* source) override;

  virtual int32_t MaxCountInCell();
  virtual void AddDirectlyEx(TElement* e);
  // The element's rectangle; outputs untouched for an element the tree does not index.
  virtual void GiveElementRectangle(TElement* e, double& x1, double& y1, double& x2,
                                    double& y2) = 0;
  virtual bool ElementIsOverRectangle(TElement* e, double x1, double y1, double x2, double y2);
  // Kind 64: the message's data element is added with its bounding rectangle.
  virtual void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled);

  // The root square for the rectangle (VratNormCtverec); an empty rectangle (corners at
  // 1e30) leaves the tree as it is, one beyond 32-bit squares raises
  // "Chyba při rozšiřování QTree".
  void SetForRectangle(double x1, double y1, double x2, double y2);
  // Grows the tree to the element's rectangle, then stores it. An element without a valid
  // rectangle has no place and is not stored. Errors of the insertion reach the caller.
  void Extend(TElement* e);
  // Stores the element without growing the tree: outside the square it is not stored.
  void Add(TElement* e);
  // Stores the element in every leaf whose square overlaps the rectangle and whose own test
  // accepts it. A failing sub-tree does not stop the others; the first error is raised
  // again once every sub-tree has been tried.
  void AddRectElement(TElement* e, double x1, double y1, double x2, double y2);
  // Grows the root until the rectangle lies inside it; the old sub-trees hang under the
  // node that takes the old square. A rectangle beyond the reach of 32-bit widths raises
  // "Chyba při rozšiřování QTree" and leaves the tree as it was.
  void ExtendQuad(double x1, double y1, double x2, double y2);
  // The four quarter nodes (lower left, lower right, upper left, upper right), not attached.
  void CreateSubQTrees(TQTree*& q1, TQTree*& q2, TQTree*& q3, TQTree*& q4);
  // Splits a leaf one level deep. When the elements' rectangles share a point and some
  // quarter would receive every element (coincident or covering elements), no split below
  // could separate them: the split is not made, and is next tried when the leaf has
  // doubled.
  void MakeNewQTreeAndMove();
  // Adds e to this node when its rectangle overlaps the square.
  void AddDirectly(TElement* e);

  // Closed overlap with the square: touching counts.
  bool IsOverRectangle(double x1, double y1, double x2, double y2);
  // The rectangle lies inside the closed square.
  bool RectangleIsIn(double x1, double y1, double x2, double y2);
  // Open at the minimum, closed at the maximum.
  bool XYIsIn(double x, double y);
  // The integer square (x, y, w) lies inside this node's square, which is not narrower.
  bool IsIn(int64_t x, int64_t y, int64_t w);
  bool IsOver(int64_t x, int64_t y, int64_t w);
  bool HasLeafOverRectangle(double x1, double y1, double x2, double y2);
  bool HasElementOverRectangle(double x1, double y1, double x2, double y2);
  // Lets go of the elements of every leaf; the nodes stay.
  void Empty();
  // The owner that is a TQTree (none for the root) and this node's index in it (not set
  // without a parent).
  void GetPaterAndSelfIndex(TQTree*& parent, int& index);

  bool GetIsLeaf();
  int32_t GetElements_Count();
  int32_t GetLeavesCount();
  int32_t GetQXMin();
  int32_t GetQYMin();
  void SetQXMin(int32_t v);
  void SetQYMin(int32_t v);
  void SetQWidth(int32_t v);
  void SetQMinWidth(int32_t v) { QMinWidth = v; }
  void SetMaxLeafCount(int32_t v) { MaxLeafCount = v; }

  // What the node notes of a child, in half a cache line: the element's rectangle when it
  // was filed (unbounded for an element without one, which the element's own test then
  // decides), or a sub-tree's square. The corners are floats rounded outwards, so a note
  // never misses what the exact rectangle meets; walks read these instead of reaching into
  // each child, and decide by the child itself where a note is not exact.
  struct Filed {
    float x1, y1, x2, y2;
    TElement* element;
    // For a sub-tree: kTree, kInexact when its square does not fit floats, and the address
    // of its own notes when last seen. A walk only prefetches there, so that the sub-tree's
    // notes load while the sub-tree itself does; it may be out of date and is never read
    // through. Zero for an element.
    uintptr_t sub = 0;

    static constexpr uintptr_t kTree = 1;
    static constexpr uintptr_t kInexact = 2;

    bool IsTree() const { return sub != 0; }
    bool IsExact() const { return !(sub & kInexact); }
    uintptr_t NotesAt() const { return sub & ~(kTree | kInexact); }
    bool Misses(double qx1, double qy1, double qx2, double qy2) const {
      return x2 < qx1 || x1 > qx2 || y2 < qy1 || y1 > qy2;
    }
  };
  // What a leaf notes of a child element, in a quarter of a cache line: the rectangle when
  // it was filed, in 16-bit steps of the leaf's grid rounded outwards (the ends of the range
  // stand for everything beyond them), so that a leaf's notes scan in half the memory.
  struct LeafNote {
    uint16_t x1, y1, x2, y2;
    TElement* element;
  };
  // The steps of a leaf's notes: the square, when they were made, maps to 16384 .. 49152.
  struct NoteGrid {
    double x0 = 0, y0 = 0, scale = 0;
    uint16_t DownX(double x) const { return Down(x, x0); }
    uint16_t DownY(double y) const { return Down(y, y0); }
    uint16_t UpX(double x) const { return Up(x, x0); }
    uint16_t UpY(double y) const { return Up(y, y0); }

  private:
    // Monotone in v, so that every rectangle meeting another keeps meeting it in steps.
    uint16_t Down(double v, double at) const {
      const double q = std::floor(kMid + (v - at) * scale);
      if (!(q > 0)) return 0;  // NaN too
      return q >= 65535 ? 65535 : static_cast<uint16_t>(q);
    }
    uint16_t Up(double v, double at) const {
      const double q = std::ceil(kMid + (v - at) * scale);
      if (!(q < 65535)) return 65535;  // NaN too
      return q <= 0 ? 0 : static_cast<uint16_t>(q);
    }
    static constexpr double kMid = 16384;
  };
  // A node's notes in one block: this head, then the notes, leaf notes when every child is an
  // element, else one note per child. A walk reads the head and the notes in a row.
  struct NotesHead {
    NoteGrid grid;  // of leaf notes
    uint32_t count = 0;
    uint32_t room : 31 = 0;  // bytes for notes after the head
    uint32_t leaf : 1 = 0;
    const LeafNote* LeafNotes() const { return reinterpret_cast<const LeafNote*>(this + 1); }
    const Filed* Children() const { return reinterpret_cast<const Filed*>(this + 1); }
  };
  // The notes of a node as they stand.
  struct Notes {
    std::span<const Filed> children;
    std::span<const LeafNote> leaf;
    const NoteGrid* grid;
  };
  // One note per child, in child order. Kept as the tree files and lets go of children;
  // after any other change of the list (an element removed or freed from outside) the notes
  // are made again from the children as they stand.
  Notes FiledNotes();
  // The same as one block; none for a node without children.
  const NotesHead* CurrentNotes() {
    if (filed_version_ != ListVersion()) Refile();
    return notes_.get();
  }
  // Changes whenever the list of any node of any tree changes or a node's notes move: while
  // it stands, every note that was current is current still.
  static uint64_t WalkEpoch() { return TSuperList::WatchedChanges() + notes_moves_; }
  // Whether every node below this one keeps current notes and every sub-tree's note says
  // where its notes are, as of now: then a walk may go from note to note without reaching
  // into the nodes. After a change the answer is no until the tree has been walked a while
  // without one; the notes are then checked through once.
  bool NotesSettled();
  // Of a node whose notes are settled: where a walk of a rectangle (grown by the tolerance)
  // may start instead of here, because no node above that one but its ancestors meets the
  // rectangle and its ancestors hold no elements; none when the walk starts here.
  struct WalkStart {
    TQTree* node;
    const NotesHead* notes;
  };
  const WalkStart* StartFor(double x1, double y1, double x2, double y2) const;
  // The children as they stand, for walks.
  const std::vector<TElement*>& Children() { return List().Items(); }
  // The child at i when this node is inner, else none.
  TQTree* SubTree(int i);
  // The square's corners, exact in double for every 32-bit origin and width. They are kept
  // with the node as its rectangle is set through the tree's own setters (QXMin, QYMin,
  // QWidth, MinX, MinY, the rectangle itself); moving the rectangle otherwise leaves them.
  double SquareMinX() const { return square_x_; }
  double SquareMinY() const { return square_y_; }
  double SquareMaxX() const { return square_x_ + QWidth; }
  double SquareMaxY() const { return square_y_ + QWidth; }

  static void DescribeProperties(PropertyBuilder<TQTree>& b);

protected:
  // The capacity when MaxLeafCount is not positive.
  virtual int32_t DefaultCountInCell() = 0;
  // Adds the element to this leaf and notes its rectangle, so that walks need not reach
  // into the element to pass it by.
  void File(TElement* e);

private:
  void SetSquare(int64_t x, int64_t y, int64_t w);
  // The leaf has grown past its capacity and may split: when more than its capacity of
  // elements do not cover the whole square.
  void SplitWhenFull();
  int32_t CoveringCount();
  // The rectangles of the leaf's elements and the square have a common point.
  bool ElementsSharePoint();
  void ReadSquare();
  static void CheckSquareCorner(double v);
  double square_x_ = 0;
  double square_y_ = 0;
  // Adopts a sub-tree, noting its square.
  void FileSubTree(TQTree* sub);
  // Lets go of every child and forgets the filed rectangles.
  void LetGoOfAll();
  // The notes made again from the children; the note of an element (filed or not).
  void Refile();
  Filed NoteOf(TElement* e);
  // After the notes moved in memory: the parent's note of this sub-tree learns where.
  void TellParentWhereNotesAre();
  // The list's version that the notes describe, and the notes.
  uint64_t filed_version_ = ~uint64_t{0};
  struct FreeNotes {
    void operator()(NotesHead* h) const;
  };
  std::unique_ptr<NotesHead, FreeNotes> notes_;
  // Below this many elements a refused split is not tried again.
  int32_t split_retry_at_ = 0;
  // Walks without a change since quiet_since_, and how many make the notes worth checking.
  uint32_t quiet_walks_ = 0;
  uint32_t settle_after_ = 32;
  uint64_t quiet_since_ = ~uint64_t{0};
  // The epoch at which the notes below were found settled.
  uint64_t settled_at_ = ~uint64_t{0};
  static inline uint64_t notes_moves_ = 0;
  // For each cell of a grid over the square, the deepest node whose square holds the cell
  // and whose way down meets nothing else inside the cell; made when the notes settle.
  struct WalkStarts {
    double x0, y0, cell;
    int side;
    std::vector<WalkStart, THugePageAllocator<WalkStart>> starts;
  };
  std::unique_ptr<WalkStarts> walk_starts_;
  void MakeWalkStarts(uint64_t nodes);
  // The cells from (cx1, cy1) to before (cx2, cy2), inside the square of at's node, start
  // there or below.
  static void FillWalkStarts(WalkStarts& grid, WalkStart at, int cx1, int cy1, int cx2, int cy2);
  // Room for `count` notes of the kind; the notes kept are kept when the kind stays.
  void MakeRoom(bool leaf, uint32_t count);
  Filed* MutableChildren() { return reinterpret_cast<Filed*>(notes_.get() + 1); }
  LeafNote* MutableLeafNotes() { return reinterpret_cast<LeafNote*>(notes_.get() + 1); }
  uint32_t NotesCount() const { return notes_ ? notes_->count : 0; }
  bool HasLeafNotes() const { return notes_ && notes_->count && notes_->leaf; }
  bool HasChildNotes() const { return notes_ && notes_->count && !notes_->leaf; }
  // Every node below made current, each sub-tree's note told where its notes are; counts
  // the nodes.
  void SettleNotes(uint64_t& nodes);
  // The grid of leaf notes from the square as it stands.
  void StartGrid();
  // The element's rectangle as the notes take it: unbounded for one without a rectangle,
  // which its own test then decides.
  TDoubleRect FiledRectangle(TElement* e);
  // The notes of an element on this leaf's grid.
  LeafNote LeafNoteOf(TElement* e);
  // Where the node's notes lie, for the parent's note.
  uintptr_t NotesAddress() const;
};

class TRectEntityQTree : public TQTree {
  ULMAR_CLASS(TRectEntityQTree, TQTree)

  // A TRectEntity whose IsOverRegionEx accepts this node's square; other elements are not
  // stored.
  void AddDirectlyEx(TElement* e) override;
  // The bounding rectangle of a TRectEntity.
  void GiveElementRectangle(TElement* e, double& x1, double& y1, double& x2, double& y2) override;
  // NextRectEntity: a TRectEntity extends the tree.
  void SetNextRectEntity(TElement* e);

  static void DescribeProperties(PropertyBuilder<TRectEntityQTree>& b);

protected:
  int32_t DefaultCountInCell() override { return 64; }
};

}  // namespace ulmar

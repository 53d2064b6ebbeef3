// The notes a quad-tree node keeps of its children for walks: they follow the list through
// the tree's own filing, removals and frees from outside, moves and growth.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "geometry/index/qtree.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

// The fixture's maker of boxes.
using MakeBox = std::function<TRectEntity*(double, double, double, double)>;

class QTreeNotes : public IndexTest {
protected:
  MakeBox Boxes() {
    return [this](double x1, double y1, double x2, double y2) { return Box(x1, y1, x2, y2); };
  }
};

// The note's box is the least float box around the rectangle.
void ExpectTightAround(const TQTree::Filed& note, double x1, double y1, double x2, double y2) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  EXPECT_LE(note.x1, x1);
  EXPECT_GT(std::nextafter(note.x1, kInf), x1);
  EXPECT_LE(note.y1, y1);
  EXPECT_GT(std::nextafter(note.y1, kInf), y1);
  EXPECT_GE(note.x2, x2);
  EXPECT_LT(std::nextafter(note.x2, -kInf), x2);
  EXPECT_GE(note.y2, y2);
  EXPECT_LT(std::nextafter(note.y2, -kInf), y2);
}

// Every node's notes stand for its children as they are: same elements in the same order,
// sub-trees by their squares, elements by their rectangles. A node of elements alone keeps
// leaf notes, in steps of its grid rounded outwards.
void ExpectNotesMatch(TQTree* node) {
  const TQTree::Notes notes = node->FiledNotes();
  ASSERT_EQ(static_cast<int>(notes.children.size() + notes.leaf.size()), node->ElementsCount());
  bool any_tree = false;
  for (int i = 0; i < node->ElementsCount(); ++i) any_tree |= node->SubTree(i) != nullptr;
  EXPECT_EQ(notes.leaf.empty(), any_tree || node->ElementsCount() == 0);
  for (int i = 0; i < node->ElementsCount(); ++i) {
    TElement* child = node->Get(i);
    if (!notes.leaf.empty()) {
      const TQTree::LeafNote& note = notes.leaf[i];
      const TQTree::NoteGrid& grid = *notes.grid;
      EXPECT_EQ(note.element, child);
      auto* r = ElementAs<TRectEntity>(child);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(note.x1, grid.DownX(r->GetMinX()));
      EXPECT_EQ(note.y1, grid.DownY(r->GetMinY()));
      EXPECT_EQ(note.x2, grid.UpX(r->GetMaxX()));
      EXPECT_EQ(note.y2, grid.UpY(r->GetMaxY()));
      continue;
    }
    const TQTree::Filed& note = notes.children[i];
    EXPECT_EQ(note.element, child);
    if (TQTree* sub = node->SubTree(i)) {
      EXPECT_TRUE(note.IsTree());
      ExpectTightAround(note, sub->SquareMinX(), sub->SquareMinY(), sub->SquareMaxX(),
                        sub->SquareMaxY());
      ExpectNotesMatch(sub);
    } else {
      EXPECT_FALSE(note.IsTree());
      auto* r = ElementAs<TRectEntity>(child);
      ASSERT_NE(r, nullptr);
      ExpectTightAround(note, r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY());
    }
  }
}

// A leaf's steps keep every meeting of rectangles: a rectangle that meets another meets it
// in steps, on the grid of a small leaf, of a huge one and of one far from the origin.
TEST(QTreeNoteGrid, StepsKeepEveryMeeting) {
  const TQTree::NoteGrid grids[] = {{0, 0, 32768.0 / 1},
                                    {-900000, -1230000, 32768.0 / 2048},
                                    {1.5e9, -1.7e9, 32768.0 / 1024},
                                    {-2147483648.0, -2147483648.0, 32768.0 / 2147483648.0}};
  std::mt19937_64 rng(3);
  for (const TQTree::NoteGrid& g : grids) {
    const double span = 4 * 32768.0 / g.scale;
    std::uniform_real_distribution<double> at(-span / 2, span);
    for (int i = 0; i < 20000; ++i) {
      double a = g.x0 + at(rng), b = g.x0 + at(rng);
      if (a > b) std::swap(a, b);
      // The other interval ends at, just before or just after a.
      const double c = i % 3 == 0 ? a : std::nextafter(a, i % 3 == 1 ? -1e300 : 1e300);
      const double d = g.x0 + at(rng);
      const double lo = std::min(c, d), hi = std::max(c, d);
      const bool meet = a <= hi && b >= lo;
      const bool steps_meet = g.DownX(a) <= g.UpX(hi) && g.UpX(b) >= g.DownX(lo);
      if (meet) {
        ASSERT_TRUE(steps_meet) << a << " " << b << " " << lo << " " << hi;
      }
    }
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(g.DownX(-kInf), 0);
    EXPECT_EQ(g.UpX(kInf), 65535);
    EXPECT_EQ(g.DownY(std::nan("")), 0);
    EXPECT_EQ(g.UpY(std::nan("")), 65535);
  }
}

// The elements whose rectangles meet the query, by a scan of all of them.
std::set<TElement*> Scan(const std::vector<TRectEntity*>& all, double x1, double y1, double x2,
                         double y2) {
  std::set<TElement*> hit;
  for (TRectEntity* e : all)
    if (e->IsOverRegion(x1, y1, x2, y2)) hit.insert(e);
  return hit;
}

// The first leaf (or the root) that holds the element.
TQTree* LeafOf(TQTree& tree, TElement* e) {
  auto* owned = ElementAs<TOwnerEntity>(e);
  for (int i = 0; owned && i < owned->GetOwnersCount(); ++i)
    if (auto* q = ElementAs<TQTree>(owned->GetOwnerEntity(i))) return q;
  return &tree;
}

// Takes the element out of every leaf, as before it moves.
void TakeOut(TQTree& tree, TElement* e) {
  for (TQTree* leaf = LeafOf(tree, e); leaf->IndexOf(e) >= 0; leaf = LeafOf(tree, e))
    leaf->RemoveElement(e);
}

using Elements = std::vector<TRectEntity*>;

// A change of a tree, and of the list of its elements to match.
struct Change {
  const char* name;
  std::function<void(TRectEntityQTree&, Elements&)> change;
};

// Changes that code outside the tree makes to its nodes' lists.
Change RemovedFromItsLeaves() {
  return {"removed from its leaves", [](TRectEntityQTree& tree, Elements& all) {
            TakeOut(tree, all[3]);
            all.erase(all.begin() + 3);
          }};
}
Change Freed() {
  return {"freed", [](TRectEntityQTree&, Elements& all) {
            all[5]->Free();
            all.erase(all.begin() + 5);
          }};
}

Change InsertedAtTheFrontOfALeaf(MakeBox box) {
  return {"inserted at the front of a leaf from outside",
          [box](TRectEntityQTree& tree, Elements& all) {
            // A point at the middle of the leaf lies in no other leaf.
            TQTree* leaf = LeafOf(tree, all[0]);
            const double x = leaf->SquareMinX() + leaf->QWidth / 2.0;
            const double y = leaf->SquareMinY() + leaf->QWidth / 2.0;
            TRectEntity* e = box(x, y, x, y);
            leaf->InsertElement(0, e);
            all.push_back(e);
          }};
}
Change GrownByAFarElement(MakeBox box, TDoubleRect far) {
  return {"grown by a far element", [box, far](TRectEntityQTree& tree, Elements& all) {
            TRectEntity* e = box(far.MinX, far.MinY, far.MaxX, far.MaxY);
            tree.Extend(e);
            all.push_back(e);
          }};
}

TEST_F(QTreeNotes, NotesFollowRemovalsFreesMovesAndGrowth) {
  const MakeBox box = Boxes();
  const Change steps[] = {
      RemovedFromItsLeaves(),
      Freed(),
      {"moved and filed again",
       [](TRectEntityQTree& tree, Elements& all) {
         TakeOut(tree, all[7]);
         all[7]->SetByDoubleRect({40.5, 3.5, 42, 5});
         tree.Extend(all[7]);
       }},
      InsertedAtTheFrontOfALeaf(box),
      GrownByAFarElement(box, {-300, 900, -299, 901}),
      {"re-added after growth",
       [](TRectEntityQTree& tree, Elements& all) {
         TakeOut(tree, all[1]);
         tree.Extend(all[1]);
       }},
  };
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->MaxLeafCount = 4;
  std::vector<TRectEntity*> all;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> at(0, 60);
  for (int i = 0; i < 60; ++i) {
    const double x = at(rng), y = at(rng);
    all.push_back(Box(x, y, x + i % 4, y + i % 3));
    tree->Extend(all.back());
  }
  ASSERT_FALSE(tree->GetIsLeaf());
  for (const Change& step : steps) {
    SCOPED_TRACE(step.name);
    // A walk first, so that the notes were made before the change.
    WalkSet(tree.get(), 0, 0, 60, 60);
    step.change(*tree, all);
    for (int q = 0; q < 40; ++q) {
      const double x = at(rng) - 10, y = at(rng) - 10, w = q % 5 * 4;
      EXPECT_EQ(WalkSet(tree.get(), x, y, x + w, y + w), Scan(all, x, y, x + w, y + w))
          << "query " << q;
    }
    for (TRectEntity* e : all)
      EXPECT_TRUE(
          WalkSet(tree.get(), e->GetMinX(), e->GetMinY(), e->GetMinX(), e->GetMinY()).count(e));
    ExpectNotesMatch(tree.get());
  }
}

TEST_F(QTreeNotes, AFreedSubTreeLeavesNoNoteBehind) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->SetQWidth(16);
  tree->MaxLeafCount = 1;
  TRectEntity* a = Box(1, 1, 2, 2);
  TRectEntity* b = Box(12, 12, 13, 13);
  tree->Add(a);
  tree->Add(b);
  ASSERT_FALSE(tree->GetIsLeaf());
  EXPECT_EQ(WalkSet(tree.get(), 0, 0, 16, 16), (std::set<TElement*>{a, b}));
  tree->FreeElement(tree->SubTree(0));
  EXPECT_EQ(WalkSet(tree.get(), 0, 0, 16, 16), (std::set<TElement*>{b}));
  ExpectNotesMatch(tree.get());
}

// A walker of a derived class: it reads every node it passes and decides by QGoInside.
class CheckedWalker : public TQTreeWalker {};

std::vector<TElement*> CheckedWalk(TQTree* tree, double x1, double y1, double x2, double y2,
                                   double tol) {
  CheckedWalker walker;
  return Walk(walker, tree, x1, y1, x2, y2, tol);
}

// Once a tree has been walked a while without a change, walks go from note to note and start
// below the root where the query lies inside one cell: they answer what a walker that reads
// every node answers, in the same order, and every change from outside is followed from the
// next call on, in the middle of a walk too.
TEST_F(QTreeNotes, SettledWalksAnswerAsCheckedOnesAndFollowChangesFromOutside) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->SetQWidth(1024);
  tree->MaxLeafCount = 4;
  std::vector<TRectEntity*> all;
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> at(0, 1000);
  for (int i = 0; i < 3000; ++i) {
    const double x = at(rng), y = at(rng);
    all.push_back(Box(x, y, x + i % 5, y + i % 7 * 0.5));
    tree->Add(all.back());
  }
  const auto settle = [&] {
    for (int i = 0; i < 100000 && !tree->NotesSettled(); ++i) Walk(tree.get(), 1, 1, 1, 1);
    ASSERT_TRUE(tree->NotesSettled());
  };
  // Walks against checked walks; how many of them started below the root.
  const auto compare = [&] {
    int below = 0;
    for (int q = 0; q < 300; ++q) {
      const double x = at(rng), y = at(rng), w = q % 4 == 0 ? 100 : q % 3 * 3.0;
      const double tol = q % 5 == 0 ? 0.5 : 0;
      const bool settled = tree->NotesSettled();
      const TQTree::WalkStart* start =
          settled ? tree->StartFor(x - tol, y - tol, x + w + tol, y + w + tol) : nullptr;
      below += start && start->node != tree.get();
      EXPECT_EQ(Walk(tree.get(), x, y, x + w, y + w, tol),
                CheckedWalk(tree.get(), x, y, x + w, y + w, tol))
          << "query " << q;
    }
    return below;
  };
  settle();
  EXPECT_GT(compare(), 100);
  for (int q = 0; q < 50; ++q) {
    const double x = at(rng), y = at(rng);
    EXPECT_EQ(WalkSet(tree.get(), x, y, x + 20, y + 20), Scan(all, x, y, x + 20, y + 20));
  }

  const MakeBox box = Boxes();
  const Change changes[] = {
      RemovedFromItsLeaves(),
      Freed(),
      InsertedAtTheFrontOfALeaf(box),
      {"a sub-tree freed by its node",
       [](TRectEntityQTree& tree, Elements&) {
         ASSERT_NE(tree.SubTree(1), nullptr);
         TQTree* node = tree.SubTree(1)->SubTree(2);
         ASSERT_NE(node, nullptr);
         ASSERT_NE(node->SubTree(3), nullptr);
         node->FreeElement(node->SubTree(3));
       }},
      GrownByAFarElement(box, {-3000, 5000, -2999, 5001}),
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    settle();
    change.change(*tree, all);
    compare();
    ExpectNotesMatch(tree.get());
    settle();
    EXPECT_GT(compare(), 100);
  }

  // In the middle of a walk: an element that a later leaf would answer is freed.
  settle();
  for (int q = 0; q < 20; ++q) {
    const double x = at(rng), y = at(rng);
    const std::vector<TElement*> whole = CheckedWalk(tree.get(), x, y, x + 60, y + 60, 0);
    TQTreeWalker walker;
    ASSERT_TRUE(tree->NotesSettled());
    TElement* first = walker.GetFirstElementForRectangle(tree.get(), x, y, x + 60, y + 60, 0);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(first, whole[0]);
    TElement* victim = whole.back();
    if (victim == first || walker.Node->IndexOf(victim) >= 0) continue;
    victim->Free();
    all.erase(std::find(all.begin(), all.end(), victim));
    std::vector<TElement*> rest;
    for (TElement* e = walker.GetNextElement(); e; e = walker.GetNextElement()) rest.push_back(e);
    std::vector<TElement*> expected(whole.begin() + 1, whole.end());
    std::erase(expected, victim);
    EXPECT_EQ(rest, expected) << "query " << q;
    settle();
  }
}

// Far from the origin floats hold neither the squares nor the corners exactly: the walk
// still enters just the leaves whose squares meet the query, and finds what a scan finds.
TEST_F(QTreeNotes, FarFromTheOriginWalksDecideByExactSquares) {
  const double x0 = 1500000000.5, y0 = -1700000000.25;  // a float step here is 128
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->MaxLeafCount = 4;
  std::vector<TRectEntity*> all;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> at(0, 256);
  for (int i = 0; i < 300; ++i) {
    const double x = x0 + at(rng), y = y0 + at(rng);
    // Points and short boxes, every tenth a long bar across many leaves.
    const double w = i % 10 == 0 ? 64 : i % 3 * 0.75, h = i % 10 == 5 ? 64 : i % 5 * 0.5;
    all.push_back(Box(x, y, x + w, y + h));
    tree->Extend(all.back());
  }
  ASSERT_FALSE(tree->GetIsLeaf());
  ExpectNotesMatch(tree.get());
  // Each element comes once for each leaf that holds it and whose square meets the query.
  std::function<int(TQTree*, double, double, double, double)> expected =
      [&](TQTree* node, double x1, double y1, double x2, double y2) {
        if (!node->IsOverRectangle(x1, y1, x2, y2)) return 0;
        int n = 0;
        if (node->GetIsLeaf()) {
          for (int i = 0; i < node->ElementsCount(); ++i)
            n += ElementAs<TRectEntity>(node->Get(i))->IsOverRegion(x1, y1, x2, y2);
          return n;
        }
        for (int i = 0; i < node->ElementsCount(); ++i)
          if (TQTree* sub = node->SubTree(i)) n += expected(sub, x1, y1, x2, y2);
        return n;
      };
  std::vector<TQTree*> leaves;
  std::function<void(TQTree*)> collect = [&](TQTree* node) {
    if (node->GetIsLeaf()) leaves.push_back(node);
    for (int i = 0; i < node->ElementsCount(); ++i)
      if (TQTree* sub = node->SubTree(i)) collect(sub);
  };
  collect(tree.get());
  int checked = 0;
  for (TQTree* leaf : leaves) {
    // Windows that end just short of the leaf's left or lower edge, or on it, across the
    // elements of the leaf (long ones reach into the neighbour).
    for (double off : {-0.001, 0.0}) {
      const double x = leaf->SquareMinX() + off, y = leaf->SquareMinY() + off;
      const double mid = leaf->QWidth / 2.0;
      const double windows[][4] = {{x - 2, y, x, y + mid}, {x, y - 2, x + mid, y}};
      for (const auto& w : windows) {
        EXPECT_EQ(static_cast<int>(Walk(tree.get(), w[0], w[1], w[2], w[3]).size()),
                  expected(tree.get(), w[0], w[1], w[2], w[3]));
        EXPECT_EQ(WalkSet(tree.get(), w[0], w[1], w[2], w[3]), Scan(all, w[0], w[1], w[2], w[3]));
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace ulmar::test

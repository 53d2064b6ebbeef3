/*
 * Traces faces along the branches of a connected node graph and files the resulting areas in a new
 * tree. The tree walk offers free branches to a tracer, which first walks the face to learn its
 * signed area and path, and builds an area only when that walk closed and the face is large
 * enough. The right area and the NotRegularArea mark on the branches are the state both classes
 * share: they tell which branches are already dealt with. The branches must know their far nodes
 * before this runs.
 */
#include "geometry/topology/faces.h"

#include <cmath>

#include "geometry/index/qtree.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/topology/label_points.h"
#include "geometry/topology/nodes.h"
#include "geometry/walkers/object_walkers.h"
#include "model/core/world_hooks.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateAreaForBranch, "topology")
ULMAR_DEFINE_CLASS(TCreateAreasForQTree, "topology")

void TCreateAreaForBranch::DoIt() {
  TTool::DoIt();
  // The tracer is used for one branch after another, so the results of the last run are cleared
  // before any early return; otherwise the caller would file the previous area again.
  SetOutput(nullptr);
  NotClosed = false;
  LabelInside = false;
  auto* b = ElementAs<TNodeBranch>(GetInput());
  if (!b || !b->GetLine() || !b->GetNode() || b->GetRightArea() || b->NotRegularArea) return;
  bool ok = false;
  int32_t count = 0;
  AreaValue = 0;
  path_.clear();
  // This pre-walk builds nothing: it reports whether the face closes within MaxSteps, its signed
  // area and the branches passed.
  b->GiveRightAreaPropertyAndSet(AreaValue, ok, count, true, MaxSteps, &path_);
  if (!ok) NotClosed = true;
  // Failed walks keep their marks, so that their branches are not tried again.
  if (!ok || !(std::fabs(AreaValue) > LeastFaceArea)) return;
  const bool negative = AreaValue < 0;
  // A face that is built takes back the mark, here for the starting branch and in the loop for the
  // others.
  b->NotRegularArea = false;
  // The walk below takes the branches of the closed pre-walk, in its order (making the area
  // changes nothing that the steps read); AreaValue is already their sum.
  auto* area = New<TPolyLineAreaElement>();
  area->AddPolyLine(b->GetLine(), b->GetLineBegin());
  if (negative)
    area->IsHole = true;
  else
    b->SetRightArea(area);
  for (THandle handle : path_) {
    // A branch that went meanwhile ends the walk, as a step that finds none does.
    auto* next = static_cast<TNodeBranch*>(ElementByHandle(handle));
    if (!next) break;
    next->NotRegularArea = false;
    next->SetRightArea(area);
    area->AddPolyLine(next->GetLine(), next->GetLineBegin());
    ProcessPendingMessages();
  }
  NoteLinesOnly(area);
  // A positive face is bounded and gets its label at once; a negative one is an outer ring, for
  // which no label is sought.
  if (AreaValue > 0) {
    LabelInside = PlaceAreaLabelReported(area) == TLabelPlacement::Inside;
  } else {
    area->IsHole = true;
  }
  SetOutput(area);
}

void TCreateAreaForBranch::DescribeProperties(PropertyBuilder<TCreateAreaForBranch>& b) {
  b.Float("AreaValue", &TCreateAreaForBranch::AreaValue, nullptr);
}

namespace {

// Every branch of the tree's nodes: no face can need more steps.
int32_t BranchesBelow(TElement* e) {
  // A node answers with its own count and other poly elements with 0, so the recursion does not
  // descend into the vertices of lines. Nodes with 2, 3 and 3 branches give 8, which makes the
  // step limit 9.
  if (auto* node = ElementAs<TNode>(e)) return node->GetBranchCount();
  auto* entity = ElementAs<TEntity>(e);
  if (!entity || ElementAs<TPolyElement>(e)) return 0;
  int32_t n = 0;
  for (int i = 0; i < entity->ElementsCount(); ++i) n += BranchesBelow(entity->Get(i));
  return n;
}

}  // namespace

void TCreateAreasForQTree::DoIt() {
  if (!ElementAs<TOwnerEntity>(GetInput())) return;
  // The tree must exist before the walk starts, because Process files each area into it as soon as
  // it is made.
  TRectEntityQTree* tree = New<TRectEntityQTree>();
  area_tree_ = tree;
  AreasCount = 0;
  NotClosedFaces.clear();
  labelled_.clear();
  max_steps_ = BranchesBelow(GetInput()) + 1;
  TProchazecListuQTreeGauge::DoIt();
  SetOutput(tree);
}

void TCreateAreasForQTree::Process(TElement* e) {
  Step();
  TOwnerEntity* nodes = LeafNodes(e);
  TRectEntityQTree* tree = area_tree_.Get();
  if (!nodes || !tree) return;
  ElementPtr<TCreateAreaForBranch> make(New<TCreateAreaForBranch>());
  make->MaxSteps = max_steps_;
  for (int i = 0; i < nodes->ElementsCount(); ++i) {
    auto* node = ElementAs<TNode>(nodes->Get(i));
    if (!node) continue;
    for (int k = 0; k < node->ElementsCount(); ++k) {
      TNodeBranch* branch = node->Branch(k);
      // Once a face is traced, its other branches carry its area and are passed over, so the
      // inside of a triangle is built once and not three times.
      if (!branch || !branch->GetLine() || branch->GetRightArea() || branch->NotRegularArea)
        continue;
      make->SetInput(branch);
      make->DoIt();
      ProcessPendingMessages();
      if (make->NotClosed) {
        const std::string text = "Plochu nelze uzavřít: linie č. " +
                                 branch->GetLine()->GetPropertyStringByName("Cislo") + " v uzlu " +
                                 FloatToStr(node->GetX()) + ", " + FloatToStr(node->GetY());
        NotClosedFaces.push_back(text);
        PostProtocolText(text);
      }
      // The output is null for a walk that did not close and for a sliver; only the former leaves
      // a text.
      if (auto* area = ElementAs<TRectEntity>(make->GetOutput())) {
        ++AreasCount;
        // The version is noted right after the label was placed, so that a later change to the
        // area's list can be told by comparing.
        if (make->LabelInside) labelled_.emplace_back(area->Handle(), area->ListVersion());
        tree->SetNextRectEntity(area);
      }
    }
  }
}

void TCreateAreasForQTree::DescribeProperties(PropertyBuilder<TCreateAreasForQTree>& b) {
  b.Integer("AreasCount", &TCreateAreasForQTree::AreasCount, nullptr);
}

}  // namespace ulmar

/*
 * Finds the nodes where a given number of lines meet, and turns such nodes back into line
 * elements. The main tool loads the lines into a tree of end points, then runs a chain of walkers
 * over it that make nodes, connect them, pick the matching ones into Output and remove the links
 * to the lines. The order matters, because branches can be counted only once the nodes are
 * connected. The temporary tree and line list are dropped before the final trimming to the view.
 */
#include "geometry/connections/line_connections.h"

#include <string>
#include <unordered_set>

#include "geometry/connections/model_view.h"
#include "geometry/index/space_rect.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/nodes.h"
#include "geometry/walkers/line_loaders.h"
#include "model/core/world_hooks.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindBreakLineConnections, "connections")
ULMAR_DEFINE_CLASS(TFindSingleNodesInQTree, "connections")
ULMAR_DEFINE_CLASS(TFindLinesInNodesForEntity, "connections")

void TFindBreakLineConnections::DescribeProperties(PropertyBuilder<TFindBreakLineConnections>& b) {
  using T = TFindBreakLineConnections;
  b.Boolean("ByProjection", &T::ByProjection, &T::ByProjection);
  b.Element<TElement>("Projection", &T::GetProjection, &T::SetProjection).TypeName("TProjection");
  b.Integer("ConnectionsNumber", &T::ConnectionsNumber, &T::ConnectionsNumber);
  b.Boolean("AllNodes", &T::AllNodes, &T::AllNodes);
}

void TFindBreakLineConnections::DoIt() {
  TTool::DoIt();
  auto* layer = dynamic_cast<TRectEntity*>(GetInput());
  if (!layer) return;
  std::string caption;
  if (AllNodes) {
    // Zero is the value the node search reads as no limit. It stays in the property, and a later
    // run with AllNodes off raises it to 1, the free ends.
    ConnectionsNumber = 0;
    caption = "Uzly";
  } else {
    if (ConnectionsNumber < 1) ConnectionsNumber = 1;
    caption =
        ConnectionsNumber == 1 ? "Volné konce" : "Uzly s počtem " + IntToStr(ConnectionsNumber);
  }
  const bool progress = layer->ElementsCount() > 100;
  if (progress) StartProgress(caption, 0, 5);
  auto stage_text = [&](const std::string& text) {
    if (progress) SetProgressText(text);
  };
  auto stage_done = [&](int n) {
    if (progress) SetProgress(n);
  };

  TDoubleRect view;
  // When the projection yields no view, the whole layer is searched and nothing is trimmed at the
  // end.
  const bool by_view = ByProjection && GetProjectionModelView(GetProjection(), view);
  ElementPtr<TRectEntity> lines(New<TRectEntity>());
  if (by_view) {
    for (int i = 0; i < layer->ElementsCount(); ++i)
      if (auto* e = dynamic_cast<TRectEntity*>(layer->Get(i));
          e && e->IsOverRegion(view.MinX, view.MinY, view.MaxX, view.MaxY))
        lines->AddAndUpdateRect(e);
  } else {
    lines->PAddAllFrom(layer);
    lines->ResetAndUpdate();
  }
  // An Output set beforehand is reused with its contents, and the clean-up and trimming below go
  // over those nodes too.
  if (!GetOutput()) SetOutput(New<TOwnerEntity>());
  auto* output = dynamic_cast<TEntity*>(GetOutput());

  ElementPtr<TSpaceLineBegEndCell> tree;
  {
    const std::string text = "Načítání linií do QTREE";
    stage_text(text);
    ElementPtr<TReadLinesIntoQTree> read(New<TReadLinesIntoQTree>());
    read->SetName(text);
    read->SetNoProgress(GetNoProgress());
    read->SetInput(lines.get());
    read->DoIt();
    // The tree is taken over from the reader, which goes at the end of this block, and is held
    // here until the stages are done.
    tree.reset(read->GetTree());
    stage_done(1);
  }
  // Each stage walks the end-point tree.
  auto run = [&](TTool* walker, const std::string& text, bool named, int n) {
    // Takes ownership of the walker and frees it on return, so its settings must be made before
    // the call and its pointer not used after it.
    ElementPtr<TTool> keep(walker);
    stage_text(text);
    if (named) walker->SetName(text);
    walker->SetNoProgress(GetNoProgress());
    walker->SetInput(tree.get());
    walker->DoIt();
    stage_done(n);
  };
  if (tree) {
    run(New<TPutNodesIntoQTree>(), "Vytváření uzlů v QTREE", true, 2);
    auto* connect = New<TNodesConector>();
    connect->JoinDifferentLines = false;
    connect->DeletePseudoNodes = false;
    connect->MaxCoordsCount = 200;
    run(connect, "Zapojování uzlů v QTree", true, 3);
    // Output is handed to the walker in advance, so the nodes it picks remain reachable after the
    // walker is freed.
    auto* find = New<TFindSingleNodesInQTree>();
    find->SetOutput(output);
    find->SetConnectionsNumber(ConnectionsNumber);
    run(find, "Hledání osamělých smutných uzlů v QTree", false, 4);
    run(New<TDeleteDirectRelationsToLinesInQTree>(), "Rušení QTree vazeb na linie", true, 5);
  }
  stage_text("OK.");

  // The nodes that stay are those of Output; their branches must not name the others.
  if (output) {
    std::unordered_set<TElement*> kept;
    // The set is filled completely before any branch is checked, since a branch may name a node
    // that stands later in Output.
    for (int i = 0; i < output->ElementsCount(); ++i) kept.insert(output->Get(i));
    for (int i = 0; i < output->ElementsCount(); ++i)
      if (auto* node = dynamic_cast<TNode*>(output->Get(i)))
        for (int k = 0; k < node->ElementsCount(); ++k)
          if (TNodeBranch* branch = node->Branch(k); branch && !kept.count(branch->GetNode()))
            branch->SetNode(nullptr);
  }
  // Comes after the branches are cleared, while the nodes left in the tree can still be compared.
  tree.reset();
  lines.reset();

  // Lines that merely reach into the view were loaded, but not the neighbours at their far ends,
  // so a node out there may show too few branches. A node strictly inside has all its lines
  // loaded, as each of them touches the view.
  if (by_view && output)
    for (int i = output->ElementsCount() - 1; i >= 0; --i) {
      auto* node = dynamic_cast<TNode*>(output->Get(i));
      if (!node) continue;
      const double x = node->GetX(), y = node->GetY();
      // The edge itself counts as outside: with MaxX 100, a node at x = 100 is freed. The backward
      // loop keeps the remaining indexes valid.
      if (!(view.MinX < x && x < view.MaxX && view.MinY < y && y < view.MaxY))
        output->FreeElementIndex(i);
    }
  if (progress) EndProgress();
}

// Called for the elements of the tree; one without a node list adds nothing.
void TFindSingleNodesInQTree::Process(TElement* e) {
  Step();
  TOwnerEntity* nodes = LeafNodes(e);
  auto* output = dynamic_cast<TEntity*>(GetOutput());
  if (!nodes || !output) return;
  // Going backward keeps the indexes still to come valid if adding to Output takes the node out of
  // this list.
  for (int i = nodes->ElementsCount() - 1; i >= 0; --i) {
    auto* node = dynamic_cast<TNode*>(nodes->Get(i));
    if (node && (connections_ == 0 || node->GetBranchCount() == connections_))
      output->AddElement(node);
  }
}

void TFindLinesInNodesForEntity::DescribeProperties(
    PropertyBuilder<TFindLinesInNodesForEntity>& b) {
  using T = TFindLinesInNodesForEntity;
  b.Element<TEntity>("LinesEntity", &T::GetLinesEntity, &T::SetLinesEntity);
}

void TFindLinesInNodesForEntity::DoIt() {
  TTool::DoIt();
  auto* input = dynamic_cast<TEntity*>(GetInput());
  TEntity* lines = GetLinesEntity();
  if (!input || !lines) return;
  // A missing input or line layer leaves the earlier Output in place, while an empty input
  // replaces it with an empty one.
  auto* output = New<TOwnerEntity>();
  SetOutput(output);
  if (input->ElementsCount() == 0) return;
  StartProgress("Extrakce linií z uzlů ...", 0, input->GetLastIndex());
  std::unordered_set<TElement*> added;
  for (int i = 0; i < input->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    if (i >= input->ElementsCount()) break;
    auto* node = dynamic_cast<TNode*>(input->Get(i));
    if (!node) continue;
    // One polyline is taken per node, so a node where several lines meet contributes at most one
    // element.
    auto* line =
        dynamic_cast<TPolyLineElement*>(node->FindElementClass(TPolyLineElement::StaticClass()));
    if (!line) continue;
    TElement* element = line->FindClassWithOwnerInOwners(TGeometryElement::StaticClass(), lines);
    // The element must belong to the given line layer, as a line may also be used elsewhere. Nodes
    // at both ends of one line lead to the same element, and the set lets it in once.
    if (element && added.insert(element).second) output->AddElement(element);
  }
  EndProgress();
}

}  // namespace ulmar

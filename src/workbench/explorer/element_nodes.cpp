/*
 * Keeps the nodes of a tree view in step with a model that may change between calls. Relatives
 * decides what a node shows, AddNode and AddPlaceholder make nodes that can be opened, and Expand,
 * Collapse and Resync bring them in line with a fresh reading. Nodes are removed under a counter,
 * deleting_, so that listeners can tell a removal from a user's own change of selection.
 */
#include "workbench/explorer/element_nodes.h"

#include "model/core/class_registry.h"
#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/core/owner_entity.h"

namespace ulmar {

TElement* TElementNodes::ElementOf(const TTreeNode* node) {
  return node ? ElementByHandle(THandle(node->Data)) : nullptr;
}

std::string TElementNodes::StatusOf(const TElement& element) {
  const ClassInfo* cls = element.ClassType();
  // R+ needs the registry to return this very class; another class registered under the same name
  // gives R-.
  return element.GetName() + " (" + cls->Name() + ")" +
         (GetUlmarClass(cls->Name()) == cls ? " R+" : " R-");
}

bool TElementNodes::Stops(const TElement* element) const {
  for (const ClassInfo* cls : StopClasses)
    if (element->ClassType() == cls) return true;
  return false;
}

std::vector<TElement*> TElementNodes::Relatives(TElement* element) const {
  std::vector<TElement*> found;
  if (!element) return found;
  if (ShowOwners) {
    // An envelope gives a single owner through GetOwner, while other elements have a list of them.
    // StopClasses has no effect in owner mode.
    if (auto* envelope = dynamic_cast<TEnvelopeEntity*>(element)) {
      if (TEntity* owner = envelope->GetOwner()) found.push_back(owner);
      return found;
    }
    for (int i = 0; i < element->GetOwnersCount(); ++i)
      if (TEntity* owner = element->GetOwnerEntity(i)) found.push_back(owner);
    return found;
  }
  auto* entity = dynamic_cast<TEntity*>(element);
  if (!entity || Stops(element)) return found;
  found.reserve(size_t(entity->ElementsCount()));
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (TElement* child = entity->Get(i)) found.push_back(child);
  return found;
}

TTreeNode& TElementNodes::AddNode(TTreeNode* parent, TElement* element) {
  TTreeNode& node = tree_->AddChild(parent, element->GetName(), intptr_t(element->Handle()));
  AddPlaceholder(node);
  return node;
}

void TElementNodes::AddPlaceholder(TTreeNode& node) {
  TElement* element = ElementOf(&node);
  if (!element) return;
  if (OnPrepare) OnPrepare(node, *element);
  TElement* first = nullptr;
  if (ShowOwners) {
    auto* envelope = dynamic_cast<TEnvelopeEntity*>(element);
    first = envelope ? envelope->GetOwner()
                     : (element->GetOwnersCount() > 0 ? element->GetOwnerEntity(0) : nullptr);
  } else if (auto* entity = dynamic_cast<TEntity*>(element);
             entity && entity->ElementsCount() > 0 && !Stops(element)) {
    first = entity->Get(0);
  }
  // The child is added bare and not through AddNode, which would prepare it in turn and so run
  // down the whole chain of first relatives.
  if (first) tree_->AddChild(&node, first->GetName(), intptr_t(first->Handle()));
}

TTreeNode* TElementNodes::SetTop(TElement* element) {
  ++deleting_;
  tree_->Clear();
  --deleting_;
  return element ? &AddNode(nullptr, element) : nullptr;
}

void TElementNodes::DeleteNode(TTreeNode* node) {
  // The handle is cleared first, so an event raised during the delete no longer finds the old
  // element through this node.
  node->Data = 0;
  ++deleting_;
  tree_->Delete(node);
  --deleting_;
}

void TElementNodes::DeleteChildren(TTreeNode* node) {
  while (node->HasChildren()) DeleteNode(node->Item(node->Count() - 1));
}

void TElementNodes::Expand(TTreeNode* node) {
  const std::vector<TElement*> relatives = Relatives(ElementOf(node));
  tree_->BeginUpdate();
  // The placeholder stays when it is still the first relative; the model may have changed
  // since it was made, so the rest is read anew.
  const bool keep = node->Count() > 0 && !relatives.empty() &&
                    node->Item(0)->Data == intptr_t(relatives[0]->Handle());
  while (node->Count() > (keep ? 1 : 0)) DeleteNode(node->Item(node->Count() - 1));
  // A kept placeholder was added bare, without OnPrepare and without a child of its own. Now that
  // it is a shown node it gets both, if its element has a relative.
  if (keep && !node->Item(0)->HasChildren()) AddPlaceholder(*node->Item(0));
  for (size_t i = keep ? 1 : 0; i < relatives.size(); ++i) AddNode(node, relatives[i]);
  tree_->EndUpdate();
}

void TElementNodes::Collapse(TTreeNode* node) {
  tree_->BeginUpdate();
  DeleteChildren(node);
  AddPlaceholder(*node);
  tree_->EndUpdate();
}

void TElementNodes::Resync() {
  if (tree_->TopCount() == 0) return;
  TTreeNode* top = tree_->TopItem(0);
  if (!ElementOf(top))
    DeleteNode(top);
  else
    Resync(top);
}

void TElementNodes::Resync(TTreeNode* node) {
  if (!node->Expanded()) {
    DeleteChildren(node);
    AddPlaceholder(*node);
    return;
  }
  // Before step i, nodes 0 to i-1 already match. Shown A, B, C with relatives A, C: at 1, B is
  // deleted, C moves up and matches. Shown A, C with relatives A, B, C: at 1, C is deleted and B
  // appended, and at 2 C is made anew, closed.
  const std::vector<TElement*> relatives = Relatives(ElementOf(node));
  for (size_t i = 0; i < relatives.size(); ++i) {
    const intptr_t wanted = intptr_t(relatives[i]->Handle());
    TTreeNode* match = nullptr;
    while (size_t(node->Count()) > i) {
      TTreeNode* shown = node->Item(int(i));
      if (shown->Data == wanted) {
        match = shown;
        break;
      }
      DeleteNode(shown);
    }
    if (match)
      Resync(match);
    else
      AddNode(node, relatives[i]);
  }
  while (size_t(node->Count()) > relatives.size()) DeleteNode(node->Item(node->Count() - 1));
}

}  // namespace ulmar

#include "shell/controls/element_tree.h"

#include "model/core/class_registry.h"
#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/core/owner_entity.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_TreeView, "t_UlmarListControls")

void TUlmar_TreeView::DescribeProperties(PropertyBuilder<TUlmar_TreeView>& b) {
  using T = TUlmar_TreeView;
  b.Boolean("ShowOwners", &T::ShowOwners, &T::ShowOwners);
  b.String("StatusText", &T::StatusText, &T::StatusText).StoredNever();
  b.Element<TElement>("SelectedElement", &T::GetSelectedElement, nullptr).StoredNever();
  b.String("OnSelectScript", &T::OnSelectScript, &T::OnSelectScript);
  b.Boolean("Check", nullptr, &T::Check).Command();
  b.Boolean("Updating", &T::Updating, &T::Updating).StoredNever();
  b.String("StopClassList", &T::GetStopClassList, &T::SetStopClassList);
  b.String("SelectedPath", &T::GetSelectedPath, nullptr).StoredNever();
}

void TUlmar_TreeView::CreateControl() {
  TTreeView* tree = MakeControl();
  tree->HideSelection = false;
  tree->RightClickSelect = true;
  TWeakRef<TUlmar_TreeView> self = this;
  tree->OnExpanding = [self](TComponent&, TTreeNode* node, bool&) {
    if (TUlmar_TreeView* tool = self.Get()) tool->Expanding(node);
  };
  tree->OnCollapsed = [self](TComponent&, TTreeNode* node) {
    if (TUlmar_TreeView* tool = self.Get()) tool->Collapsed(node);
  };
  tree->OnChange = [self](TComponent&, TTreeNode* node) {
    if (TUlmar_TreeView* tool = self.Get()) tool->SelectionChanged(node);
  };
}

TElement* TUlmar_TreeView::ElementOf(const TTreeNode* node) const {
  return node ? ElementByHandle(THandle(node->Data)) : nullptr;
}

std::vector<TElement*> TUlmar_TreeView::Relatives(TElement* element) const {
  std::vector<TElement*> found;
  if (!element) return found;
  if (ShowOwners) {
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

bool TUlmar_TreeView::Stops(const TElement* element) const {
  for (const ClassInfo* cls : stop_classes_)
    if (element->ClassType() == cls) return true;
  return false;
}

TTreeNode& TUlmar_TreeView::AddNode(TTreeNode* parent, TElement* element) {
  TTreeNode& node = Typed()->AddChild(parent, element->GetName(), intptr_t(element->Handle()));
  AddPlaceholder(node);
  return node;
}

void TUlmar_TreeView::AddPlaceholder(TTreeNode& node) {
  TElement* element = ElementOf(&node);
  if (!element) return;
  if (ShowOwners) {
    auto* envelope = dynamic_cast<TEnvelopeEntity*>(element);
    TElement* owner = envelope
                          ? envelope->GetOwner()
                          : (element->GetOwnersCount() > 0 ? element->GetOwnerEntity(0) : nullptr);
    if (owner) Typed()->AddChild(&node, owner->GetName(), intptr_t(owner->Handle()));
    return;
  }
  auto* entity = dynamic_cast<TEntity*>(element);
  if (!entity || entity->ElementsCount() == 0 || Stops(element)) return;
  if (TElement* first = entity->Get(0))
    Typed()->AddChild(&node, first->GetName(), intptr_t(first->Handle()));
}

void TUlmar_TreeView::SetInput(TElement* element) {
  inherited::SetInput(element);
  TTreeView* tree = Typed();
  if (!tree) return;
  deleting_ = true;
  tree->Clear();
  deleting_ = false;
  if (!element) {
    SelectionChanged(nullptr);
    return;
  }
  tree->SetSelected(&AddNode(nullptr, element));
}

void TUlmar_TreeView::Expanding(TTreeNode* node) {
  TTreeView* tree = Typed();
  const std::vector<TElement*> relatives = Relatives(ElementOf(node));
  tree->BeginUpdate();
  // The placeholder stays when it is still the first relative; the model may have changed
  // since it was made, so the rest is read anew.
  const bool keep = node->Count() > 0 && !relatives.empty() &&
                    node->Item(0)->Data == intptr_t(relatives[0]->Handle());
  while (node->Count() > (keep ? 1 : 0)) DeleteNode(node->Item(node->Count() - 1));
  if (keep && !node->Item(0)->HasChildren()) AddPlaceholder(*node->Item(0));
  for (size_t i = keep ? 1 : 0; i < relatives.size(); ++i) AddNode(node, relatives[i]);
  tree->EndUpdate();
}

void TUlmar_TreeView::Collapsed(TTreeNode* node) {
  TTreeView* tree = Typed();
  tree->BeginUpdate();
  while (node->HasChildren()) DeleteNode(node->Item(node->Count() - 1));
  AddPlaceholder(*node);
  tree->EndUpdate();
}

void TUlmar_TreeView::SelectionChanged(TTreeNode* node) {
  if (deleting_) return;
  TElement* element = ElementOf(node);
  if (!element) {
    selected_ = nullptr;
    return;
  }
  if (Updating) return;
  const ClassInfo* cls = element->ClassType();
  StatusText = element->GetName() + " (" + cls->Name() + ")" +
               (GetUlmarClass(cls->Name()) == cls ? " R+" : " R-");
  selected_ = element;
  PostScript(OnSelectScript);
}

void TUlmar_TreeView::DeleteNode(TTreeNode* node) {
  node->Data = 0;
  deleting_ = true;
  Typed()->Delete(node);
  deleting_ = false;
}

void TUlmar_TreeView::Resync(TTreeNode* node) {
  if (!node->Expanded()) {
    while (node->HasChildren()) DeleteNode(node->Item(node->Count() - 1));
    AddPlaceholder(*node);
    return;
  }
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

void TUlmar_TreeView::Check(bool check) {
  TTreeView* tree = Typed();
  if (!check || !tree) return;
  tree->BeginUpdate();
  try {
    if (tree->TopCount() > 0) {
      TTreeNode* top = tree->TopItem(0);
      // A top element that is gone takes the tree with it.
      if (!ElementOf(top))
        DeleteNode(top);
      else
        Resync(top);
    }
  } catch (const std::exception&) {
    deleting_ = false;
    tree->EndUpdate();
    ShowMessage("TreeView hyba!");
    tree->BeginUpdate();
  }
  tree->EndUpdate();
  TElement* shown = ElementOf(tree->Selected());
  if (shown != selected_.Get()) {
    selected_ = shown;
    PostScript(OnSelectScript);
  }
}

void TUlmar_TreeView::SetStopClassList(const std::string& names) {
  stop_text_ = names;
  stop_classes_.clear();
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    if (comma == std::string::npos) comma = names.size();
    if (const ClassInfo* cls = GetUlmarClass(names.substr(start, comma - start)))
      stop_classes_.push_back(cls);
    start = comma + 1;
  }
}

std::string TUlmar_TreeView::GetSelectedPath() {
  const TTreeNode* node = Typed() ? Typed()->Selected() : nullptr;
  std::string path;
  for (; node; node = node->Parent())
    path = path.empty() ? node->Text() : node->Text() + "." + path;
  return path;
}

}  // namespace ulmar

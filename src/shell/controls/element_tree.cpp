#include "shell/controls/element_tree.h"

#include "model/core/class_registry.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_TreeView, "t_UlmarListControls")

void TUlmar_TreeView::DescribeProperties(PropertyBuilder<TUlmar_TreeView>& b) {
  using T = TUlmar_TreeView;
  b.Boolean("ShowOwners", &T::GetShowOwners, &T::SetShowOwners);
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
  nodes_ = std::make_unique<TElementNodes>(*tree);
  TWeakRef<TUlmar_TreeView> self = this;
  tree->OnExpanding = [self](TComponent&, TTreeNode* node, bool&) {
    if (TUlmar_TreeView* tool = self.Get()) tool->nodes_->Expand(node);
  };
  tree->OnCollapsed = [self](TComponent&, TTreeNode* node) {
    if (TUlmar_TreeView* tool = self.Get()) tool->nodes_->Collapse(node);
  };
  tree->OnChange = [self](TComponent&, TTreeNode* node) {
    if (TUlmar_TreeView* tool = self.Get()) tool->SelectionChanged(node);
  };
}

void TUlmar_TreeView::SetShowOwners(bool on) {
  if (nodes_) nodes_->ShowOwners = on;
}

void TUlmar_TreeView::SetInput(TElement* element) {
  inherited::SetInput(element);
  TTreeView* tree = Typed();
  if (!tree) return;
  TTreeNode* top = nodes_->SetTop(element);
  if (top)
    tree->SetSelected(top);
  else
    SelectionChanged(nullptr);
}

void TUlmar_TreeView::SelectionChanged(TTreeNode* node) {
  if (nodes_->Deleting()) return;
  TElement* element = ElementOf(node);
  if (!element) {
    selected_ = nullptr;
    return;
  }
  if (Updating) return;
  StatusText = TElementNodes::StatusOf(*element);
  selected_ = element;
  PostScript(OnSelectScript);
}

void TUlmar_TreeView::Check(bool check) {
  TTreeView* tree = Typed();
  if (!check || !tree) return;
  tree->BeginUpdate();
  try {
    nodes_->Resync();
  } catch (const std::exception&) {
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
  if (!nodes_) return;
  nodes_->StopClasses.clear();
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    if (comma == std::string::npos) comma = names.size();
    if (const ClassInfo* cls = GetUlmarClass(names.substr(start, comma - start)))
      nodes_->StopClasses.push_back(cls);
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

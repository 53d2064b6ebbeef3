#include "platform/gui/views.h"

#include <algorithm>

namespace ulmar {

void TTreeNode::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (tree_) tree_->Changed();
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
  return children_[size_t(index)].get();
}

int TTreeNode::Index() const {
  const auto& siblings = parent_ ? parent_->children_ : tree_->top_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return -1;
}

int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

void TTreeNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  if (expanded && tree_) {
    bool allow = true;
    Fire(tree_->OnExpanding, *tree_, this, allow);
    if (!allow) return;
  }
  expanded_ = expanded;
  if (tree_) tree_->Changed();
}

TTreeView::TTreeView(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
}

TTreeView::~TTreeView() {
  BeginDestroy();
  selected_ = nullptr;
}

TTreeNode& TTreeView::AddChild(TTreeNode* parent, const std::string& text, intptr_t data) {
  auto node = std::make_unique<TTreeNode>();
  node->tree_ = this;
  node->parent_ = parent;
  node->text_ = text;
  node->Data = data;
  TTreeNode& made = *node;
  (parent ? parent->children_ : top_).push_back(std::move(node));
  Changed();
  return made;
}

bool TTreeView::Contains(const TTreeNode* node) const {
  if (!node) return false;
  const auto all = Nodes();
  return std::find(all.begin(), all.end(), node) != all.end();
}

void TTreeView::Delete(TTreeNode* node) {
  if (!Contains(node)) return;
  for (const TTreeNode* s = selected_; s; s = s->parent_)
    if (s == node) {
      SetSelected(nullptr);
      break;
    }
  auto& siblings = node->parent_ ? node->parent_->children_ : top_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                [node](const auto& n) { return n.get() == node; }),
                 siblings.end());
  Changed();
}

void TTreeView::Clear() {
  SetSelected(nullptr);
  top_.clear();
  Changed();
}

TTreeNode* TTreeView::TopItem(int index) const {
  if (index < 0 || index >= TopCount()) throw EListError("List index out of bounds");
  return top_[size_t(index)].get();
}

std::vector<TTreeNode*> TTreeView::Nodes() const {
  std::vector<TTreeNode*> all;
  std::vector<TTreeNode*> stack;
  for (auto it = top_.rbegin(); it != top_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    TTreeNode* n = stack.back();
    stack.pop_back();
    all.push_back(n);
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return all;
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (node == selected_ || (node && !Contains(node))) return;
  selected_ = node;
  Changed();
  Fire(OnChange, *this, node);
}

bool TTreeView::UserSelect(TTreeNode* node) {
  if (!CanReceiveInput() || !Contains(node)) return false;
  SetSelected(node);
  return true;
}

bool TTreeView::UserToggle(TTreeNode* node) {
  if (!CanReceiveInput() || !Contains(node) || !node->HasChildren()) return false;
  node->SetExpanded(!node->Expanded());
  return true;
}

TListView::TListView(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
}

void TListView::Check(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
}

void TListView::AddColumn(const std::string& caption, int width) {
  columns_.push_back({caption, width});
  Changed();
}

void TListView::SetColumnWidth(int index, int width) {
  if (index < 0 || size_t(index) >= columns_.size()) throw EListError("List index out of bounds");
  columns_[size_t(index)].Width = width;
  Changed();
}

const TListItem& TListView::Item(int index) const {
  Check(index);
  return items_[size_t(index)];
}

int TListView::AddItem(TListItem item) {
  items_.push_back(std::move(item));
  Changed();
  return Count() - 1;
}

void TListView::SetItem(int index, TListItem item) {
  Check(index);
  items_[size_t(index)] = std::move(item);
  Changed();
}

void TListView::DeleteItem(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
  if (item_index_ == index)
    item_index_ = -1;
  else if (item_index_ > index)
    --item_index_;
  Changed();
}

void TListView::ClearItems() {
  items_.clear();
  item_index_ = -1;
  Changed();
}

void TListView::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == item_index_) return;
  const int old = item_index_;
  item_index_ = index;
  Changed();
  if (old >= 0) Fire(OnSelectItem, *this, old, false);
  if (index >= 0) Fire(OnSelectItem, *this, index, true);
}

bool TListView::UserSelect(int index) {
  if (!CanReceiveInput() || index < 0 || index >= Count()) return false;
  SetItemIndex(index);
  return true;
}

bool TListView::UserCheck(int index, bool checked) {
  if (!CanReceiveInput() || !Checkboxes || index < 0 || index >= Count()) return false;
  if (items_[size_t(index)].Checked == checked) return true;
  items_[size_t(index)].Checked = checked;
  Changed();
  Fire(OnItemChecked, *this, index);
  return true;
}

}  // namespace ulmar

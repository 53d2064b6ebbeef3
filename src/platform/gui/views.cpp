/*
 * Holds the models of a tree view and a list view and reports their changes through events. Tree
 * nodes are owned by their parent's children_ or by top_, while live_ records the nodes that
 * belong to the tree, so pointers handed in can be checked. Changes of content or structure raise
 * the structure_ counter through Touch or Restructured; selecting, expanding and checking only
 * call Changed. Event handlers may alter the model, so several methods check their node or index
 * again after firing.
 */
#include "platform/gui/views.h"

#include <algorithm>

namespace ulmar {

void TTreeNode::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (tree_) tree_->Touch();
}

void TTreeNode::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  if (tree_) tree_->Touch();
}

void TTreeNode::SetSelectedIndex(int index) {
  if (index == selected_index_) return;
  selected_index_ = index;
  if (tree_) tree_->Touch();
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
  return children_[size_t(index)].get();
}

// Searches the siblings one by one; a node without a parent is looked up among the tree's top
// nodes.
int TTreeNode::Index() const {
  const auto& siblings = parent_ ? parent_->children_ : tree_->top_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return -1;
}

// A top node is at level 0, its children at 1.
int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

void TTreeNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  // A local copy, because after the event tree_ would be read from a node that may be gone.
  TTreeView* tree = tree_;
  if (tree) {
    bool allow = true;
    // Expires with the tree, so it is tested before the tree is asked about the node.
    const auto life = tree->LifeToken();
    Fire(expanded ? tree->OnExpanding : tree->OnCollapsing, *tree, this, allow);
    // The handler may have freed the node, or the tree.
    if (!allow || life.expired() || !tree->Contains(this)) return;
  }
  expanded_ = expanded;
  if (!tree) return;
  tree->Changed();
  Fire(expanded ? tree->OnExpanded : tree->OnCollapsed, *tree, this);
}

TTreeView::TTreeView(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
}

TTreeView::~TTreeView() {
  BeginDestroy();
  selected_ = nullptr;
}

void TTreeView::SetImages(TImageList* images) {
  if (images == images_) return;
  images_ = images;
  Touch();
}

void TTreeView::Touch() {
  // Raised before Changed(), so whatever that calls already sees the new count.
  ++structure_;
  Changed();
}

TTreeNode& TTreeView::AddChild(TTreeNode* parent, const std::string& text, intptr_t data) {
  if (parent && !Contains(parent)) throw EListError("Tree node not in the tree");
  auto node = std::make_unique<TTreeNode>();
  node->tree_ = this;
  node->parent_ = parent;
  node->text_ = text;
  node->Data = data;
  // Taken before the pointer is moved into its list; the node keeps its address when that list
  // grows.
  TTreeNode& made = *node;
  live_.insert(&made);
  (parent ? parent->children_ : top_).push_back(std::move(node));
  Touch();
  return made;
}

// Announces a subtree without freeing it: descendants come before their parent and later siblings
// before earlier ones. For A with children B and C the order is C, B, A.
void TTreeView::Forget(TTreeNode* node) {
  for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) Forget(it->get());
  Fire(OnDeletion, *this, node);
  live_.erase(node);
}

void TTreeView::Delete(TTreeNode* node) {
  if (!Contains(node)) return;
  // Walks up from the selection: if the node is selected or contains the selected one, the
  // selection is dropped so that selected_ does not point to a freed node.
  for (const TTreeNode* s = selected_; s; s = s->parent_)
    if (s == node) {
      SetSelected(nullptr);
      break;
    }
  const auto life = LifeToken();
  Forget(node);
  if (life.expired()) return;
  auto& siblings = node->parent_ ? node->parent_->children_ : top_;
  // Deleting from the end, as re-synchronising does, finds the node at once.
  for (size_t i = siblings.size(); i-- > 0;)
    if (siblings[i].get() == node) {
      // Erasing the owning pointer frees the node together with its whole subtree.
      siblings.erase(siblings.begin() + std::ptrdiff_t(i));
      break;
    }
  Touch();
}

void TTreeView::Clear() {
  // Cleared first, so the deletions below do not each have to drop a selection.
  SetSelected(nullptr);
  BeginUpdate();
  while (!top_.empty()) Delete(top_.back().get());
  EndUpdate();
}

TTreeNode* TTreeView::TopItem(int index) const {
  if (index < 0 || index >= TopCount()) throw EListError("List index out of bounds");
  return top_[size_t(index)].get();
}

// Lists the nodes in display order, parents before children, using a stack instead of recursion.
// Pushing in reverse makes the first sibling come off first: for top nodes A (with B and C) and D
// the result is A, B, C, D.
std::vector<TTreeNode*> TTreeView::Nodes() const {
  std::vector<TTreeNode*> all;
  all.reserve(live_.size());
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
  // A node that is not in this tree is ignored silently; null clears the selection.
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

// True means that the toggle was attempted; an OnExpanding or OnCollapsing handler may still have
// refused it.
bool TTreeView::UserToggle(TTreeNode* node) {
  if (!CanReceiveInput() || !Contains(node) || !node->HasChildren()) return false;
  node->SetExpanded(!node->Expanded());
  return true;
}

// The click counts as handled even when RightClickSelect is off and the selection stays.
bool TTreeView::UserRightClick(TTreeNode* node) {
  if (!CanReceiveInput() || !Contains(node)) return false;
  if (RightClickSelect) SetSelected(node);
  return true;
}

TListView::TListView(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
  SetTabStop(true);
}

void TListView::Check(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
}

void TListView::SetImages(TImageList* images) {
  if (images == images_) return;
  images_ = images;
  Restructured();
}

void TListView::Restructured() {
  ++structure_;
  Changed();
}

void TListView::AddColumn(const std::string& caption, int width, bool autoSize) {
  columns_.push_back({caption, width, autoSize});
  Restructured();
}

void TListView::SetColumnWidth(int index, int width) {
  // The negative test comes first, since the cast would turn -1 into a huge number.
  if (index < 0 || size_t(index) >= columns_.size()) throw EListError("List index out of bounds");
  columns_[size_t(index)].Width = width;
  Restructured();
}

void TListView::SetColumnAutoSize(int index, bool autoSize) {
  if (index < 0 || size_t(index) >= columns_.size()) throw EListError("List index out of bounds");
  columns_[size_t(index)].AutoSize = autoSize;
  Restructured();
}

void TListView::ClearColumns() {
  columns_.clear();
  Restructured();
}

const TListItem& TListView::Item(int index) const {
  Check(index);
  return items_[size_t(index)];
}

int TListView::AddItem(TListItem item) {
  items_.push_back(std::move(item));
  Restructured();
  return Count() - 1;
}

void TListView::SetItem(int index, TListItem item) {
  Check(index);
  items_[size_t(index)] = std::move(item);
  Restructured();
}

void TListView::DeleteItem(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
  // Keeps the selection on the same item: with 4 selected, deleting item 2 makes it 3. Deleting
  // the selected item leaves -1, and OnSelectItem is not fired either way.
  if (item_index_ == index)
    item_index_ = -1;
  else if (item_index_ > index)
    --item_index_;
  Restructured();
}

void TListView::ClearItems() {
  items_.clear();
  item_index_ = -1;
  Restructured();
}

void TListView::SetItemIndex(int index) {
  // An index out of range means no selection here and does not throw.
  if (index < -1 || index >= Count()) index = -1;
  if (index == item_index_) return;
  const int old = item_index_;
  item_index_ = index;
  Changed();
  // Going from 2 to 5 reports 2 as deselected, then 5 as selected; item_index_ is 5 during both.
  // The second test of the range is for a first handler that shortened the list.
  if (old >= 0) Fire(OnSelectItem, *this, old, false);
  if (index >= 0 && index < Count()) Fire(OnSelectItem, *this, index, true);
}

// Fires OnChanging before the change, then OnChange and OnItemChecked after it; an unchanged state
// fires nothing. The item is looked up by index again after OnChanging, as a handler that adds
// items may move them in memory.
void TListView::SetChecked(int index, bool checked) {
  Check(index);
  if (items_[size_t(index)].Checked == checked) return;
  Fire(OnChanging, *this, index);
  // A handler may have emptied the list.
  if (index >= Count()) return;
  items_[size_t(index)].Checked = checked;
  Changed();
  Fire(OnChange, *this, index);
  if (index < Count()) Fire(OnItemChecked, *this, index);
}

bool TListView::UserSelect(int index) {
  if (!CanReceiveInput() || index < 0 || index >= Count()) return false;
  SetItemIndex(index);
  return true;
}

// Without Checkboxes the user cannot check an item, though the program still can through
// SetChecked.
bool TListView::UserCheck(int index, bool checked) {
  if (!CanReceiveInput() || !Checkboxes || index < 0 || index >= Count()) return false;
  SetChecked(index, checked);
  return true;
}

bool TListView::UserColumnClick(int index) {
  if (!CanReceiveInput() || !ColumnClick || index < 0 || size_t(index) >= columns_.size())
    return false;
  Fire(OnColumnClick, *this, index);
  return true;
}

}  // namespace ulmar

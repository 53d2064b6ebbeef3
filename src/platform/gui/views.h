#pragma once
// The tree view (nodes of text under nodes, expanded or collapsed, one selected) and the
// list view (items with sub-items in columns, as icons, a list or a report).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/image_list.h"

namespace ulmar {

class TTreeView;

class TTreeNode {
public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  intptr_t Data = 0;
  TTreeNode* Parent() const { return parent_; }
  int Count() const { return int(children_.size()); }
  TTreeNode* Item(int index) const;
  int Index() const;  // among its siblings
  int Level() const;  // 0 for a top node
  bool Expanded() const { return expanded_; }
  // Asks OnExpanding (OnCollapsing), which may refuse, and then tells OnExpanded (OnCollapsed).
  void SetExpanded(bool expanded);
  bool HasChildren() const { return !children_.empty(); }

  // The pictures of the tree's image list beside the node, unselected and selected; -1: none.
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index);

private:
  friend class TTreeView;
  TTreeView* tree_ = nullptr;
  TTreeNode* parent_ = nullptr;
  std::string text_;
  bool expanded_ = false;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  int image_index_ = -1;
  int selected_index_ = -1;
};

using TTreeNodeEvent = std::function<void(TComponent& sender, TTreeNode* node)>;
using TTreeAskEvent = std::function<void(TComponent& sender, TTreeNode* node, bool& allow)>;

class TTreeView : public TControl {
public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;

  // A node at the end of the parent's children (a top node for none).
  TTreeNode& AddChild(TTreeNode* parent, const std::string& text, intptr_t data = 0);
  // Frees the node with its children, each told to OnDeletion first (the deepest first); a
  // selected one leaves no selection.
  void Delete(TTreeNode* node);
  void Clear();
  int TopCount() const { return int(top_.size()); }
  TTreeNode* TopItem(int index) const;
  // Every node, depth first in display order.
  std::vector<TTreeNode*> Nodes() const;
  // Whether the node is one of the tree's now (a freed one is not).
  bool Contains(const TTreeNode* node) const { return node && live_.count(node) != 0; }
  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  bool ReadOnly = true;
  // The selection shows while the tree has no focus; a right click selects the node.
  bool HideSelection = true;
  bool RightClickSelect = false;
  // Counts every change of the nodes, their texts, images and order (a backend rebuilds on it).
  uint64_t Structure() const { return structure_; }

  // The pictures the nodes' image indices name (none: no pictures); the list is not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  bool UserSelect(TTreeNode* node);
  bool UserToggle(TTreeNode* node);
  // A right click on the node (it selects it when RightClickSelect).
  bool UserRightClick(TTreeNode* node);

  TTreeNodeEvent OnChange;
  TTreeAskEvent OnExpanding;
  TTreeNodeEvent OnExpanded;
  TTreeAskEvent OnCollapsing;
  TTreeNodeEvent OnCollapsed;
  TTreeNodeEvent OnDeletion;

private:
  friend class TTreeNode;
  void Touch();
  void Forget(TTreeNode* node);
  std::vector<std::unique_ptr<TTreeNode>> top_;
  std::unordered_set<const TTreeNode*> live_;
  TTreeNode* selected_ = nullptr;
  uint64_t structure_ = 0;
  TImageList* images_ = nullptr;
};

enum class TViewStyle : uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };

struct TListColumn {
  std::string Caption;
  int Width = 50;
  // The width follows the contents.
  bool AutoSize = false;
};

struct TListItem {
  std::string Caption;
  std::vector<std::string> SubItems;
  intptr_t Data = 0;
  bool Checked = false;
  // The picture of the view's image list beside the item; -1: none.
  int ImageIndex = -1;
};

class TListView : public TControl {
public:
  explicit TListView(TComponent* owner);
  TViewStyle ViewStyle = TViewStyle::vsIcon;
  bool Checkboxes = false;
  bool RowSelect = false;
  bool ReadOnly = false;
  bool HideSelection = true;
  // The column headers react to clicks.
  bool ColumnClick = true;

  const std::vector<TListColumn>& Columns() const { return columns_; }
  void AddColumn(const std::string& caption, int width, bool autoSize = false);
  void SetColumnWidth(int index, int width);
  void SetColumnAutoSize(int index, bool autoSize);
  void ClearColumns();

  int Count() const { return int(items_.size()); }
  const TListItem& Item(int index) const;
  int AddItem(TListItem item);
  void SetItem(int index, TListItem item);
  void DeleteItem(int index);
  void ClearItems();
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  // A change of the check state, told to OnChanging before and OnChange after.
  void SetChecked(int index, bool checked);
  // Counts every change of the columns and of the items (a backend rebuilds on it).
  uint64_t Structure() const { return structure_; }

  // The pictures the items' image indices name (none: no pictures); the list is not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  bool UserSelect(int index);
  bool UserCheck(int index, bool checked);
  // A click on the header of the column; only while ColumnClick.
  bool UserColumnClick(int index);

  std::function<void(TComponent& sender, int item, bool selected)> OnSelectItem;
  std::function<void(TComponent& sender, int item)> OnItemChecked;
  std::function<void(TComponent& sender, int item)> OnChanging;
  std::function<void(TComponent& sender, int item)> OnChange;
  std::function<void(TComponent& sender, int column)> OnColumnClick;

private:
  void Check(int index) const;
  void Restructured();
  std::vector<TListColumn> columns_;
  std::vector<TListItem> items_;
  int item_index_ = -1;
  uint64_t structure_ = 0;
  TImageList* images_ = nullptr;
};

}  // namespace ulmar

#pragma once
// The tree view (nodes of text under nodes, expanded or collapsed, one selected) and the
// list view (items with sub-items in columns, as icons, a list or a report).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls.h"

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
  void SetExpanded(bool expanded);
  bool HasChildren() const { return !children_.empty(); }

private:
  friend class TTreeView;
  TTreeView* tree_ = nullptr;
  TTreeNode* parent_ = nullptr;
  std::string text_;
  bool expanded_ = false;
  std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TTreeView : public TControl {
public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;

  // A node at the end of the parent's children (a top node for none).
  TTreeNode& AddChild(TTreeNode* parent, const std::string& text, intptr_t data = 0);
  // Frees the node with its children; a selected one leaves no selection.
  void Delete(TTreeNode* node);
  void Clear();
  int TopCount() const { return int(top_.size()); }
  TTreeNode* TopItem(int index) const;
  // Every node, depth first in display order.
  std::vector<TTreeNode*> Nodes() const;
  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  bool ReadOnly = true;

  bool UserSelect(TTreeNode* node);
  bool UserToggle(TTreeNode* node);

  std::function<void(TComponent& sender, TTreeNode* node)> OnChange;
  std::function<void(TComponent& sender, TTreeNode* node, bool& allow)> OnExpanding;

private:
  friend class TTreeNode;
  bool Contains(const TTreeNode* node) const;
  std::vector<std::unique_ptr<TTreeNode>> top_;
  TTreeNode* selected_ = nullptr;
};

enum class TViewStyle : uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };

struct TListColumn {
  std::string Caption;
  int Width = 50;
};

struct TListItem {
  std::string Caption;
  std::vector<std::string> SubItems;
  intptr_t Data = 0;
  bool Checked = false;
};

class TListView : public TControl {
public:
  explicit TListView(TComponent* owner);
  TViewStyle ViewStyle = TViewStyle::vsIcon;
  bool Checkboxes = false;
  bool RowSelect = false;

  const std::vector<TListColumn>& Columns() const { return columns_; }
  void AddColumn(const std::string& caption, int width);
  void SetColumnWidth(int index, int width);

  int Count() const { return int(items_.size()); }
  const TListItem& Item(int index) const;
  int AddItem(TListItem item);
  void SetItem(int index, TListItem item);
  void DeleteItem(int index);
  void ClearItems();
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);

  bool UserSelect(int index);
  bool UserCheck(int index, bool checked);

  std::function<void(TComponent& sender, int item, bool selected)> OnSelectItem;
  std::function<void(TComponent& sender, int item)> OnItemChecked;

private:
  void Check(int index) const;
  std::vector<TListColumn> columns_;
  std::vector<TListItem> items_;
  int item_index_ = -1;
};

}  // namespace ulmar

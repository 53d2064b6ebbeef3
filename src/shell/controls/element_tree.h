#pragma once
// The script-built tree view that browses an element tree, down through children or up
// through owners, filled lazily through the element nodes of the workbench (a placeholder
// node under each node that may open, the rest read afresh when it opens). Nodes keep their
// elements by handle: re-synchronising (Check) drops the nodes of elements that are gone.
#include <memory>
#include <string>

#include "shell/controls/script_controls.h"
#include "workbench/explorer/element_nodes.h"

namespace ulmar {

class TUlmar_TreeView : public TScriptControl<TTreeView> {
  ULMAR_CLASS(TUlmar_TreeView, TControlTool)

  std::string StatusText;
  std::string OnSelectScript;
  // Selection changes are not taken while set.
  bool Updating = false;

  bool GetShowOwners() { return nodes_ && nodes_->ShowOwners; }
  void SetShowOwners(bool on);
  // One top node for the element (none: an empty tree), selected.
  void SetInput(TElement* element) override;
  TElement* GetSelectedElement() { return selected_.Get(); }
  // Brings the nodes in line with the model (true; false does nothing).
  void Check(bool check);
  std::string GetStopClassList() { return stop_text_; }
  void SetStopClassList(const std::string& names);
  // The texts of the nodes from the top down to the selected one, joined by ".".
  std::string GetSelectedPath();

  // The element a node stands for; none when it is gone.
  TElement* ElementOf(const TTreeNode* node) const { return TElementNodes::ElementOf(node); }

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_TreeView>& b);

private:
  void SelectionChanged(TTreeNode* node);

  std::unique_ptr<TElementNodes> nodes_;
  TWeakRef<TElement> selected_;
  std::string stop_text_;
};

}  // namespace ulmar

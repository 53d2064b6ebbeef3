#pragma once
// The script-built tree view that browses an element tree, down through children or up
// through owners. It fills itself lazily: a node that may open gets one placeholder node
// (its first child), and opening it adds the rest, read afresh each time. Nodes keep their
// elements by handle: re-synchronising (Check) drops the nodes of elements that are gone.
#include <string>
#include <vector>

#include "platform/gui/views.h"
#include "shell/controls/script_controls.h"

namespace ulmar {

class TUlmar_TreeView : public TScriptControl<TTreeView> {
  ULMAR_CLASS(TUlmar_TreeView, TControlTool)

  bool ShowOwners = false;
  std::string StatusText;
  std::string OnSelectScript;
  // Selection changes are not taken while set.
  bool Updating = false;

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
  TElement* ElementOf(const TTreeNode* node) const;

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_TreeView>& b);

private:
  // The children (owner mode: the owners) a node of the element shows.
  std::vector<TElement*> Relatives(TElement* element) const;
  bool Stops(const TElement* element) const;
  TTreeNode& AddNode(TTreeNode* parent, TElement* element);
  void AddPlaceholder(TTreeNode& node);
  void Expanding(TTreeNode* node);
  void Collapsed(TTreeNode* node);
  void SelectionChanged(TTreeNode* node);
  void Resync(TTreeNode* node);
  void DeleteNode(TTreeNode* node);

  TWeakRef<TElement> selected_;
  std::string stop_text_;
  std::vector<const ClassInfo*> stop_classes_;
  bool deleting_ = false;
};

}  // namespace ulmar

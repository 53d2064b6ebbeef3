#pragma once
// The nodes of an element tree in a tree view, filled lazily: a node that may open gets one
// placeholder node (its first child, or its first owner when browsing owners), and opening
// it adds the rest, read afresh each time; closing forgets them. Nodes keep their elements
// by handle, so an element freed under the tree is never reached, and re-synchronising drops
// its node. The script-built tree view and the model explorer fill their trees through it.
#include <functional>
#include <string>
#include <vector>

#include "model/core/element.h"
#include "platform/gui/views.h"

namespace ulmar {

class TElementNodes {
public:
  explicit TElementNodes(TTreeView& tree) : tree_(&tree) {}

  // Browse owners instead of children.
  bool ShowOwners = false;
  // Elements of exactly these classes do not open.
  std::vector<const ClassInfo*> StopClasses;
  // Called as each node of an element is prepared (made, or opened as a placeholder), to
  // give it what its element's kind shows, such as pictures.
  std::function<void(TTreeNode& node, TElement& element)> OnPrepare;

  // The element a node stands for; none when it is gone.
  static TElement* ElementOf(const TTreeNode* node);
  // The children (owner mode: the owners) a node of the element shows.
  std::vector<TElement*> Relatives(TElement* element) const;
  // A node of the element with its placeholder.
  TTreeNode& AddNode(TTreeNode* parent, TElement* element);
  // The tree with one top node for the element (none: empty).
  TTreeNode* SetTop(TElement* element);
  // What the tree's expanding and collapsed events do.
  void Expand(TTreeNode* node);
  void Collapse(TTreeNode* node);
  // Brings the nodes under the top node in line with the model; a top element that is gone
  // takes the tree with it.
  void Resync();
  // Whether a node is being deleted (a selection change then means nothing).
  bool Deleting() const { return deleting_ > 0; }
  // "name (class) R+" for a class of the class registry, " R-" at the end for another.
  static std::string StatusOf(const TElement& element);

private:
  bool Stops(const TElement* element) const;
  void AddPlaceholder(TTreeNode& node);
  void DeleteNode(TTreeNode* node);
  void DeleteChildren(TTreeNode* node);
  void Resync(TTreeNode* node);

  TTreeView* tree_;
  int deleting_ = 0;
};

}  // namespace ulmar

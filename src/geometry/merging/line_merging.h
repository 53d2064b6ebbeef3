#pragma once
// Lines that continue each other through nodes of exactly two lines are merged into one: the
// second line's vertices go to the first and the second line goes. TJoinFenraLines merges
// only sister-product line elements of one kind and accuracy and keeps reference lines.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TGeometryElementCollection;
class TNode;
class TNodeBranch;

// Appends the line of b2 to the line of b1 through node n (both branches of n); frees the
// node's children, moves the far node of the second line onto the first, then frees the
// second line and the geometry elements it leaves without a shape. False when b1 and b2 do
// not name two different lines.
bool MergeLinesAtNode(TNode* n, TNodeBranch* b1, TNodeBranch* b2);

// Input: an entity of lines or line elements.
class TJoinSimpleLines : public TTool {
  ULMAR_CLASS(TJoinSimpleLines, TTool)

  void DoIt() override;
};

class TJoinFenraLines : public TTool {
  ULMAR_CLASS(TJoinFenraLines, TTool)

  bool JoinRefLines = false;
  bool IgnorePresnost = false;
  bool SameDirection = false;  // only lines that keep one running direction

  TEntity* GetRefLines() const { return RefLines.Get(); }
  void SetRefLines(TEntity* e) { RefLines = e; }
  // "D" sets SameDirection, "P" IgnorePresnost (first letter, any case); others nothing.
  void SetNextSwitch(const std::string& text);
  // The lines examined, created on first use and held as a child.
  TGeometryElementCollection* GetLines();
  static std::string PositionalName(int) { return "NextSwitch"; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TJoinFenraLines>& b);

private:
  TWeakRef<TEntity> RefLines;
  TWeakRef<TGeometryElementCollection> lines_;
};

}  // namespace ulmar

#pragma once
// Depth-first walks over an element tree from the tool's Input. At every element the walk
// asks three questions, in this order: process it before its children (QProcessBefore, then
// Process), go into its children (QGoInside, then GoInside), process it after them
// (QProcessAfter, then Process). Renderers, savers, selectors and most model tools are
// walks that answer the questions and do the work in Process.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/tools/technology.h"

namespace ulmar {

class TRecursor : public TTechnology {
  ULMAR_CLASS(TRecursor, TTechnology)

  bool NotInside = false;  // only the input itself is visited
  int32_t Level = 0;       // 1 at the input, 2 at its children, ...

  // Visits the children of an entity in order, one level deeper, and everything below them
  // before it returns. Nothing under NotInside, for an element that is no entity, or once a
  // break is requested (the walk then ends at the next element). Empty child entries are
  // skipped, and so is a child that is already being walked above it (an ownership cycle
  // would not end otherwise). The walk keeps its levels in a list of its own, not on the
  // call stack, so that a tree of any depth is walked.
  void GoInside(TElement* element);
  // An entity's children have been walked (also when the walk left them early).
  virtual void LeftInside(TElement* element);
  // True exactly for entities.
  virtual bool QGoInside(TElement* element);
  virtual bool QProcessBefore(TElement* element);  // false
  virtual bool QProcessAfter(TElement* element);   // false
  virtual void Process(TElement* element);         // nothing
  // Called once before the walk.
  virtual void PrepareOutPut();
  // A child that GoInside passes by without visiting it (none by default): for a walk whose
  // questions all answer no for some kind of element, so that it need not ask them.
  virtual bool QPassBy(TElement* child);

  // Level 1; without an input nothing more; else PrepareOutPut and a visit of the input.
  // The walk does not mark the tool focused.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TRecursor>& b);

protected:
  // The three questions and their work, for one element and everything below it.
  void Visit(TElement* element);

private:
  // One entity whose children are being walked.
  struct Level_ {
    TEntity* entity;
    THandle handle;  // an element freed during the walk cannot pass for a new one
    int count;       // its children when the walk went in
    int next = 0;
    bool after = false;  // the after question is asked when its children are done
  };
  // Asks the questions of the element; true when its children are to be walked next.
  bool Enter(TElement* element);
  bool Push(TElement* element, bool after);
  // The levels above `base`, child after child, until they are all done.
  void Walk(size_t base);
  void Pop();
  bool Walking(THandle handle) const { return walking_.count(handle) != 0; }
  std::vector<Level_> levels_;
  std::unordered_set<THandle> walking_;
};

// Answers the questions by running tools on the element: BeforeTool and AfterTool do the
// work, and QGoInsideTool lets the walk in by leaving an Output.
class TRecursorWithTools : public TRecursor {
  ULMAR_CLASS(TRecursorWithTools, TRecursor)

  TTool* GetBeforeTool() const { return BeforeTool.Get(); }
  TTool* GetAfterTool() const { return AfterTool.Get(); }
  TTool* GetQGoInsideTool() const { return QGoInsideTool.Get(); }
  // Not owned.
  void SetBeforeTool(TTool* tool) { BeforeTool = tool; }
  void SetAfterTool(TTool* tool) { AfterTool = tool; }
  void SetQGoInsideTool(TTool* tool) { QGoInsideTool = tool; }

  bool QGoInside(TElement* element) override;
  bool QProcessBefore(TElement* element) override;  // runs BeforeTool; false
  bool QProcessAfter(TElement* element) override;   // runs AfterTool; false

  static void DescribeProperties(PropertyBuilder<TRecursorWithTools>& b);

protected:
  TWeakRef<TTool> BeforeTool;
  TWeakRef<TTool> AfterTool;
  TWeakRef<TTool> QGoInsideTool;
};

}  // namespace ulmar

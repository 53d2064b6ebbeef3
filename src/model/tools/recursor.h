#pragma once
// Depth-first walks over an element tree from the tool's Input. At every element the walk
// asks three questions, in this order: process it before its children (QProcessBefore, then
// Process), go into its children (QGoInside, then GoInside), process it after them
// (QProcessAfter, then Process). Renderers, savers, selectors and most model tools are
// walks that answer the questions and do the work in Process.
#include <cstdint>
#include <vector>

#include "model/tools/technology.h"

namespace ulmar {

class TRecursor : public TTechnology {
  ULMAR_CLASS(TRecursor, TTechnology)

  bool NotInside = false;  // only the input itself is visited
  int32_t Level = 0;       // 1 at the input, 2 at its children, ...

  // Visits the children of an entity in order, one level deeper. Nothing under NotInside,
  // for an element that is no entity, or once a break is requested (the walk then ends at
  // the next element). Empty child entries are skipped, and so is a child that is already
  // being walked above it (an ownership cycle would not end otherwise).
  virtual void GoInside(TElement* element);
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
  // The three questions and their work, for one element.
  void Visit(TElement* element);

private:
  // Entities whose children are being walked, by handle, outermost first: an element freed
  // during the walk cannot pass for a new one at the same address. As deep as the tree, so
  // a scan beats hashing.
  bool Walking(THandle handle) const;
  std::vector<THandle> walking_;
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

#pragma once
// Renderers of the nodes of a line network: a red triangle around the node labelled with its
// branch count, or (the Ex form) coloured and marked by the number the node is named with.
#include <string>

#include "platform/canvas/color.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TNode;

class TNodeInterpret : public TRectInterpret {
  ULMAR_CLASS(TNodeInterpret, TRectInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return false; }
  void Process(TElement* e) override;

protected:
  virtual TColor PenColor(TNode*) { return clRed; }
  virtual int FontSize() { return 8; }
  virtual std::string Label(TNode* node);
};

class TNodeInterpretEx : public TNodeInterpret {
  ULMAR_CLASS(TNodeInterpretEx, TNodeInterpret)

protected:
  TColor PenColor(TNode* node) override;
  int FontSize() override { return 10; }
  std::string Label(TNode* node) override;
};

}  // namespace ulmar

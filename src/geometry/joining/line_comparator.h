#pragma once
// One new line compared with the processed lines near it: its segment list is built, the
// nearby old segments appended, and the joiners run in their order.
#include "geometry/joining/line_qtrees.h"
#include "geometry/joining/protocol_tool.h"

namespace ulmar {

// Input: the new polyline; Output: its segment list (the caller owns it). An error on the
// way puts every line of the list back as it was before the joiners touched it, writes
// "Chyba při komparaci linie č.<Cislo>: <message>" to the protocol and to the system
// protocol, and leaves no output: nothing is half-edited.
class TLinComparator : public TProtocolTool {
  ULMAR_CLASS(TLinComparator, TProtocolTool)

  double SnapDistance = 0;
  bool OnlyEnds = false;
  bool SelfTest = false;
  bool CompareOnlyDifferentSource = false;
  // The message of the last failure, empty after a run that succeeded.
  std::string Failure;

  TQTreeTopLin* GetQTree() const { return QTree.Get(); }
  void SetQTree(TQTreeTopLin* tree) { QTree = tree; }
  TElement* GetRefContainer() const { return RefContainer.Get(); }
  void SetRefContainer(TElement* e) { RefContainer = e; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TLinComparator>& b);

private:
  TWeakRef<TQTreeTopLin> QTree;
  TWeakRef<TElement> RefContainer;
};

// Input: a segment list. Segments longer than MaxOutputAbscLength are divided into equal
// parts (division points rounded to RoundKoef); with DivideLines the points become cuts.
class TDivideAbscs : public TProtocolTool {
  ULMAR_CLASS(TDivideAbscs, TProtocolTool)

  double MaxOutputAbscLength = 0;
  double RoundKoef = 0;
  bool DivideLines = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TDivideAbscs>& b);
};

}  // namespace ulmar

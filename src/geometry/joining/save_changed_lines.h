#pragma once
// Saving a compared line: changed lines are cut into pieces at their cut marks, the owners
// of each cut line learn of every piece (kind 64), and the pieces enter the line tree.
#include <vector>

#include "geometry/joining/line_qtrees.h"
#include "geometry/joining/protocol_tool.h"

namespace ulmar {

class TLinesAbscEntity;

// Input: a segment list whose first run is the new line.
class TSaveChangedLines : public TProtocolTool {
  ULMAR_CLASS(TSaveChangedLines, TProtocolTool)

  double MinLength = 0;
  bool SetLinesLabelPoint = false;  // not used: label properties are always recalculated

  TQTreeTopLin* GetQTree() const { return QTree.Get(); }
  void SetQTree(TQTreeTopLin* tree) { QTree = tree; }
  TPolyLineString* GetNewLines() const { return NewLines.Get(); }
  void SetNewLines(TPolyLineString* e) { NewLines = e; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSaveChangedLines>& b);

private:
  // Cuts the run first..last into pieces; the cut line is freed afterwards.
  void SaveRun(TLinesAbscEntity* list, int first, int last);
  TWeakRef<TQTreeTopLin> QTree;
  TWeakRef<TPolyLineString> NewLines;
};

}  // namespace ulmar

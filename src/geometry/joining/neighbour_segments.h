#pragma once
// Adds to a segment list the segments of processed lines that come near the new line.
#include "geometry/joining/line_qtrees.h"
#include "geometry/joining/segment_lists.h"
#include "model/tools/tool.h"

namespace ulmar {

// Input: the tree of processed lines (TQTreeTopLin). Every line there over QTreeAbsc's square
// grown by Tolerance that the list does not hold yet gives the segments whose boxes, grown
// by Tolerance, meet a segment of QTreeAbsc. With CompareOnlyDifferentSource only lines whose
// registered element's object register is not RefContainer are taken. Output: LinesAbsc.
class TAddLinesIntoLinesAbscEntity : public TTool {
  ULMAR_CLASS(TAddLinesIntoLinesAbscEntity, TTool)

  double Tolerance = 0;
  bool CompareOnlyDifferentSource = false;

  void DoIt() override;
  TLinesAbscEntity* GetLinesAbsc() const { return LinesAbsc.Get(); }
  void SetLinesAbsc(TLinesAbscEntity* e) { LinesAbsc = e; }
  TQTreeTopLinAbsc* GetQTreeAbsc() const { return QTreeAbsc.Get(); }
  void SetQTreeAbsc(TQTreeTopLinAbsc* e) { QTreeAbsc = e; }
  TElement* GetRefContainer() const { return RefContainer.Get(); }
  void SetRefContainer(TElement* e) { RefContainer = e; }

  static void DescribeProperties(PropertyBuilder<TAddLinesIntoLinesAbscEntity>& b);

private:
  bool PassesSource(TPolyLineElement* line);
  TWeakRef<TLinesAbscEntity> LinesAbsc;
  TWeakRef<TQTreeTopLinAbsc> QTreeAbsc;
  TWeakRef<TElement> RefContainer;
};

}  // namespace ulmar

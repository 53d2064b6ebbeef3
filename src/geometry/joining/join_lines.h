#pragma once
// Line joining over a layer: each line in turn (from the last) is compared with the lines
// processed before it, optionally has long segments divided, and is saved, so that the
// lines end up meeting only at shared vertices.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/joining/line_qtrees.h"
#include "model/tools/tool.h"

namespace ulmar {

class TJoinLines : public TTool {
  ULMAR_CLASS(TJoinLines, TTool)

  double SnapDistance = 0;
  double MinLength = 0;
  bool OnlyEnds = false;
  bool SelfTest = false;
  bool PrepocitavatPopBodyLinii = false;
  bool CompareOnlyDifferentSource = false;
  double MaxOutputAbscLength = 0;
  double RoundKoef = 0;
  bool DivideOutputLines = false;
  std::string Protocol;
  bool UseProtocol = false;
  int32_t ProtocoledLine = -1;  // -1: every line
  // The numbers of the lines whose comparison failed in the last run; each was left as it
  // was and entered the tree unchanged.
  std::vector<int32_t> FailedLines;

  TEntity* GetFixedLines() const { return FixedLines.Get(); }
  void SetFixedLines(TEntity* e) { FixedLines = e; }
  TQTreeTopLin* GetQTree() const { return tree_.get(); }

  // Input: a TRectEntity layer; Output: the line tree (the tool owns it until the next run
  // or its end, or until the caller takes it with ReleaseQTree).
  void DoIt() override;
  TQTreeTopLin* ReleaseQTree();
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TJoinLines>& b);

protected:
  virtual void Process(TPolyLineElement* line, int32_t number);

private:
  TWeakRef<TEntity> FixedLines;
  ElementPtr<TQTreeTopLin> tree_;
};

// A test harness: each line not yet done is compared as a copy (kept in "Nové linie") with
// snap distance 5 and saved with least length 5; the line itself then enters the tree.
class TestLinJoiner : public TCreateQTreeTopLin {
  ULMAR_CLASS(TestLinJoiner, TCreateQTreeTopLin)

  void DoIt() override;
  void Process(TElement* e) override;
  TPolyLineString* GetNewLines() const { return new_lines_.Get(); }

private:
  TWeakRef<TPolyLineString> new_lines_;
};

}  // namespace ulmar

#pragma once
// Lines carried between line layers: copies of the line elements that share their geometry
// with the source, copies with copied geometry, and attribute values written from source
// lines into the target lines at the same place.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TFindRectEntityInQTreeByXY;
class TRectEntityQTree;
class TStringListElement;

// Input: the source layer; Output: the target layer. A line whose geometry some element of
// the target already carries is not copied again.
class TCopyLinesFromTo : public TTool {
  ULMAR_CLASS(TCopyLinesFromTo, TTool)

  std::string Comment;
  bool DontSaveNewLines = false;

  // The copies of the last run (a TPolyLineCollection held as a child).
  TEntity* GetNewLines() const { return NewLines.Get(); }
  void SetNewLines(TEntity* lines) { ReplaceHeld(NewLines, lines); }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TCopyLinesFromTo>& b);

protected:
  // The source and target entities after the checks and their boxes, else false.
  bool CheckLayers(TEntity*& source, TEntity*& target);
  // Whether the source has a child i; the progress and the pending messages every 50.
  bool Next(TEntity* source, int i);
  // Adds the copy to the entity, growing a rectangle entity's rectangle.
  static void AddCopy(TEntity* into, TElement* copy);

  TWeakRef<TEntity> NewLines;
};

// Each copy gets a copy of the polyline; nothing is skipped and nothing is kept in NewLines.
class THardCopyLinesFromTo : public TCopyLinesFromTo {
  ULMAR_CLASS(THardCopyLinesFromTo, TCopyLinesFromTo)

  void DoIt() override;
  static std::string PositionalName(int n);  // Output, whatever the position
};

class TTransferLineAttributes : public TTool {
  ULMAR_CLASS(TTransferLineAttributes, TTool)

  double Tolerance = 0;
  bool SilentMode = false;
  int32_t LCount = 0;  // target lines that received attributes in the last run

  TEntity* GetSourceLevel() const { return SourceLevel.Get(); }
  void SetSourceLevel(TEntity* e) { SourceLevel = e; }
  TEntity* GetTargetLevel() const { return TargetLevel.Get(); }
  void SetTargetLevel(TEntity* e) { TargetLevel = e; }
  // Source property (entry name) to target property (entry value); created on first use.
  TStringListElement* GetTransferModel();
  TRectEntityQTree* GetSourceTree() const { return source_tree_.Get(); }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TTransferLineAttributes>& b);

private:
  TFindRectEntityInQTreeByXY* Finder();

  TWeakRef<TEntity> SourceLevel;
  TWeakRef<TEntity> TargetLevel;
  TWeakRef<TStringListElement> TransferModel;
  TWeakRef<TFindRectEntityInQTreeByXY> finder_;
  TWeakRef<TRectEntityQTree> source_tree_;
};

}  // namespace ulmar

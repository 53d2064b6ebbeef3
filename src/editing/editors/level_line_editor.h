#pragma once
// The line editor of one named level instead of a map frame: it indexes the level's lines
// for picking and snapping, indexes the lines of further snap levels, lets the user pick a
// line of the level and stores new and edited lines back into the level. With Topology set
// a stored line is cleaned against the lines around it (joined and cut) and only those.
#include <cstdint>
#include <string>

#include "editing/editors/poly_editor.h"
#include "geometry/index/qtree.h"

namespace ulmar {

class TGeometryElementCollection;

class TPolyLineEditorNoFrame : public TPolyLineEditor {
  ULMAR_CLASS(TPolyLineEditorNoFrame, TPolyLineEditor)

  std::string SnapLevels;  // comma-separated level paths
  int32_t PixelTolerance = 0;
  bool Topology = false;

  void BeforeDestruction() override;

  // Cleans the lines of the level near the line; the collection receives them.
  virtual void ClearTopology(TElement* line, TGeometryElementCollection* collection);
  virtual void PrepareQTree();
  virtual void PrepareSnapQTree();

  void RegisterCursors() override;
  void On_tm_MouseDown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  void StoreObject() override;
  void NextNearLine() override;

  const std::string& GetLevelName() const { return LevelName; }
  // Stores the path and resolves the level at once.
  void SetLevelName(const std::string& name);
  TEntity* GetLevel() const { return level_.Get(); }
  TRectEntityQTree* GetLevelQT() const { return level_qt_.get(); }
  TRectEntityQTree* GetSnapQTree() const { return snap_qt_.get(); }

  static void DescribeProperties(PropertyBuilder<TPolyLineEditorNoFrame>& b);

private:
  // Takes the line (or the element carrying it) for editing.
  void TakeLine(TElement* line);

  std::string LevelName;
  TWeakRef<TEntity> level_;
  ElementPtr<TRectEntityQTree> level_qt_;
  ElementPtr<TRectEntityQTree> snap_qt_;
};

}  // namespace ulmar

#pragma once
// The graphic selectors: sub-tools of the map window that pick elements with the mouse. A
// click picks the element under the cursor within a tolerance in pixels; with MultiSelect a
// Shift-click adds to (or takes from) the selection and a dragged rectangle picks every
// element it meets (Shift toggles, Ctrl removes). The selection is the selector's Output, or
// the children of a selection level named by a path. Frame selectors search the frame that
// their frame selector finds under the click; frame-less ones index one named level at
// activation and search it at every move, so that the cursor shows what a click would do.
//
// Marks are XOR drawings of the selector's interpret: while a selector is active the
// elements of its selection level (and with InterpretAlways its single selection) carry one
// mark each; deactivation takes them off, and a full redraw of the map puts them on again.
#include <cstdint>
#include <string>

#include "geometry/index/qtree.h"
#include "geometry/index/qtree_tools.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

class TPickUpGeometry;

class TGraphicSelector : public TFrameTool {
  ULMAR_CLASS(TGraphicSelector, TFrameTool)

  int32_t PixelTolerance = 0;
  std::string LocalLevelName;
  bool MultiSelect = false;
  std::string SelectLevelName;  // empty: the single selection is Output
  std::string LevelName;
  std::string DialogScript;
  std::string OnSelectScript;
  bool InterpretAlways = false;

  // The selection changes by the element: with a selection level, Add false empties the
  // level first and the element is then toggled in it; else the element becomes the single
  // selection (marked and set as Output only with InterpretAlways).
  virtual void ProcessSelect(TElement* element, bool add);
  // Mode 0 adds, 1 toggles, 2 removes what the rectangle meets; nothing here.
  virtual void ProcessSelectForRect(double, double, double, double, int32_t) {}

  void On_tm_MouseDown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_StartDrag(TUlmarMessage*& message, bool& handled) override;
  void On_tm_DragOver(TUlmarMessage*& message, bool& handled) override;
  void On_tm_DragEnd(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Review(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  void On_DeActivate() override;
  // Answers only: the link tool deactivates the selector itself afterwards.
  bool IsPossibleToDeactivate() override { return true; }

  // The entity whose handle the one-line script's result holds, else none.
  TEntity* FindLevel(const std::string& name);
  TEntity* GetSelectLevel() const { return select_level_.Get(); }
  void SetSelectLevel(TEntity* level) { select_level_ = level; }
  TEntity* GetLevel() const { return level_.Get(); }
  void SetLevel(TEntity* level) { level_ = level; }
  bool GetDragging() const { return dragging_; }

  static void DescribeProperties(PropertyBuilder<TGraphicSelector>& b);

protected:
  // Draws the mark of the element (or of every element of an entity) through the interpret
  // and has the owners repaint; nothing without an interpret.
  void Mark(TElement* element);
  // The pixel converted to the model through the device's projection.
  bool ModelPoint(int32_t px, int32_t py, double& x, double& y) const;
  double ModelPixels(int32_t n) const;
  void PostOnSelectScript();
  // Whether a drag of this selector selects through its rectangle (a click that the frame
  // posts after such a drag is then no click).
  virtual bool SelectsByRect() const { return false; }
  // True once for the mouse-up that follows a rectangle selection.
  bool TakeClickAfterDrag();
  // The selection level's marks on or off as a whole (the level as its path names it now).
  void MarkSelectLevel();
  // The click of a frame selector: the frame under it (or the frame's child level
  // LocalLevelName) searched by the pick-up walk, whose tolerance is in model units; a
  // failure goes to the protocol after the prefix.
  void FrameClick(TUlmarMessage* message, TPickUpGeometry* pick_up, bool pixel_tolerance,
                  const char* failure);

private:
  void DrawRubberBand();
  TWeakRef<TEntity> select_level_;
  TWeakRef<TEntity> level_;
  int32_t start_x_ = 0, start_y_ = 0, current_x_ = 0, current_y_ = 0;
  bool dragging_ = false;
  bool click_after_drag_ = false;
};

class TGraphicSelectorNoFrame : public TGraphicSelector {
  ULMAR_CLASS(TGraphicSelectorNoFrame, TGraphicSelector)

  std::string Cursor1Name;
  std::string Cursor0Name;
  std::string Cursor2Name;

  void BeforeDestruction() override;
  // The level's quad tree, built anew.
  virtual void PrepareQTree();

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  // The level's tree goes too: it would keep the level's elements alive after the level
  // freed them.
  void On_DeActivate() override;
  void ProcessSelectForRect(double x1, double y1, double x2, double y2, int32_t mode) override;

  TFindRectEntityInQTreeByXY* GetQTFinder();
  TRectEntityQTree* GetLevelQT() const { return level_qt_.get(); }
  // Replaces (and frees) the level's tree.
  void SetLevelQT(TRectEntityQTree* tree);

  static void DescribeProperties(PropertyBuilder<TGraphicSelectorNoFrame>& b);

protected:
  bool SelectsByRect() const override { return true; }
  // The element the last move found under the cursor, searched at the move's point.
  TElement* FindUnderCursor(TUlmarMessage* message);
  // The click of a frame-less selector on its last found element.
  void Click(TUlmarMessage* message, bool& handled);

private:
  TWeakRef<TFindRectEntityInQTreeByXY> qt_finder_;
  ElementPtr<TRectEntityQTree> level_qt_;
};

// Lines of a level into a selection level: clicks and cursors need both.
class TPolyLineSelectorNoFrame : public TGraphicSelectorNoFrame {
  ULMAR_CLASS(TPolyLineSelectorNoFrame, TGraphicSelectorNoFrame)

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
};

class TQTreeSelector : public TGraphicSelector {
  ULMAR_CLASS(TQTreeSelector, TGraphicSelector)

  TRectEntityQTree* GetQTree() const { return qtree_.Get(); }
  void SetQTree(TRectEntityQTree* tree) { qtree_ = tree; }

private:
  TWeakRef<TRectEntityQTree> qtree_;  // not owned
};

class TDoubleQTreeSelector : public TQTreeSelector {
  ULMAR_CLASS(TDoubleQTreeSelector, TQTreeSelector)

  TRectEntityQTree* GetQTree1() const { return qtree1_.Get(); }
  void SetQTree1(TRectEntityQTree* tree) { qtree1_ = tree; }

private:
  TWeakRef<TRectEntityQTree> qtree1_;  // not owned
};

class TPolyLineSelector : public TGraphicSelector {
  ULMAR_CLASS(TPolyLineSelector, TGraphicSelector)

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
};

class TAreaSelector : public TGraphicSelector {
  ULMAR_CLASS(TAreaSelector, TGraphicSelector)

  void RegisterCursors() override;
  // An area is hit when the point lies inside it (tolerance 0).
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
};

class TPointSelector : public TGraphicSelector {
  ULMAR_CLASS(TPointSelector, TGraphicSelector)

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
};

}  // namespace ulmar

#pragma once
// The vertex editors of one line geometry: vertices are added at the active end by clicks
// (or a tablet puck), moved and inserted by dragging, deleted by keys, the line closed,
// reversed, snapped onto other lines and stored, restored or abandoned. The polyline
// editor reports the length, the shape editor also the area.
#include <cstdint>
#include <memory>

#include "editing/editors/graphic_editor.h"
#include "editing/snap/snap_tools.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/gui/menus.h"

namespace ulmar {

// The pick tolerance in pixels.
inline constexpr int32_t PixelR = 3;

class TPolyElementEditor : public TGraphicEditor {
  ULMAR_CLASS(TPolyElementEditor, TGraphicEditor)

  double X = 0;
  double Y = 0;
  bool FreeToChangeGeometry = true;
  bool FreeToDelete = true;
  bool AllowSwapDirection = false;
  bool Swap = false;
  int32_t ActualIndex = -1;
  int32_t PickIndex = -1;
  bool Insert = false;
  bool AtStart = false;
  bool Closing = false;

  // The constructor's virtual part: CreateNewObject, the colour and gesEdit.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  virtual void ChangeCursor();
  virtual void DoOnMeasureClick();
  // A menu at the screen point: the current coordinates, and "Potvrzení", which runs
  // DoOnMeasureClick.
  virtual void CreatePopUp(int32_t x, int32_t y);
  TPopupMenu* GetPopUp() const { return popup_.get(); }
  // Kind 58 to the owners: "length:last segment's length".
  virtual void SendInfo();
  virtual void DoStartDrag();
  virtual void AddCrdToActualEnd();
  // False when the user chose to go on editing.
  virtual bool ConfirmAndStore();
  virtual void RestoreObject();
  virtual void StoreObject();
  virtual void CheckAndStoreObject();
  virtual void DeleteObject();
  virtual void DeletePoint();
  virtual void CloseObject();
  virtual void SwapDirection();
  virtual void FindNearLines();
  virtual void NextNearLine() {}
  virtual void TestForDelete();
  virtual void TestForChangeGeometry();

  // What of the overlay a move of vertex i changes, drawn in XOR: a drag redraws this much
  // instead of the whole overlay, with the same pixels as a result. The whole by default.
  virtual void XORDrawAround(int) { XORDraw(); }

  void RegisterCursors() override;
  void On_tm_Keydown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseDown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_tm_StartDrag(TUlmarMessage*& message, bool& handled) override;
  void On_tm_DragOver(TUlmarMessage*& message, bool& handled) override;
  void On_tm_ExternalDeviceDown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Review(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  void On_DeActivate() override;
  bool IsPossibleToDeactivate() override;
  void StartEditing() override;
  TElement* CreateObjectCopy() override;
  void ExecuteDialog() override;

  TPolyElement* Poly() const { return ElementAs<TPolyElement>(GetOutput()); }
  void SetPoly(TPolyElement* poly);
  TGeometryElement* GetGElement() const { return gelement_.Get(); }
  // g's shape becomes the edited geometry.
  void SetGElement(TGeometryElement* g);
  TPolyElement* GetBackUp() const { return backup_.get(); }
  TPointLineSnapTool* GetSnapTool() const { return snap_tool_.Get(); }
  void SetSnapTool(TPointLineSnapTool* tool);
  TBooleanTool* GetAllowDeleteTool() const { return allow_delete_.Get(); }
  void SetAllowDeleteTool(TBooleanTool* tool);
  TBooleanTool* GetAllowChangeGeometryTool() const { return allow_change_.Get(); }
  void SetAllowChangeGeometryTool(TBooleanTool* tool);
  TQuickEntity* GetNearLines();
  // A snap tool that snaps to something.
  bool Snapping() const;
  // The model length of n pixels; 0 without a projection.
  double ModelPixels(int32_t n) const;

  static void DescribeProperties(PropertyBuilder<TPolyElementEditor>& b);

protected:
  // The mouse position in model units.
  void TakeMousePoint(TUlmarMessage* message);
  // The snap tool at (X, Y); a result replaces them. The snap status.
  int32_t SnapHere();
  // The dotted circle of the snap distance around a pixel, in XOR; drawn again it erases.
  void DrawSnapCircle(int32_t px, int32_t py);
  void MoveSnapMarker(int32_t px, int32_t py);
  void EraseSnapMarker();
  // Vertex i lies within 2 pixel tolerances of (X, Y).
  bool NearVertex(int i, double t);
  // A square of half side r pixels around vertex i.
  void DrawSquare(int i, int32_t r);
  // The device with the overlay's XOR pen and a clear brush; none without a device or a
  // geometry.
  TDevice* XORPen();
  // Flips the origin flag of the geometry in each line-built area that owns it.
  static void FlipAreaOrigins(TPolyElement* poly);
  // The closing cross through vertex i.
  void DrawCross(int i);
  void DrawVertexMarks();
  // The marks that depend on vertex i's place or on Closing.
  void DrawMarksAround(int i);
  void AfterStore();
  // Leaves the object without storing: the edited element goes back where it was.
  void Abandon();
  void PostChange() { PostMsg(tm_ChangeNotice, nullptr, nullptr, false); }
  // The overlay off, the change, the overlay on: what is drawn stays what is erased.
  template <class F>
  void Redrawn(F&& change) {
    XORDraw();
    change();
    XORDraw();
  }
  // Deletes vertex i of a line of at least two; the active vertex stays on the line.
  void RemoveVertex(int i);
  // Lets go of the edited geometry: a new line only the editor held is freed, never the
  // shape of an element being edited.
  void ReleasePoly();
  // The overlay off, the old geometry let go, a new empty line the editor holds.
  void BeginNewLine();

  bool drag_started_ = false;
  bool marker_on_ = false;
  int32_t marker_x_ = 0;
  int32_t marker_y_ = 0;
  int32_t marker_r_ = 0;

private:
  TWeakRef<TPointLineSnapTool> snap_tool_;
  TWeakRef<TBooleanTool> allow_delete_;
  TWeakRef<TBooleanTool> allow_change_;
  TWeakRef<TGeometryElement> gelement_;
  ElementPtr<TPolyElement> backup_;
  ElementPtr<TQuickEntity> near_lines_;
  std::unique_ptr<TPopupMenu> popup_;
};

class TPolyLineEditor : public TPolyElementEditor {
  ULMAR_CLASS(TPolyLineEditor, TPolyElementEditor)

  void CreateNewObject() override;
  void XORDraw() override;
  void XORDrawAround(int i) override;
  void On_tm_DragDrop(TUlmarMessage*& message, bool& handled) override;
  double GetLength();

  static void DescribeProperties(PropertyBuilder<TPolyLineEditor>& b);
};

// Edits a closed shape: its outline drawn as a polygon, its length and area reported.
class TShapeEditor : public TPolyElementEditor {
  ULMAR_CLASS(TShapeEditor, TPolyElementEditor)

  void CreateNewObject() override { BeginNewLine(); }
  void XORDraw() override;
  void SendInfo() override {}
  double GetLength();
  // |area|, and 0 below 1e-7.
  double GetArea();

  static void DescribeProperties(PropertyBuilder<TShapeEditor>& b);
};

}  // namespace ulmar

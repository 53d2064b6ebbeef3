#pragma once
// The hatched-area editor: a click in a frame area builds the face under it from the frame's
// boundary, the SLU lines, the hatched areas' lines and the construction lines around it;
// Shift-clicks join the faces next to it; the dialog stores the new area in the target
// level, or shows an existing one, which it keeps, changes, removes (its lines that no
// other area uses then given back to the construction level) or rebuilds from the lines as
// they are now (hatched_area_rebuild.h). The lines are copied for the building, so the
// model's own lines are never cut by it.
#include <cstdint>
#include <string>

#include "editing/editors/graphic_editor.h"
#include "forest_tools/editors/editor_support.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

class TGeometryElement;

class TEditorSRFPloch : public TGraphicEditor {
  ULMAR_CLASS(TEditorSRFPloch, TGraphicEditor)

  int32_t DefSluGroup = 0;
  int32_t DefSluSymbol = 0;
  int32_t DefSluColor = 0;
  int32_t DefSluSymbolExtra = 0;

  double X = 0;
  double Y = 0;
  bool FrameFound = false;
  bool TargetFound = false;

  void BeforeDestruction() override;

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  void XORDraw() override;

  // Lines: the frame's boundary, then the SLU, hatched and construction lines around it
  // (the hatched area left out, when one is given).
  void FindLines(TElement* left_out = nullptr);
  // Areas from Lines; Area (and Output) the first that holds (X, Y).
  void MakeArea();
  // Joins the face under the point to Area, when it is another face of the frame.
  void ExpandArea(double x, double y);
  // Lets go of the lines and faces the building made: what no stored area uses is freed.
  void ClearLines();

  const std::string& GetFrameLevelName() const { return frame_name_; }
  void SetFrameLevelName(const std::string& path);
  const std::string& GetTargetLevelName() const { return target_name_; }
  void SetTargetLevelName(const std::string& path);
  const std::string& GetConstructLevelName() const { return construct_name_; }
  void SetConstructLevelName(const std::string& path);
  const std::string& GetSluLevelName() const { return slu_name_; }
  void SetSluLevelName(const std::string& path);
  TEntity* GetFrameLevel() const { return frame_level_.Get(); }
  TEntity* GetTargetLevel() const { return target_level_.Get(); }
  TEntity* GetConstructLevel() const { return construct_level_.Get(); }
  TEntity* GetSluLevel() const { return slu_level_.Get(); }
  TRectEntityQTree* GetFrameQT() const { return frame_qt_.get(); }
  TRectEntityQTree* GetTargetQT() const { return target_qt_.get(); }
  TRectEntityQTree* GetConstructQT() const { return construct_qt_.get(); }
  TRectEntityQTree* GetSluQT() const { return slu_qt_.get(); }
  TFindRectEntityInQTreeByXY* GetFrameFinder();
  TAreaElement* GetArea() const { return area_.Get(); }
  TGeometryElement* GetGArea() const { return garea_.Get(); }
  TAreaElement* GetFrame() const { return frame_.Get(); }
  TGeometryElement* GetBigFrame() const { return big_frame_.Get(); }
  TEntity* GetLines() const { return lines_.get(); }
  TEntity* GetAreas() const { return areas_.get(); }

  static void DescribeProperties(PropertyBuilder<TEditorSRFPloch>& b);

private:
  void PrepareQTrees();
  // The element of the tree under the point (tolerance 0) through the finder.
  static TElement* Query(TFindRectEntityInQTreeByXY* finder, TRectEntityQTree* tree, double x,
                         double y);
  // Frame and BigFrame from the frame level's element under the point.
  void TakeFrame(TElement* hit, double x, double y);
  void RunDialog(bool is_new);
  void StoreNewArea(TElement* dialog_output);
  void RemoveArea(bool return_lines);
  void GiveBackLines(TAreaElement* area);
  void Posted();
  void Finish();

  std::string frame_name_, target_name_, construct_name_, slu_name_;
  TWeakRef<TEntity> frame_level_, target_level_, construct_level_, slu_level_;
  ElementPtr<TRectEntityQTree> frame_qt_, target_qt_, construct_qt_, slu_qt_;
  TWeakRef<TFindRectEntityInQTreeByXY> frame_finder_;
  TWeakRef<TAreaElement> area_;
  TWeakRef<TGeometryElement> garea_;
  TWeakRef<TAreaElement> frame_;
  TWeakRef<TGeometryElement> big_frame_;
  ElementPtr<TEntity> lines_;
  ElementPtr<TEntity> areas_;
};

}  // namespace ulmar

#pragma once
// The half-loop editor: a pair of loop points snapped to DET border lines, placed with two
// clicks into the SLU point level, and deleted (or a point left alone) with one click after
// a question. A point's partner is the point that the pair's geometry names, not merely its
// neighbour in the level.
#include <cstdint>
#include <string>

#include "editing/editors/graphic_editor.h"
#include "editing/snap/snap_tools.h"
#include "exchange/sister/fenra_elements.h"
#include "forest_tools/editors/editor_support.h"

namespace ulmar {

class TFenraSymbols;

class TPulslucky : public TGraphicEditor {
  ULMAR_CLASS(TPulslucky, TGraphicEditor)

  int32_t PixelTolerance = 0;
  int32_t Slucka = 0;
  int32_t GroupColor = 0;
  int32_t Group = 0;
  double MinDistance = 0;

  double X = 0;
  double Y = 0;
  double P1X = 0, P1Y = 0;
  double P2X = 0, P2Y = 0;
  TSluckovaniStatus SluckovaniStatus = ssFind;
  bool Snapped = false;
  bool SluFound = false;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  virtual void ChangeCursor();
  virtual void ChangePosition();

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  void XORDraw() override;

  // S2 := the partner of S1: of the other place in a pair, of the same kind and symbol, and
  // lying where S1's angle points with the opposite angle; the neighbour in the level first,
  // else the nearest such point. None for a point of neither place.
  void FindSecondPoint();

  const std::string& GetDetLevel() const { return levels_.det_path; }
  void SetDetLevel(const std::string& path);
  const std::string& GetSLULevel() const { return levels_.slu_path; }
  void SetSLULevel(const std::string& path);
  TEntity* GetDetLines() const { return levels_.det.Get(); }
  TEntity* GetSluPoints() const { return levels_.slu.Get(); }
  TRectEntityQTree* GetDetQT() const { return levels_.det_qt.get(); }
  TRectEntityQTree* GetSLUQT() const { return levels_.slu_qt.get(); }
  TPointLineSnapTool* GetSnapTool() const { return snap_tool_.Get(); }
  TFenraPointElement* GetS1() const { return s1_.Get(); }
  TFenraPointElement* GetS2() const { return s2_.Get(); }
  void SetS1(TFenraPointElement* point) { s1_ = point; }

  static void DescribeProperties(PropertyBuilder<TPulslucky>& b);

private:
  // The snap tool at (X, Y): whether it snapped.
  bool SnapHere();
  void StorePair();
  void DeletePair();
  TFenraPointElement* NewPoint(double x, double y, double angle, uint8_t place);
  // Symbol `Slucka` at the point, turned by the angle, in the pen colour.
  void PaintLoop(double x, double y, double angle, TColor color);

  LoopLevels levels_;
  ElementPtr<TFenraSymbols> symbols_;
  TWeakRef<TPointLineSnapTool> snap_tool_;
  TWeakRef<TFenraPointElement> s1_;
  TWeakRef<TFenraPointElement> s2_;
};

}  // namespace ulmar

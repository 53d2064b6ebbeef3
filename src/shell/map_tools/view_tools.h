#pragma once
// The sub-tools of the map window that its actions switch: the viewer zooms in and out by
// click and by rectangle, the shift tool drags the map, and the measuring tools sum a line's
// length or a polygon's area from clicks. They work on the map's device and tell their
// owners (the link tool) of the new view (kinds 36 and 56), of the measure (58, 59: two
// numbers joined by ":") and of the status text (47).
#include <functional>
#include <string>
#include <vector>

#include "geometry/plane/double_coord.h"
#include "shell/tools/interface_tool.h"

namespace ulmar {

class TPageProjection;

// What the map's sub-tools share: the press position and the new view's announcement.
class TMapSubTool : public TInterfaceTool {
  ULMAR_CLASS(TMapSubTool, TInterfaceTool)

  void On_tm_MouseDown(TUlmarMessage*& message, bool& handled) override;
  void On_tm_StartDrag(TUlmarMessage*& message, bool& handled) override;

protected:
  // A mouse-up that ends a drag is no click.
  bool Clicked(TUlmarMessage* message) const;
  TPageProjection* Projection() const;
  void AnnounceView();
  int32_t down_x_ = 0;
  int32_t down_y_ = 0;
  bool dragged_ = false;
};

class TStandardViewer : public TMapSubTool {
  ULMAR_CLASS(TStandardViewer, TMapSubTool)

  static constexpr double kClickZoom = 2;

  // Left: zoom in about the point; right: zoom out about it.
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  // The dragged rectangle becomes the view.
  void On_tm_DragEnd(TUlmarMessage*& message, bool& handled) override;
  void RegisterCursors() override;
};

class TShiftImage : public TMapSubTool {
  ULMAR_CLASS(TShiftImage, TMapSubTool)

  // The map follows the drag.
  void On_tm_DragEnd(TUlmarMessage*& message, bool& handled) override;
  void RegisterCursors() override;
};

class TMeasureLengthTool : public TMapSubTool {
  ULMAR_CLASS(TMeasureLengthTool, TMapSubTool)

  // Left adds a point, right starts anew.
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  double Length() const;
  const std::vector<TDoubleCoord>& Points() const { return points_; }
  void RegisterCursors() override;

protected:
  virtual void Report();
  // The measure (kind 58 or 59) and the status text to each owner.
  void PostTexts(int32_t kind, const std::string& numbers, const std::string& status);
  std::vector<TDoubleCoord> points_;
};

class TMeasureAreaTool : public TMeasureLengthTool {
  ULMAR_CLASS(TMeasureAreaTool, TMeasureLengthTool)

  bool UsePattern = false;
  std::string UserScript;

  // Square metres of the closed polygon.
  double Area() const;
  static void DescribeProperties(PropertyBuilder<TMeasureAreaTool>& b);

protected:
  void Report() override;
};

// A monitor that follows the mouse over the map and gives the model point under it (S-JTSK
// metres on a map of the system) to its handler, which the host shows in its status bar.
class TPositionMonitor : public TTool {
  ULMAR_CLASS(TPositionMonitor, TTool)

  std::function<void(double x, double y)> OnPosition;
  // The device whose projection turns pixels into model points.
  TWeakRef<TDevice> Device;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

}  // namespace ulmar

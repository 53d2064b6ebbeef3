#pragma once
// Views: map frames on a desktop, rectangles in paper coordinates that show a model at a
// scale around a model centre, through a projection from the frame's paper to the model. A
// view may follow another view of its desktop (its control view) at a fixed model offset.
// Map sheets are desktop templates that find their views and texts by name.
#include <string>
#include <vector>

#include "cartography/desktops/desktops.h"
#include "render/page/projection.h"

namespace ulmar {

class TView;

// Paper coordinates are relative to the frame's lower left corner.
class TViewProjection : public TProjection {
  ULMAR_CLASS(TViewProjection, TProjection)

  double ScaleX = 0;
  double ScaleY = 0;
  double OriginX = 0;  // the model point of the frame's lower left corner
  double OriginY = 0;

  TView* GetView() const;
  void SetView(TView* view);
  void ChangeProjection(const TDoubleCoord& centre, double scale, TView* view);
  void ChangeProjectionByRect(const TDoubleRect& r, TView* view);

  double GetModelX(double x) const { return ScaleX * x + OriginX; }
  double GetModelY(double y) const { return ScaleY * y + OriginY; }
  double GetViewX(double x) const { return (x - OriginX) / ScaleX; }
  double GetViewY(double y) const { return (y - OriginY) / ScaleY; }
  double GetViewLength(double l) const { return l / ScaleX; }
  TDoubleRect GetModelRect(double x1, double y1, double x2, double y2) const;
  TDoubleRect GetViewRect(const TDoubleRect& r) const;

  // All zero while the scale is 0.
  TDoubleRect GetModelView() override;
  TDoubleRect GetCLipModelView() override { return GetModelView(); }
  void SetCenterPoint(const TDoubleCoord& centre) override;
  void SetCenterX(double x) override;
  void SetCenterY(double y) override;
  void SetScale(double scale) override;
  // The larger of the two scales, centred on the rectangle.
  void SetModelView(const TDoubleRect& r) override;
  void SetClipModelView(const TDoubleRect&) override {}

private:
  void Refresh();
  TWeakRef<TView> view_;
};

class TView : public TDrawRectangle {
  ULMAR_CLASS(TView, TDrawRectangle)

  std::string ControlViewName;
  double ModelDeltaX = 0;  // from the control view's centre
  double ModelDeltaY = 0;
  bool ReadAfter = false;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Owned by the view, not a child: its state is the view's stored properties.
  TViewProjection* GetProjection() const { return projection_.get(); }
  TElement* GetModel() const { return model_.Get(); }
  // The old model leaves the view (not freed unless nothing else holds it).
  void SetModel(TElement* model);
  // Without a model, a rectangle entity "VIEWMODEL" becomes it first.
  void AddToModel(TElement* e);
  virtual void CreateModel();
  // A new element of the class with each "name=value" line set as a property (a leading "@"
  // of the name dropped): data properties only, and no tool; none for an unknown class.
  TElement* ReadElement(const std::string& class_name, const std::vector<std::string>& lines);
  // The child "Model Script" (a TModelScript by class name), made on first request.
  TElement* GetModelScript();

  // None without a name or an owner; else the first owner's child of that name when it is
  // a view. A chain that comes back to a view is refused (said once) and gives none.
  TView* GetControlView();
  // The projection's centre, or the control view's real centre plus the offset (written
  // into the own projection too).
  double GetModelCenterX();
  double GetModelCenterY();
  void SetModelCenterX(double x);
  void SetModelCenterY(double y);
  // The model rectangle the frame shows; all zero while the scale is 0.
  TDoubleRect GetModelRect();
  double GetModelMinX() { return GetModelRect().MinX; }
  double GetModelMinY() { return GetModelRect().MinY; }
  double GetModelMaxX() { return GetModelRect().MaxX; }
  double GetModelMaxY() { return GetModelRect().MaxY; }

  double GetScale() const;
  void SetScale(double scale);
  double GetAngle() const;
  void SetAngle(double angle);
  double GetRotateCenterX() const;
  void SetRotateCenterX(double x);
  double GetRotateCenterY() const;
  void SetRotateCenterY(double y);
  double GetVirtualScale() const;
  void SetVirtualScale(double scale);

  // With true, reads the model of the view's model script over the frame's model
  // rectangle; a view named "VEKTOR" then makes its model the diagnostic element.
  virtual void DoReadGraphics(bool read);
  // A layer of the model script.
  void AddToModelScript(TElement* e);

  static void DescribeProperties(PropertyBuilder<TView>& b);

private:
  void ReadGraphics();
  // The real centre through the chain of control views; false for a chain with a cycle.
  bool RealCentre(double& x, double& y);

  ElementPtr<TViewProjection> projection_;
  TWeakRef<TElement> model_;
  bool cycle_said_ = false;
};

class TFenraView : public TView {
  ULMAR_CLASS(TFenraView, TView)
};

class TmapSheet : public TMapSheetTemplate {
  ULMAR_CLASS(TmapSheet, TMapSheetTemplate)

  std::string GetSave() const { return save_; }
  void SetSave(const std::string& name);
  TView* GetViewByName(const std::string& name);
  TText* GetTextByName(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TmapSheet>& b);

private:
  std::string save_;
};

class TMapSheets : public TOwnerEntity {
  ULMAR_CLASS(TMapSheets, TOwnerEntity)
};

}  // namespace ulmar

/*
 * Shows a part of a model in a rectangle on paper. Each view owns one projection, which holds
 * centre, scale and angle and derives its origin from them and the view's size, and the view's
 * properties pass through to it. The model is a child of the view, also kept as a weak reference,
 * and ReadGraphics builds it anew from the child named "Model Script". A view may follow the
 * centre of a control view, which is resolved when the centre is read and written back into the
 * projection.
 */
#include "cartography/desktops/views.h"

#include <algorithm>
#include <unordered_set>

#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "model/tools/data_element.h"
#include "model/tools/tool.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TViewProjection, "View")
ULMAR_DEFINE_CLASS(TView, "View")
ULMAR_DEFINE_CLASS(TFenraView, "View")
ULMAR_DEFINE_CLASS(TmapSheet, "View")
ULMAR_DEFINE_CLASS(TMapSheets, "View")

// ---- the projection of a view ----

TView* TViewProjection::GetView() const { return view_.Get(); }
void TViewProjection::SetView(TView* view) {
  view_ = view;
  Refresh();
}

void TViewProjection::ChangeProjection(const TDoubleCoord& centre, double scale, TView* view) {
  // The origin depends on the view's size, so without a view the whole projection stays as it was.
  if (!view) return;
  Center_X = centre.X;
  Center_Y = centre.Y;
  Scale = scale;
  view_ = view;
  ScaleX = ScaleY = Scale;
  // The origin is the model point at the view's lower left corner. With centre 1000, a view 0.2
  // wide and scale 500 it is 1000 - 0.1 * 500 = 950.
  OriginX = Center_X - (view->GetMaxX() - view->GetMinX()) / 2 * ScaleX;
  OriginY = Center_Y - (view->GetMaxY() - view->GetMinY()) / 2 * ScaleY;
}

// Code that writes the centre or Scale directly has to call this, or the origin stays that of the
// old values.
void TViewProjection::Refresh() { ChangeProjection({Center_X, Center_Y}, Scale, GetView()); }

void TViewProjection::ChangeProjectionByRect(const TDoubleRect& r, TView* view) {
  // Has to be set first, because SetModelView takes the view from this field.
  view_ = view;
  SetModelView(r);
}

TDoubleRect TViewProjection::GetModelRect(double x1, double y1, double x2, double y2) const {
  return {GetModelX(x1), GetModelY(y1), GetModelX(x2), GetModelY(y2)};
}

TDoubleRect TViewProjection::GetViewRect(const TDoubleRect& r) const {
  return {GetViewX(r.MinX), GetViewY(r.MinY), GetViewX(r.MaxX), GetViewY(r.MaxY)};
}

TDoubleRect TViewProjection::GetModelView() {
  TView* view = GetView();
  if (Scale == 0 || !view) return {0, 0, 0, 0};
  return GetModelRect(0, 0, view->GetMaxX() - view->GetMinX(), view->GetMaxY() - view->GetMinY());
}

void TViewProjection::SetCenterPoint(const TDoubleCoord& centre) {
  Center_X = centre.X;
  Center_Y = centre.Y;
  Refresh();
}
void TViewProjection::SetCenterX(double x) {
  Center_X = x;
  Refresh();
}
void TViewProjection::SetCenterY(double y) {
  Center_Y = y;
  Refresh();
}
void TViewProjection::SetScale(double scale) {
  Scale = scale;
  Refresh();
}

void TViewProjection::SetModelView(const TDoubleRect& r) {
  TView* view = GetView();
  if (!view) return;
  const double w = view->GetMaxX() - view->GetMinX(), h = view->GetMaxY() - view->GetMinY();
  // Written as negations so that a size that is not a number is refused too, along with the zero
  // that would be divided by below.
  if (!(w > 0) || !(h > 0)) return;
  // The larger ratio makes the whole rectangle fit. For 100 by 80 in a view of 0.2 by 0.1 the
  // ratios are 500 and 800; at 800 the view shows 160 by 80.
  const double scale = std::max((r.MaxX - r.MinX) / w, (r.MaxY - r.MinY) / h);
  ChangeProjection({(r.MinX + r.MaxX) / 2, (r.MinY + r.MaxY) / 2}, scale, view);
}

// ---- views ----

void TView::DescribeProperties(PropertyBuilder<TView>& b) {
  using T = TView;
  b.Element<TElement>("Model", &T::GetModel, &T::SetModel);
  b.Element<TElement>("ModelScript", &T::GetModelScript, nullptr).StoredNever();
  b.Float("ModelCenterX", &T::GetModelCenterX, &T::SetModelCenterX);
  b.Float("ModelCenterY", &T::GetModelCenterY, &T::SetModelCenterY);
  b.Float("ModelMinX", &T::GetModelMinX, nullptr).StoredNever();
  b.Float("ModelMinY", &T::GetModelMinY, nullptr).StoredNever();
  b.Float("ModelMaxX", &T::GetModelMaxX, nullptr).StoredNever();
  b.Float("ModelMaxY", &T::GetModelMaxY, nullptr).StoredNever();
  b.Float("Scale", &T::GetScale, &T::SetScale);
  b.Float("Angle", &T::GetAngle, &T::SetAngle);
  b.Float("RotateCenterX", &T::GetRotateCenterX, &T::SetRotateCenterX);
  b.Float("RotateCenterY", &T::GetRotateCenterY, &T::SetRotateCenterY);
  b.Float("VirtualScale", &T::GetVirtualScale, &T::SetVirtualScale);
  b.String("ControlViewName", &T::ControlViewName, &T::ControlViewName);
  b.Float("ModelDeltaX", &T::ModelDeltaX, &T::ModelDeltaX);
  b.Float("ModelDeltaY", &T::ModelDeltaY, &T::ModelDeltaY);
  b.Boolean("ReadModel", nullptr, &T::DoReadGraphics).Command();
  b.Boolean("ReadAfter", &T::ReadAfter, &T::ReadAfter);
}

void TView::AfterConstruction() {
  inherited::AfterConstruction();
  // The view's getters and setters use the projection without a check, so it has to exist before a
  // property is read or set.
  projection_.reset(New<TViewProjection>());
  projection_->SetView(this);
  BrushColor = 0xFFFFFF;
  BrushStyle = bsClear;
  PenStyle = psDot;
  PenColor = 0xC0C0C0;
}

void TView::BeforeDestruction() {
  projection_.reset();
  inherited::BeforeDestruction();
}

void TView::SetModel(TElement* model) {
  TElement* old = model_.Get();
  // Setting the same model again must not take it out of the view and put it back.
  if (old == model) return;
  model_ = nullptr;
  // The model may have left the view by another way, or the new one may already be a child, so
  // both steps ask IndexOf first.
  if (old && IndexOf(old) >= 0) RemoveElement(old);
  if (model && IndexOf(model) < 0) AddElement(model);
  model_ = model;
}

void TView::AddToModel(TElement* e) {
  if (!e) return;
  // The first element added creates the model. A rectangle entity also grows its bounds with the
  // element, while another entity just takes it.
  if (!GetModel()) {
    auto* model = New<TRectEntity>();
    model->SetName("VIEWMODEL");
    SetModel(model);
  }
  if (auto* r = dynamic_cast<TRectEntity*>(GetModel()))
    r->AddAndUpdateRect(e);
  else if (auto* entity = dynamic_cast<TEntity*>(GetModel()))
    entity->AddElement(e);
}

void TView::CreateModel() {
  auto* model = New<TRectEntity>();
  model->SetName("Předmět zájmu");
  SetModel(model);
}

TElement* TView::ReadElement(const std::string& class_name, const std::vector<std::string>& lines) {
  // Starts as Made, so the message below appears only when CreateDataElement reports a tool.
  TDataElementResult made = TDataElementResult::Made;
  TElement* element = CreateDataElement(class_name, PropertyPairsOfLines(lines), &made);
  // Views come with projects from outside: they make data, never tools.
  if (made == TDataElementResult::Tool)
    PostProtocolText("Pohled nevytváří nástroje: " + class_name);
  return element;
}

// Reading this has an effect: the first call creates the script and adds it as a child. The result
// is null when the script class is not registered.
TElement* TView::GetModelScript() {
  if (TElement* found = FindElementName("Model Script")) return found;
  const ClassInfo* cls = GetUlmarClass("TModelScript");
  TElement* script = cls ? cls->Create() : nullptr;
  if (!script) return nullptr;
  script->SetName("Model Script");
  AddElement(script);
  return script;
}

TView* TView::GetControlView() {
  if (ControlViewName.empty() || GetOwnersCount() == 0) return nullptr;
  // The name is looked up among the elements of the first owner. It may lead back to this very
  // view, which RealCentre catches as a circle.
  TEntity* owner = GetOwnerEntity(0);
  return owner ? dynamic_cast<TView*>(owner->FindElementName(ControlViewName)) : nullptr;
}

bool TView::RealCentre(double& x, double& y) {
  // The chain is walked without recursion, each view once: views that name each other in a
  // circle (a layout from outside) would never end.
  std::vector<TView*> chain;
  std::unordered_set<TView*> seen;
  for (TView* v = this; v; v = v->GetControlView()) {
    if (!seen.insert(v).second) {
      // The centre is read often, so the message is posted once and not again until a chain has
      // been resolved.
      if (!cycle_said_)
        PostProtocolText("Pohled " + GetName() +
                         ": řídicí pohledy se odkazují v kruhu, pohled se jimi neřídí");
      cycle_said_ = true;
      return false;
    }
    chain.push_back(v);
  }
  cycle_said_ = false;
  // The last view in the chain has no control view and supplies the starting centre; its own delta
  // is not added. If A follows B and B follows C, with C at 1000, B's delta 10 and A's delta 5, A
  // gets 1015.
  x = chain.back()->projection_->Center_X;
  y = chain.back()->projection_->Center_Y;
  for (size_t i = chain.size() - 1; i-- > 0;) {
    x += chain[i]->ModelDeltaX;
    y += chain[i]->ModelDeltaY;
  }
  return true;
}

double TView::GetModelCenterX() {
  double x = 0, y = 0;
  // Without a control view, or with a circle, the view's own stored centre counts.
  if (!GetControlView() || !RealCentre(x, y)) return projection_->Center_X;
  // Written back so that the origin agrees with the centre returned, which is why this getter is
  // not const.
  projection_->SetCenterPoint({x, y});
  return x;
}

double TView::GetModelCenterY() {
  double x = 0, y = 0;
  if (!GetControlView() || !RealCentre(x, y)) return projection_->Center_Y;
  projection_->SetCenterPoint({x, y});
  return y;
}

// While a control view is resolved, a centre set here lasts until the next read overwrites it.
void TView::SetModelCenterX(double x) { projection_->SetCenterX(x); }
void TView::SetModelCenterY(double y) { projection_->SetCenterY(y); }

TDoubleRect TView::GetModelRect() {
  if (projection_->Scale == 0) return {0, 0, 0, 0};
  const double x = GetModelCenterX(), y = GetModelCenterY();
  // Also recomputes the origin from the view's present size, which may have changed since the last
  // refresh.
  projection_->SetCenterPoint({x, y});
  return projection_->GetModelRect(0, 0, GetMaxX() - GetMinX(), GetMaxY() - GetMinY());
}

double TView::GetScale() const { return projection_->Scale; }
void TView::SetScale(double scale) { projection_->SetScale(scale); }
double TView::GetAngle() const { return projection_->Angle; }
// Angle, rotation centre and virtual scale do not enter the origin, so they are stored without the
// refresh that the scale needs.
void TView::SetAngle(double angle) { projection_->Angle = angle; }
double TView::GetRotateCenterX() const { return projection_->RotateCenter_X; }
void TView::SetRotateCenterX(double x) { projection_->RotateCenter_X = x; }
double TView::GetRotateCenterY() const { return projection_->RotateCenter_Y; }
void TView::SetRotateCenterY(double y) { projection_->RotateCenter_Y = y; }
double TView::GetVirtualScale() const { return projection_->VirtualScale; }
void TView::SetVirtualScale(double scale) { projection_->VirtualScale = scale; }

void TView::DoReadGraphics(bool read) {
  if (read) ReadGraphics();
  // The vector view's model is the diagnostic element of the system.
  if (GetName() == "VEKTOR") TestedElement = GetModel();
}

void TView::AddToModelScript(TElement* e) {
  if (!e) return;
  if (auto* script = dynamic_cast<TEntity*>(GetModelScript())) script->AddElement(e);
}

void TView::ReadGraphics() {
  // Looked up by name and not through GetModelScript, which would create an empty script where
  // there is none.
  TElement* script = FindElementName("Model Script");
  if (!script) return;
  const ClassInfo* cls = GetUlmarClass("TModelByScriptCreator");
  ElementPtr<TTool> creator(cls ? dynamic_cast<TTool*>(cls->Create()) : nullptr);
  if (!creator) return;
  creator->SetInput(script);
  // Without a positive scale the view has no extent to pass on, so the creator gets no bounds and
  // the view is centred on the finished model instead.
  const bool valid = projection_->Scale > 0;
  if (valid) {
    const TDoubleRect r = GetModelRect();
    // The creator is known here just as a TTool, so its bounds are set by property name and as
    // text, before DoIt runs.
    creator->SetPropertyStringByName("MinX", FloatToStr(r.MinX));
    creator->SetPropertyStringByName("MinY", FloatToStr(r.MinY));
    creator->SetPropertyStringByName("MaxX", FloatToStr(r.MaxX));
    creator->SetPropertyStringByName("MaxY", FloatToStr(r.MaxY));
  }
  creator->SetPropertyStringByName("CutLayer", "TRUE");
  creator->SetPropertyStringByName("Compatibility30", "TRUE");
  creator->DoIt();
  // The pointer gives up the creator here because this call frees the tool; keeping it would free
  // the tool twice.
  TElement* model = FreeToolKeepingOutput(creator.release());
  // Without a result the view keeps the model it had.
  if (!model) return;
  model->SetName("VIEWMODEL");
  SetModel(model);
  if (auto* r = dynamic_cast<TRectEntity*>(model); r && !valid)
    projection_->SetCenterPoint(
        {(r->GetMinX() + r->GetMaxX()) / 2, (r->GetMinY() + r->GetMaxY()) / 2});
}

// ---- map sheets ----

void TmapSheet::DescribeProperties(PropertyBuilder<TmapSheet>& b) {
  // It beeps: a loaded model must not.
  b.String("Save", &TmapSheet::GetSave, &TmapSheet::SetSave).StoredNever();
}

void TmapSheet::SetSave(const std::string& name) {
  MessageBeep();
  save_ = name;
}

TView* TmapSheet::GetViewByName(const std::string& name) {
  // Null both when there is no element of that name and when it is not a view.
  return dynamic_cast<TView*>(FindElementName(name));
}

TText* TmapSheet::GetTextByName(const std::string& name) {
  return dynamic_cast<TText*>(FindElementName(name));
}

}  // namespace ulmar

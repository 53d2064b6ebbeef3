/*
 * Runs drawing passes and hands an element to the sub-interprets that accept its class. Reset
 * gives the device to the interpret and its subs before a pass, DoIt runs the pass and contains
 * its exceptions, and Close lets the device go. A review message that arrives during a pass only
 * sets a flag, and the pass posts one new message at its end. The rectangle variant adds the
 * visible area and a check for non-finite coordinates; the device tool holds a device and gives
 * access to its scale.
 */
#include "render/interprets/interpret.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpret, "Interpret")
ULMAR_DEFINE_CLASS(TRectInterpret, "Interpret")
ULMAR_DEFINE_CLASS(TDeviceTool, "Interpret")

void TInterpret::DescribeProperties(PropertyBuilder<TInterpret>& b) {
  // The device is the drawing's, given by Reset: never part of a stored model.
  b.Element<TDevice>("Device", &TInterpret::GetDevice, &TInterpret::SetDevice).StoredNever();
  b.Boolean("NoRect", &TInterpret::NoRect, &TInterpret::SetNoRect);
  b.Boolean("NoResetReviewByELement", &TInterpret::NoResetReviewByELement,
            &TInterpret::SetNoResetReviewByELement);
  b.Element<TTool>("NextSubInterpret", nullptr, &TInterpret::SetNextSubInterpret).Command();
}

void TInterpret::AfterConstruction() {
  TRecursor::AfterConstruction();
  // Called here and not in a constructor, where a virtual call would not reach the subclass's
  // override.
  SetSubInterprets();
}

void TInterpret::SetDevice(TDevice* device) {
  TDevice* old = device_.Get();
  if (old == device) return;
  // The field stays empty while the child list changes and is set only after AddElement returns,
  // so an exception there leaves no device recorded.
  device_ = nullptr;
  if (old && IndexOf(old) >= 0) RemoveElement(old);
  if (device) AddElement(device);
  device_ = device;
}

void TInterpret::SetNextInterpret(TInterpret* r) {
  if (r) AddTool(r);
}
void TInterpret::SetNextSubInterpret(TTool* t) {
  if (t) AddTool(t);
}

void TInterpret::ProcessOutput(TElement*) {}
bool TInterpret::IsItsClass(TElement* element) { return element != nullptr; }
void TInterpret::SetSubInterprets() {}
bool TInterpret::CanUniGoInside(TElement*) { return false; }
void TInterpret::BeforeDoIt() {}
void TInterpret::AfterDoIt() {}
void TInterpret::On_tm_ReViewByElement(TUlmarMessage*&, bool&) {}

void TInterpret::FreeSubInterprets() {
  if (!KnownTools()) return;
  while (GetTools()->ElementsCount() > 0)
    FreeTool(static_cast<TTool*>(GetTools()->Get(GetTools()->GetLastIndex())));
}

bool TInterpret::QGoInside(TElement* element) { return dynamic_cast<TEntity*>(element) != nullptr; }
bool TInterpret::QProcessBefore(TElement*) { return true; }

void TInterpret::Process(TElement* element) {
  if (!KnownTools()) return;
  for (int i = 0; i < GetTools()->ElementsCount(); ++i) {
    auto* sub = dynamic_cast<TInterpret*>(GetTools()->Get(i));
    // More than one sub may accept the same element; they then run in tool order. An exception in
    // one is caught by its own DoIt, so the next still gets its turn.
    if (!sub || !sub->IsItsClass(element)) continue;
    sub->SetInput(element);
    sub->DoIt();
    ProcessOutput(sub->GetOutput());
  }
}

template <class F>
static void ForEachSub(TTechnology& t, TTools* tools, F&& f) {
  if (!tools) return;
  for (int i = 0; i < tools->ElementsCount(); ++i)
    if (auto* sub = dynamic_cast<TInterpret*>(tools->Get(i))) f(*sub);
  (void)t;
}

void TInterpret::SetBreak(bool flag) {
  TRecursor::SetBreak(flag);
  try {
    ForEachSub(*this, KnownTools(), [](TInterpret& sub) { sub.SetBreak(true); });
  } catch (...) {
  }
}

void TInterpret::Reset(TDevice* device) {
  SetBreak(false);
  SetBusy(false);
  SetDevice(device);
  ForEachSub(*this, KnownTools(), [this](TInterpret& sub) {
    sub.Reset(GetDevice());
    sub.Printing = Printing;
  });
}

void TInterpret::Close() {
  SetDevice(nullptr);
  ForEachSub(*this, KnownTools(), [](TInterpret& sub) { sub.Close(); });
}

void TInterpret::DoIt() {
  if (GetBusy()) return;
  SetBusy(true);
  Broken = false;
  const THandle self = Handle();
  try {
    BeforeDoIt();
    TRecursor::DoIt();
    AfterDoIt();
  } catch (const EBreakInterpret&) {
    Broken = true;
    // A broken pass skips AfterDoIt unless this state is set; with it, the pass still finishes its
    // work and asks for a new one.
    if (HasState(st_BREAK_AND_DOIT)) {
      try {
        AfterDoIt();
      } catch (...) {
      }
      PostMsg(tm_Review, this, nullptr, false);
    }
  } catch (const std::exception& e) {
    ++FailedPasses;
    PostProtocolText(std::string("Chyba při kreslení mapy: ") + e.what());
  } catch (...) {
    ++FailedPasses;
    PostProtocolText("Chyba při kreslení mapy");
  }
  // The pass may have destroyed this object. The handle saved in a local reveals that, so no
  // member may be touched between the pass and this check.
  if (ElementByHandle(self) != this) return;
  SetBusy(false);
  SetBreak(false);
  if (redraw_pending_) {
    // Several reviews during one pass share this flag, so three of them lead to a single repeat.
    redraw_pending_ = false;
    PostMsg(tm_Review, this, nullptr, false);
  }
}

void TInterpret::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TRecursor::HandleMessage(message, handled);
  if (handled || !message) return;
  if (message->Message == tm_Review)
    On_tm_ReView(message, handled);
  else if (message->Message == tm_ReviewByElement)
    On_tm_ReViewByElement(message, handled);
}

void TInterpret::On_tm_ReView(TUlmarMessage*& message, bool& handled) {
  handled = true;
  if (GetBusy()) {
    redraw_pending_ = true;
    return;
  }
  TElement* data = message ? message->Data.Get() : nullptr;
  TElement* saved = GetInput();
  // Data replaces the input for this pass alone. DoIt keeps the exceptions of the pass inside, so
  // the old input is put back below even after a failure.
  if (data) SetInput(data);
  DoIt();
  if (data) SetInput(saved);
}

// ---- with the visible rectangle ----

bool TRectInterpret::InView(TElement* element, double reach) {
  if (NoRect) return true;
  auto* r = dynamic_cast<TRectEntity*>(element);
  // An element without bounds counts as out of view. Reach widens the area on each side: with MinX
  // 100 and reach 5 the test starts at 95.
  return r && r->IsOverRegion(MinX - reach, MinY - reach, MaxX + reach, MaxY + reach);
}

namespace {

bool FiniteCoordinates(TElement* geometry) {
  std::vector<TElement*> open{geometry};
  while (!open.empty()) {
    TElement* e = open.back();
    open.pop_back();
    if (auto* r = dynamic_cast<TRectEntity*>(e)) {
      const double bounds[] = {r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY()};
      for (double v : bounds)
        if (!std::isfinite(v)) return false;
    }
    if (auto* poly = dynamic_cast<TPolyElement*>(e)) {
      const int n = poly->GetCoordsCount();
      for (int i = 0; i < n; ++i)
        if (!std::isfinite(poly->GetX(i)) || !std::isfinite(poly->GetY(i))) return false;
      continue;  // its children are its vertices
    }
    if (auto* entity = dynamic_cast<TEntity*>(e))
      for (int i = 0; i < entity->ElementsCount(); ++i)
        if (TElement* child = entity->Get(i)) open.push_back(child);
  }
  return true;
}

}  // namespace

bool TRectInterpret::Drawable(TElement* element, TElement* geometry) {
  // Null geometry passes as drawable, so callers have to deal with it themselves.
  if (!geometry || FiniteCoordinates(geometry)) return true;
  // The insertion succeeds only for a handle not yet in the set, so later passes do not repeat the
  // message.
  if (undrawable_.insert(element->Handle()).second)
    PostProtocolText("Prvek " + element->GetName() +
                     " má neplatnou souřadnici (NaN nebo nekonečno) a nekreslí se");
  return false;
}

void TRectInterpret::Reset(TDevice* device) {
  // The base goes first because it sets the device read below. Without a projection the previous
  // bounds stay in force.
  TInterpret::Reset(device);
  TDevice* d = GetDevice();
  if (!d || !d->Projection()) return;
  const TDoubleRect r = d->Projection()->GetCLipModelView();
  MinX = r.MinX;
  MinY = r.MinY;
  MaxX = r.MaxX;
  MaxY = r.MaxY;
  if (d->Projection()->Angle == 0) return;
  double x1 = r.MinX, y1 = r.MinY, x2 = r.MaxX, y2 = r.MaxY;
  d->TransformOut(x1, y1);
  d->TransformOut(x2, y2);
  // The bounds can only grow here: for 0 to 10 both ways, corners turned to (-3, 2) and (4, 12)
  // give X from -3 to 10 and Y from 0 to 12.
  MinX = std::min({MinX, x1, x2});
  MinY = std::min({MinY, y1, y2});
  MaxX = std::max({MaxX, x1, x2});
  MaxY = std::max({MaxY, y1, y2});
}

// ---- the device tool ----

void TDeviceTool::DescribeProperties(PropertyBuilder<TDeviceTool>& b) {
  b.Element<TDevice>("Device", &TDeviceTool::GetDevice, &TDeviceTool::SetDevice).StoredNever();
  b.Float("Scale", &TDeviceTool::GetDeviceScale, &TDeviceTool::SetDeviceScale).StoredNever();
}

void TDeviceTool::SetDevice(TDevice* device) {
  TDevice* old = device_.Get();
  if (old == device) return;
  device_ = nullptr;
  if (old && IndexOf(old) >= 0) RemoveElement(old);
  if (device) AddElement(device);
  device_ = device;
}

double TDeviceTool::GetDeviceScale() {
  try {
    if (TDevice* d = GetDevice(); d && d->Projection()) return d->Projection()->Scale;
  } catch (...) {
  }
  // Zero tells the caller that there is no device, no projection, or that reading the scale threw.
  return 0;
}

void TDeviceTool::SetDeviceScale(double scale) {
  if (TDevice* d = GetDevice(); d && d->Projection()) d->Projection()->SetScale(scale);
}

void TDeviceTool::PostMouseEvent(int32_t, TElement*, int32_t, int32_t, int32_t, int32_t, bool) {
  // A tool that is sent mouse events has to override this; the base accepts none.
  throw EAbstractError("Abstract Error");
}
void TDeviceTool::PostKeyEvent(int32_t, TElement*, int32_t, int32_t) {
  throw EAbstractError("Abstract Error");
}

}  // namespace ulmar

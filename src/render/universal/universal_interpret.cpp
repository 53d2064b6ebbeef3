/*
 * Draws a model by handing each element to another renderer, chosen by the script or, below a
 * layer that has both a renderer and a class, by that layer. DoIt runs the script's passes, once
 * or per strip; during a pass the base traversal uses QProcessBefore, Process, QGoInside and
 * QProcessAfter, which share interpret_, the layer fields and the entered_ stack. Process also
 * pumps messages on a timer, so elements, renderers or the script may change between two steps of
 * a drawing.
 */
#include "render/universal/universal_interpret.h"

#include <algorithm>

#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUniversalInterpret, "UniversalInterpret")

void TUniversalInterpret::DescribeProperties(PropertyBuilder<TUniversalInterpret>& b) {
  b.Boolean("InterpretByLayer", &TUniversalInterpret::InterpretByLayer,
            &TUniversalInterpret::InterpretByLayer);
  b.Boolean("Tile", &TUniversalInterpret::Tile, &TUniversalInterpret::SetTile);
  b.Element<TTileDevice>("TileDevice", &TUniversalInterpret::GetTileDevice,
                         &TUniversalInterpret::SetTileDevice)
      .StoredNever();
  b.Element<TTickElement>("Timer", &TUniversalInterpret::GetTimer, nullptr).StoredNever();
  b.Element<TInterpretScript>("Script", &TUniversalInterpret::GetScript,
                              &TUniversalInterpret::SetScript);
  b.Boolean("CanGoInside", &TUniversalInterpret::CanGoInside, &TUniversalInterpret::CanGoInside)
      .Default(0);
  b.Element<TInterpret>("Interpret", &TUniversalInterpret::GetInterpret,
                        &TUniversalInterpret::SetInterpret);
  b.Integer<int16_t>("Counter", &TUniversalInterpret::Counter, &TUniversalInterpret::Counter)
      .Default(0);
}

TTileDevice* TUniversalInterpret::GetTileDevice() { return HeldChild<TTileDevice>(tile_device_); }
void TUniversalInterpret::SetTileDevice(TTileDevice* device) {
  if (device) ReplaceHeld(tile_device_, device);
}

// Made on first use, and again whenever the reference is empty; 200 ms is then the least time
// between two repaint requests from Process.
TTickElement* TUniversalInterpret::GetTimer() {
  if (!timer_.Get()) {
    auto* timer = New<TTickElement>();
    timer->Interval = 200;
    AddElement(timer);
    timer_ = timer;
  }
  return timer_.Get();
}

void TUniversalInterpret::SetScript(TInterpretScript* script) {
  if (script_.Get() == script) return;
  LetGoOfField(script_);
  if (script) {
    // A script that is already a child is only referenced, not added a second time.
    if (IndexOf(script) < 0) AddElement(script);
    script_ = script;
  }
}

void TUniversalInterpret::BeforeDoIt() {
  if (TInterpretScript* s = GetScript()) s->Reset(GetDevice());
  GetTimer()->Reset();
  Counter = 0;
}

void TUniversalInterpret::AfterDoIt() {
  if (TInterpretScript* s = GetScript()) s->Close();
  PostMsgToOwners(tm_Done, nullptr, false);
}

void TUniversalInterpret::SetBreak(bool flag) {
  TInterpret::SetBreak(flag);
  try {
    if (TInterpret* r = GetInterpret()) r->SetBreak(true);
  } catch (...) {
  }
}

// Both limits are exclusive and 0 means no limit: with 1000 and 5000, scale 1000 is hidden, 1001
// shown and 5000 hidden. Without a device or projection the scale counts as 0, so a positive
// minimum hides the layer.
bool TUniversalInterpret::ShowLayer(TInterpretLayer* layer) {
  if (layer->SwitchedOff) return false;
  TDevice* d = GetDevice();
  const double scale = d && d->Projection() ? d->Projection()->Scale : 0;
  if (layer->MinScaleNumber != 0 && scale <= layer->MinScaleNumber) return false;
  if (layer->MaxScaleNumber == 0) return true;
  return scale < layer->MaxScaleNumber;
}

bool TUniversalInterpret::QGoInside(TElement* element) {
  if (auto* layer = dynamic_cast<TInterpretLayer*>(element)) return ShowLayer(layer);
  return CanGoInside && dynamic_cast<TEntity*>(element) != nullptr;
}

bool TUniversalInterpret::QProcessBefore(TElement* element) {
  auto* layer = dynamic_cast<TInterpretLayer*>(element);
  if (!layer) return true;
  if (!ShowLayer(layer)) return false;
  // A layer lacking either a renderer or a class is still entered, but its elements go through the
  // script. The Reset here is paired with the Close in QProcessAfter.
  if (layer->GetInterpret() && layer->LayerClass) {
    interpret_ = layer->GetInterpret();
    layer->GetInterpret()->Reset(GetDevice());
    layer_class_ = layer->LayerClass;
    layer_ = layer;
    InterpretByLayer = true;
  }
  return true;
}

bool TUniversalInterpret::QProcessAfter(TElement* element) {
  // Only the innermost entry can match, since elements are left in the reverse order of entry. It
  // is popped before LeaveElement runs, and a renderer that has gone meanwhile is skipped.
  if (!entered_.empty() && entered_.back().first == element->Handle()) {
    TWeakRef<TInterpret> r = entered_.back().second;
    entered_.pop_back();
    if (r.Get()) r.Get()->LeaveElement(element);
  }
  auto* layer = dynamic_cast<TInterpretLayer*>(element);
  if (!layer) return false;
  if (InterpretByLayer && layer->GetInterpret()) layer->GetInterpret()->Close();
  InterpretByLayer = false;
  layer_class_ = nullptr;
  layer_ = nullptr;
  interpret_ = nullptr;
  return false;
}

void TUniversalInterpret::Draw(TInterpret* r, TElement* e) {
  // Taken before drawing, because DoIt may free the element; afterwards the handle lookup tells
  // whether e may still be used.
  const THandle handle = e->Handle();
  interpret_ = r;
  r->SetInput(e);
  r->Printing = Printing;
  r->DoIt();
  CanGoInside = ElementByHandle(handle) == e && r->CanUniGoInside(e);
  // Recorded only if the traversal will really go inside, so that LeaveElement is matched with an
  // entry.
  if (CanGoInside && QGoInside(e)) entered_.emplace_back(handle, TWeakRef<TInterpret>(r));
}

void TUniversalInterpret::Process(TElement* element) {
  // Default for elements that no renderer draws: their children are still visited. Draw replaces
  // it with the renderer's own answer.
  CanGoInside = true;
  if (dynamic_cast<TInterpretLayer*>(element)) {
    // The layer itself is only a frame; its elements are drawn below it.
  } else if (!InterpretByLayer) {
    TInterpretScript* s = GetScript();
    if (s && s->ItsMyElement(element))
      if (TInterpret* r = s->InterpretForElement(element)) {
        Draw(r, element);
        interpret_ = nullptr;
      }
  } else if (layer_class_ && element->InheritsFrom(layer_class_)) {
    TInterpretLayer* layer = layer_.Get();
    if (TInterpret* r = layer ? layer->GetInterpret() : nullptr) Draw(r, element);
  }
  TTickElement* timer = GetTimer();
  if (timer->GetAlarm()) {
    // The pause keeps a nested GetAlarm from firing while messages are handled. Reset lifts it and
    // restarts the interval, so the time spent on messages does not count towards the next
    // repaint.
    timer->Pause = true;
    PostMsgToOwners(tm_RePaint, nullptr, false);
    ProcessPendingMessages();
    timer->Reset();
  }
  // Tested after the pump, so a break raised while messages were handled stops the drawing at this
  // element. It leaves as an exception, out of however deep the traversal is.
  if (GetBreakWork()) throw EBreakInterpret("Konec intepretace");
}

void TUniversalInterpret::Passes() {
  TInterpretScript* s = GetScript();
  if (!s) return;
  // The handle is kept beside the pointer because drawing pumps messages; each pass checks it
  // before touching the script again.
  const THandle script = s->Handle();
  const int count = s->GetPassesCount();
  for (int p = 0; p < count; ++p) {
    if (ElementByHandle(script) != s) return;  // freed while drawing
    s->SetPass(p);
    if (s->Error > 0) return;
    // A pass that was cut short may leave entries behind; they must not match elements of the next
    // one.
    entered_.clear();
    TInterpret::DoIt();
    if (Broken) {
      // Lets the strip loop in DoIt see the break after Passes has returned.
      broke_ = true;
      return;
    }
  }
}

void TUniversalInterpret::DoIt() {
  broke_ = false;
  if (!Tile) {
    Passes();
    return;
  }
  StartProgress("Interpretace Bitmapových Dlaždic", 0, 1);
  SetProgressText("Inicializace....");
  // Read before SetDevice swaps in the tile device: it is what the strips are passed on to, and
  // what is put back at the end.
  TDevice* target = GetDevice();
  TTileDevice* tiles = GetTileDevice();
  tiles->SetDevice(target);
  SetDevice(tiles);
  // A break stops the remaining strips too: a broken print is not finished behind the user.
  for (int n = 1;; ++n) {
    SetProgressText("Interpretace " + std::to_string(n) + ". dlaždice z " +
                    std::to_string(tiles->TilesCount));
    tiles->Reset();
    Passes();
    tiles->Close();
    tiles->NextTile();
    // LastTile is read after NextTile, so at least one strip is always drawn.
    if (tiles->LastTile || broke_) break;
  }
  SetDevice(target);
  EndProgress();
}

void TUniversalInterpret::On_tm_ReView(TUlmarMessage*& message, bool& handled) {
  handled = true;
  if (GetBusy()) {
    redraw_pending_ = true;
    return;
  }
  // Busy while the queue is pumped, so redraws queued meanwhile coalesce into this one.
  SetBusy(true);
  ProcessPendingMessages();
  SetBusy(false);
  redraw_pending_ = false;
  TElement* data = message ? message->Data.Get() : nullptr;
  // Only a request without a data element starts from a reset device.
  if (!data && GetDevice()) GetDevice()->Reset();
  TInterpret::On_tm_ReView(message, handled);
  if (GetDevice()) GetDevice()->Close();
}

void TUniversalInterpret::On_tm_ReViewByElement(TUlmarMessage*& message, bool& handled) {
  ProcessPendingMessages();
  auto* element = message ? dynamic_cast<TRectEntity*>(message->Data.Get()) : nullptr;
  TDevice* d = GetDevice();
  // Leaves handled untouched, so a request that cannot be served here is not claimed.
  if (!element || !d || !d->Projection()) return;
  handled = true;
  // The element's box grows by 10 on each side and is then cut to the current clip: a box from 100
  // to 200 with a clip ending at 205 gives 90 to 205.
  TDoubleRect r{element->GetMinX() - 10, element->GetMinY() - 10, element->GetMaxX() + 10,
                element->GetMaxY() + 10};
  const TDoubleRect c = d->Projection()->GetCLipModelView();
  r.MinX = std::max(r.MinX, c.MinX);
  r.MinY = std::max(r.MinY, c.MinY);
  r.MaxX = std::min(r.MaxX, c.MaxX);
  r.MaxY = std::min(r.MaxY, c.MaxY);
  d->Projection()->SetClipModelView(r);
  d->Page()->ClipActive = true;
  if (!NoResetReviewByELement) d->Reset();
  TUlmarMessage* plain = TUlmarMessage::Create(tm_Review, this, this, nullptr, false);
  bool h = false;
  // The base handler is called directly, past this class's override with its busy test, message
  // pump and device reset.
  TInterpret::On_tm_ReView(plain, h);
  plain->Free();
  // Page clipping goes back to the whole page, or later drawing would stay confined to this
  // element.
  d->Page()->ClipActive = false;
  d->Page()->ClipRect = d->Page()->Rect;
  d->Close();
}

}  // namespace ulmar

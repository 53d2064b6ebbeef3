/*
 * Fills the view with crosses or lines at whole multiples of a grid element's spacing. DoIt takes
 * the visible model rectangle from the device before it runs the base pass; Process then asks the
 * cover whether the spacing is usable, sets the pen and steps along both axes. The rectangle and
 * the record of refused grids stay in the renderer between passes.
 */
#include "render/grid_interprets/grid_interprets.h"

#include <algorithm>

#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCross, "Krizky")
ULMAR_DEFINE_CLASS(TLines, "Krizky")
ULMAR_DEFINE_CLASS(TGridInterpret, "Krizky")
ULMAR_DEFINE_CLASS(TInterpretKrizku, "Krizky")
ULMAR_DEFINE_CLASS(TLinesInterpret, "Krizky")

void TCross::DescribeProperties(PropertyBuilder<TCross>& b) {
  b.Float("Width", &TCross::Width, &TCross::Width);
  b.Float("Height", &TCross::Height, &TCross::Height);
  // Has no getter: it is a command that sets Width and Height together.
  b.Float("Step", nullptr, &TCross::SetStep).Command();
  // In place of the element's own size: the crosses' size.
  b.Override().Float("Size", &TCross::Size, &TCross::Size);
  b.Integer("Color", &TCross::Color, &TCross::Color);
  b.Float("PenWidth", &TCross::PenWidth, &TCross::PenWidth);
}

void TLines::DescribeProperties(PropertyBuilder<TLines>& b) {
  b.Float("Width", &TLines::Width, &TLines::Width);
  b.Float("Height", &TLines::Height, &TLines::Height);
  b.Integer("Color", &TLines::Color, &TLines::Color);
  b.Integer("PenWidth", &TLines::PenWidth, &TLines::PenWidth);
}

// ---- the covered rectangle ----

void TGridCover::Cover(TDevice* device) {
  // Without a projection the rectangle of the pass before stays in force.
  if (!device || !device->Projection()) return;
  const TDoubleRect r = device->Projection()->GetModelView();
  MinX = r.MinX;
  MinY = r.MinY;
  MaxX = r.MaxX;
  MaxY = r.MaxY;
  if (device->Projection()->Angle == 0) return;
  const double corners[4][2] = {
      {r.MinX, r.MinY}, {r.MaxX, r.MinY}, {r.MaxX, r.MaxY}, {r.MinX, r.MaxY}};
  // The first corner replaces the unrotated bounds set above, so the box is built from the turned
  // corners alone.
  bool first = true;
  for (const auto& c : corners) {
    double x = c[0], y = c[1];
    device->TransformOut(x, y);
    MinX = first ? x : std::min(MinX, x);
    MinY = first ? y : std::min(MinY, y);
    MaxX = first ? x : std::max(MaxX, x);
    MaxY = first ? y : std::max(MaxY, y);
    first = false;
  }
}

// Over a view 5000 units wide a width of 10 gives 500 columns and passes, while 4 gives 1250 and
// is refused; exactly 1000 still passes.
bool TGridCover::Accept(TElement* grid, double width, double height) {
  // Not (w > 0) also refuses a NaN spacing.
  const bool ok = width > 0 && height > 0 && !((MaxX - MinX) / width > 1000) &&
                  !((MaxY - MinY) / height > 1000);
  const THandle handle = grid->Handle();
  if (ok) {
    // Forgetting the refusal lets a later one be reported again.
    refused_.erase(handle);
    return true;
  }
  const auto spacing = std::make_pair(width, height);
  auto found = refused_.find(handle);
  if (found != refused_.end() && found->second == spacing) return false;
  refused_[handle] = spacing;
  PostProtocolText("Objekt " + std::string(grid->ClassType()->Name()) + ":" + grid->GetName() +
                   " má vzhledem k zobrazované ploše nevhodně nastavenou šířku či výšku");
  return false;
}

namespace {

// Grid line i of a spacing from its first multiple, while it lies at or before the maximum.
template <class F>
void ForEachGridLine(double min, double max, double step, F&& line) {
  // From min 25 with step 10 the first line is at 20, just outside the view; from -25 it is at
  // -20, the first one inside.
  const double first = TGridCover::FirstMultiple(min, step);
  for (double i = 0;; ++i) {
    // Multiplied afresh for each line, so rounding errors do not add up across the grid.
    const double v = (first + i) * step;
    // Written as a negation so that a NaN position ends the loop as well.
    if (!(v <= max)) break;
    line(v);
  }
}

}  // namespace

// ---- the grid renderers ----

bool TGridInterpret::IsItsClass(TElement* e) { return e && e->InheritsFrom(GridClass()); }
// Elements of derived classes pass IsItsClass but are not drawn.
bool TGridInterpret::QProcessBefore(TElement* e) { return e && e->ClassType() == GridClass(); }

void TGridInterpret::DoIt() {
  // Has to come before the base pass, because Process reads the rectangle.
  cover_.Cover(GetDevice());
  TInterpret::DoIt();
}

// ---- crosses ----

void TInterpretKrizku::Process(TElement* e) {
  auto* cross = dynamic_cast<TCross*>(e);
  TDevice* d = GetDevice();
  if (!cross || !d) return;
  if (!cover_.Accept(cross, cross->Width, cross->Height)) return;
  HalfSize = cross->Size / 2;
  d->SetPen(TPen{static_cast<TColor>(cross->Color), 1, psSolid, pmCopy});
  // The pen above starts with width 1; the element's own width, in model units, is applied here.
  d->SetPenWidth(cross->PenWidth);
  const double h = HalfSize;
  ForEachGridLine(cover_.MinX, cover_.MaxX, cross->Width, [&](double x) {
    ForEachGridLine(cover_.MinY, cover_.MaxY, cross->Height, [&](double y) {
      d->MoveTo(x - h, y);
      d->LineTo(x + h, y);
      d->MoveTo(x, y - h);
      d->LineTo(x, y + h);
    });
  });
  ProcessPendingMessages();
}

// ---- lines ----

void TLinesInterpret::Process(TElement* e) {
  auto* lines = dynamic_cast<TLines*>(e);
  TDevice* d = GetDevice();
  if (!lines || !d) return;
  if (!cover_.Accept(lines, lines->Width, lines->Height)) return;
  d->SetPen(TPen{static_cast<TColor>(lines->Color), 1, psSolid, pmCopy});
  d->SetPenWidth(lines->PenWidth);
  const TGridCover& c = cover_;
  // Each vertical line spans the whole height of the covered rectangle, which in a rotated view
  // reaches beyond the page.
  ForEachGridLine(c.MinX, c.MaxX, lines->Width, [&](double x) {
    d->MoveTo(x, c.MinY);
    d->LineTo(x, c.MaxY);
  });
  ForEachGridLine(c.MinY, c.MaxY, lines->Height, [&](double y) {
    d->MoveTo(c.MinX, y);
    d->LineTo(c.MaxX, y);
  });
  ProcessPendingMessages();
}

}  // namespace ulmar

/*
 * Each sheet handed to Process gets its colour and naming limit from StyleOf, then an outline in
 * model coordinates. Nothing is drawn without a device and projection or for a sheet out of view.
 */
#include "cartography/sheets/smo_interpret.h"

#include "cartography/sheets/smo.h"
#include "model/classes/class_definition.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSMO_Interpret, "SMO_Interpret")

namespace {

struct SheetStyle {
  TColor Color;
  double LabelBelow;  // scale denominators below which the sheet is named
};

// Tested by inheritance from the largest: every larger sheet class derives from a smaller.
bool StyleOf(TElement* e, SheetStyle& style) {
  if (e->Is<TSMO_50>())
    style = {RGB(0, 0, 0), 5000000};
  else if (e->Is<TSMO_25>())
    style = {RGB(0, 0, 255), 2500000};
  else if (e->Is<TSMO_10>())
    style = {RGB(255, 0, 0), 1000000};
  else if (e->Is<TSMO_5>())
    style = {RGB(0, 128, 0), 500000};
  else if (e->Is<TSMO_2>())
    style = {RGB(128, 0, 0), 200000};
  else
    return false;
  return true;
}

}  // namespace

bool TSMO_Interpret::IsItsClass(TElement* e) { return e && e->Is<TSMO_2>(); }

void TSMO_Interpret::Process(TElement* e) {
  auto* sheet = dynamic_cast<TSMO_2*>(e);
  TDevice* d = GetDevice();
  if (!sheet || !d || !d->Projection() || !InView(sheet)) return;
  SheetStyle style{};
  if (!StyleOf(sheet, style)) return;
  d->SetPen(TPen{style.Color, 1, psSolid, pmCopy});
  // Only the style changes in this copy of the current brush: a clear brush keeps the rectangle
  // hollow, so the map beneath stays visible.
  TBrush brush = d->GetBrush() ? *d->GetBrush() : TBrush{};
  brush.Style = bsClear;
  d->SetBrush(brush);
  const double minX = sheet->GetMinX(), minY = sheet->GetMinY();
  const double maxX = sheet->GetMaxX(), maxY = sheet->GetMaxY();
  d->Rectangle(minX, minY, maxX, maxY);
  TPageProjection* projection = d->Projection();
  // The limit is strict: a TSMO_50 sheet at scale 5000000 gets its outline only, at 4999999 its
  // name too.
  if (!(projection->Scale < style.LabelBelow)) return;
  TFont font = d->GetFont() ? *d->GetFont() : TFont{};
  font.Name = "Arial";
  // The text is a seventh of the sheet's height on the page, so it grows and shrinks with the
  // outline.
  font.SetHeight(projection->GetPageLengthVert1(maxY - minY) / 7);
  d->SetFont(font);
  d->TextOut(minX, maxY, sheet->GetName());
}

}  // namespace ulmar

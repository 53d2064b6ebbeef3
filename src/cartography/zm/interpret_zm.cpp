/*
 * Draws the sheet grid as a walk down a tree: each 1:200 000 sheet, its quarters, their quarters,
 * and then quarters or 25 cells of those. DoIt stores the visible rectangle, and Process skips a
 * sheet that misses it together with everything below. The element's Scale and the device scale
 * decide how deep the walk goes.
 */
#include "cartography/zm/interpret_zm.h"

#include "model/classes/class_definition.h"
#include "model/core/element_handles.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpretZM, "maps_zm")

namespace {

// Device scale denominators above which a level is too dense to draw.
constexpr double kMax200 = 8000000;
constexpr double kMax100 = 4000000;
constexpr double kMax50 = 2000000;
constexpr double kMax25 = 1000000;
constexpr double kMax10 = 400000;

}  // namespace

bool TInterpretZM::IsItsClass(TElement* e) { return e && e->Is<TMapsZM>(); }

bool TInterpretZM::QProcessBefore(TElement* e) {
  // Takes the exact class, not a descendant.
  return e && e->ClassType() == TMapsZM::StaticClass();
}

void TInterpretZM::DoIt() {
  TDevice* d = GetDevice();
  if (d && d->Projection()) {
    view_.reset(New<TRectangle>());
    view_->SetDoubleRect(d->Projection()->GetModelView());
  }
  TInterpret::DoIt();
  view_.reset();
}

bool TInterpretZM::IsOverCorns(const TZMCorners& corns) {
  // Without a projection DoIt leaves view_ empty, and nothing counts as visible.
  if (!view_) return false;
  if (!corns_) corns_.reset(New<TRectangle>());
  corns_->Reset();
  for (const TXY& c : corns) corns_->UpdateByXY(c.X, c.Y);
  return corns_->IsOverlap(view_.get());
}

void TInterpretZM::DrawCorns(const TZMCorners& corns) {
  TDevice* d = GetDevice();
  if (!d) return;
  d->MoveTo(corns[0].X, corns[0].Y);
  // Corners are stored row by row, so visiting them as 0, 1, 2, 3 would draw a diagonal across the
  // sheet.
  for (int i : {1, 3, 2, 0}) d->LineTo(corns[i].X, corns[i].Y);
}

void TInterpretZM::Process(TElement* e) {
  auto* source = dynamic_cast<TMapsZM*>(e);
  TDevice* d = GetDevice();
  if (!source || !d || !d->Projection()) return;
  const double scale = d->Projection()->Scale;
  if (scale > kMax200) return;
  d->SetPen(TPen{source->Color, 1, source->PenStyle, pmCopy});
  d->SetPenWidth(source->PenWidth);

  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  const int32_t level = source->GetScale();
  for (int32_t n = 1; n <= 58; ++n) {
    if (!TMapsZM::Index200OK(n)) continue;
    zm->SetMap200(n);
    if (!IsOverCorns(zm->LevelCorners(0))) continue;
    DrawCorns(zm->LevelCorners(0));
    if (level > 100000 || scale > kMax100) continue;
    for (int32_t q1 = 1; q1 <= 4; ++q1) {
      // Each setter divides the corners of the level above, so the scratch sheet has to be set
      // from the top down.
      zm->SetMap100(q1);
      if (!IsOverCorns(zm->LevelCorners(1))) continue;
      DrawCorns(zm->LevelCorners(1));
      if (level > 50000 || scale > kMax50) continue;
      for (int32_t q2 = 1; q2 <= 4; ++q2) {
        zm->SetMap50(q2);
        if (!IsOverCorns(zm->LevelCorners(2))) continue;
        DrawCorns(zm->LevelCorners(2));
        // With level 10000 and a device scale of 500000 the walk draws the three upper levels and
        // stops here, as 500000 exceeds kMax10.
        if (level == 25000 && scale <= kMax25) {
          for (int32_t q3 = 1; q3 <= 4; ++q3) {
            zm->SetMap25(q3);
            if (IsOverCorns(zm->LevelCorners(3))) DrawCorns(zm->LevelCorners(3));
          }
        } else if (level == 10000 && scale <= kMax10) {
          for (int32_t k = 1; k <= 25; ++k) {
            zm->SetMap10(k);
            if (IsOverCorns(zm->LevelCorners(4))) DrawCorns(zm->LevelCorners(4));
          }
        }
      }
    }
  }
}

}  // namespace ulmar

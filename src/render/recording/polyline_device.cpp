/*
 * Turns pen moves into polylines. MoveTo ends the open stroke, puts a new line into lines_ and
 * makes it active; LineTo extends the active line, and Close ends the last stroke before the
 * target's rectangle is updated. Without a target entity MoveTo does nothing.
 */
#include "render/recording/polyline_device.h"

#include "geometry/elements/rect_entity.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyLine_Device, "PolyLineDevice")

void TPolyLine_Device::DescribeProperties(PropertyBuilder<TPolyLine_Device>& b) {
  b.Element<TEntity>("Lines", &TPolyLine_Device::GetLines, &TPolyLine_Device::SetLines);
}

void TPolyLine_Device::SetLines(TEntity* lines) {
  active_ = nullptr;
  ExchangeFieldElement(lines_, lines);
}

void TPolyLine_Device::FinishLine() {
  TPolyLineElement* line = active_.Get();
  if (!line) return;
  active_ = nullptr;
  if (line->GetCoordsCount() < 2) {
    // SetActiveLine can bring in a line that is not in lines_; such a line frees itself instead of
    // going through the entity.
    if (lines_ && lines_->IndexOf(line) >= 0)
      lines_->FreeElement(line);
    else
      line->Free();
    return;
  }
  line->RecalculateRect();
  line->CalculateLabelProps();
}

void TPolyLine_Device::MoveTo(double x, double y) {
  if (!lines_) return;
  FinishLine();
  auto* line = New<TPolyLineElement>();
  lines_->AddElement(line);
  line->AddXY(x, y);
  active_ = line;
}

void TPolyLine_Device::LineTo(double x, double y) {
  if (TPolyLineElement* line = active_.Get()) line->AddXY(x, y);
}

void TPolyLine_Device::Reset() { active_ = nullptr; }

void TPolyLine_Device::Close() {
  if (!lines_) return;
  FinishLine();
  if (auto* r = dynamic_cast<TRectEntity*>(lines_)) r->Update();
}

}  // namespace ulmar

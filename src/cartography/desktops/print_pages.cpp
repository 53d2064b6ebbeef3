#include "cartography/desktops/print_pages.h"

#include <cmath>

#include "cartography/desktops/desktops.h"
#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"
#include "platform/exception.h"
#include "render/devices/device.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPrintPages, "PrintPages")

void TPrintPages::SetDesktop(TDesktop* desktop) {
  desktop_ = desktop;
  PreparePages();
}

double TPrintPages::GetScale() {
  if (!(scale_ > 0)) scale_ = 1.0;
  return scale_;
}

void TPrintPages::SetScale(double scale) {
  scale_ = scale;
  PreparePages();
}

void TPrintPages::SetDevice(TDevice* device) { device_ = device; }

void TPrintPages::SetOverlap(double overlap) {
  overlap_ = overlap;
  PreparePages();
}

void TPrintPages::SetCentering(bool on) {
  if (on == centering_) return;
  centering_ = on;
  PreparePages();
}

TRectEntity* TPrintPages::GetPages() { return HeldChild<TRectEntity>(pages_); }

void TPrintPages::SetPages(TRectEntity* pages) { ReplaceHeld(pages_, pages); }

int TPrintPages::GetPagesCount() { return GetPages()->ElementsCount(); }

TDrawRectangle* TPrintPages::GetPrintPage(int index) {
  TRectEntity* pages = GetPages();
  if (index < 0 || index >= pages->ElementsCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return dynamic_cast<TDrawRectangle*>(pages->Get(index));
}

void TPrintPages::FreePages() {
  if (TRectEntity* pages = pages_.Get()) pages->FreeAll();
}

void TPrintPages::AddPageOfSize(double minX, double minY, double width, double height) {
  auto* sheet = New<TDrawRectangle>();
  sheet->SetMinX(minX);
  sheet->SetMinY(minY);
  sheet->SetWidth(width);
  sheet->SetHeight(height);
  sheet->PenColor = 0;
  sheet->PenStyle = psSolid;
  sheet->BrushStyle = bsSolid;
  sheet->BrushColor = 0xFFFFFF;
  AddPage(sheet);
}

void TPrintPages::AddPage(TDrawRectangle* sheet) {
  GetPages()->AddAndUpdateRect(sheet);
  UpdateRect(sheet);
}

namespace {

// Cells of a step across a length; a remainder of at most a thousandth of a step adds none.
int64_t CellsAcross(double length, double step) {
  const double q = length / step;
  const double whole = std::trunc(q);
  return static_cast<int64_t>(whole) + (q - whole > 0.001 ? 1 : 0);
}

}  // namespace

// The sheet is the printer's whole page at the scale, and so is the overlap: the step is
// the page less the overlap, both in paper units times the scale, so that the sheets tile
// the desktop without gaps and overlap their neighbours by as much as they print twice, at
// any scale.
void TPrintPages::PreparePages() {
  LetGoOfField(pages_);
  GetRect()->Reset();
  rows_ = columns_ = 0;
  TDesktop* desktop = GetDesktop();
  TDevice* device = GetDevice();
  const double scale = GetScale();
  if (!desktop || !device) return;
  const double overlap = scale * overlap_;
  const double stepX = scale * (device->GetRealWidth() - overlap_);
  const double stepY = scale * (device->GetRealHeight() - overlap_);
  if (!(stepX > 0) || !(stepY > 0)) return;  // an overlap as large as the paper
  int64_t columns = CellsAcross(desktop->GetMaxX() - desktop->GetMinX(), stepX);
  int64_t rows = CellsAcross(desktop->GetMaxY() - desktop->GetMinY(), stepY);
  if (multi_page_) rows = columns = 1;
  if (!(columns >= 1 && rows >= 1 && columns * rows <= kMaxSheets)) {
    if (columns * rows > kMaxSheets)
      PostProtocolText("Tisk: příliš mnoho listů papíru (" + std::to_string(columns * rows) + ")");
    return;
  }
  columns_ = static_cast<int32_t>(columns);
  rows_ = static_cast<int32_t>(rows);
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t c = 0; c < columns_; ++c)
      AddPageOfSize(desktop->GetMinX() + c * stepX - overlap,
                    desktop->GetMinY() + r * stepY - overlap, stepX + overlap, stepY + overlap);
  if (centering_) CenterPages();
}

void TPrintPages::CenterPages() {
  TDesktop* desktop = GetDesktop();
  TRectEntity* pages = pages_.Get();
  if (!desktop || !pages || pages->ElementsCount() == 0) return;
  const double dx = (desktop->GetMinX() + desktop->GetMaxX()) / 2 - (GetMinX() + GetMaxX()) / 2;
  const double dy = (desktop->GetMinY() + desktop->GetMaxY()) / 2 - (GetMinY() + GetMaxY()) / 2;
  for (int i = 0; i < pages->ElementsCount(); ++i)
    if (auto* sheet = dynamic_cast<TRectEntity*>(pages->Get(i))) sheet->Move(dx, dy);
  pages->ResetAndUpdate();
  GetRect()->Reset();
  UpdateRect(pages);
}

}  // namespace ulmar

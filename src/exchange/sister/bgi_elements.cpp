#include "exchange/sister/bgi_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBGIBaseElement, "sister")
ULMAR_DEFINE_CLASS(TRectBGIElement, "sister")
ULMAR_DEFINE_CLASS(TBGIText, "sister")

void TBGIBaseElement::DescribeProperties(PropertyBuilder<TBGIBaseElement>& b) {
  using E = TBGIBaseElement;
  b.Integer("Cislo", &E::Cislo, &E::Cislo);
  b.Integer<int16_t>("Druh", &E::Druh, &E::Druh);
  b.Integer<int16_t>("Barva", &E::Barva, &E::Barva);
  b.Integer<int16_t>("Znacka", &E::Znacka, &E::Znacka);
  b.Integer<uint8_t>("Presnost", &E::Presnost, &E::Presnost);
}

TRectangle* TRectBGIElement::GetRect() {
  if (!rect_) rect_ = New<TRectangle>();
  return rect_;
}

void TRectBGIElement::SetRect(TRectangle* rect) {
  if (rect == rect_) return;
  if (rect_) rect_->Free();
  rect_ = rect;
}

TDoubleRect TRectBGIElement::GetRegion() { return GetRect()->GetDoubleRect(); }

bool TRectBGIElement::IsOverRegion(double min_x, double min_y, double max_x, double max_y) {
  TRectangle* r = GetRect();
  return r->GetMaxX() >= min_x && r->GetMinX() <= max_x && r->GetMaxY() >= min_y &&
         r->GetMinY() <= max_y;
}

bool TRectBGIElement::IsInRegion(double min_x, double min_y, double max_x, double max_y) {
  TRectangle* r = GetRect();
  return r->GetMinX() >= min_x && r->GetMaxX() <= max_x && r->GetMinY() >= min_y &&
         r->GetMaxY() <= max_y;
}

void TRectBGIElement::BeforeDestruction() {
  SetRect(nullptr);
  inherited::BeforeDestruction();
}

T2DCoordinate* TBGIText::GetVychoziBod() {
  if (!start_) start_ = New<T2DCoordinate>();
  return start_;
}

void TBGIText::SetVychoziBod(T2DCoordinate* point) {
  if (point == start_) return;
  if (start_) start_->Free();
  start_ = point;
}

void TBGIText::BeforeDestruction() {
  SetVychoziBod(nullptr);
  inherited::BeforeDestruction();
}

void TBGIText::DescribeProperties(PropertyBuilder<TBGIText>& b) {
  b.String("Veta", &TBGIText::Veta, &TBGIText::Veta);
  b.Enum<TCodePage>("CodePage", &TBGIText::CodePage, &TBGIText::CodePage);
}

}  // namespace ulmar

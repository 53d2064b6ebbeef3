/*
 * Draws a label in two layers of ink: its leader lines directly on the device, then its text
 * through a stroke font that reads a description refilled for each label. Reset must run before
 * Process, since it makes the font and binds it to the device; without either, nothing is drawn.
 */
#include "editing/annotations/annotation_interpret.h"

#include "editing/annotations/annotation_elements.h"
#include "editing/annotations/bgif_tool.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/strokes/bgi_font.h"
#include "render/symbols/library_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTextAnnotationInterpret, "annotation_interpret")

void TTextAnnotationInterpret::DescribeProperties(PropertyBuilder<TTextAnnotationInterpret>& b) {
  b.Integer("Color", &TTextAnnotationInterpret::Color, &TTextAnnotationInterpret::Color);
}

void TTextAnnotationInterpret::BeforeDestruction() {
  FreeFont();
  inherited::BeforeDestruction();
}

void TTextAnnotationInterpret::FreeFont() {
  if (font_) font_->Free();
  // Cleared so that Close and BeforeDestruction can both come here, and so that a later Reset
  // makes a new font.
  font_ = nullptr;
}

bool TTextAnnotationInterpret::IsItsClass(TElement* e) {
  return e && e->Is<TGeometryTextAnnotation>();
}

bool TTextAnnotationInterpret::QProcessBefore(TElement* e) {
  auto* label = ElementAs<TGeometryTextAnnotation>(e);
  return label && label->Visible && InView(e);
}

void TTextAnnotationInterpret::Reset(TDevice* device) {
  inherited::Reset(device);
  if (!font_) {
    font_ = New<TBGIFont>();
    font_->SetLibraryPath(SymbolLibraryDirectory());
    font_->SetTextInfo(&text_);
  }
  font_->SetDevice(GetDevice());
}

void TTextAnnotationInterpret::Close() {
  FreeFont();
  inherited::Close();
}

void TTextAnnotationInterpret::Process(TElement* e) {
  // The cast relies on IsItsClass and QProcessBefore having let only text labels through.
  auto* label = static_cast<TGeometryTextAnnotation*>(e);
  TDevice* d = GetDevice();
  if (!d || !font_) return;
  Pen(d, Color, 1);
  if (!label->NoFous)
    for (int i = 0; i < label->ElementsCount(); ++i)
      if (auto* leader = ElementAs<TAnnotationAbscissa>(label->Get(i))) {
        d->MoveTo(leader->X1, leader->Y1);
        d->LineTo(leader->X2, leader->Y2);
      }
  // Started afresh, because DescribeLabelText fills only some of the fields and values from the
  // previous label would otherwise remain.
  text_ = TStrokeText{};
  DescribeLabelText(text_, label, label->GetGACollection());
  font_->SetTextInfo(&text_);
  font_->NastavInfoPodleDruhu(text_.Druh);
  font_->ZobrazText();
}

}  // namespace ulmar

/*
 * Copies, streams and publishes what a text box, a drawn rectangle and a selection mark add to the
 * rectangle entity beneath them. The parent handles the corners first, and the code here relies on
 * finding them in place. The height of a text is no field of its own: it is read from the corners
 * and set through SetHeight.
 */
#include "geometry/elements/drawables.h"

#include "geometry/elements/drawing_enums.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TText, "geometry")
ULMAR_DEFINE_CLASS(TDrawRectangle, "geometry")
ULMAR_DEFINE_CLASS(TSelectedElement, "geometry")

// ---- TText ----

void TText::SetFont(const TFont& font) {
  FontName = font.Name;
  Color = font.Color;
  FontStyle = font.Style;
  Charset = font.Charset;
}

// The corners are subtracted here because GetHeight reads 1e-5 for an extent of 0, which would
// then become the real height of a flat text.
void TText::Update() { SetHeight(GetMaxY() - GetMinY()); }

TElement* TText::CreateEnvelope() {
  auto* envelope = static_cast<TText*>(TRectEntity::CreateEnvelope());
  envelope->Text = Text;
  envelope->FontName = FontName;
  envelope->FontStyle = FontStyle;
  envelope->Charset = Charset;
  envelope->Color = Color;
  envelope->Orientation = Orientation;
  // The parent has already copied the corners, so the height normally matches and nothing is set.
  envelope->ApplyHeight(GetHeight());
  return envelope;
}

void TText::ApplyHeight(double h) {
  if (h != GetHeight()) SetHeight(h);
}

void TText::Load(TReader& reader, TEntity* table) {
  TRectEntity::Load(reader, table);
  Text = reader.ReadString();
  Orientation = reader.ReadFloat();
  // Must follow the parent's Load, which sets the corners to compare with: a text with MinY = MaxY
  // = 4 was saved with height 1e-5, reads 1e-5 again and stays flat.
  ApplyHeight(reader.ReadFloat());
}

void TText::Save(TWriter& writer) {
  TRectEntity::Save(writer);
  writer.WriteString(Text);
  writer.WriteFloat(Orientation);
  writer.WriteFloat(GetHeight());
}

void TText::DescribeProperties(PropertyBuilder<TText>& b) {
  b.String("Text", &TText::Text, &TText::Text);
  b.Float("Orientation", &TText::Orientation, &TText::Orientation);
  b.Integer("Color", &TText::Color, &TText::Color).TypeName("TColor");
  b.String("FontName", &TText::FontName, &TText::FontName);
  // The set travels as bits of an integer; the mask keeps the low four, so 0x13 comes in as 0x03.
  b.Set<TFontStyle>(
      "FontStyle", "TFontStyles", [](TText& t) { return uint32_t(t.FontStyle); },
      [](TText& t, uint32_t v) { t.FontStyle = static_cast<TFontStyles>(v & 0x0F); });
  b.Integer<uint8_t>("Charset", &TText::Charset, &TText::Charset).TypeName("TFontCharset");
}

// ---- TDrawRectangle ----

void TDrawRectangle::SetPen(const TPen& pen) {
  PenColor = pen.Color;
  PenStyle = pen.Style;
}

void TDrawRectangle::SetBrush(const TBrush& brush) {
  BrushColor = brush.Color;
  BrushStyle = brush.Style;
}

TElement* TDrawRectangle::CreateEnvelope() {
  auto* envelope = static_cast<TDrawRectangle*>(TRectEntity::CreateEnvelope());
  envelope->PenWidth = PenWidth;
  envelope->PenColor = PenColor;
  envelope->PenStyle = PenStyle;
  envelope->BrushColor = BrushColor;
  envelope->BrushStyle = BrushStyle;
  return envelope;
}

void TDrawRectangle::DescribeProperties(PropertyBuilder<TDrawRectangle>& b) {
  using D = TDrawRectangle;
  b.Float("PenWidth", &D::PenWidth, &D::PenWidth);
  b.Integer("PenColor", &D::PenColor, &D::PenColor).TypeName("TColor");
  b.Enum<TPenStyle>("PenStyle", &D::PenStyle, &D::PenStyle);
  b.Integer("BrushColor", &D::BrushColor, &D::BrushColor).TypeName("TColor");
  b.Enum<TBrushStyle>("BrushStyle", &D::BrushStyle, &D::BrushStyle);
}

// ---- TSelectedElement ----

std::string TSelectedElement::GetSelectName() {
  TElement* element = selected_.Get();
  if (!element) return {};
  try {
    // An exception ends here, so that reading the published SelectName gives an empty string
    // instead of failing.
    return element->GetName();
  } catch (...) {
    return {};
  }
}

void TSelectedElement::DescribeProperties(PropertyBuilder<TSelectedElement>& b) {
  // No setter and no storing: the name belongs to the marked element.
  b.String("SelectName", &TSelectedElement::GetSelectName, nullptr).StoredNever();
}

}  // namespace ulmar

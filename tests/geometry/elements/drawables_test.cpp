// Text boxes, drawable rectangles and selection marks.
#include "geometry/elements/drawables.h"

#include "geometry_test_support.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"

namespace ulmar::test {
namespace {

using Drawables = GeometryTest;

// A rectangle without height reads as 1e-5 high, and that height goes into the record. Loading has
// to turn it back into 0, or a text would gain height from being saved, and the reference point
// must stay where it was.
TEST_F(Drawables, TextRecordWritesTheReadHeightAndLoadingKeepsTheReferencePoint) {
  ElementPtr<TText> text(New<TText>());
  text->Text = "Dílec 12A";
  text->Orientation = 90;
  text->GetRect()->SetDoubleRect({10, 20, 30, 20});  // no height
  text->SetRefPosition(5);
  // Read before saving, to be compared with the loaded text.
  const double x = text->GetRefX(), y = text->GetRefY();
  MemoryWriter bytes;
  TWriter out(bytes);
  text->Save(out);

  MemoryReader source(bytes.View());
  TReader in(source);
  EXPECT_EQ(in.ReadString(), "TText");
  // The rectangle entity's items first; the last three items are the text's own.
  ElementPtr<TText> back(static_cast<TText*>(TText::StaticClass()->CreateBare()));
  // Position 5 is the middle, 0.5 on both axes. It has to be set before Load, so that the
  // reference point can be worked out for the loaded rectangle.
  back->GetRefCoordinate()->SetX(0.5);  // the relative point travels as a property
  back->GetRefCoordinate()->SetY(0.5);
  back->Load(in, nullptr);
  EXPECT_EQ(back->Text, "Dílec 12A");
  EXPECT_EQ(back->Orientation, 90);
  // The record carries the 1e-5 that a height of 0 reads as; loaded, it is 0 again.
  EXPECT_EQ(back->GetMaxY(), back->GetMinY()) << "a text without height comes back without height";
  // The point is computed from the rectangle and the relative position, so the last bits may
  // differ and an exact comparison would be too strict.
  EXPECT_DOUBLE_EQ(back->GetRefX(), x);
  EXPECT_DOUBLE_EQ(back->GetRefY(), y);
}

TEST_F(Drawables, TextFontAndUpdate) {
  ElementPtr<TText> text(New<TText>());
  TFont font;
  font.Name = "Liberation Sans";
  font.Color = clRed;
  // Bold and italic are separate bits of one number, and together they read as "3" through the
  // property.
  font.Style = FontStyleBit(fsBold) | FontStyleBit(fsItalic);
  font.Charset = EASTEUROPE_CHARSET;
  text->SetFont(font);
  EXPECT_EQ(text->FontName, "Liberation Sans");
  EXPECT_EQ(text->GetPropertyStringByName("FontStyle"), "3");
  EXPECT_EQ(text->GetPropertyStringByName("Color"), std::to_string(clRed));
  EXPECT_EQ(text->Charset, EASTEUROPE_CHARSET);
  // Update takes the height from the rectangle, not from the children.
  text->GetRect()->SetDoubleRect({0, 0, 5, 2});
  auto* far = New<T2DCoordinate>();
  far->X = 100;
  // The child lies at X = 100. If Update measured the children, Max X would be 100 and not 5.
  text->AddElement(far);
  text->Update();
  EXPECT_EQ(text->GetMaxX(), 5);
  EXPECT_EQ(text->GetHeight(), 2);
}

// SetPen takes over the colour and the style but not the pen's width: 7 is offered and 2.5 stays.
// Styles are read and written by name, and "bsclear" shows that letter case does not matter when
// they are read.
TEST_F(Drawables, PenKeepsTheWidthAndEnvelopesCopyTheFields) {
  ElementPtr<TDrawRectangle> r(New<TDrawRectangle>());
  r->PenWidth = 2.5;
  r->SetPen(TPen{clBlue, 7, psDash, pmXor});
  r->SetBrush(TBrush{clYellow, bsCross});
  EXPECT_EQ(r->PenWidth, 2.5);
  EXPECT_EQ(r->GetPropertyStringByName("PenStyle"), "psDash");
  EXPECT_EQ(r->GetPropertyStringByName("BrushStyle"), "bsCross");
  r->SetPropertyStringByName("BrushStyle", "bsclear");
  EXPECT_EQ(r->BrushStyle, bsClear);
  ElementPtr<TElement> envelope(r->CreateEnvelope());
  auto* e = static_cast<TDrawRectangle*>(envelope.get());
  EXPECT_EQ(e->PenColor, clBlue);
  EXPECT_EQ(e->PenWidth, 2.5);
  EXPECT_EQ(e->BrushColor, clYellow);
}

// The mark does not keep its element alive. The target goes at the end of the inner block, and the
// mark then answers with an empty name, just as it did before anything was selected.
TEST_F(Drawables, SelectNameIsEmptyWithoutAnElement) {
  ElementPtr<TSelectedElement> mark(New<TSelectedElement>());
  EXPECT_EQ(mark->GetPropertyStringByName("SelectName"), "");
  {
    ElementPtr<TRectEntity> target(New<TRectEntity>());
    target->SetName("porost 1a");
    mark->SetSelected(target.get());
    EXPECT_EQ(mark->GetPropertyStringByName("SelectName"), "porost 1a");
  }
  EXPECT_EQ(mark->GetPropertyStringByName("SelectName"), "") << "the element is gone";
}

}  // namespace
}  // namespace ulmar::test

/*
 * Holds a page's rectangles, resolution and colour, and copies and streams them. Load and Save
 * must keep the same order and widths, since the fields are written without tags. The two clip
 * flags are copied by Assign but not streamed.
 */
#include "render/page/page.h"

#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(T_Page, "Page")

namespace {

void WriteRect(BinaryWriter& out, const TRect& r) {
  out.WriteLE<int32_t>(r.Left);
  out.WriteLE<int32_t>(r.Top);
  out.WriteLE<int32_t>(r.Right);
  out.WriteLE<int32_t>(r.Bottom);
}

TRect ReadRect(BinaryReader& in) {
  // Separate statements fix the reading order; as arguments of one call it would be unspecified.
  TRect r;
  r.Left = in.ReadLE<int32_t>();
  r.Top = in.ReadLE<int32_t>();
  r.Right = in.ReadLE<int32_t>();
  r.Bottom = in.ReadLE<int32_t>();
  return r;
}

}  // namespace

void T_Page::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect = {left, top, right, bottom};
}

void T_Page::SetRectPoints(TPoint topLeft, TPoint bottomRight) {
  SetRect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

void T_Page::SetResolution(double h, double v) {
  HRes = h;
  VRes = v;
}

void T_Page::Assign(const TElement* source) {
  const auto* page = dynamic_cast<const T_Page*>(source);
  // A source that is not a page, null included, is left to the base class.
  if (!page) return TOwnerElement::Assign(source);
  Color = page->Color;
  ClipRect = page->ClipRect;
  ClipActive = page->ClipActive;
  ClipCentered = page->ClipCentered;
  Rect = page->Rect;
  HRes = page->HRes;
  VRes = page->VRes;
}

void T_Page::Load(TReader& reader, TEntity* table) {
  TOwnerElement::Load(reader, table);
  BinaryReader& in = reader.Stream();
  // Read to keep the position in the stream; Save writes 0 here whatever was loaded.
  Reserved = in.ReadLE<int32_t>();
  Color = in.ReadLE<int32_t>();
  HRes = in.ReadLE<double>();
  VRes = in.ReadLE<double>();
  Rect = ReadRect(in);
  ClipRect = ReadRect(in);
}

void T_Page::Save(TWriter& writer) {
  TOwnerElement::Save(writer);
  BinaryWriter& out = writer.Stream();
  out.WriteLE<int32_t>(0);
  out.WriteLE<int32_t>(Color);
  out.WriteLE<double>(HRes);
  out.WriteLE<double>(VRes);
  WriteRect(out, Rect);
  WriteRect(out, ClipRect);
}

void T_Page::DescribeProperties(PropertyBuilder<T_Page>& b) {
  // Width and height come from getters, and the null setters keep all four properties read-only.
  b.Integer("Width", &T_Page::GetWidth, nullptr);
  b.Integer("Height", &T_Page::GetHeight, nullptr);
  b.Float("HRes", &T_Page::HRes, nullptr);
  b.Float("VRes", &T_Page::VRes, nullptr);
}

}  // namespace ulmar

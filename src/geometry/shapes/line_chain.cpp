/*
 * Packs one direction bit per child line into a byte string and answers length, hit and inside
 * questions for shapes whose children are shared polylines. The template in the header keeps bit i
 * with child i: it inserts the line before InsertOrigin and calls RemoveOrigin before the line
 * goes, since Insert counts the lines after the change and Remove before it. For inside tests a
 * polyline area is copied into a plain ring of vertices.
 */
#include "geometry/shapes/line_chain.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMultiPolyLineElement, "geometry")
ULMAR_DEFINE_CLASS(TPolyLineAreaElement, "geometry")

// ---- origin bits ----

bool OriginBits::Get(int i) const {
  if (i < 0 || static_cast<size_t>(i / 8) >= bytes_.size()) return false;
  return (static_cast<uint8_t>(bytes_[i / 8]) & (1u << (i % 8))) != 0;
}

void OriginBits::Set(int i, bool b) {
  if (i < 0) return;
  // Clearing a bit past the end lengthens the string too. Bit 10 needs byte 1, so the string grows
  // to two bytes, and its mask is 1 << 2 = 4.
  if (static_cast<size_t>(i / 8) >= bytes_.size()) bytes_.resize(i / 8 + 1, '\0');
  uint8_t byte = static_cast<uint8_t>(bytes_[i / 8]);
  const uint8_t mask = static_cast<uint8_t>(1u << (i % 8));
  byte = b ? byte | mask : byte & ~mask;
  bytes_[i / 8] = static_cast<char>(byte);
}

void OriginBits::Insert(int i, bool b, int count) {
  // Walks downwards so that a bit is read before its neighbour overwrites it. With count = 3 and i
  // = 1, bit 2 goes to 3, bit 1 to 2, then bit 1 takes b.
  if (!bytes_.empty() && i < count - 1)
    for (int j = count - 1; j >= i; --j) Set(j + 1, Get(j));
  Set(i, b);
}

void OriginBits::Remove(int i, int count) {
  if (bytes_.empty()) return;
  // Bit count - 1 keeps its old value and the string its length; AddPolyLine writes its new line's
  // bit outright, over any leftover.
  for (int j = i + 1; j < count; ++j) Set(j - 1, Get(j));
}

std::string OriginBits::Hex() const {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes_) {
    const auto byte = static_cast<uint8_t>(c);
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

void OriginBits::SetHex(const std::string& text) {
  bytes_.clear();
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    // Pairs before the bad one stay: "05G1" leaves the single byte 5, bits 0 and 2 set.
    if (high < 0 || low < 0) break;
    bytes_ += static_cast<char>(high * 16 + low);
  }
}

// ---- TMultiPolyLineElement ----

bool TMultiPolyLineElement::IsHitByXY(double x, double y, double tolerance) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* part = ElementAs<TGeometry>(Get(i)); part && part->IsHitByXY(x, y, tolerance))
      return true;
  return false;
}

double TMultiPolyLineElement::GetLength() {
  // The lines are asked themselves because the chained vertex view leaves out each line's last
  // vertex: for one line (0,0), (3,0), (5,0) it would end at (3,0).
  double length = 0;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* line = ElementAs<TPolyElement>(Get(i))) length += line->GetLength();
  return length;
}

TGeometry* TMultiPolyLineElement::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* line = ElementAs<TPolyElement>(Get(i)))
      if (TGeometry* hit = line->GetSimpleGeometryByXY(x, y, tolerance)) return hit;
  return nullptr;
}

void TMultiPolyLineElement::DescribeProperties(PropertyBuilder<TMultiPolyLineElement>& b) {
  b.String("LinesOriginesHex", &TMultiPolyLineElement::GetLinesOriginesHex,
           &TMultiPolyLineElement::SetLinesOriginesHex);
}

// ---- TPolyLineAreaElement ----

bool TPolyLineAreaElement::XYIsInsideNoHoles(double x, double y) {
  ElementPtr<TAreaElement> area(CreateAreaElement());
  return area->XYIsInsideNoHoles(x, y);
}

TAreaElement* TPolyLineAreaElement::CreateAreaElementNoHole() {
  auto* area = New<TAreaElement>();
  bool first = true;
  for (int i = 0; i < ElementsCount(); ++i) {
    TPolyLineElement* line = Line(i);
    if (!line) continue;
    const bool forward = GetOrigin(i);
    // Later lines skip the vertex they share with the line before. Lines A-B-C and C-D-A give A,
    // B, C and then D, A.
    for (int k = first ? 0 : 1; k < line->GetCoordsCount(); ++k)
      if (TCoordinate* c = line->GetOrientedCoordElement(k, forward))
        area->AddElement(c->CreateDuplicate());
    first = false;
  }
  area->SetRect(GetRect()->CreateDuplicate());
  area->GetRefCoordinate()->SetX(GetRelRefX());
  area->GetRefCoordinate()->SetY(GetRelRefY());
  return area;
}

TAreaElement* TPolyLineAreaElement::CreateAreaElement() {
  TAreaElement* area = CreateAreaElementNoHole();
  area->FixedArea = FixedArea;
  area->FixedAreaIndex = FixedAreaIndex;
  // Holes are built without holes of their own, and children that are not polyline areas are
  // passed over.
  if (TRectEntity* holes = GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TPolyLineAreaElement>(holes->Get(i)))
        area->AddHole(hole->CreateAreaElementNoHole());
  return area;
}

void TPolyLineAreaElement::DescribeProperties(PropertyBuilder<TPolyLineAreaElement>& b) {
  b.String("LinesOriginesHex", &TPolyLineAreaElement::GetLinesOriginesHex,
           &TPolyLineAreaElement::SetLinesOriginesHex);
}

}  // namespace ulmar

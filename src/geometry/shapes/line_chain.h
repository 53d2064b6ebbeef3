#pragma once
// Shapes made of shared polylines: multi-polylines and polyline areas. Each child line has an
// orientation bit (set: traversed first vertex to last); the vertex view chains the lines,
// each giving its first n - 1 vertices in its orientation.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/shapes/poly_elements.h"

namespace ulmar {

// Bit i lives in byte i div 8 (first byte first) under the mask 1 shl (i mod 8).
class OriginBits {
public:
  bool Get(int i) const;    // false for i < 0 or beyond the string
  void Set(int i, bool b);  // lengthens the string with clear bytes as needed
  // Bits count - 1 down to i move up by one, then bit i = b (count: the lines after the
  // insertion).
  void Insert(int i, bool b, int count);
  // Bits i + 1 .. count - 1 move down by one (count: the lines before the removal).
  void Remove(int i, int count);
  bool Empty() const { return bytes_.empty(); }
  // Two upper-case hexadecimal digits a byte, first byte first; reading takes the text in
  // pairs and ignores a final odd character (and stops at a pair that is not hexadecimal).
  std::string Hex() const;
  void SetHex(const std::string& text);

private:
  std::string bytes_;
};

// The operations both chained shapes share, on top of their own base class.
template <class Base>
class LineChainOf : public Base {
public:
  bool GetOrigin(int i) const { return origins_.Get(i); }
  void SetOrigin(int i, bool b) {
    if (i >= 0) origins_.Set(i, b);
  }
  void InsertOrigin(int i, bool b) {
    const int count = this->ElementsCount();
    if (i >= 0 && i <= count) origins_.Insert(i, b, count);
  }
  void RemoveOrigin(int i) {
    if (!origins_.Empty()) origins_.Remove(i, this->ElementsCount());
  }
  // The rectangle grows by the line; its bit is b.
  void AddPolyLine(TPolyElement* line, bool b) override {
    this->AddAndUpdateRect(line);
    SetOrigin(this->ElementsCount() - 1, b);
  }
  // The rectangle is not updated.
  void InsertPolyLine(int i, TPolyElement* line, bool b) {
    this->InsertElement(i, line);
    InsertOrigin(i, b);
  }
  void RemoveElement(TElement* e) override {
    if (ElementAs<TPolyLineElement>(e) && !origins_.Empty()) {
      const int i = this->IndexOf(e);
      if (i >= 0) RemoveOrigin(i);
    }
    Base::RemoveElement(e);
  }
  bool HasLine(TPolyElement* line, bool b) {
    for (int i = 0; i < this->ElementsCount(); ++i)
      if (this->Get(i) == line && GetOrigin(i) == b) return true;
    return false;
  }
  // The lines' vertex counts less one each.
  int GetCoordsCount() override {
    int count = 0;
    for (int i = 0; i < this->ElementsCount(); ++i)
      if (auto* line = Line(i); line && line->GetCoordsCount() > 1)
        count += line->GetCoordsCount() - 1;
    return count;
  }
  TCoordinate* GetCoordElement(int k) override {
    if (k < 0) return nullptr;
    for (int i = 0; i < this->ElementsCount(); ++i) {
      TPolyLineElement* line = Line(i);
      if (!line) continue;
      const int n = line->GetCoordsCount() - 1;
      if (n <= 0) continue;
      if (k < n) return line->GetOrientedCoordElement(k, GetOrigin(i));
      k -= n;
    }
    return nullptr;
  }
  // GetCoordElement(0 .. GetCoordsCount() - 1) in one walk over the lines, added to out.
  void AppendCoordElements(std::vector<TCoordinate*>& out) {
    for (int i = 0; i < this->ElementsCount(); ++i) {
      TPolyLineElement* line = Line(i);
      if (!line) continue;
      const int m = line->GetCoordsCount();
      const bool origin = GetOrigin(i);
      for (int k = 0; k + 1 < m; ++k) out.push_back(line->GetCoordElement(origin ? k : m - 1 - k));
    }
  }
  // A divided line (the sender, one of the lines, at index k): the piece goes before it when
  // bit k is set, else after it, with bit k, inverted when the sender's Angle is not 0 (the
  // divider's way of saying the piece runs the other way).
  void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled) override {
    Base::on_tm_DivideGeometry(message, handled);
    auto* sender = ElementAs<TPolyLineElement>(message->Sender.Get());
    auto* piece = ElementAs<TPolyLineElement>(message->Data.Get());
    if (!sender || !piece) return;
    const int k = this->IndexOf(sender);
    if (k < 0) return;
    const bool bit = GetOrigin(k);
    InsertPolyLine(bit ? k : k + 1, piece, bit != (sender->Angle != 0));
  }
  std::string GetLinesOriginesHex() const { return origins_.Hex(); }
  void SetLinesOriginesHex(const std::string& text) { origins_.SetHex(text); }

protected:
  // Read for every vertex: the class record answers faster than a dynamic_cast.
  TPolyLineElement* Line(int i) { return ElementAs<TPolyLineElement>(this->Get(i)); }

  OriginBits origins_;
};

class TMultiPolyLineElement : public LineChainOf<TPolyLineElement> {
  ULMAR_CLASS(TMultiPolyLineElement, LineChainOf<TPolyLineElement>)

  // Some shape child is hit.
  bool IsHitByXY(double x, double y, double tolerance) override;
  double GetLength() override;  // the lines' lengths added
  TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance) override;

  static void DescribeProperties(PropertyBuilder<TMultiPolyLineElement>& b);
};

// An area whose boundary is its lines in ring order (usually shared with the line layer and
// the neighbouring areas).
class TPolyLineAreaElement : public LineChainOf<TAreaElement> {
  ULMAR_CLASS(TPolyLineAreaElement, LineChainOf<TAreaElement>)

  // Asks a temporary plain area built by CreateAreaElement.
  bool XYIsInsideNoHoles(double x, double y) override;
  // A plain area with a duplicate of every vertex, the lines in their directions, each
  // line after the first without its first vertex (so the ring ends on its start); the
  // rectangle duplicated and the relative reference point copied. The caller owns it.
  TAreaElement* CreateAreaElementNoHole();
  // The same with FixedArea, FixedAreaIndex and the polyline-area holes built alike.
  TAreaElement* CreateAreaElement();

  static void DescribeProperties(PropertyBuilder<TPolyLineAreaElement>& b);
};

}  // namespace ulmar

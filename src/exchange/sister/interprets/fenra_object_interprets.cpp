/*
 * Draws the points and lines of the sister format, and holds the settings and symbol choice that
 * its renderers share. Reset loads the symbol libraries for the device, the walk then offers
 * elements to QProcessBefore and Process, and Close frees the libraries. Collections only lend
 * their settings to what lies inside them. Symbol codes above 999 are looked up in the libraries;
 * without a library the object is drawn plainly and the missing file is reported.
 */
#include <algorithm>

#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/line_symbols/line_symbols.h"
#include "render/params/missing_libraries.h"
#include "render/symbols/library_names.h"
#include "render/symbols/point_symbols.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpretFenObject, "fenra_interprets")
ULMAR_DEFINE_CLASS(TInterpretFenBodu, "fenra_interprets")
ULMAR_DEFINE_CLASS(TInterpretFenLinii, "fenra_interprets")

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

std::string PointSymbolsFile() { return LibraryFilePath(SymbolLibraryDirectory(), "Fonty.txt"); }

// A list of the symbol-library directory, or none when its file does not exist.
TFenraSymbols* PointSymbols(TDevice* device) {
  if (!FileExists(PointSymbolsFile())) return nullptr;
  auto* symbols = New<TFenraSymbols>();
  symbols->Load(SymbolLibraryDirectory());
  symbols->SetDevice(device);
  return symbols;
}

template <class T>
void FreeHeld(T*& held) {
  // Clearing the pointer lets Close and BeforeDestruction both call this without freeing twice.
  if (held) held->Free();
  held = nullptr;
}

void SetPenColor(TDevice* d, TColor color) {
  // Starts from the device's present pen, so whatever is not set here, such as the width, carries
  // over.
  TPen pen = d->GetPen() ? *d->GetPen() : TPen{};
  pen.Color = color;
  pen.Style = psSolid;
  d->SetPen(pen);
}

}  // namespace

void TInterpretFenObject::Reset(TDevice* device) {
  settings_.StartPass();
  TRectInterpret::Reset(device);
}

bool TInterpretFenObject::QProcessAfter(TElement* e) {
  // Only a collection this walk went into; one the universal walk enters is left there.
  if (QGoInside(e)) settings_.Leave(e);
  return false;
}

int32_t TInterpretFenObject::SymbolOf(TFenraElement* e) const {
  // UseSymbol replaces Znacka alone; the separate Symbol code of a line is read directly from the
  // element.
  return UseSymbol ? Symbol : e->Znacka;
}

void TInterpretFenObject::DescribeProperties(PropertyBuilder<TInterpretFenObject>& b) {
  using T = TInterpretFenObject;
  b.Integer("Color", &T::Color, &T::Color);
  b.Boolean("UseColor", &T::UseColor, &T::UseColor);
  b.Integer<int16_t>("Symbol", &T::Symbol, &T::Symbol);
  b.Boolean("UseSymbol", &T::UseSymbol, &T::UseSymbol);
  b.Boolean("FillBackGround", &T::FillBackGround, &T::FillBackGround);
}

// Points.

void TInterpretFenBodu::BeforeDestruction() {
  FreeHeld(symbols_);
  TInterpretFenObject::BeforeDestruction();
}

bool TInterpretFenBodu::IsItsClass(TElement* e) {
  return ElementAs<TFenraPointElement>(e) || ElementAs<TPointCollection>(e);
}

bool TInterpretFenBodu::QProcessBefore(TElement* e) {
  if (auto* c = ElementAs<TPointCollection>(e)) {
    TakeSettings(c);
    return false;
  }
  return ElementAs<TFenraPointElement>(e) != nullptr;
}

bool TInterpretFenBodu::QGoInside(TElement* e) { return ElementAs<TPointCollection>(e); }

void TInterpretFenBodu::Reset(TDevice* device) {
  TInterpretFenObject::Reset(device);
  // The new library is loaded before the old one is freed. If the file is gone or loading throws,
  // the renderer keeps the library it had.
  if (TFenraSymbols* loaded = PointSymbols(GetDevice())) {
    FreeHeld(symbols_);
    symbols_ = loaded;
  }
}

void TInterpretFenBodu::Close() {
  FreeHeld(symbols_);
  TInterpretFenObject::Close();
}

void TInterpretFenBodu::Process(TElement* e) {
  auto* point = ElementAs<TFenraPointElement>(e);
  if (!point) {
    TInterpretFenObject::Process(e);
    return;
  }
  TDevice* d = GetDevice();
  if (!d) return;
  try {
    const int32_t s = SymbolOf(point);
    // The symbol may reach into the view from a point beside it; its size is asked for only
    // then.
    auto within = [&](double m) {
      return point->IsInsideRegion(MinX - m, MinY - m, MaxX + m, MaxY + m);
    };
    // The first test uses the bare point. The second widens the view by the symbol's reach, or by
    // 3 pixels, which covers the 2-pixel arms of the plain cross.
    if (!NoRect && !within(0) && !within(symbols_ && s > 999 ? symbols_->Dosah(s) : Pixels(d, 3)))
      return;
    if (!Drawable(point, point->GetGeometry())) return;
    SetPenColor(d, UseColor ? Color : DejBarvicku(point->Barva));
    if (symbols_ && s > 999) {
      symbols_->InterpretSymbol(point->GetGeometry(), s);
      return;
    }
    // The point still gets the plain cross below, so it stays visible without its symbol.
    if (s > 999) ReportMissingLibrary(PointSymbolsFile());
    const int32_t px = d->Projection()->GetPageX(point->GetRefX());
    const int32_t py = d->Projection()->GetPageY(point->GetRefY());
    d->MoveToDevice(px - 2, py);
    d->LineToDevice(px + 2, py);
    d->MoveToDevice(px, py - 2);
    d->LineToDevice(px, py + 2);
  } catch (...) {
    MessageBeep();
  }
}

// Lines.

void TInterpretFenLinii::BeforeDestruction() {
  FreeHeld(lines_);
  FreeHeld(symbols_);
  TInterpretFenObject::BeforeDestruction();
}

bool TInterpretFenLinii::IsItsClass(TElement* e) {
  return ElementAs<TFenraLineElement>(e) || ElementAs<TPolyLineCollection>(e);
}

bool TInterpretFenLinii::QProcessBefore(TElement* e) {
  if (auto* c = ElementAs<TPolyLineCollection>(e)) {
    TakeSettings(c);
    return false;
  }
  // An area element may also pass as a line element, so it is ruled out here and left to the area
  // renderer.
  return ElementAs<TFenraLineElement>(e) && !ElementAs<TFenraAreaElement>(e);
}

bool TInterpretFenLinii::CanUniGoInside(TElement* e) {
  // Its lines' symbols are not known yet: a generous centimetre on the map.
  TDevice* d = GetDevice();
  // One hundredth of the scale number is a centimetre on paper in model units: at 1:5000 the
  // margin is 50 units. Without a projection it is 0.
  const double reach = d && d->Projection() ? d->Projection()->GetVirtualScale() / 100 : 0;
  return ElementAs<TPolyLineCollection>(e) && InView(e, reach);
}

void TInterpretFenLinii::Reset(TDevice* device) {
  TInterpretFenObject::Reset(device);
  TDevice* d = GetDevice();
  thin_ = 1;
  thick_ = 1;
  // The thick pen stands for 0.0007 of the scale number, 3.5 model units at 1:5000, turned into
  // page units and capped at 4. Without a projection both pens stay 1 wide.
  if (d && d->Projection())
    thick_ = std::min<int32_t>(
        4, d->Projection()->GetPageLengthHoriz1(0.0007 * d->Projection()->GetVirtualScale()));
  const std::string file = LibraryFilePath(SymbolLibraryDirectory(), "linzn.txt");
  // As with the point symbols, a missing file leaves the line library of an earlier Reset in use.
  if (FileExists(file)) {
    FreeHeld(lines_);
    lines_ = TLinioveZnacky::Create(file);
    lines_->SetDevice(d);
  }
  if (TFenraSymbols* loaded = PointSymbols(d)) {
    FreeHeld(symbols_);
    symbols_ = loaded;
  }
}

void TInterpretFenLinii::Close() {
  FreeHeld(lines_);
  FreeHeld(symbols_);
  TInterpretFenObject::Close();
}

void TInterpretFenLinii::Process(TElement* e) {
  auto* line = ElementAs<TFenraLineElement>(e);
  if (!line) {
    TInterpretFenObject::Process(e);
    return;
  }
  if (!GetDevice() || line->GetNoGeometry()) return;
  // The plain view test comes first, so symbol sizes are looked up only for lines whose rectangle
  // lies outside the view.
  if (!InView(line) && !InView(line, Reach(line))) return;
  if (!Drawable(line, line->GetGeometry())) return;
  try {
    DrawLine(line);
  } catch (...) {
    MessageBeep();
  }
}

double TInterpretFenLinii::Reach(TFenraElement* line) {
  TDevice* d = GetDevice();
  const int32_t s = SimpleLines ? 0 : SymbolOf(line);
  // The 6 pixels cover the largest end-point square, which reaches 5 pixels from its vertex, and
  // its pen.
  double reach = Pixels(d, std::max(thick_, LinePoints ? 6 : 0));
  if (s > 999 && lines_)
    if (TLiniovaZnacka* symbol = lines_->VratZnackuDleKodu(s))
      reach = std::max(reach, symbol->Dosah(d));
  // The point symbol at the line's reference point may reach further than the line symbol, so the
  // larger of the two counts.
  if (line->Symbol > 999 && symbols_) reach = std::max(reach, symbols_->Dosah(line->Symbol));
  return reach;
}

void TInterpretFenLinii::DrawLine(TFenraElement* line) {
  TDevice* d = GetDevice();
  TGeometry* g = line->GetGeometry();
  auto* shape = ElementAs<TPolyLineElement>(g);
  const int16_t b = line->Barva;
  int32_t s = SymbolOf(line);
  const int32_t p = line->Symbol;
  if (SimpleLines) s = 0;
  TColor c = DejBarvicku(b);
  // A line of colour 0 is left out entirely, with its vertex squares and point symbol, unless
  // UseColor or FillBackGround is on.
  if (UseColor)
    c = Color;
  else if (b == 0 && !FillBackGround)
    return;
  // A negative code suppresses the plain line, but the vertex squares and the point symbol below
  // may still be drawn.
  bool plain = s >= 0;
  if (s > 999 && !lines_)
    ReportMissingLibrary(LibraryFilePath(SymbolLibraryDirectory(), "linzn.txt"));
  if (s > 999 && lines_ && shape) {
    if (TLiniovaZnacka* symbol = lines_->VratZnackuDleKodu(s)) {
      // The file's whole-line switch is kept; NoRect only adds to it.
      symbol->CelaLinie = symbol->CelaLinie || NoRect;
      symbol->ZobrazLinii(d, c, shape, true, {MinX, MinY, MaxX, MaxY});
      // Reached only when the library knows the code; an unknown code leaves plain set, and the
      // line is drawn with a pen instead.
      plain = false;
    }
  }
  const int n = shape ? shape->GetCoordsCount() : 0;
  if (plain && n > 0) {
    // Codes 0 to 3 use the thin pen and higher ones the thick pen: 2 is thin, 7 is thick, and so
    // is 1200 when its symbol was not found.
    const int width = SimpleLines ? 1 : s < 4 ? thin_ : thick_;
    Pen(d, c < 0 ? DejBarvicku(b) : c, width);
    d->MoveTo(shape->GetX(0), shape->GetY(0));
    for (int i = 1; i < n; ++i) d->LineTo(shape->GetX(i), shape->GetY(i));
  }
  const double scale = d->Projection()->Scale;
  // Vertices are marked only at detailed scales. At 5000 each gets a square reaching 3 pixels; at
  // 2000 the first and last also get a larger one reaching 5.
  if (LinePoints && n > 0 && scale < 10000) {
    Pen(d, clRed, 1);
    Brush(d, clWhite, bsClear);
    auto square = [&](int i, int r) {
      const double h = Pixels(d, r), x = shape->GetX(i), y = shape->GetY(i);
      d->Rectangle(x - h, y - h, x + h, y + h);
    };
    for (int i = 0; i < n; ++i) square(i, 3);
    if (scale < 3000 && n >= 2) {
      square(0, 5);
      square(n - 1, 5);
    }
  }
  if (p > 999 && !symbols_) ReportMissingLibrary(PointSymbolsFile());
  // The symbol is turned a quarter circle beyond the geometry's own angle, so an Angle of 0 is
  // painted at about 1.5708 radians.
  if (p > 999 && symbols_ && g)
    symbols_->PaintSymbol(g->GetRefX(), g->GetRefY(), kHalfPi + g->Angle, c, p);
}

void TInterpretFenLinii::DescribeProperties(PropertyBuilder<TInterpretFenLinii>& b) {
  using T = TInterpretFenLinii;
  b.Boolean("SimpleLines", &T::SimpleLines, &T::SimpleLines);
  b.Boolean("LinePoints", &T::LinePoints, &T::LinePoints);
}

}  // namespace ulmar

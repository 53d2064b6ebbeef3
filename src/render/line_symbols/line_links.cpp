/*
 * Builds, turns, splits and draws the links of a line symbol. A definition is first made flat, x
 * along the line, by VyrobDefinici or from a font glyph. OtocDefinici then fills Otoceny of its
 * points and the gap vector for the segment's direction, and it has to run before Zobraz, Posun
 * and PreskocMezeru, which read those turned values. PrekrojZnacku leaves parts that must be
 * turned again before they are drawn.
 */
#include "render/line_symbols/line_links.h"

#include <algorithm>
#include <cmath>

#include "render/devices/device.h"
#include "render/params/parameter_reader.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLinZnacka, "line_symbols")
ULMAR_DEFINE_CLASS(TPaklicNaPetrklic, "line_symbols")
ULMAR_DEFINE_CLASS(TPetrklicZn, "line_symbols")

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise about the origin with y upwards: (1, 0) turned by a quarter becomes (0, 1), to
// the left of the line.
TDoubleCoord Turned(const TDoubleCoord& p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.X * c - p.Y * s, p.X * s + p.Y * c};
}

TDoubleCoord Plus(const TDoubleCoord& a, const TDoubleCoord& b) { return {a.X + b.X, a.Y + b.Y}; }

}  // namespace

// Sets the size together with its zero flag; writing Velikost directly would leave the flag stale.
// A negative size counts as zero too.
void TLinZnacka::NastavVelikostVm(double metres) {
  Velikost = metres;
  NulovaVelikost = metres < kZeroSize;
}

void TLinZnacka::NastavUhel(double degrees) { Uhel = degrees * kPi / 180; }

void TLinZnacka::NastavVzdalenost(double metres) { Vzdalenost = metres; }

void TLinZnacka::PreskocMezeru(const TDoubleCoord& p, TDoubleCoord& q) const {
  q = Plus(p, VektorMezery);
}

// The gap vector is copied as last turned, so a copy given a new gap has to reset it, as Part
// does.
void TLinZnacka::Assign(const TElement* source) {
  const auto* o = ElementAs<TLinZnacka>(source);
  if (!o) return TElement::Assign(source);
  TrueColor = o->TrueColor;
  ByTrueColor = o->ByTrueColor;
  Velikost = o->Velikost;
  Sila = o->Sila;
  Color = o->Color;
  Uhel = o->Uhel;
  Vzdalenost = o->Vzdalenost;
  VektorMezery = o->VektorMezery;
  Priznaky = o->Priznaky;
  NulovaVelikost = o->NulovaVelikost;
  Generalizovana = o->Generalizovana;
}

// Creating through ClassType() keeps a glyph link a glyph link. The turned points are copied as
// well, so the copy can be drawn at once in the same direction.
TLinZnacka* TLinZnacka::Kopie() const {
  auto* copy = static_cast<TLinZnacka*>(ClassType()->Create());
  copy->Assign(this);
  copy->VyrobKopiiDefinice(*this);
  return copy;
}

TLinZnacka* TLinZnacka::Part(double size, double gap) const {
  auto* part = static_cast<TLinZnacka*>(ClassType()->Create());
  // Assign comes first, as it would overwrite the new size and gap.
  part->Assign(this);
  part->NastavVelikostVm(size);
  part->NastavVzdalenost(gap);
  part->VektorMezery = {gap, 0};
  return part;
}

// Turns from Bod each time, so repeated calls do not add up. With kLomBod1 the gap runs backwards:
// a gap of 2 at angle 0 becomes (-2, 0).
void TLinZnacka::OtocDefinici(double angle) {
  for (TBodZnacky& b : Definice) b.Otoceny = Turned(b.Bod, angle);
  VektorMezery = Turned({Vzdalenost, 0}, Priznak(kLomBod1) ? angle + kPi : angle);
}

// The first point is the tip of the stroke. A tilted one gets a second point, a move back to the
// line: size 2 at 90 degrees gives the tip (0, 2) and then (2, 0).
void TLinZnacka::VyrobDefinici() {
  Definice.clear();
  Definice.push_back({1, Turned({Velikost, 0}, Uhel), {}});
  if (Uhel != 0) Definice.push_back({0, {Velikost, 0}, {}});
  VektorMezery = {Vzdalenost, 0};
}

// With size 5 and gap 3, r = 2 gives a first part of 2 without a gap and a rest of 3 with the gap
// of 3; r = 6 gives no first part and a rest of size 0 with a gap of 2.
void TLinZnacka::PrekrojZnacku(double r, TLinZnacka*& first, TLinZnacka*& rest) const {
  first = nullptr;
  if (r < Velikost) {
    first = Part(r, 0);
    first->VyrobDefinici();
    rest = Part(Velikost - r, Vzdalenost);
  } else {
    rest = Part(0, Vzdalenost - (r - Velikost));
  }
  rest->VyrobDefinici();
  rest->Dalsi = Dalsi;
}

// Sets q even when nothing is drawn, so that the walk along the line can go on. The gap is not in
// q; PreskocMezeru adds it.
void TLinZnacka::Zobraz(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q) {
  if (NulovaVelikost || Definice.empty()) {
    q = p;
    return;
  }
  const TDoubleCoord end = Plus(p, Definice[0].Otoceny);
  device->MoveTo(p.X, p.Y);
  device->LineTo(end.X, end.Y);
  q = Plus(p, Posun());
}

TDoubleCoord TLinZnacka::Posun() const {
  if (NulovaVelikost || Definice.empty()) return {0, 0};
  // A tilted stroke's next link begins back on the line, a size further along it.
  return Definice.size() > 1 ? Definice[1].Otoceny : Definice[0].Otoceny;
}

// Measures the unturned points, as turning does not change their distance from the start; it can
// be called before OtocDefinici.
double TLinZnacka::Dosah() const {
  double reach = std::max(std::abs(Velikost), std::abs(Vzdalenost));
  for (const TBodZnacky& b : Definice) reach = std::max(reach, std::hypot(b.Bod.X, b.Bod.Y));
  return reach;
}

void TLinZnacka::DescribeProperties(PropertyBuilder<TLinZnacka>& b) {
  b.Integer("TrueColor", &TLinZnacka::TrueColor, &TLinZnacka::TrueColor);
  b.Boolean("ByTrueColor", &TLinZnacka::ByTrueColor, &TLinZnacka::ByTrueColor);
  b.Integer("Color", &TLinZnacka::Color, &TLinZnacka::Color);
}

// ---- glyph links ----

bool TPaklicNaPetrklic::NovyFontJmenem(const std::string& file_name) {
  loaded_ = true;
  if (Data() && file_name == loaded_name_) return true;
  FreeFontData();
  // The name is forgotten before reading and set again only on success, so a failed file is tried
  // again at the next call.
  loaded_name_.clear();
  const std::optional<std::vector<uint8_t>> read =
      file_name.empty() ? std::nullopt : ReadFileBytes(file_name);
  if (!read) {
    Chyba(2, file_name);
    loaded_ = false;
    return false;
  }
  // The length test must come first: a shorter file would put the start of the copied range past
  // its end.
  if (read->size() <= TBGIFontData::kTextHeader ||
      !TakeFontData(std::vector<uint8_t>(read->begin() + TBGIFontData::kTextHeader, read->end()))) {
    if (read->size() <= TBGIFontData::kTextHeader) Chyba(4, file_name);
    loaded_ = false;
    return false;
  }
  loaded_name_ = file_name;
  return true;
}

std::vector<TBodZnacky> TPaklicNaPetrklic::VratRealnouDefiniciZnaku(uint8_t code, double size,
                                                                    double angle) const {
  std::vector<TBodZnacky> points;
  if (!Data() || !Data()->HasGlyph(code)) return points;
  const uint8_t width = Data()->Width(code);
  // Width 8 at size 4 gives k = 0.5, so the point (6, 2) becomes (3, 1) before turning. A glyph of
  // width 0 keeps its font units.
  const double k = width == 0 ? 1.0 : size / width;
  for (const TStrokeCommand& c : Data()->Strokes(code))
    points.push_back({uint8_t(c.Draw ? 1 : 0), Turned({c.X * k, c.Y * k}, angle), {}});
  if (points.empty()) return points;
  // Ends the glyph on the line whatever its angle, because the last point is where the next link
  // begins.
  points.back().Bod = {size, 0};
  return points;
}

void TPetrklicZn::Assign(const TElement* source) {
  TLinZnacka::Assign(source);
  if (const auto* o = ElementAs<TPetrklicZn>(source)) {
    Soubor = o->Soubor;
    Kod = o->Kod;
  }
}

// A single move: nothing is drawn, but the link still takes up its length.
void TPetrklicZn::VyrobDefinici() {
  Definice.assign(1, {0, {Velikost, 0}, {}});
  VektorMezery = {Vzdalenost, 0};
}

void TPetrklicZn::VyrobDefiniciZFontu(const TPaklicNaPetrklic& font) {
  Definice = font.VratRealnouDefiniciZnaku(Kod, Velikost, Uhel);
  if (Definice.empty()) VyrobDefinici();
  VektorMezery = {Vzdalenost, 0};
}

void TPetrklicZn::PrekrojZnacku(double r, TLinZnacka*& first, TLinZnacka*& rest) const {
  first = nullptr;
  if (r >= Velikost) {
    rest = Part(0, Vzdalenost - (r - Velikost));
    // With no points the rest draws nothing and stays where it is, leaving only the remaining gap.
    rest->Definice.clear();
    rest->Dalsi = Dalsi;
    return;
  }
  first = Part(r, 0);
  rest = Part(Velikost - r, Vzdalenost);
  // The points before the vertex stay with the first part, which ends on the line at r; the
  // others are counted from the vertex on.
  for (const TBodZnacky& b : Definice) {
    // With r = 3 a point at x = 5 goes to the rest at x = 2. A stroke that crosses the cut is
    // drawn in the rest from its start, as Zobraz begins there.
    if (b.Bod.X < r)
      first->Definice.push_back(b);
    else
      rest->Definice.push_back({b.Kreslit, {b.Bod.X - r, b.Bod.Y}, {}});
  }
  // This closing move makes Posun of the first part end exactly at the vertex.
  first->Definice.push_back({0, {r, 0}, {}});
  if (rest->Definice.empty()) rest->Definice.push_back({0, {Velikost - r, 0}, {}});
  rest->Dalsi = Dalsi;
}

void TPetrklicZn::Zobraz(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q) {
  if (Definice.empty()) {
    q = p;
    return;
  }
  // Every point but the last with its own flag: a glyph begins with a move off its origin.
  if (!Generalizovana) {
    device->MoveTo(p.X, p.Y);
    for (size_t i = 0; i + 1 < Definice.size(); ++i) {
      const TDoubleCoord t = Plus(p, Definice[i].Otoceny);
      if (Definice[i].Kreslit)
        device->LineTo(t.X, t.Y);
      else
        device->MoveTo(t.X, t.Y);
    }
  }
  // A generalised link advances by its full length too, so the links after it keep their places.
  q = Plus(p, Posun());
  if (!Generalizovana && Definice.back().Kreslit) device->LineTo(q.X, q.Y);
}

TDoubleCoord TPetrklicZn::Posun() const {
  return Definice.empty() ? TDoubleCoord{0, 0} : Definice.back().Otoceny;
}

}  // namespace ulmar

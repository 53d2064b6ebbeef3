/*
 * Loads numbered stroke fonts by code page, measures a text and draws it glyph by glyph on a
 * device. One text description, owned by the caller, drives the work: the setters change it, and
 * drawing and measuring read it through StrokeUnits, which turns height and spacing into metres.
 * ZobrazText is the full path: it may apply a style, loads the font that the description then
 * names, sets the pen width and calls DrawText. Measuring builds on SirkaTextu and
 * VyskaTextuVMetrech up to the rectangle that CalculateOpsanyObdelnik writes back into the
 * description.
 */
#include "render/strokes/bgi_font.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/elements/coordinates.h"
#include "geometry/elements/rect_entity.h"
#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "platform/streams/binary_io.h"
#include "render/devices/device.h"
#include "render/params/missing_libraries.h"
#include "render/params/parameter_reader.h"
#include "render/strokes/stroke_code_pages.h"
#include "render/strokes/text_styles.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBGIFont, "bgifont")

namespace {

// Font number n is entry n - 1, for both directions of the lookup; a change of order would make
// stored font numbers load other files.
constexpr const char* kBaseNames[] = {"Bold", "Euro", "Goth", "Lcom", "Litt",
                                      "Sans", "Scri", "Simp", "Trip", "Tscr"};

constexpr double kDegrees = 3.14159265358979323846 / 180;

// On the segment a-b or inside the ring's polygon (even-odd), in font units.
bool InsideOrOn(const std::vector<TStrokeCommand>& ring, int x, int y) {
  bool inside = false;
  // A closed ring repeats its first point at the end, so the first edge taken has no length and
  // can match only that point itself.
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const int xi = ring[i].X, yi = ring[i].Y, xj = ring[j].X, yj = ring[j].Y;
    // A zero cross product puts the point on the edge's line; the box test then keeps it between
    // the two ends.
    const long cross = long(xj - xi) * (y - yi) - long(yj - yi) * (x - xi);
    if (cross == 0 && std::min(xi, xj) <= x && x <= std::max(xi, xj) && std::min(yi, yj) <= y &&
        y <= std::max(yi, yj))
      return true;
    // A corner level with the point counts as not above it for both its edges, which keeps the
    // parity right. Level edges drop out, so yj - yi is never 0 in the division.
    if ((yi > y) != (yj > y) && x < double(xj - xi) * (y - yi) / double(yj - yi) + xi)
      inside = !inside;
  }
  return inside;
}

// The number of commands of the glyph's closed outline when the glyph is that outline hatched
// by at least three strokes lying inside it; 0 otherwise (a circle with a cross or a dot in
// it stays a circle).
size_t HatchedOutline(const std::vector<TStrokeCommand>& strokes) {
  if (strokes.size() < 4 || strokes[0].Draw) return 0;
  size_t n = 1;
  while (n < strokes.size() && strokes[n].Draw) ++n;
  const std::vector<TStrokeCommand> ring(strokes.begin(), strokes.begin() + n);
  // The smallest closed outline has four commands: a move and three lines back to the start.
  if (n < 4 || ring.front().X != ring.back().X || ring.front().Y != ring.back().Y) return 0;
  int hatches = 0;
  for (size_t i = n; i < strokes.size(); ++i) {
    // A move that no line follows only carries the pen on, to the next glyph.
    const bool stroked = strokes[i].Draw || (i + 1 < strokes.size() && strokes[i + 1].Draw);
    if (!stroked) continue;
    if (!InsideOrOn(ring, strokes[i].X, strokes[i].Y)) return 0;
    // Only a line right after a move starts a hatch, so a bent stroke counts once. A square of 5
    // commands followed by three move-and-line pairs gives 3 hatches, and the result is 5.
    hatches += strokes[i].Draw && !strokes[i - 1].Draw;
  }
  return hatches >= 3 ? n : 0;
}

}  // namespace

// The range test also catches -1, the number kept while no font is loaded.
std::string FontFileBaseName(int number) {
  return number >= 1 && number <= 10 ? kBaseNames[number - 1] : "Simp";
}

// The match is case-sensitive. 8 is the number of "Simp", so unknown names and unknown numbers
// lead to the same font.
int FontSouborNaTyp(const std::string& name) {
  for (int i = 0; i < 10; ++i)
    if (name == kBaseNames[i]) return i + 1;
  if (name.compare(0, 4, "FONT") == 0) return 99;
  return 8;
}

// Each font file is indexed in the code page it is chosen for, and the text fed to it is in
// that code page: ".CHR" the IBM set without accents (a Czech text gives its base letters),
// ".LVF" CP852 (Windows texts are converted to it first), ".KVF" Kamenický.
std::string FontFileExtension(uint8_t code_page) {
  switch (code_page) {
    case scpIBM: return ".CHR";
    case scpLatin2: return ".LVF";
    default: return ".KVF";
  }
}

// The styles exist from here until BeforeDestruction. SetLibraryPath and ZobrazText use them
// without a null test, so they must be called within that span.
void TBGIFont::AfterConstruction() {
  TOwnerElement::AfterConstruction();
  styles_ = New<TTextStyles>();
}

void TBGIFont::BeforeDestruction() {
  if (styles_) styles_->Free();
  styles_ = nullptr;
  TOwnerElement::BeforeDestruction();
}

void TBGIFont::SetLibraryPath(const std::string& directory) {
  std::string path = directory;
  if (!path.empty() && path.back() != '\\') path += '\\';
  styles_->SetFileName(path + "Styly.txt");
}

void TBGIFont::SetDevice(TDevice* device) { device_ = device; }
TDevice* TBGIFont::GetDevice() const { return device_.Get(); }

// 0 without a device or projection: sizes in points then become 0 metres, and MetryNaBody returns
// 0 instead of dividing.
double TBGIFont::Meritko() {
  TDevice* d = GetDevice();
  return d && d->Projection() ? d->Projection()->Scale : 0;
}

double TBGIFont::VirtualScale() {
  TDevice* d = GetDevice();
  return d && d->Projection() ? d->Projection()->GetVirtualScale() : 0;
}

void TBGIFont::Chyba(int code, const std::string& text) {
  switch (code) {
    case 2:
      // Each failure is reported as a missing library, but the flag holds back further boxes, so
      // redrawing many texts does not raise one for each.
      ReportMissingLibrary(text);
      if (open_error_shown_) return;
      open_error_shown_ = true;
      ShowError("Nelze otevřít soubor vektorového fontu: " + text);
      return;
    case 3: ShowError("Nedostatečná velikost paměti"); return;
    case 4: ShowError("Chyba v načtení vektorového fontu " + text); return;
    default: return;
  }
}

void TBGIFont::FreeFontData() {
  data_.reset();
  loaded_number_ = -1;
}

// The old font is replaced even when the new bytes do not parse, so data_ is empty after a
// failure. The loaded number and code page are left to the caller.
bool TBGIFont::TakeFontData(std::vector<uint8_t> data) {
  data_ = TBGIFontData::Parse(std::move(data));
  if (!data_) {
    Chyba(4, "");
    return false;
  }
  return true;
}

bool TBGIFont::NovyFont(int number, uint8_t code_page) {
  loaded_ = true;
  // A repeated request costs no file access. FreeFontData resets the number, so a failed load is
  // tried again on the next call.
  if (data_ && number == loaded_number_ && code_page == loaded_code_page_) return true;
  FreeFontData();
  const std::string name = GetAbsolutePath(FontFileBaseName(number) + FontFileExtension(code_page));
  std::optional<Bytes> read;
  try {
    read = ReadFileBytes(name);
  } catch (const std::bad_alloc&) {
    Chyba(3, "");
    loaded_ = false;
    return false;
  }
  if (!read) {
    Chyba(2, name);
    loaded_ = false;
    return false;
  }
  const Bytes& bytes = *read;
  if (bytes.size() <= TBGIFontData::kTextHeader ||
      !TakeFontData(Bytes(bytes.begin() + TBGIFontData::kTextHeader, bytes.end()))) {
    // TakeFontData shows error 4 itself, but it is not reached when nothing follows the text
    // header. Only that case is reported here, so one bad file raises one box.
    if (bytes.size() <= TBGIFontData::kTextHeader) Chyba(4, "");
    loaded_ = false;
    return false;
  }
  loaded_number_ = number;
  loaded_code_page_ = code_page;
  if (info_) info_->Font = static_cast<uint8_t>(number);
  return true;
}

// Dereferences info_, so callers must have checked it. Without a font the cap is passed as 0.
TStrokeUnits TBGIFont::Units() {
  return StrokeUnits(*info_, data_ ? data_->Cap() : 0, Meritko(), VirtualScale());
}

void TBGIFont::NastavInfoPodleDruhu(int32_t druh) {
  bgifont::TTextStyle* style = styles_->GetStyleOfCode(druh);
  // A kind code without a style leaves the description as it was and only clears the pen width.
  if (!style) {
    style_pen_width_ = 0;
    return;
  }
  if (info_) {
    info_->Mode = style->REZIM;
    info_->Font = style->FONT;
    info_->Height = style->VYSKA;
    info_->WidthCoef = style->SIRKA;
    info_->Slant = double(style->SKLON) * kDegrees;
    info_->Spacing = style->ROZESTUPY;
    info_->Barva = static_cast<int16_t>(style->BARVA);
    info_->Znacka = static_cast<int16_t>(style->DRUHCARY);
  }
  TDevice* d = GetDevice();
  // Millimetres on the map become metres in the model first: 0.5 mm at a virtual scale of 1000 is
  // 0.5 m, which the projection then converts.
  style_pen_width_ =
      d ? d->Projection()->GetPageLengthHoriz1(style->SILAPERA / 1000 * VirtualScale()) : 0;
}

void TBGIFont::ZobrazText() {
  if (!info_) return;
  TDevice* d = GetDevice();
  // The style may name another font, so it comes before the font is loaded; the height
  // in metres needs the cap of the font that draws.
  const bool wants_style = !info_->KeepPen() && info_->SizeModes();
  if (wants_style && !styles_->FileName.empty() && !styles_->FileFound())
    ReportMissingLibrary(styles_->FileName);
  // True as soon as any style is loaded, even if none has this kind code; the tenth-of-height pen
  // width below is then not used.
  const bool by_style = wants_style && styles_->ElementsCount() > 0;
  if (by_style) {
    NastavInfoPodleDruhu(info_->Druh);
    if (TPen* pen = d ? d->GetPen() : nullptr) pen->Width = style_pen_width_;
  }
  // Compares with the description after the style was applied, because the style may have changed
  // Font.
  if (!data_ || loaded_number_ != info_->Font || loaded_code_page_ != info_->CodePage)
    NovyFont(info_->Font, info_->CodePage);
  // A tenth of the text height: 0.25 m for a text 2.5 m high.
  if (!by_style && d && data_) d->SetPenWidth(VyskaTextuVMetrech() / 10);
  if (data_) DrawText();
}

namespace {

void FillInPenColour(TDevice* d, TRectEntity* ring) {
  // The brush is copied by value because SetBrush replaces it before the polygon is drawn; a
  // device without a brush is left with a default one.
  const TBrush saved = d->GetBrush() ? *d->GetBrush() : TBrush{};
  d->SetBrush(TBrush{d->GetPen() ? d->GetPen()->Color : clBlack, bsSolid});
  d->Polygon(ring);
  d->SetBrush(saved);
}

}  // namespace

// Each character is mapped by GlyphOf, its commands are placed in the model, and the glyph goes to
// the device whole or as single moves and lines. (x0, y0) is the current glyph's origin and (x, y)
// the last point placed. A character with no glyph is reported and takes no room.
void TBGIFont::DrawText() {
  TDevice* d = GetDevice();
  if (!info_ || !data_ || !d || info_->Veta.empty()) return;
  const TStrokeUnits u = Units();
  const double kW = u.kH * info_->WidthCoef;
  const double slant = info_->Slant == 0 ? 0 : std::tan(info_->Slant);
  const double ca = std::cos(info_->Angle);
  const double sa = std::sin(info_->Angle);
  double x0 = info_->VychoziBod.X;
  double y0 = info_->VychoziBod.Y;
  d->MoveTo(x0, y0);
  std::vector<TModelStroke> placed;
  for (char ch : info_->Veta) {
    const uint8_t code = GlyphOf(static_cast<uint8_t>(ch));
    if (code == 0) {
      const uint8_t lacking = static_cast<uint8_t>(ch);
      ReportLackingCharacter(StrokeCodeToWin(lacking, info_->CodePage), lacking);
      continue;
    }
    double x = x0;
    double y = y0;
    // Scales, slants, turns and shifts one command, in the same order as UpravR, so the drawing
    // fits the measured parallelogram. With no slant and an angle of 90 degrees, a scaled point
    // (3, 1) lands at (x0 - 1, y0 + 3).
    auto place = [&](const TStrokeCommand& c) {
      double lx = c.X * kW;
      const double ly = c.Y * u.kH;
      if (info_->Slant != 0) lx += ly * slant;
      if (info_->Angle != 0) {
        x = x0 + lx * ca - ly * sa;
        y = y0 + lx * sa + ly * ca;
      } else {
        x = x0 + lx;
        y = y0 + ly;
      }
    };
    const std::vector<TStrokeCommand> strokes = data_->Strokes(code);
    const size_t outline = fills_hatched_outlines_ ? HatchedOutline(strokes) : 0;
    // Whole, when the device can take it: a glyph that begins with a line goes on from the
    // pen where the one before ended, and a filled outline is no stroke.
    if (outline == 0 && !strokes.empty() && !strokes.front().Draw) {
      placed.clear();
      for (const TStrokeCommand& c : strokes) {
        place(c);
        placed.push_back({x, y, c.Draw});
      }
      // If the device declines, the code falls through and draws the same commands singly; place
      // starts from the unchanged origin, so running it twice gives the same points.
      if (d->StrokeGlyph(placed)) {
        // Leaves the pen at the glyph's end, because the next glyph may begin with a line.
        d->MoveTo(x, y);
        x0 = x + u.Sm * ca;
        y0 = y + u.Sm * sa;
        continue;
      }
    }
    if (outline) {
      ElementPtr<TRectEntity> ring(New<TRectEntity>());
      for (size_t i = 0; i < outline; ++i) {
        place(strokes[i]);
        auto* c = New<T2DCoordinate>();
        c->X = x;
        c->Y = y;
        ring->AddAndUpdateRect(c);
      }
      FillInPenColour(d, ring.get());
    }
    // The strokes are drawn over a filled outline too, which also brings the pen to the glyph's
    // end.
    for (const TStrokeCommand& c : strokes) {
      place(c);
      if (c.Draw)
        d->LineTo(x, y);
      else
        d->MoveTo(x, y);
    }
    // The advance comes from the last command, not from the width table: the next origin is that
    // point plus the spacing along the text direction. A glyph that ends off the baseline shifts
    // the rest of the text with it.
    x0 = x + u.Sm * ca;
    y0 = y + u.Sm * sa;
  }
}

// Sums the widths of the glyphs that GlyphOf picks, substitutes included, in font units and
// without spacing.
int32_t TBGIFont::ZaklSirkaTextu(const std::string& text) const {
  int32_t sum = 0;
  if (!data_) return 0;
  for (char ch : text) sum += data_->Width(GlyphOf(static_cast<uint8_t>(ch)));
  return sum;
}

std::string TBGIFont::FontFileName() const {
  return FontFileBaseName(loaded_number_) + FontFileExtension(loaded_code_page_);
}

// A code whose glyph is empty counts as lacking. It goes through Windows-1250 to plain ASCII, so
// an accented letter that the font lacks is drawn as its base letter.
uint8_t TBGIFont::GlyphOf(uint8_t code) const {
  if (!data_) return 0;
  if (data_->Shows(code)) return code;
  const uint8_t code_page = info_ ? info_->CodePage : uint8_t{scpIBM};
  const auto near = static_cast<uint8_t>(NearestAscii(StrokeCodeToWin(code, code_page)));
  return near != 0 && data_->Shows(near) ? near : 0;
}

void TBGIFont::ReportLackingCharacter(char win, uint8_t code) {
  const std::string font = FontFileName();
  const std::string character =
      win != 0 ? "znak \"" + std::string(1, win) + "\"" : "znak s kódem " + std::to_string(code);
  const std::string text = "Vektorový font " + font + " nemá " + character;
  ReportLibraryLack(text);
}

double TBGIFont::SirkaTextu(const std::string& text) {
  if (!info_) return 0;
  if (!data_) NovyFont(info_->Font, info_->CodePage);
  if (!data_) return 0;
  const double z = ZaklSirkaTextu(text);
  // Spacing lies between characters: three characters have 2 gaps, and an empty text has 0, not
  // -1.
  const double g = text.empty() ? 0 : static_cast<double>(text.size()) - 1;
  const TStrokeUnits u = Units();
  const double wc = info_->WidthCoef;
  const double s = info_->Spacing;
  if (info_->SizeModes()) {
    if (info_->Mode == 0) return u.kH * z * wc + BodyNaMetry(g * s, Meritko());
    if (info_->Mode == 2) return u.kH * z * wc + MeritkoNaMetry(g * s, VirtualScale());
    return u.kH * z * wc + g * s;
  }
  if (info_->Mode == 0) return u.kH * z * wc + BodyNaMetry(g * s, Meritko());
  // In mode 1 without the size flag, Height is already metres per font unit, as in StrokeUnits: 60
  // units at 0.1 with 2 gaps of 0.5 give 7 m.
  return info_->Height * z * wc + g * s;
}

double TBGIFont::VyskaTextuVMetrech() {
  if (!info_) return 0;
  return Units().HeightMetres;
}

// The slant must come before the turn, as it leans along the baseline. With both results taken
// from the slanted x, (0, 2) at slant 45 and angle 90 degrees becomes (2, 2), then (-2, 2), before
// the shift to (x0, y0).
void TBGIFont::UpravR(double x0, double y0, double& x, double& y, double angle, double slant) {
  x = x + y * std::tan(slant);
  const double rx = x * std::cos(angle) - y * std::sin(angle);
  const double ry = x * std::sin(angle) + y * std::cos(angle);
  x = rx + x0;
  y = ry + y0;
}

// The corners are the origin, the baseline's end, the top above the origin and the top at the end,
// so a walk round the edge goes a, b, d, c. The width is taken first because SirkaTextu may load
// the font whose cap the height needs.
void TBGIFont::OpsanyKosodelnik(TDoubleCoord& a, TDoubleCoord& b, TDoubleCoord& c,
                                TDoubleCoord& d) {
  if (!info_) return;
  const double w = SirkaTextu(info_->Veta);
  const double h = VyskaTextuVMetrech();
  const double x0 = info_->VychoziBod.X;
  const double y0 = info_->VychoziBod.Y;
  a = info_->VychoziBod;
  b = {w, 0};
  UpravR(x0, y0, b.X, b.Y, info_->Angle, info_->Slant);
  c = {0, h};
  UpravR(x0, y0, c.X, c.Y, info_->Angle, info_->Slant);
  d = {w, h};
  UpravR(x0, y0, d.X, d.Y, info_->Angle, info_->Slant);
}

void TBGIFont::CalculateOpsanyObdelnik() {
  if (!info_) return;
  TDoubleCoord p[4];
  OpsanyKosodelnik(p[0], p[1], p[2], p[3]);
  // Starts from a real corner, so that the point (0, 0) does not stretch the rectangle.
  TDoubleRect r{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (const TDoubleCoord& q : p) GrowRect(r, q.X, q.Y);
  info_->Rect = r;
}

void TBGIFont::NastavText(const std::string& text) {
  if (info_) info_->Veta = text;
}
void TBGIFont::NastavVychoziBod(double x, double y) {
  if (info_) info_->VychoziBod = {x, y};
}
void TBGIFont::NastavSmerTextu(double degrees) {
  if (info_) info_->Angle = degrees * kDegrees;
}
void TBGIFont::NastavSklonTextu(double degrees) {
  if (info_) info_->Slant = degrees * kDegrees;
}
// Loads the font if needed, so Font should be set before the height. The value is kept in the unit
// of the current mode; without a usable font it becomes 1.0.
void TBGIFont::NastavVyskuTextu(double h) {
  if (!info_) return;
  if (!data_ || loaded_number_ != info_->Font) NovyFont(info_->Font, info_->CodePage);
  info_->Height = data_ && data_->Cap() != 0 ? h : 1.0;
}
// Converts by the current mode, so the mode must be set first: 3.76 m at scale 1000 is 10 points
// in mode 0. Unlike NastavVyskuTextu it does not load a font.
void TBGIFont::NastavVyskuTextuVMetrech(double metres) {
  if (!info_) return;
  if (!data_ || data_->Cap() == 0) {
    info_->Height = 1.0;
    return;
  }
  switch (info_->Mode) {
    case 0: info_->Height = MetryNaBody(metres, Meritko()); break;
    case 2: info_->Height = MetryNaMeritko(metres, VirtualScale()); break;
    default: info_->Height = metres;
  }
}
void TBGIFont::NastavRozestupy(double s) {
  if (info_) info_->Spacing = s;
}
void TBGIFont::NastavBarvu(int16_t code) {
  if (info_) info_->Barva = code;
}
void TBGIFont::NastavDruhCary(int16_t code) {
  if (info_) info_->Znacka = code;
}
// Height and Spacing keep their numbers: with the size modes on, 10 points become 10 map
// millimetres on a change from 0 to 2.
void TBGIFont::NastavRezimTextu(uint8_t mode) {
  if (info_) info_->Mode = mode;
}

// Works on a copy with the size flag set, so the mode's unit applies and the caller's description
// stays unchanged. In mode 1, a height of 3 with a cap of 30 gives 0.1.
double TBGIFont::VratKoefVysky() {
  if (!info_ || !data_ || data_->Cap() == 0) {
    Chyba(4, "");
    return 0;
  }
  TStrokeText t = *info_;
  t.Flags |= 0x08;
  return StrokeUnits(t, data_->Cap(), Meritko(), VirtualScale()).kH;
}

double TBGIFont::VratRozestupy() {
  if (!info_ || !data_ || data_->Cap() == 0) {
    Chyba(4, "");
    return 0;
  }
  TStrokeText t = *info_;
  t.Flags |= 0x08;
  return StrokeUnits(t, data_->Cap(), Meritko(), VirtualScale()).Sm;
}

// Takes Height as points whatever the mode: 10 points at scale 1000 are 3.76 m, which a cap of 40
// turns into 0.094.
double TBGIFont::PrevedBodyNaKoef() {
  if (!info_ || !data_ || data_->Cap() == 0) {
    Chyba(4, "");
    return 0;
  }
  return BodyNaMetry(info_->Height, Meritko()) / data_->Cap();
}

}  // namespace ulmar

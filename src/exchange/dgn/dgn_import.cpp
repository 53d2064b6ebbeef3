/*
 * Loads the whole design file, walks its elements by their length words and turns each supported
 * one into a new model element under the entity of its level. The control block has to come before
 * any geometry, because it supplies the units, the origin and the 2-D or 3-D choice that fixes the
 * field offsets. Two things carry over from one element to the next: collector_, the text that
 * complex texts are appended to, and chain_, the complex line being joined. A reader that meets
 * bad data throws; DoIt logs and counts the failure and goes on, unless it was the control block
 * that failed.
 */
#include "exchange/dgn/dgn_import.h"

#include <cmath>
#include <numbers>

#include "exchange/dgn/dgn_values.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"
#include "render/text/text_documents.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDGNImport, "DGNImp")
ULMAR_DEFINE_CLASS(TtmpText, "DGNImp")

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLimit = 100000000.0;

// fmod keeps the sign of its operand, so a negative angle gets a turn added: -32,400,000 is -90
// degrees and comes out as 3pi/2.
double DgnAngle(int32_t value) {  // 1/360,000 degree to radians in [0, 2pi)
  double a = std::fmod(value / 360000.0 * std::numbers::pi / 180.0, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

const char* TypeName(int type) {
  switch (type) {
    case 9: return "DGNFIL_HEADER_ELM";
    case 1: return "CELL_LIB_ELM";
    case 34: return "SHAREDCELL_DEF_ELM";
    case 35: return "SHARED_CELL_ELM";
    case 2: return "CELL_HEADER_ELM";
    case 3: return "LINE_ELM";
    case 15: return "ELLIPSE_ELM";
    case 16: return "ARC_ELM";
    case 4:
    case 6:
    case 11: return "LINE_STRING_ELM";
    case 7: return "TEXT_NODE_ELM";
    case 12: return "COMPLEX_CHAIN_HEADER_ELM";
    case 14: return "COMPLEX_SHAPE_HEADER_ELM";
    case 17: return "TEXT_ELM";
    case 66: return "MICROSTATION_ELM";
    default: return "Neznámý element";
  }
}

}  // namespace

// A view of one element inside data_; it owns nothing and is valid only while data_ stays
// unchanged. The accessors check the element's length first, so a truncated element throws instead
// of reading into the next one. Code that uses p directly has to call Need itself.
struct TDGNImport::Element {
  const uint8_t* p = nullptr;
  size_t size = 0;  // bytes of the element
  size_t start = 0;
  int type = 0;
  int level = 0;

  void Need(size_t end) const {
    if (end > size) throw EInOutError("element je kratší než jeho data");
  }
  uint16_t Short(size_t at) const {
    Need(at + 2);
    return static_cast<uint16_t>(p[at] | (p[at + 1] << 8));
  }
  int32_t Long(size_t at) const {
    Need(at + 4);
    return DgnLong(p + at);
  }
  uint8_t Byte(size_t at) const {
    Need(at + 1);
    return p[at];
  }
  double Vax(size_t at) const {
    Need(at + 8);
    return VaxToIeee(p + at);
  }
  int16_t Color() const { return DgnColor(static_cast<uint8_t>(Short(34) >> 8)); }
  // The low four bits plus one, so the result runs from 1 to 16.
  int16_t Class() const { return static_cast<int16_t>((Short(32) & 0x0F) + 1); }
};

// An existing set is returned as it is, so a later run adds to it and it keeps the name of the
// file it was made for.
TRectEntity* TDGNImport::GetLevels() {
  if (TRectEntity* levels = levels_.Get()) return levels;
  auto* levels = New<TRectEntity>();
  levels->SetName(FileName);
  for (int i = 0; i < 64; ++i) {
    auto* level = New<TRectEntity>();
    level->SetName("Level " + IntToStr(i));
    levels->AddElement(level);
  }
  levels_ = levels;
  SetOutput(levels);
  return levels;
}

// Finds the level by name, since places shift once empty levels are freed. With only Level 2 and
// Level 5 left, Level 3 is inserted at index 1, between them. Returns null outside 0 to 63.
TRectEntity* TDGNImport::GetLevel(int i) {
  if (i < 0 || i > 63) return nullptr;
  TRectEntity* levels = GetLevels();
  const std::string name = "Level " + IntToStr(i);
  int before = 0;  // a level freed by an earlier run comes back in its place
  for (int k = 0; k < levels->ElementsCount(); ++k) {
    const std::string& other = levels->Get(k)->GetName();
    if (other == name) return static_cast<TRectEntity*>(levels->Get(k));
    int64_t number = 0;
    if (other.rfind("Level ", 0) == 0 && TryStrToInt(other.substr(6), number) && number < i)
      before = k + 1;
  }
  auto* level = New<TRectEntity>();
  level->SetName(name);
  levels->InsertElement(before, level);
  return level;
}

// Turns file units into master units and takes off the origin: with units_ 1000 and origin 5, a
// stored 25000 becomes 20. Only x and y are read; the z of a 3-D point is left out. Without a
// control block units_ would be 0, hence the refusal.
void TDGNImport::Point(const Element& e, size_t at, double& x, double& y) {
  if (!tcb_read_) throw EInOutError("chybí řídicí blok");
  x = e.Long(at) / units_ - origin_x_;
  y = e.Long(at + 4) / units_ - origin_y_;
  if (std::fabs(x) > kLimit || std::fabs(y) > kLimit) throw EInOutError("souřadnice mimo rozsah");
}

void TDGNImport::VaxPoint(const Element& e, size_t at, double& x, double& y) {
  if (!tcb_read_) throw EInOutError("chybí řídicí blok");
  x = e.Vax(at) / units_ - origin_x_;
  y = e.Vax(at + 8) / units_ - origin_y_;
  // Written as a negated "within" test so that a NaN, which fails every comparison, is refused as
  // well.
  if (!(std::fabs(x) <= kLimit && std::fabs(y) <= kLimit))
    throw EInOutError("souřadnice mimo rozsah");
}

void TDGNImport::ReadControlBlock(const Element& e) {
  if (tcb_read_) return;
  const double sub = e.Long(1112);
  const double uors = e.Long(1116);
  // This flag decides the field offsets in the readers below and whether temporary texts are read
  // at all.
  three_d_ = (e.Byte(1214) & 0x40) != 0;
  units_ = sub * uors;  // in doubles: the 32-bit product overflows
  if (!(units_ > 0)) throw EInOutError("řídicí blok udává nulový převod jednotek");
  // The origin is where the master units' zero lies in UORs: it is taken off every
  // coordinate, as GDAL's DGN driver reads and writes it.
  origin_x_ = e.Vax(1240) / units_;
  origin_y_ = e.Vax(1248) / units_;
  // Set last, so a control block that throws halfway leaves the coordinates locked.
  tcb_read_ = true;
}

namespace {

// Makes a sister-format element with the attributes common to the readers. They pass a presnost of
// 9 for lines, cells and chains, 5 for arcs and 0 for texts.
template <class T>
T* Fenra(int16_t druh, int16_t barva, uint8_t presnost) {
  auto* f = New<T>();
  f->Cislo = 1;
  f->Presnost = presnost;
  f->Symbol = 0;
  f->Druh = druh;
  f->Barva = barva;
  return f;
}

}  // namespace

TFenraElement* TDGNImport::ReadLine(const Element& e) {
  // A 3-D vertex takes three 4-byte values, a 2-D one two. Both ends are read before anything is
  // created, so a bad coordinate leaves no half-made element behind.
  const size_t step = three_d_ ? 12 : 8;
  double x1, y1, x2, y2;
  Point(e, 36, x1, y1);
  Point(e, 36 + step, x2, y2);
  auto* line = New<TPolyLineElement>();
  line->AddXY(x1, y1);
  line->AddXY(x2, y2);
  line->RecalculateRect();
  auto* f = Fenra<TFenraLineElement>(e.Class(), e.Color(), 9);
  f->SetGeometry(line);
  return f;
}

TFenraElement* TDGNImport::ReadLineString(const Element& e) {
  const size_t step = three_d_ ? 12 : 8;
  // The count is taken as signed, and zero or a negative one is read as a single vertex.
  const int count = std::max<int>(1, static_cast<int16_t>(e.Short(36)));
  e.Need(38 + step * size_t(count));  // the count is bounded by the element
  // Collected first for the same reason as in ReadLine: any vertex may throw.
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < count; ++i) {
    double x, y;
    Point(e, 38 + step * size_t(i), x, y);
    points.push_back({x, y});
  }
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : points) line->AddXY(x, y);
  line->RecalculateRect();
  auto* f = Fenra<TFenraLineElement>(e.Class(), e.Color(), 9);
  f->SetGeometry(line);
  return f;
}

// Only the cell's origin is kept, as a point carrying the cell's name. The cell's components are
// not consumed here; they follow in the file and pass through DoIt's loop as elements of their
// own.
TFenraElement* TDGNImport::ReadCell(const Element& e) {
  const std::string name = RadixToAscii(e.Short(38), e.Short(40));
  double x, y;
  Point(e, three_d_ ? 112 : 84, x, y);
  auto* point = New<TPointElement>();
  point->SetMinX(x);
  point->SetMinY(y);
  auto* f = Fenra<TFenraPointElement>(e.Class(), e.Color(), 9);
  f->Znacka = 0;
  f->SetGeometry(point);
  f->SetName(name);
  return f;
}

// Samples an elliptical arc into a polyline. The axes are ordered so that a is the longer one, the
// angles are arranged so that t runs upward, and then points are emitted at even steps of t.
TFenraElement* TDGNImport::ReadArc(const Element& e) {
  double cx, cy;
  VaxPoint(e, three_d_ ? 76 : 64, cx, cy);
  double a = std::fabs(e.Vax(44)) / units_;
  double b = std::fabs(e.Vax(52)) / units_;
  double r = three_d_ ? 0 : DgnAngle(e.Long(60));
  const double s = DgnAngle(e.Long(36));
  const uint32_t sweep = static_cast<uint32_t>(e.Long(40));
  const double w = DgnAngle(static_cast<int32_t>(sweep & 0x7FFFFFFF));
  double t0 = s, t1 = s + w;
  // The top bit marks a clockwise sweep and the other 31 hold its size. Such an arc is turned
  // round to run upward: start 90 degrees and 30 clockwise become 60 to 90.
  if (sweep & 0x80000000u) {
    t0 = s - w;
    t1 = s;
  }
  // Swapping the axes while turning the ellipse by +90 degrees and the parameter by -90 describes
  // the same points. It makes a the larger axis, which the step below relies on.
  if (b > a) {
    std::swap(a, b);
    r = std::fmod(r + std::numbers::pi / 2, kTwoPi);
    t0 -= std::numbers::pi / 2;
    t1 -= std::numbers::pi / 2;
  }
  // After the swap this refuses only an arc with both axes zero; one zero axis still gives a flat
  // arc.
  if (!(a > 0)) throw EInOutError("oblouk bez poloosy");
  auto norm = [](double t) {
    if (t < 0) t += kTwoPi;
    return t > kTwoPi ? std::fmod(t, kTwoPi) : t;
  };
  t0 = norm(t0);
  t1 = norm(t1);
  if (t1 == 0) t1 = kTwoPi;
  // The chord stays within 0.01 of the curve; a least step keeps tiny radii finite.
  double delta = a > 0.01 ? 2 * std::acos((a - 0.01) / a) : std::numbers::pi / 2;
  // For a = 1 the step is 2 * acos(0.99), about 0.283 radians, or 23 chords for a full turn. For a
  // huge a the quotient rounds to 1 and the step to 0, and the loop below would never end without
  // this floor.
  delta = std::max(delta, kTwoPi / 100000);
  auto* line = New<TPolyLineElement>();
  auto emit = [&](double t) {
    const double u = a * std::cos(t), v = b * std::sin(t);
    line->AddXY(cx + u * std::cos(r) - v * std::sin(r), cy + u * std::sin(r) + v * std::cos(r));
  };
  emit(t0);
  // An arc across the zero angle gets its end moved on by a turn: 350 to 10 degrees runs from 350
  // to 370.
  if (t1 < t0) t1 += kTwoPi;
  for (double t = t0 + delta; t < t1; t += delta) emit(t);
  // The loop stops short of t1, so the exact end point is added here.
  emit(t1);
  line->RecalculateRect();
  auto* f = Fenra<TFenraLineElement>(e.Class(), e.Color(), 5);
  f->SetGeometry(line);
  return f;
}

TFenraElement* TDGNImport::ReadText(const Element& e) {
  const int font = e.Byte(36);
  const double length_mult = e.Long(38);
  const double height_mult = e.Long(42);
  double x, y;
  Point(e, three_d_ ? 62 : 50, x, y);
  const size_t count_at = three_d_ ? 74 : 58;
  const size_t count = e.Byte(count_at);
  // The string below is built straight from p, so its whole length is checked first. The
  // characters start two bytes after the count.
  e.Need(count_at + 2 + count);
  const std::string text(reinterpret_cast<const char*>(e.p + count_at + 2), count);
  uint8_t fenra_font = 5;
  double slant = 0;
  DgnFont(font, fenra_font, slant);
  const double f = fenra_font == 1                      ? 53
                   : fenra_font == 4 || fenra_font == 8 ? 20
                   : fenra_font == 6                    ? 25
                   : fenra_font == 9                    ? 40
                                                        : 6;
  // The width coefficient below divides by this value.
  if (height_mult == 0) throw EInOutError("text bez výšky");
  auto* t = Fenra<TFenraTextElement>(e.Class(), e.Color(), 0);
  t->TextMode = 1;
  t->FenraFont = fenra_font;
  // DgnAngle expects 1/360,000 degree, so the slant in degrees is scaled up before it is turned
  // into radians.
  t->Slope = DgnAngle(static_cast<int32_t>(slant * 360000));
  // f scales by font: a multiplier of 50000 with units_ 100 gives 0.5 when f is 6 and 0.15 when f
  // is 20.
  t->Height = std::fabs((6 / f) * (height_mult / 1000) / units_);
  t->WidthCoef = length_mult / height_mult * (font == 3 ? 1.2 : font == 23 ? 0.8 : 1.0);
  t->Direction = three_d_ ? 0 : DgnAngle(e.Long(46));
  auto* shape = New<TTextElement>();
  shape->Text = text;
  shape->SetMinX(x);
  shape->SetMinY(y);
  shape->SetMaxX(x);
  shape->SetMaxY(y);
  t->SetGeometry(shape);
  t->GetStartPoint()->X = x;
  t->GetStartPoint()->Y = y;
  return t;
}

// Fills in defaults first, which stand when there is no style list or no style named after the
// font number, such as "3". A matching style replaces them, except that a nonzero TMPTextColor
// still wins over its colour.
void TDGNImport::FillTextStyle(TtmpText* text, int32_t font) {
  text->FontCode = font;
  text->FontName = "Arial";
  text->FontStyle = 0;
  text->TextColor = TMPTextColor;
  text->TextSize = 0;
  TEntity* styles = text_styles_.Get();
  auto* style =
      styles ? dynamic_cast<TParagraphStyle*>(styles->FindElementName(IntToStr(font))) : nullptr;
  if (!style) return;
  text->FontName = style->FontName;
  text->FontStyle = FontStyleBit(style->FontStyle);
  text->TextColor = TMPTextColor != 0 ? TMPTextColor : style->TextColor;
  text->TextSize = style->TextSize;
}

namespace {

// Undoes the offset form of the range fields: 0x80000064 becomes 100 and 0x7FFFFF9C becomes -100,
// before the division by units.
double RangeValue(const uint8_t* p, double units) {  // high bit inverted, a zero stays zero
  uint32_t raw = static_cast<uint32_t>(DgnLong(p));
  if (raw != 0) raw ^= 0x80000000u;
  return static_cast<int32_t>(raw) / units;
}

}  // namespace

// Reads up to byte 24 without a length check, so callers have to check the element first; both do
// so by reading or requiring fields further on. The z limits between the x and y ones are skipped.
void TDGNImport::SetRect(const Element& e, TtmpText* text) {
  text->SetMinX(RangeValue(e.p + 4, units_) - origin_x_);
  text->SetMinY(RangeValue(e.p + 8, units_) - origin_y_);
  text->SetMaxX(RangeValue(e.p + 16, units_) - origin_x_);
  text->SetMaxY(RangeValue(e.p + 20, units_) - origin_y_);
}

namespace {

// In doubles: six times a multiplier beyond 357,913,941 does not fit 32 bits.
double TmpTextHeight(int32_t multiplier) { return multiplier * 6.0 / 1000000.0; }

void SetOrigin(TRectEntity* text, double x, double y) {
  auto* origin = New<T2DCoordinate>();
  origin->X = x;
  origin->Y = y;
  text->SetRefCoordinate(origin);
}

}  // namespace

// Makes a record with no text yet; the complex texts that follow fill it through collector_. The
// offsets are those of 2-D files, and ReadElement calls it for no others.
TElement* TDGNImport::ReadTextNode(const Element& e) {
  double x, y;
  Point(e, 62, x, y);
  auto* node = New<TtmpText>();
  FillTextStyle(node, e.Byte(44));
  SetRect(e, node);
  SetOrigin(node, x, y);
  node->TextAngle = DgnAngle(e.Long(58));
  node->TextHeight = TmpTextHeight(e.Long(54));
  collector_ = node;
  return node;
}

TElement* TDGNImport::ReadTmpText(const Element& e) {
  const size_t count = e.Byte(58);
  e.Need(60 + count);
  const std::string text(reinterpret_cast<const char*>(e.p + 60), count);
  const bool complex = (e.p[0] & 0x80) != 0;
  // A joined text returns null, so DoIt places nothing new: "A" followed by "B" leaves one record
  // with "A", a line break and "B". Its name follows the text; its rectangle stays that of the
  // first element.
  if (TtmpText* collector = collector_.Get(); complex && collector) {
    collector->Text += (collector->Text.empty() ? "" : "\r\n") + text;
    collector->SetName(collector->Text);
    return nullptr;
  }
  double x, y;
  Point(e, 50, x, y);
  auto* t = New<TtmpText>();
  FillTextStyle(t, e.Byte(36));
  t->Text = text;
  t->SetName(text);
  SetRect(e, t);
  SetOrigin(t, x, y);
  t->TextAngle = DgnAngle(e.Long(46));
  t->TextHeight = TmpTextHeight(e.Long(42));
  // A text made here becomes the collector in turn, so complex texts after it join it even without
  // a text node.
  collector_ = t;
  return t;
}

void TDGNImport::StartChain(const Element& e) {
  Chain chain;
  chain.level = e.level;
  chain.druh = e.Class();
  chain.barva = e.Color();
  chain.shape = e.type == 14;
  chain.remaining = e.Short(38);
  chain_ = std::move(chain);
  // A header announcing no components ends at once and yields no line.
  if (chain_->remaining == 0) FinishChain();
}

void TDGNImport::AddToChain(const Element& e) {
  // Counted first: a component that fails still takes its place.
  --chain_->remaining;
  // Owns the component's element just long enough to copy its vertices out; it never reaches a
  // level.
  ElementPtr<TElement> made;
  // Other types only use up their place in the count.
  if (e.type == 3 || e.type == 4 || e.type == 11 || e.type == 16) made.reset(ReadElement(e));
  auto* component = dynamic_cast<TFenraElement*>(made.get());
  auto* line = component ? dynamic_cast<TPolyElement*>(component->GetGeometry()) : nullptr;
  // (0,0)-(1,0) followed by (1,0)-(1,1) gives three vertices. The comparison is exact, so ends
  // that differ at all are both kept and joined by a short segment.
  for (int i = 0; line && i < line->GetCoordsCount(); ++i) {
    const std::pair<double, double> point{line->GetX(i), line->GetY(i)};
    // The components meet: each starts where the one before ended.
    if (i == 0 && !chain_->points.empty() && chain_->points.back() == point) continue;
    chain_->points.push_back(point);
  }
  if (chain_->remaining <= 0) FinishChain();
}

// Can be called at any time: without an open chain it does nothing, and a chain cut short still
// yields a line from the vertices gathered so far.
void TDGNImport::FinishChain() {
  if (!chain_) return;
  Chain chain = std::move(*chain_);
  // Closed before the line is built, so a failure below cannot leave the chain open and have it
  // finished twice.
  chain_.reset();
  if (chain.points.empty()) return;
  if (chain.shape && chain.points.front() != chain.points.back())
    chain.points.push_back(chain.points.front());
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : chain.points) line->AddXY(x, y);
  line->RecalculateRect();
  auto* f = Fenra<TFenraLineElement>(chain.druh, chain.barva, 9);
  f->SetGeometry(line);
  // The line is placed here because it is not returned to DoIt, which places only what ReadElement
  // hands back.
  TRectEntity* level = GetLevel(chain.level);
  level->AddAndUpdateRect(f);
  GetLevels()->UpdateRect(level);
}

// Returns a new element for the caller to place, or null when the type is not imported, the text
// was joined to another or only the control block was read.
TElement* TDGNImport::ReadElement(const Element& e) {
  // Complex texts join the last temporary text only while nothing else comes between.
  if ((e.p[0] & 0x80) == 0 && e.type != 7) collector_ = nullptr;
  switch (e.type) {
    case 9: ReadControlBlock(e); return nullptr;
    case 3: return ReadLine(e);
    case 4:
    case 6:
    case 11: return ReadLineString(e);
    case 2: return ReadCell(e);
    case 16: return ReadArc(e);
    case 17:
      if (!AsTMPText) return ReadText(e);
      // With AsTMPText set, the texts of a 3-D file are skipped.
      return three_d_ ? nullptr : ReadTmpText(e);
    case 7: return AsTMPText && !three_d_ ? ReadTextNode(e) : nullptr;
    default: return nullptr;
  }
}

void TDGNImport::DoIt() {
  TTool::DoIt();
  // The tool can run more than once, so what the last file left behind is cleared; levels_ is kept
  // on purpose of reuse by GetLevels.
  three_d_ = tcb_read_ = false;
  units_ = origin_x_ = origin_y_ = 0;
  failed_ = 0;
  collector_ = nullptr;
  chain_.reset();
  if (FileName.empty()) return;
  const std::optional<std::string> host = ToHostPath(FileName);
  if (!host) throw EFOpenError("Cannot open file " + DisplayPath(FileName));
  data_ = ReadWholeFile(*host);
  TRectEntity* levels = GetLevels();
  HourglassCursor hourglass;
  StartProgress("Import souboru " + DisplayPath(FileName), 0, static_cast<int32_t>(data_.size()));
  size_t pos = 0;
  while (pos + 4 <= data_.size()) {
    Element e;
    e.p = data_.data() + pos;
    e.start = pos;
    const uint16_t first = static_cast<uint16_t>(e.p[0] | (e.p[1] << 8));
    // 0xFFFF in place of a header marks the end of the design.
    if (first == 0xFFFF) break;
    const size_t words = static_cast<uint16_t>(e.p[2] | (e.p[3] << 8));
    // The length word counts the 16-bit words after the first four bytes: 34 means 72 bytes. The
    // size is cut to what the file still holds, so a truncated last element fails in Need.
    e.size = std::min(4 + 2 * words, data_.size() - pos);
    // A first word of 0x0385 is a complex element (0x80) of type 3 on level 5; 0x8000 marks a
    // deleted one.
    e.level = first & 0x3F;
    e.type = (first >> 8) & 0x7F;
    const bool deleted = (first & 0x8000) != 0;
    if (pos % 64 == 0) SetProgress(static_cast<int32_t>(pos));
    if (!deleted) {
      const bool complex = (e.p[0] & 0x80) != 0;
      try {
        const bool header = e.type == 12 || e.type == 14;
        // Only a complex element that is not itself a header continues an open chain; a header
        // inside a chain closes it and starts its own.
        if (chain_ && complex && !header) {
          AddToChain(e);
        } else {
          FinishChain();  // what is not one of its components ends a chain
          if (header) {
            StartChain(e);
          } else if (e.type == 9 && tcb_read_) {
          } else if (TElement* made = ReadElement(e)) {
            TRectEntity* level = GetLevel(e.level);
            // The level's rectangle has to grow first, because the set's rectangle is then updated
            // from it.
            level->AddAndUpdateRect(made);
            levels->UpdateRect(level);
          }
        }
      } catch (const Exception& error) {
        // AddToChain counts a component before reading it, so when the last one throws, the chain
        // is complete but still open and has to be finished here.
        if (chain_ && chain_->remaining <= 0) FinishChain();
        ++failed_;
        PostProtocolText(std::string("Chyba importu: ") + TypeName(e.type) + "   " +
                         IntToStr(static_cast<int64_t>(pos)) + ": " + error.Message());
        if (e.type == 9) break;  // without units nothing after it can be read
      }
    }
    // Uses the full length even where the size was cut, which ends the loop after a truncated
    // element. It also advances past failed and deleted ones, by at least 4 bytes.
    pos += 4 + 2 * words;
  }
  // A chain may still be open when the file ends.
  FinishChain();
  // Runs backward so that freeing a level does not shift those still to be visited.
  for (int i = levels->ElementsCount() - 1; i >= 0; --i) {
    auto* level = static_cast<TRectEntity*>(levels->Get(i));
    if (level->ElementsCount() == 0) level->Free();
  }
  EndProgress();
  if (failed_ > 0)
    ShowMessage("Import souboru " + DisplayPath(FileName) + ": " + IntToStr(failed_) +
                " elementů nelze načíst (viz protokol)");
}

// Levels has no setter and is not stored, being the result of a run; the other properties are its
// settings.
void TDGNImport::DescribeProperties(PropertyBuilder<TDGNImport>& b) {
  using T = TDGNImport;
  b.String("FileName", &T::FileName, &T::FileName);
  b.Element<TRectEntity>("Levels", &T::GetLevels, nullptr).StoredNever();
  b.Element<TEntity>("TextStyles", &T::GetTextStyles, &T::SetTextStyles);
  b.Boolean("AsTMPText", &T::AsTMPText, &T::AsTMPText);
  b.Integer("TMPTextColor", &T::TMPTextColor, &T::TMPTextColor);
}

void TtmpText::DescribeProperties(PropertyBuilder<TtmpText>& b) {
  using T = TtmpText;
  b.String("Text", &T::Text, &T::Text);
  b.Integer("FontCode", &T::FontCode, &T::FontCode);
  b.String("FontName", &T::FontName, &T::FontName);
  b.Set<TFontStyle>("FontStyle", "TFontStyles", &T::FontStyle, &T::FontStyle);
  b.Integer("TextColor", &T::TextColor, &T::TextColor);
  b.Float("TextHeight", &T::TextHeight, &T::TextHeight);
  b.Float("TextSize", &T::TextSize, &T::TextSize);
  b.Float("TextAngle", &T::TextAngle, &T::TextAngle);
}

}  // namespace ulmar

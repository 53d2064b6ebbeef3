/*
 * Turns text into metrics, pixel spans or outlines with fonts found by fontconfig and loaded by
 * FreeType. A single Engine owns the open faces and the caches; MeasureText, RenderText and
 * TextOutlines hold its mutex for their whole run, because an FT_Face carries one current size,
 * transform and glyph slot. Each of them calls Size first, which picks the face and sets its pixel
 * size, and then Measure for the cell. The two drawing functions walk the bytes with the same
 * advances and place glyphs and bands through a Frame, so spans and outlines land in the same
 * place.
 */
#include "platform/canvas/text_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/canvas/polygon_fill.h"
#include "platform/text/utf8.h"

namespace ulmar {

namespace {

constexpr const char* kFallbackFamily = "DejaVu Sans";

// An open font with its vertical metrics in font units. It is shared by all sizes of the font,
// while ft remembers only the size set last.
struct Face {
  FT_Face ft = nullptr;
  int units_per_em = 2048;
  int win_ascent = 0, win_descent = 0;
  int underline_pos = 0, underline_thickness = 0;  // font units, position below baseline < 0
  int strike_pos = 0, strike_size = 0;
  std::unordered_map<uint64_t, int> advances;  // (ppem << 32 | glyph) -> pixels
};

// A face at one pixel size, good until Size is called again for the same face. A null face means
// that no font could be opened, and the numbers are then 0.
struct Sized {
  Face* face = nullptr;
  int ppem = 0;
  int ascent = 0, descent = 0;
};

// Rounds to the nearest pixel with halves away from zero, so that a value and its negative scale
// alike: 2.5 gives 3 and -2.5 gives -3. An ascent of 1854 units at 12 pixels per em of 2048 is
// 10.86 and gives 11.
int ScaleUnits(int64_t units, int ppem, int upem) {
  const int64_t num = units * ppem;
  return int(num >= 0 ? (2 * num + upem) / (2 * upem) : -((-2 * num + upem) / (2 * upem)));
}

class Engine {
public:
  static Engine& Instance() {
    static Engine engine;
    return engine;
  }
  std::mutex& Mutex() { return mutex_; }

  // A negative height is the em size itself, a positive one the height of the whole cell, ascent
  // plus descent. With an em of 2048 units and a cell of 2288, height 20 gives 20 * 2048 / 2288 =
  // 17.9, so 18 pixels per em. Height 0 at 96 pixels per inch gives 16.
  Sized Size(const TFont& font) {
    Sized s;
    s.face = FaceFor(font);
    if (!s.face) return s;
    Face& f = *s.face;
    const int cell_units = std::max(1, f.win_ascent + f.win_descent);
    int64_t ppem;
    if (font.Height() < 0)
      ppem = -int64_t(font.Height());
    else if (font.Height() > 0)
      ppem = (int64_t(font.Height()) * f.units_per_em * 2 + cell_units) / (2 * cell_units);
    else
      ppem = (int64_t(12) * font.PixelsPerInch * 2 + 72) / 144;  // the default 12 points
    // Ascent and descent below are scaled from the limited size, so the cell still fits the glyphs
    // that are drawn.
    s.ppem = int(std::clamp<int64_t>(ppem, 1, kMaxGlyphPixels));
    s.ascent = ScaleUnits(f.win_ascent, s.ppem, f.units_per_em);
    s.descent = ScaleUnits(f.win_descent, s.ppem, f.units_per_em);
    FT_Set_Pixel_Sizes(f.ft, 0, FT_UInt(s.ppem));
    return s;
  }

  // Returns the hinted advance in whole pixels; FreeType gives it in 64ths, so 435 becomes (435 +
  // 32) >> 6 = 7. A glyph that fails to load counts as 0 wide, and that is cached too.
  int Advance(Sized& s, FT_UInt glyph) {
    const uint64_t key = (uint64_t(s.ppem) << 32) | glyph;
    auto it = s.face->advances.find(key);
    if (it != s.face->advances.end()) return it->second;
    // The drawing loops may have left a rotation on the face. FreeType applies it to the advance
    // as well, which would put a turned width in the cache.
    FT_Set_Transform(s.face->ft, nullptr, nullptr);
    int advance = 0;
    if (FT_Load_Glyph(s.face->ft, glyph, FT_LOAD_TARGET_MONO) == 0)
      advance = int((s.face->ft->glyph->advance.x + 32) >> 6);
    s.face->advances.emplace(key, advance);
    return advance;
  }

private:
  Engine() {
    FcInit();
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~Engine() {
    // Faces go before the library, since FT_Done_FreeType destroys the faces still open and their
    // handles would then be stale.
    for (auto& [path, face] : faces_)
      if (face->ft) FT_Done_Face(face->ft);
    if (library_) FT_Done_FreeType(library_);
    FcFini();  // gives back fontconfig's caches, which leak checkers would report
  }

  // Caches the outcome for each family and style, with keys such as "Arial|bi" for bold italic. A
  // null result is kept as well, so a font that failed is not searched for again.
  Face* FaceFor(const TFont& font) {
    if (!library_) return nullptr;
    const bool bold = font.Has(fsBold), italic = font.Has(fsItalic);
    const std::string family = AnsiToUtf8(font.Name);
    const std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto it = matches_.find(key);
    if (it != matches_.end()) return it->second;
    Face* face = Match(family, bold, italic);
    // Fontconfig answers with its nearest font even for an unknown family, so this second try is
    // for when there is no match at all or the matched file cannot be used.
    if (!face) face = Match(kFallbackFamily, bold, italic);
    matches_.emplace(key, face);
    return face;
  }

  Face* Match(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must precede FcFontMatch: the first applies the configured aliases, the
    // second fills in what the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    Face* face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The file name belongs to match, so it must be used before the pattern is destroyed.
      face = Open(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(match);
    return face;
  }

  // Different families can resolve to the same file, which is then opened once. The index is part
  // of the key because a font collection holds several faces in one file.
  Face* Open(const std::string& path, int index) {
    const std::string key = path + "#" + std::to_string(index);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &ft) != 0) return nullptr;
    if (!FT_IS_SCALABLE(ft)) {
      FT_Done_Face(ft);
      return nullptr;
    }
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    auto face = std::make_unique<Face>();
    face->ft = ft;
    // Kept at 1 or more because the scaling divides by it.
    face->units_per_em = std::max<int>(1, ft->units_per_EM);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. The general ascender and descender
    // then serve instead; the descender is negative below the baseline, hence its change of sign.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      face->win_ascent = os2->usWinAscent;
      face->win_descent = os2->usWinDescent;
      face->strike_pos = os2->yStrikeoutPosition;
      face->strike_size = os2->yStrikeoutSize;
    } else {
      face->win_ascent = ft->ascender;
      face->win_descent = -ft->descender;
    }
    // Also covers fonts without an OS/2 table: an em of 2048 gets a bar 102 units thick at 512
    // above the baseline.
    if (face->strike_size <= 0) {
      face->strike_size = face->units_per_em / 20;
      face->strike_pos = face->units_per_em / 4;
    }
    face->underline_pos = ft->underline_position;
    face->underline_thickness =
        ft->underline_thickness > 0 ? ft->underline_thickness : face->units_per_em / 20;
    Face* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
  }

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  // Owns the faces; matches_ only points at them. Nothing is removed before the destructor, so
  // those pointers stay good.
  std::map<std::string, std::unique_ptr<Face>> faces_;
  std::map<std::string, Face*> matches_;
};

// Cosine and sine of an escapement, exact at the quarter turns.
void Direction(int escapement, double& c, double& s) {
  // The remainder keeps its sign, so -900 becomes 2700. Quarter turns bypass cos and sin, whose
  // results would be slightly off zero, because RotatedExtent and the glyph loops compare with
  // exactly 0 and 1.
  int e = escapement % 3600;
  if (e < 0) e += 3600;
  switch (e) {
    case 0: c = 1, s = 0; return;
    case 900: c = 0, s = 1; return;
    case 1800: c = -1, s = 0; return;
    case 2700: c = 0, s = -1; return;
    default: {
      const double a = e * M_PI / 1800.0;
      c = std::cos(a);
      s = std::sin(a);
    }
  }
}

// Takes each byte as one character. Without a face all metrics stay 0. The width is summed in 64
// bits and capped, so a very long text cannot overflow int.
TextMetrics Measure(Engine& engine, Sized& s, std::string_view text) {
  TextMetrics m;
  if (!s.face) return m;
  m.Ascent = s.ascent;
  m.Descent = s.descent;
  int64_t width = 0;
  for (const char ch : text)
    width += engine.Advance(s, FT_Get_Char_Index(s.face->ft, AnsiToUnicode(ch)));
  m.Width = int(std::min<int64_t>(width, INT32_MAX));
  return m;
}

// Pixel point of (u, v) in text space (u along the baseline, v down) from the cell corner.
struct Frame {
  // Positive angles turn counter-clockwise on a y-down surface. At 900 (c = 0, s = 1) from corner
  // (100,100), 10 along the baseline is (100,90) and 5 down the cell is (105,100).
  double x, y, c, s;
  double X(double u, double v) const { return x + u * c + v * s; }
  double Y(double u, double v) const { return y - u * s + v * c; }
  TPoint Point(double u, double v) const {
    return {int32_t(std::clamp(std::llround(X(u, v)), -(1ll << 31), (1ll << 31) - 1)),
            int32_t(std::clamp(std::llround(Y(u, v)), -(1ll << 31), (1ll << 31) - 1))};
  }
};

void Band(const Frame& f, double u0, double v0, double u1, double v1, const TRect& clip,
          SpanList& out) {
  // One filler per thread is reused from call to call.
  static thread_local PolygonFiller filler;
  const TPoint ring[4] = {f.Point(u0, v0), f.Point(u1, v0), f.Point(u1, v1), f.Point(u0, v1)};
  const int count = 4;
  filler.Fill(ring, std::span<const int>(&count, 1), pfAlternate, clip, out);
}

void Blit(const FT_Bitmap& bm, int64_t left, int64_t top, const TRect& clip, SpanList& out) {
  for (unsigned row = 0; row < bm.rows; ++row) {
    const int64_t y = top + row;
    if (y < clip.Top || y >= clip.Bottom) continue;
    // The cast keeps the product signed, as pitch is; an unsigned row would otherwise make it
    // unsigned.
    const unsigned char* bits = bm.buffer + ptrdiff_t(row) * bm.pitch;
    int64_t run = -1;
    // Runs one column past the end so that a run touching the right edge is closed; no bit is read
    // there. A row byte of 0x3C has columns 2 to 5 set and gives the span from left + 2 to left +
    // 6, end excluded.
    for (unsigned col = 0; col <= bm.width; ++col) {
      const bool on = col < bm.width && (bits[col >> 3] & (0x80 >> (col & 7)));
      if (on && run < 0) run = col;
      if (!on && run >= 0) {
        // Clipped in 64 bits, so the narrowing to int32_t below happens only on values inside the
        // clip rectangle.
        const int64_t x0 = std::max<int64_t>(left + run, clip.Left);
        const int64_t x1 = std::min<int64_t>(left + col, clip.Right);
        if (x0 < x1) out.push_back({int32_t(y), int32_t(x0), int32_t(x1)});
        run = -1;
      }
    }
  }
}

// The underline and strike-out bands, from the top of the cell down (v0, v1).
std::vector<std::pair<double, double>> Decorations(const TFont& font, const Sized& s,
                                                   const TextMetrics& m) {
  std::vector<std::pair<double, double>> bands;
  // Needs a face; both callers return earlier when there is none.
  const Face& face = *s.face;
  if (font.Has(fsUnderline)) {
    const int thick = std::max(1, ScaleUnits(face.underline_thickness, s.ppem, face.units_per_em));
    const int below = std::max(1, -ScaleUnits(face.underline_pos, s.ppem, face.units_per_em));
    // Moves the line up if it would leave the cell: with ascent 15, descent 3, thickness 1 and a
    // distance of 4, 19 becomes 17.
    const double v0 = std::min(s.ascent + below, m.Height() - thick);
    bands.push_back({v0, v0 + thick});
  }
  if (font.Has(fsStrikeOut)) {
    const int thick = std::max(1, ScaleUnits(face.strike_size, s.ppem, face.units_per_em));
    // The strike-out position counts up from the baseline, so it is subtracted from the ascent.
    const double v0 = s.ascent - ScaleUnits(face.strike_pos, s.ppem, face.units_per_em);
    bands.push_back({v0, v0 + thick});
  }
  return bands;
}

}  // namespace

TextMetrics MeasureText(const TFont& font, std::string_view text) {
  Engine& engine = Engine::Instance();
  std::lock_guard lock(engine.Mutex());
  Sized s = engine.Size(font);
  return Measure(engine, s, text);
}

// At other angles the projections of both sides are added: a cell of 100 by 20 at 450 gives 120 *
// 0.707 = 84.85, so 85 by 85. The absolute values serve the quadrants where a cosine or sine is
// negative.
TSize RotatedExtent(const TFont& font, const TextMetrics& m) {
  double c, s;
  Direction(font.Escapement, c, s);
  if (s == 0) return {m.Width, m.Height()};
  if (c == 0) return {m.Height(), m.Width};
  const double w = std::fabs(m.Width * c) + std::fabs(m.Height() * s);
  const double h = std::fabs(m.Width * s) + std::fabs(m.Height() * c);
  return {int32_t(std::lround(w)), int32_t(std::lround(h))};
}

void RenderText(const TFont& font, std::string_view text, int x, int y, const TRect& clip,
                TextSpans& out) {
  // Returns before taking the lock or looking up a font. The lists in out are not cleared here.
  if (clip.IsEmpty()) return;
  Engine& engine = Engine::Instance();
  std::lock_guard lock(engine.Mutex());
  Sized s = engine.Size(font);
  if (!s.face) return;
  const TextMetrics m = Measure(engine, s, text);
  Frame f{double(x), double(y), 0, 0};
  Direction(font.Escapement, f.c, f.s);
  Band(f, 0, 0, m.Width, m.Height(), clip, out.Cell);

  FT_Face ft = s.face->ft;
  // FreeType's matrix is in 16.16 fixed point, where 65536 is 1, and works with y up; that is why
  // the signs of s differ from those in Frame.
  FT_Matrix matrix{FT_Fixed(std::lround(f.c * 65536)), FT_Fixed(std::lround(-f.s * 65536)),
                   FT_Fixed(std::lround(f.s * 65536)), FT_Fixed(std::lround(f.c * 65536))};
  const bool turned = f.s != 0 || f.c != 1;
  const double reach = 2.0 * s.ppem + 2;  // no glyph reaches further from its origin
  int64_t pen = 0;
  for (const char ch : text) {
    const FT_UInt glyph = FT_Get_Char_Index(ft, AnsiToUnicode(ch));
    const int advance = engine.Advance(s, glyph);
    // The origin lies on the baseline, ascent below the top of the cell. It is computed from the
    // total pen distance for each glyph, so rounding does not add up along slanted text.
    const double ox = f.X(double(pen), s.ascent), oy = f.Y(double(pen), s.ascent);
    // Moved before the tests below, so a glyph that is outside the clip or cannot be rendered
    // still takes up its width.
    pen += advance;
    if (ox + reach < clip.Left || ox - reach > clip.Right || oy + reach < clip.Top ||
        oy - reach > clip.Bottom)
      continue;
    // Set for each glyph because Advance clears the transform whenever it has to load a glyph.
    FT_Set_Transform(ft, turned ? &matrix : nullptr, nullptr);
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_MONO) != 0) continue;
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_MONO) != 0) continue;
    const FT_GlyphSlot slot = ft->glyph;
    // Blit reads one bit per pixel and would misread other formats.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
    // bitmap_top counts up from the baseline to the top row, hence the subtraction.
    Blit(slot->bitmap, std::llround(ox) + slot->bitmap_left, std::llround(oy) - slot->bitmap_top,
         clip, out.Ink);
  }
  FT_Set_Transform(ft, nullptr, nullptr);

  for (const auto& [v0, v1] : Decorations(font, s, m)) Band(f, 0, v0, m.Width, v1, clip, out.Ink);
}

namespace {

// FreeType's outline walk, moved to the glyph origin with y turned down.
struct OutlineWalk {
  // Passed to FreeType's callbacks as the user pointer. Points arrive in 64ths of a pixel with y
  // up, and each callback returns 0 to let the walk go on.
  TextOutlineSink* sink;
  double ox, oy;
  double cx = 0, cy = 0;  // the current point
  bool open = false;
  double X(const FT_Vector* v) const { return ox + v->x / 64.0; }
  double Y(const FT_Vector* v) const { return oy - v->y / 64.0; }

  static int Move(const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    // FreeType reports where a contour starts but not where it ends, so the next start closes the
    // one before and TextOutlines closes the last.
    if (w->open) w->sink->ClosePath();
    w->cx = w->X(to), w->cy = w->Y(to);
    w->sink->MoveTo(w->cx, w->cy);
    w->open = true;
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    w->cx = w->X(to), w->cy = w->Y(to);
    w->sink->LineTo(w->cx, w->cy);
    return 0;
  }
  static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    const double qx = w->X(control), qy = w->Y(control), x = w->X(to), y = w->Y(to);
    // Writes the quadratic curve as an equal cubic, each control point two thirds of the way from
    // an end to the quadratic one: 0, 3, 6 gives controls 2 and 4. The current point is the start
    // here, so it may change only afterwards.
    w->sink->CurveTo(w->cx + 2.0 / 3 * (qx - w->cx), w->cy + 2.0 / 3 * (qy - w->cy),
                     x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), x, y);
    w->cx = x, w->cy = y;
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    w->cx = w->X(to), w->cy = w->Y(to);
    w->sink->CurveTo(w->X(c1), w->Y(c1), w->X(c2), w->Y(c2), w->cx, w->cy);
    return 0;
  }
};

void BandOutline(const Frame& f, double u0, double v0, double u1, double v1,
                 TextOutlineSink& sink) {
  // Corners are rounded to pixels by Point just as in Band.
  const TPoint p[4] = {f.Point(u0, v0), f.Point(u1, v0), f.Point(u1, v1), f.Point(u0, v1)};
  sink.MoveTo(p[0].X, p[0].Y);
  for (int i = 1; i < 4; ++i) sink.LineTo(p[i].X, p[i].Y);
  sink.ClosePath();
}

}  // namespace

void TextOutlines(const TFont& font, std::string_view text, int x, int y, TextOutlineSink& sink,
                  TPoint cell[4]) {
  Engine& engine = Engine::Instance();
  std::lock_guard lock(engine.Mutex());
  Sized s = engine.Size(font);
  // Gives the caller defined corners even when no font is found.
  for (int i = 0; i < 4; ++i) cell[i] = {x, y};
  if (!s.face) return;
  const TextMetrics m = Measure(engine, s, text);
  Frame f{double(x), double(y), 0, 0};
  Direction(font.Escapement, f.c, f.s);
  cell[0] = f.Point(0, 0);
  cell[1] = f.Point(m.Width, 0);
  cell[2] = f.Point(m.Width, m.Height());
  cell[3] = f.Point(0, m.Height());

  FT_Face ft = s.face->ft;
  FT_Matrix matrix{FT_Fixed(std::lround(f.c * 65536)), FT_Fixed(std::lround(-f.s * 65536)),
                   FT_Fixed(std::lround(f.s * 65536)), FT_Fixed(std::lround(f.c * 65536))};
  const bool turned = f.s != 0 || f.c != 1;
  FT_Outline_Funcs funcs{
      &OutlineWalk::Move, &OutlineWalk::Line, &OutlineWalk::Conic, &OutlineWalk::Cubic, 0, 0};
  int64_t pen = 0;
  for (const char ch : text) {
    const FT_UInt glyph = FT_Get_Char_Index(ft, AnsiToUnicode(ch));
    const int advance = engine.Advance(s, glyph);
    // Glyph origins on whole pixels, as the monochrome glyphs are placed.
    const double ox = double(std::llround(f.X(double(pen), s.ascent)));
    const double oy = double(std::llround(f.Y(double(pen), s.ascent)));
    pen += advance;
    FT_Set_Transform(ft, turned ? &matrix : nullptr, nullptr);
    // An embedded bitmap would have no outline to walk, so bitmaps are refused.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) continue;
    if (ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    OutlineWalk walk{&sink, ox, oy};
    FT_Outline_Decompose(&ft->glyph->outline, &funcs, &walk);
    // A glyph without contours, such as a space, never opened a path and must not close one.
    if (walk.open) sink.ClosePath();
  }
  FT_Set_Transform(ft, nullptr, nullptr);

  for (const auto& [v0, v1] : Decorations(font, s, m)) BandOutline(f, 0, v0, m.Width, v1, sink);
}

}  // namespace ulmar

#include "platform/canvas/pdf_glyph_fonts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ulmar {

struct PdfGlyphFonts::Font {
  double N11 = 1, N12 = 0, N22 = 1;  // font units to the font's space
  double HalfPen = 0.5;              // in the font's space
  bool Round = false;                // round ends besides the round joins of every pen
  std::array<std::vector<TGlyphStroke>, 256> Strokes;
  std::array<bool, 256> Known{};
};

namespace {

const cairo_user_data_key_t kFontKey{};

const PdfGlyphFonts::Font* FontOf(cairo_font_face_t* face) {
  return static_cast<const PdfGlyphFonts::Font*>(cairo_font_face_get_user_data(face, &kFontKey));
}

void Disc(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// The strokes as one outline filled by the non-zero rule, not as a stroke: a PDF glyph
// that strokes would take the stroking colour, which text showing does not set. A rectangle
// along each line and a disc at each join (and at each end of a round pen), all turning the
// same way, unite into what the pen covers.
cairo_status_t RenderGlyph(cairo_scaled_font_t* scaled, unsigned long code, cairo_t* cr,
                           cairo_text_extents_t* extents) {
  extents->x_advance = 0;  // every glyph is placed on its own
  const PdfGlyphFonts::Font* font = FontOf(cairo_scaled_font_get_font_face(scaled));
  if (!font || code > 255) return CAIRO_STATUS_SUCCESS;
  const std::vector<TGlyphStroke>& strokes = font->Strokes[code];
  const double h = font->HalfPen;
  const auto at = [&](const TGlyphStroke& c) {
    return std::pair{font->N11 * c.X + font->N12 * c.Y, font->N22 * c.Y};
  };
  cairo_new_path(cr);
  for (size_t i = 1; i < strokes.size(); ++i) {
    if (!strokes[i].Draw) continue;
    const auto [ax, ay] = at(strokes[i - 1]);
    const auto [bx, by] = at(strokes[i]);
    const double length = std::hypot(bx - ax, by - ay);
    if (!(length > 0)) continue;
    const double nx = -(by - ay) / length * h, ny = (bx - ax) / length * h;
    cairo_move_to(cr, ax - nx, ay - ny);
    cairo_line_to(cr, bx - nx, by - ny);
    cairo_line_to(cr, bx + nx, by + ny);
    cairo_line_to(cr, ax + nx, ay + ny);
    cairo_close_path(cr);
    const bool joins_on = i + 1 < strokes.size() && strokes[i + 1].Draw;
    if (font->Round || joins_on) Disc(cr, bx, by, h);
    if (font->Round && !strokes[i - 1].Draw) Disc(cr, ax, ay, h);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo bounds a run of glyphs by the font's extents before it draws them, and cuts off what
// lies outside: they reach as far as any point of the font's units, with the pen around it.
cairo_status_t InitFont(cairo_scaled_font_t* scaled, cairo_t*, cairo_font_extents_t* extents) {
  const PdfGlyphFonts::Font* font = FontOf(cairo_scaled_font_get_font_face(scaled));
  if (!font) return CAIRO_STATUS_SUCCESS;
  const double reach =
      128 * (std::abs(font->N11) + std::abs(font->N12) + std::abs(font->N22)) + font->HalfPen;
  extents->ascent = extents->descent = reach;
  extents->height = 2 * reach;
  extents->max_x_advance = extents->max_y_advance = reach;
  return CAIRO_STATUS_SUCCESS;
}

bool SameStrokes(std::span<const TGlyphStroke> a, const std::vector<TGlyphStroke>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.X == y.X && x.Y == y.Y && x.Draw == y.Draw;
  });
}

}  // namespace

PdfGlyphFonts::~PdfGlyphFonts() {
  // Cairo may keep a face in its caches; its font goes with the face's last reference.
  for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
}

// The map's linear part L = Q U (QR): Q the turn, U upper triangular. The size is the
// square root of |det L|, and U over the size the font's shape, so that the font matrix is
// a turn and a size alone and keeps the pen round.
bool PdfGlyphFonts::Place(const TStrokeGlyph& glyph, int width, TPlacedGlyph& placed) {
  const double r = std::hypot(glyph.Xx, glyph.Yx);
  if (!(r > 0) || !std::isfinite(r)) return false;
  const double cx = glyph.Xx / r, cy = glyph.Yx / r;
  const double u12 = cx * glyph.Xy + cy * glyph.Yy, u22 = cx * glyph.Yy - cy * glyph.Xy;
  const double size = std::sqrt(std::abs(r * u22));
  if (!(size > 0) || !std::isfinite(size) || !std::isfinite(u12)) return false;
  const double n11 = r / size, n12 = u12 / size, n22 = u22 / size;
  const double pen = std::max(1, width) / size;
  constexpr double kLargest = 1e12;
  if (std::max({std::abs(n11), std::abs(n12), std::abs(n22), pen}) > kLargest) return false;
  const auto millionths = [](double v) { return int64_t(std::llround(v * 1e6)); };
  const bool round = width > 1;
  const Key key{glyph.Font,      millionths(n11), millionths(n12),
                millionths(n22), millionths(pen), round};
  auto [it, added] = faces_.try_emplace(key, nullptr);
  if (added) {
    cairo_font_face_t* face = cairo_user_font_face_create();
    auto* font = new Font;
    font->N11 = n11, font->N12 = n12, font->N22 = n22;
    font->HalfPen = pen / 2;
    font->Round = round;
    cairo_font_face_set_user_data(face, &kFontKey, font,
                                  [](void* f) { delete static_cast<Font*>(f); });
    cairo_user_font_face_set_init_func(face, InitFont);
    cairo_user_font_face_set_render_glyph_func(face, RenderGlyph);
    it->second = face;
  }
  auto* font = const_cast<Font*>(FontOf(it->second));
  if (!font->Known[glyph.Code]) {
    font->Strokes[glyph.Code].assign(glyph.Strokes.begin(), glyph.Strokes.end());
    font->Known[glyph.Code] = true;
  } else if (!SameStrokes(glyph.Strokes, font->Strokes[glyph.Code])) {
    return false;
  }
  placed.Face = it->second;
  placed.Matrix = {size * cx, size * cy, -size * cy, size * cx};
  placed.X = glyph.X0;
  placed.Y = glyph.Y0;
  placed.Code = glyph.Code;
  return true;
}

}  // namespace ulmar

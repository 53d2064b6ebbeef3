#include "platform/canvas/pdf_glyph_fonts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace ulmar {

struct PdfGlyphFonts::Font {
  double HalfPen = 0.5;
  bool Round = false;                             // round ends besides the round joins of every pen
  std::vector<std::vector<TGlyphStroke>> Glyphs;  // from the first point
  std::unordered_map<std::string, unsigned long> Index;  // by the strokes' bytes
};

namespace {

const cairo_user_data_key_t kFontKey{};

PdfGlyphFonts::Font* FontOf(cairo_font_face_t* face) {
  return static_cast<PdfGlyphFonts::Font*>(cairo_font_face_get_user_data(face, &kFontKey));
}

cairo_status_t InitFont(cairo_scaled_font_t* scaled, cairo_t*, cairo_font_extents_t* extents) {
  const PdfGlyphFonts::Font* font = FontOf(cairo_scaled_font_get_font_face(scaled));
  const double reach = PdfGlyphFonts::kReach + (font ? font->HalfPen : 0);
  extents->ascent = extents->descent = reach;
  extents->height = 2 * reach;
  extents->max_x_advance = extents->max_y_advance = reach;
  return CAIRO_STATUS_SUCCESS;
}

void Disc(cairo_t* cr, TPoint at, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, at.X, at.Y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// The strokes as one outline filled by the non-zero rule, not as a stroke: a PDF glyph
// that strokes would take the stroking colour, which showing text does not set. A rectangle
// along each line and a disc at each join (and at each end of a round pen), all turning the
// same way, unite into what the pen covers.
cairo_status_t RenderGlyph(cairo_scaled_font_t* scaled, unsigned long index, cairo_t* cr,
                           cairo_text_extents_t* extents) {
  extents->x_advance = 0;  // every glyph is placed on its own
  const PdfGlyphFonts::Font* font = FontOf(cairo_scaled_font_get_font_face(scaled));
  if (!font || index >= font->Glyphs.size()) return CAIRO_STATUS_SUCCESS;
  const std::vector<TGlyphStroke>& strokes = font->Glyphs[index];
  const double h = font->HalfPen;
  cairo_new_path(cr);
  for (size_t i = 1; i < strokes.size(); ++i) {
    if (!strokes[i].Draw) continue;
    const TPoint a = strokes[i - 1].At, b = strokes[i].At;
    const double length = std::hypot(double(b.X - a.X), double(b.Y - a.Y));
    if (!(length > 0)) continue;  // as LineTo to the pen position draws nothing
    const double nx = -(b.Y - a.Y) / length * h, ny = (b.X - a.X) / length * h;
    cairo_move_to(cr, a.X - nx, a.Y - ny);
    cairo_line_to(cr, b.X - nx, b.Y - ny);
    cairo_line_to(cr, b.X + nx, b.Y + ny);
    cairo_line_to(cr, a.X + nx, a.Y + ny);
    cairo_close_path(cr);
    const bool joined = i + 1 < strokes.size() && strokes[i + 1].Draw;
    if (font->Round || joined) Disc(cr, b, h);
    if (font->Round && !strokes[i - 1].Draw) Disc(cr, a, h);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfGlyphFonts::~PdfGlyphFonts() {
  // Cairo may keep a face in its caches; its font goes with the face's last reference.
  for (auto& [width, face] : faces_) cairo_font_face_destroy(face);
}

bool PdfGlyphFonts::Place(std::span<const TGlyphStroke> strokes, int width, TPlacedGlyph& placed) {
  if (strokes.empty()) return false;
  const TPoint origin = strokes.front().At;
  // The key alone is made for a glyph placed before: the strokes are copied only for a new one.
  std::string key;
  key.reserve(strokes.size() * 9);
  for (const TGlyphStroke& s : strokes) {
    const int64_t dx = int64_t(s.At.X) - origin.X, dy = int64_t(s.At.Y) - origin.Y;
    if (std::abs(dx) > kReach || std::abs(dy) > kReach) return false;
    const int32_t values[2] = {int32_t(dx), int32_t(dy)};
    key.append(reinterpret_cast<const char*>(values), sizeof values);
    key.push_back(s.Draw ? 1 : 0);
  }
  width = std::max(1, width);
  auto [it, added] = faces_.try_emplace(width, nullptr);
  if (added) {
    cairo_font_face_t* face = cairo_user_font_face_create();
    auto* font = new Font;
    font->HalfPen = width / 2.0;
    font->Round = width > 1;
    cairo_font_face_set_user_data(face, &kFontKey, font,
                                  [](void* f) { delete static_cast<Font*>(f); });
    cairo_user_font_face_set_init_func(face, InitFont);
    cairo_user_font_face_set_render_glyph_func(face, RenderGlyph);
    it->second = face;
  }
  Font& font = *FontOf(it->second);
  auto [known, fresh] = font.Index.try_emplace(std::move(key), font.Glyphs.size());
  if (fresh) {
    std::vector<TGlyphStroke>& glyph = font.Glyphs.emplace_back();
    glyph.reserve(strokes.size());
    for (const TGlyphStroke& s : strokes)
      glyph.push_back({{s.At.X - origin.X, s.At.Y - origin.Y}, s.Draw});
  }
  placed.Face = it->second;
  placed.Index = known->second;
  placed.X = origin.X;
  placed.Y = origin.Y;
  return true;
}

}  // namespace ulmar

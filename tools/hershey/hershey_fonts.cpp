/*
 * Turns the text of a Hershey font into the bytes of a BGI stroked font. ParseJhf reads records
 * into glyphs whose Y counts down; the two writers turn these into glyphs with Y up, keyed by
 * character code in an ordered map, and Assemble lays the map out as a file. WriteBgiFont measures
 * from the baseline and the left bound and adds accented letters for the Czech pages, while
 * WriteBgiSymbolFont keeps Hershey's origin and numbers the glyphs from 1. Failure is returned,
 * not thrown: nullopt from the parser, an empty vector from the writers.
 */
#include "hershey/hershey_fonts.h"

#include <algorithm>
#include <map>

#include "model/text/code_page.h"

namespace ulmar::hershey {

namespace {

// Hershey writes a coordinate as one character with 'R' as zero, so 'M' is -5 and 'W' is 5.
int Coordinate(char c) { return c - 'R'; }

enum class Accent { kAcute, kCaron, kRing };

// The Czech letters by their Windows-1250 bytes; the base letter comes from WinToIBM.
struct CzechLetter {
  unsigned char win;
  Accent accent;
};
constexpr CzechLetter kCzech[] = {
    {0xC1, Accent::kAcute}, {0xC9, Accent::kAcute}, {0xCD, Accent::kAcute}, {0xD3, Accent::kAcute},
    {0xDA, Accent::kAcute}, {0xDD, Accent::kAcute}, {0xE1, Accent::kAcute}, {0xE9, Accent::kAcute},
    {0xED, Accent::kAcute}, {0xF3, Accent::kAcute}, {0xFA, Accent::kAcute}, {0xFD, Accent::kAcute},
    {0xC8, Accent::kCaron}, {0xCF, Accent::kCaron}, {0xCC, Accent::kCaron}, {0xD2, Accent::kCaron},
    {0xD8, Accent::kCaron}, {0x8A, Accent::kCaron}, {0x8D, Accent::kCaron}, {0x8E, Accent::kCaron},
    {0xE8, Accent::kCaron}, {0xEF, Accent::kCaron}, {0xEC, Accent::kCaron}, {0xF2, Accent::kCaron},
    {0xF8, Accent::kCaron}, {0x9A, Accent::kCaron}, {0x9D, Accent::kCaron}, {0x9E, Accent::kCaron},
    {0xD9, Accent::kRing},  {0xF9, Accent::kRing},
};

// The accent's strokes, x from the centre and y up from the base letter's top.
std::vector<std::vector<Point>> AccentStrokes(Accent a) {
  switch (a) {
    case Accent::kAcute: return {{{-1, 2}, {2, 6}}};
    case Accent::kCaron: return {{{-3, 6}, {0, 3}, {3, 6}}};
    case Accent::kRing:
      // The ring repeats its first point at the end, since a run is drawn as an open line and
      // would otherwise leave a gap.
      return {{{-1, 2}, {1, 2}, {2, 3}, {2, 5}, {1, 6}, {-1, 6}, {-2, 5}, {-2, 3}, {-1, 2}}};
  }
  return {};
}

// A glyph in the font's own frame: x from the left bound, y up from the baseline.
struct BgiGlyph {
  int Advance = 0;
  std::vector<std::vector<Point>> Strokes;
};

// With Left -5 and baseline 9, the point (-5, -12) becomes (0, 21): the subtraction from the
// baseline also turns Y upwards.
BgiGlyph ToBgi(const Glyph& g, int baseline) {
  BgiGlyph b;
  b.Advance = g.Right - g.Left;
  for (const auto& run : g.Strokes) {
    std::vector<Point> r;
    for (const Point& p : run) r.push_back({p.X - g.Left, baseline - p.Y});
    b.Strokes.push_back(r);
  }
  return b;
}

// The accent sits over the middle of the advance and above the highest point of the base. For an
// advance of 19 and a top of 21, the acute runs from (8, 23) to (11, 27). The advance stays that
// of the base letter.
BgiGlyph Compose(const BgiGlyph& base, Accent accent) {
  BgiGlyph g = base;
  int top = 0;
  for (const auto& run : base.Strokes)
    for (const Point& p : run) top = std::max(top, p.Y);
  const int centre = base.Advance / 2;
  for (auto run : AccentStrokes(accent)) {
    for (Point& p : run) p = {p.X + centre, p.Y + top};
    g.Strokes.push_back(run);
  }
  return g;
}

// The degree sign, which Hershey's text fonts lack: a small ring under the cap line, at
// its place in CP852 and in Kamenický alike.
constexpr int kDegreeCode = 0xF8;
BgiGlyph Degree(int cap) {
  BgiGlyph g;
  g.Advance = 10;
  // The ring spans cap - 4 to cap, so its top touches the cap line; with a cap of 21 it lies
  // between 17 and 21.
  const int y = cap - 3;
  g.Strokes.push_back({{4, y + 3}, {6, y + 3}, {7, y + 2}, {7, y}, {6, y - 1}, {4, y - 1},
                       {3, y}, {3, y + 2}, {4, y + 3}});
  return g;
}

// The range of a signed seven-bit number; the eighth bit of each byte carries the pen command.
bool Fits(int v) { return v >= -64 && v <= 63; }

// The font file of glyphs by code from `first` on, with the cap height given.
std::vector<uint8_t> Assemble(const std::map<int, BgiGlyph>& glyphs, int first, int cap) {
  const int kFirst = first;
  const int last = glyphs.rbegin()->first;
  const int count = last - kFirst + 1;
  std::vector<uint8_t> strokes;
  std::vector<uint16_t> offsets;
  std::vector<uint8_t> widths;
  for (int c = kFirst; c <= last; ++c) {
    offsets.push_back(static_cast<uint16_t>(strokes.size()));
    auto it = glyphs.find(c);
    const BgiGlyph g = it == glyphs.end() ? BgiGlyph{} : it->second;
    widths.push_back(static_cast<uint8_t>(std::clamp(g.Advance, 0, 255)));
    for (const auto& run : g.Strokes) {
      for (size_t i = 0; i < run.size(); ++i) {
        if (!Fits(run[i].X) || !Fits(run[i].Y)) return {};
        // The high bits of the pair are the command: set and clear moves the pen, both set draws.
        // Point (5, 21) is 0x85 0x15 as the start of a run and 0x85 0x95 after it.
        strokes.push_back(static_cast<uint8_t>((run[i].X & 0x7F) | 0x80));
        strokes.push_back(static_cast<uint8_t>((run[i].Y & 0x7F) | (i > 0 ? 0x80 : 0)));
      }
    }
    if (!Fits(g.Advance)) return {};
    // Each glyph ends with a move to its advance on the baseline, then a pair without high bits,
    // which ends the glyph.
    strokes.push_back(static_cast<uint8_t>((g.Advance & 0x7F) | 0x80));
    strokes.push_back(0);
    strokes.push_back(0);
    strokes.push_back(0);
  }
  std::vector<uint8_t> file = {'P', 'K', 8, 8};
  const std::string note = "BGI stroked font from the Hershey fonts\r\n\x1A";
  file.insert(file.end(), note.begin(), note.end());
  // The prefix is padded to 128 bytes, where the font header starts.
  file.resize(128, 0);
  // Strokes begin after the 16 header bytes, two offset bytes per glyph and one width byte per
  // glyph. For 95 glyphs that is 301, stored low byte first as 0x2D 0x01.
  const size_t start = 16 + 3 * static_cast<size_t>(count);
  const uint8_t header[16] = {'+',
                              static_cast<uint8_t>(count),
                              0,
                              0,
                              static_cast<uint8_t>(kFirst),
                              static_cast<uint8_t>(start & 0xFF),
                              static_cast<uint8_t>(start >> 8),
                              0,
                              static_cast<uint8_t>(cap),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0};
  file.insert(file.end(), header, header + 16);
  for (uint16_t o : offsets) {
    file.push_back(static_cast<uint8_t>(o & 0xFF));
    file.push_back(static_cast<uint8_t>(o >> 8));
  }
  file.insert(file.end(), widths.begin(), widths.end());
  file.insert(file.end(), strokes.begin(), strokes.end());
  return file;
}

bool SamePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Point& p, const Point& q) { return p.X == q.X && p.Y == q.Y; });
}

// Bounds count as well as strokes, and the runs must come in the same order. The four-iterator
// std::equal yields false for unequal lengths instead of reading past the shorter one.
bool Same(const Glyph& a, const Glyph& b) {
  return a.Left == b.Left && a.Right == b.Right &&
         std::equal(a.Strokes.begin(), a.Strokes.end(), b.Strokes.begin(), b.Strokes.end(),
                    SamePoints);
}

}  // namespace

// A record is five characters that are skipped, a three-character count, then that many character
// pairs, the first being the left and right bounds. Count 3 with "MWRFRT" gives bounds -5 and 5
// and one run from (0, -12) to (0, 2). Text of blanks alone gives an empty list, not a failure.
std::optional<std::vector<Glyph>> ParseJhf(const std::string& text) {
  std::vector<Glyph> glyphs;
  size_t at = 0;
  while (at < text.size()) {
    if (text.find_first_not_of(" \r\n", at) == std::string::npos) break;
    if (at + 8 > text.size()) return std::nullopt;
    int count = 0;
    try {
      count = std::stoi(text.substr(at + 5, 3));
    } catch (...) {
      return std::nullopt;
    }
    at += 8;
    std::string pairs;
    while (static_cast<int>(pairs.size()) < 2 * count && at < text.size()) {
      // Line breaks are dropped but blanks are kept, because a blank is half of the pen-up pair "
      // R".
      if (text[at] != '\n' && text[at] != '\r') pairs += text[at];
      ++at;
    }
    if (count < 1 || static_cast<int>(pairs.size()) < 2 * count) return std::nullopt;
    Glyph g;
    g.Left = Coordinate(pairs[0]);
    g.Right = Coordinate(pairs[1]);
    std::vector<Point> run;
    for (int i = 1; i < count; ++i) {
      const char cx = pairs[2 * i], cy = pairs[2 * i + 1];
      if (cx == ' ' && cy == 'R') {
        if (!run.empty()) g.Strokes.push_back(run);
        run.clear();
        continue;
      }
      run.push_back({Coordinate(cx), Coordinate(cy)});
    }
    if (!run.empty()) g.Strokes.push_back(run);
    glyphs.push_back(g);
    const size_t next = text.find('\n', at);
    at = next == std::string::npos ? text.size() : next + 1;
  }
  return glyphs;
}

std::vector<uint8_t> WriteBgiFont(const std::vector<Glyph>& ascii, FontCodePage page) {
  constexpr int kFirst = 32;
  if (ascii.size() < 95) return {};
  // Baseline and cap from "H": its lowest point stands on the baseline.
  const Glyph& h = ascii['H' - kFirst];
  // Y still counts down here, so the lowest point has the largest Y. An H from -12 to 9 gives
  // baseline 9 and cap 21.
  int low = -1000, high = 1000;
  for (const auto& run : h.Strokes)
    for (const Point& p : run) low = std::max(low, p.Y), high = std::min(high, p.Y);
  const int cap = low - high;
  std::map<int, BgiGlyph> glyphs;
  for (int c = kFirst; c <= 126; ++c) glyphs[c] = ToBgi(ascii[c - kFirst], low);
  if (page != FontCodePage::kIbm) {
    for (const CzechLetter& l : kCzech) {
      const std::string win(1, static_cast<char>(l.win));
      const std::string target = page == FontCodePage::kLatin2 ? WinTo852(win) : WinToKAM(win);
      const unsigned char base = static_cast<unsigned char>(WinToIBM(win)[0]);
      const unsigned char code = static_cast<unsigned char>(target[0]);
      // The base must be one of the ASCII glyphs already stored, and a code below 128 would
      // overwrite one of them. Hence the ASCII loop runs first.
      if (base < kFirst || base > 126 || code < 128) continue;
      glyphs[code] = Compose(glyphs[base], l.accent);
    }
    glyphs[kDegreeCode] = Degree(cap);
  }
  return Assemble(glyphs, kFirst, cap);
}

std::vector<uint8_t> WriteBgiSymbolFont(const std::vector<Glyph>& hershey) {
  std::map<int, BgiGlyph> glyphs;
  // The pointers stay valid because the input vector is not changed during the loop.
  std::vector<const Glyph*> taken;
  int cap = 0;
  for (const Glyph& g : hershey) {
    // Glyphs without strokes are passed over and take no code. The limit of 255 keeps the count
    // within its header byte.
    if (g.Strokes.empty() || glyphs.size() >= 255) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const Glyph* t) { return Same(*t, g); }))
      continue;
    taken.push_back(&g);
    BgiGlyph b;
    b.Advance = g.Right - g.Left;
    int low = 1000, high = -1000;
    for (const auto& run : g.Strokes) {
      std::vector<Point> r;
      for (const Point& p : run) {
        // Only Y is turned; X is not shifted by Left, so the origin stays where the symbol's point
        // is.
        r.push_back({p.X, -p.Y});
        low = std::min(low, -p.Y);
        high = std::max(high, -p.Y);
      }
      b.Strokes.push_back(r);
    }
    cap = std::max(cap, high - low);
    // The size is read before the new entry is inserted, so the first glyph gets 1 and the codes
    // run without gaps.
    glyphs[static_cast<int>(glyphs.size()) + 1] = b;
  }
  // A cap of 0 arises when all the glyphs are flat, such as a lone horizontal line.
  if (glyphs.empty() || cap < 1 || cap > 255) return {};
  return Assemble(glyphs, 1, cap);
}

}  // namespace ulmar::hershey

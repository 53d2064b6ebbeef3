#pragma once
// Pens, brushes and fonts of a canvas: plain values that callers change in place and the
// canvas reads at its next operation. Enumerations keep the platform's ordinals and names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/color.h"

namespace ulmar {

enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
inline constexpr std::array<std::string_view, 7> kPenStyleNames = {
    "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};

enum TPenMode : uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
inline constexpr std::array<std::string_view, 16> kPenModeNames = {
    "pmBlack",       "pmWhite",      "pmNop",         "pmNot",        "pmCopy",  "pmNotCopy",
    "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
    "pmMask",        "pmNotMask",    "pmXor",         "pmNotXor"};

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
inline constexpr std::array<std::string_view, 8> kBrushStyleNames = {
    "bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
    "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};

// Font styles are a set: bit (1 << ordinal).
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
inline constexpr std::array<std::string_view, 4> kFontStyleNames = {"fsBold", "fsItalic",
                                                                    "fsUnderline", "fsStrikeOut"};
using TFontStyles = uint8_t;
constexpr TFontStyles FontStyleBit(TFontStyle s) { return TFontStyles(1u << s); }

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
inline constexpr std::array<std::string_view, 3> kFontPitchNames = {"fpDefault", "fpVariable",
                                                                    "fpFixed"};

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;  // pixels; 0 and 1 are the one-pixel cosmetic pen
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

// Height < 0 is the character (em) height in pixels, Height > 0 the cell height
// (ascent + descent). Size is in points at PixelsPerInch, which the canvas keeps equal to
// its vertical resolution.
class TFont {
public:
  std::string Name = "Arial";  // Windows-1250, as the system keeps its texts
  TColor Color = clBlack;
  TFontStyles Style = 0;
  uint8_t Charset = DEFAULT_CHARSET;
  TFontPitch Pitch = fpDefault;
  int Escapement = 0;  // tenths of a degree, counter-clockwise
  int PixelsPerInch = 96;

  int Height() const { return height_; }
  void SetHeight(int height) { height_ = height; }
  int Size() const;
  void SetSize(int points);
  bool Has(TFontStyle s) const { return (Style & FontStyleBit(s)) != 0; }

  friend bool operator==(const TFont&, const TFont&) = default;

private:
  int height_ = -11;  // 8 points at 96 pixels per inch
};

}  // namespace ulmar

/*
 * Builds palettes as TIntegerElement children whose position is the colour index, and holds the
 * one system palette of the process. New colours all end in AddColorName, while reads and writes
 * by index go through ColorAt. SystemColorPalette makes the shared palette on demand,
 * InitSystemColorPalette replaces the object, and NactiBarvickuZeSouboru refills the existing
 * object and then records the file in PaletFile.
 */
#include "render/colors/color_palette.h"

#include "model/values/type_elements.h"
#include "platform/numbers/float_text.h"
#include "render/colors/palette_file.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TColorPalette, "E_color")

const std::array<TColor, 16> OrigColorTab = {
    0xFFFFFF, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x404080, 0x808080,
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x000000, 0x00FFFF, 0xC0C0C0};

std::string PaletFile;

namespace {

TColorPalette* system_palette = nullptr;

// Null both for an index out of range and for a child of another type, so the callers need just
// one check.
TIntegerElement* ColorAt(TColorPalette& palette, int index) {
  if (index < 0 || index >= palette.ElementsCount()) return nullptr;
  return dynamic_cast<TIntegerElement*>(palette.Get(index));
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Without a further comma the count is npos - start, which substr cuts to the rest of the
    // text. An empty text gives one empty part.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

void TColorPalette::NextRGBColor(const std::string& text) {
  const std::vector<std::string> parts = SplitAtCommas(text);
  auto component = [&](size_t i) -> uint8_t {
    // Only a part beyond the end counts as missing; the empty middle part of "1,,3" still goes to
    // StrToInt.
    if (i >= parts.size()) return 0;
    return static_cast<uint8_t>(StrToInt(parts[i]));
  };
  const uint8_t r = component(0), g = component(1), b = component(2);
  // The name ends at the next comma: "1,2,3,a,b" is named "a".
  AddColorName(RGB(r, g, b), parts.size() > 3 ? parts[3] : "Color");
}

void TColorPalette::NextColor(TColor color) {
  AddColorName(color, "Color " + std::to_string(ElementsCount()));
}

void TColorPalette::AddColorName(TColor color, const std::string& name) {
  AddElement(TIntegerElement::Create(name, color));
}

TColor TColorPalette::GetColor(int index) {
  TIntegerElement* entry = ColorAt(*this, index);
  return entry ? entry->Value : 0;
}

void TColorPalette::PutColor(int index, TColor color) {
  if (TIntegerElement* entry = ColorAt(*this, index)) entry->Value = color;
}

std::string TColorPalette::GetColorName(int index) {
  TIntegerElement* entry = ColorAt(*this, index);
  return entry ? entry->Name : std::string();
}

void TColorPalette::DescribeProperties(PropertyBuilder<TColorPalette>& b) {
  b.String("NextRGBColor", nullptr, &TColorPalette::NextRGBColor).Command();
  b.Integer("NextColor", nullptr, &TColorPalette::NextColor).Command();
}

TColorPalette* SystemColorPalette() {
  if (!system_palette) InitSystemColorPalette();
  return system_palette;
}

bool IsSystemColorPalette(const TColorPalette* palette) {
  return palette && palette == system_palette;
}

void InitSystemColorPalette() {
  // Frees the old object, so a pointer obtained earlier from SystemColorPalette must not be used
  // after this call.
  FreeSystemColorPalette();
  system_palette = New<TColorPalette>();
  for (TColor color : OrigColorTab) system_palette->NextColor(color);
}

void FreeSystemColorPalette() {
  if (system_palette) system_palette->Free();
  system_palette = nullptr;
}

bool NactiBarvickuZeSouboru(const std::string& fileName) {
  if (fileName.empty()) return false;
  const std::optional<std::vector<std::string>> lines = ReadPaletteFileLines(fileName);
  if (!lines) {
    PaletFile.clear();
    return false;
  }
  // The lines are parsed before the palette is emptied; otherwise a file without a usable line
  // would leave no colours.
  std::vector<TPaletteLine> colors;
  for (const std::string& line : *lines)
    if (std::optional<TPaletteLine> entry = ReadPaletteLine(line)) colors.push_back(*entry);
  if (colors.empty()) return false;
  TColorPalette* palette = SystemColorPalette();
  palette->FreeAll();
  for (const TPaletteLine& entry : colors) {
    // An unnamed colour is numbered by its place among the accepted lines: the third becomes
    // "Color 2".
    if (entry.Name.empty())
      palette->NextColor(entry.Color);
    else
      palette->AddColorName(entry.Color, entry.Name);
  }
  PaletFile = fileName;
  return true;
}

}  // namespace ulmar

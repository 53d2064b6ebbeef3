/*
 * Reads text styles from a parameter file and finds them by kind code. SetFileName replaces the
 * whole list: it collects the parameters between a STYL and an END section into one style through
 * ReadStyleValue, and adds it only if its integer values were readable.
 */
#include "render/strokes/text_styles.h"

#include <memory>

#include "model/core/world_hooks.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "render/params/parameter_reader.h"

namespace ulmar::bgifont {

ULMAR_DEFINE_CLASS(TTextStyle, "bgifont")
ULMAR_DEFINE_CLASS(TTextStyles, "bgifont")

void TTextStyles::DescribeProperties(PropertyBuilder<TTextStyles>& b) {
  b.String("FileName", &TTextStyles::FileName,
           [](TTextStyles& s, const std::string& v) { s.SetFileName(v); });
}

namespace {

// Reads one style parameter; false when an integer value does not read.
bool ReadStyleValue(TTextStyle& style, const std::string& name, const std::string& value) {
  // The field is written only after the range check, so a failed value leaves it unchanged.
  auto integer = [&](int32_t& field) {
    int64_t v = 0;
    if (!TryStrToInt(value, v) || v < INT32_MIN || v > INT32_MAX) return false;
    field = static_cast<int32_t>(v);
    return true;
  };
  // An unreadable real becomes 0 and does not drop the style, unlike an integer.
  auto real = [&]() {
    double v = 0;
    return TryStrToFloat(value, v) ? v : 0.0;
  };
  int32_t n = 0;
  if (name == "NAZEV") {
    style.Name = value;
  } else if (name == "DRUH") {
    return integer(style.DRUH);
  } else if (name == "REZIM") {
    const char c = value.empty() ? ' ' : AnsiUpperChar(value[0]);
    // Only the first letter counts, in either case; an empty or other value gives mode 1.
    style.REZIM = c == 'S' ? 0 : c == 'M' ? 2 : 1;
  } else if (name == "FONT") {
    if (!integer(n)) return false;
    style.FONT = static_cast<uint8_t>(n);
  } else if (name == "VYSKA") {
    style.VYSKA = real();
  } else if (name == "SIRKA") {
    style.SIRKA = real();
  } else if (name == "SKLON") {
    style.SKLON = real();
  } else if (name == "ROZESTUPY") {
    style.ROZESTUPY = real();
  } else if (name == "SILAPERA") {
    style.SILAPERA = real();
  } else if (name == "BARVA") {
    return integer(style.BARVA);
  } else if (name == "DRUHCARY") {
    return integer(style.DRUHCARY);
  }
  // Unknown parameter names are ignored.
  return true;
}

}  // namespace

void TTextStyles::SetFileName(const std::string& name) {
  FileName = name;
  // Clearing comes before the file test, so a missing file leaves no styles of the previous one.
  FreeAll();
  found_ = !name.empty() && FileExists(name);
  if (!found_) return;
  bool ok = false;
  TCteniParametru reader(name, ok);
  if (!ok) return;
  ElementPtr<TTextStyle> style;
  bool bad = false;
  bool is_parameter = false, is_section = false, end = false;
  std::string key, value;
  do {
    reader.DejRadek(is_parameter, is_section, end, key, value);
    if (is_section && value == "STYL") {
      style.reset(New<TTextStyle>());
      bad = false;
    } else if (is_section && value == "END") {
      // The list takes over the style only here; one still open when the file ends is discarded.
      if (style && !bad) AddElement(style.release());
      style.reset();
    } else if (is_parameter && style && !bad && !ReadStyleValue(*style, key, value)) {
      // Later parameters of this style are skipped, which keeps it to one message.
      bad = true;
      PostProtocolText("Chybná hodnota " + key + " = " + value + " v textovém stylu " +
                       style->Name + " (" + FileName + ")");
    }
  } while (!end);
}

// With several styles of one code, the first in the list wins.
TTextStyle* TTextStyles::GetStyleOfCode(int32_t code) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* style = dynamic_cast<TTextStyle*>(Get(i));
    if (style && style->DRUH == code) return style;
  }
  return nullptr;
}

}  // namespace ulmar::bgifont

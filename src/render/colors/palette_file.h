#pragma once
// The palette file ("PALETA.TXT"): one colour a line, three components on a 0-63 scale
// separated by blanks, then the rest of the line as the colour's name.
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/color.h"

namespace ulmar {

struct TPaletteLine {
  TColor Color = 0;
  std::string Name;  // the rest of the line after the third number, its blank included
};

// One line; nothing when it does not start with three numbers. Components are clamped to
// 0-63 (a larger one would spill into the next channel) and scaled by 4, plus 3 above 128.
std::optional<TPaletteLine> ReadPaletteLine(const std::string& line);
// "  R   G   B name" with the components divided by 4, each in 3 characters and a blank; a
// name that brings its own leading blank gets no second one, so that a line read and written
// again stays the same.
std::string WritePaletteLine(TColor color, const std::string& name);

// The lines of a palette file; nothing when it cannot be opened (internal path).
std::optional<std::vector<std::string>> ReadPaletteFileLines(const std::string& fileName);
// Writes the lines with CR LF ends; EFCreateError when the file cannot be written.
void WritePaletteFileLines(const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace ulmar

#pragma once
// Characters between Windows-1250 and the code pages of the stroke fonts, for the characters
// that the letter tables of the code-page conversions pass by: CP852's own symbols (§, °, ×
// ...) and the nearest plain character of those the fonts lack (dashes, quotes, letters of
// other languages), so that a text never prints as other letters.
#include <cstdint>
#include <string>

namespace ulmar {

// A Windows-1250 text for the code-page-852 fonts: every character at its CP852 place, the
// characters CP852 lacks as their nearest ASCII ("„" '"', "–" '-'); a character with neither
// is left out and appended to `lacking`.
std::string WinToStrokeLatin2(const std::string& text, std::string& lacking);
// The Windows-1250 character of a code in the stroke fonts' code page (TStrokeCodePage); 0
// for none.
char StrokeCodeToWin(uint8_t code, uint8_t code_page);
// The nearest ASCII character of a Windows-1250 one (the letter without its accent, a plain
// dash or quote); 0 for none (§, °, ©, an accent alone).
char NearestAscii(char win);

}  // namespace ulmar

#pragma once
// Czech and Slovak accented letters between Windows-1250 and the code pages of older Czech
// software (CP852, ISO 8859-2, Kamenický, plain ASCII). Only the letters of the table change;
// every other character passes as it is, so a text keeps its length.
#include <string>

namespace ulmar {

// Results of cp_GetCodePage besides 1250 and 852.
constexpr int cpKamenicky = 1;
constexpr int cpNoAccents = 2;
constexpr int cpUndecided = 3;

// "Accented" means a code above 128 (128 itself counts as plain).
bool cp_IsIBM(const std::string& text);  // no accented character at all
bool cp_IsWin(const std::string& text);  // every accented character is a Windows-1250 letter
bool cp_Is852(const std::string& text);  // ... a CP852 letter
bool cp_IsKam(const std::string& text);  // ... a Kamenický letter
// 1250, 852, cpKamenicky, cpNoAccents or cpUndecided, from the first accented characters
// that only one of the three code pages holds.
int cp_GetCodePage(const std::string& text);

std::string WinTo_8859_2(const std::string& text);
std::string _8859_2ToWin(const std::string& text);
std::string WinTo852(const std::string& text);
std::string cp852ToWin(const std::string& text);
std::string WinToKAM(const std::string& text);
std::string WinToIBM(const std::string& text);  // accents removed

}  // namespace ulmar

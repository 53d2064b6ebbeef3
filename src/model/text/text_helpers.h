#pragma once
// Small text edits the whole system shares. Positions count from 1; the character #0
// counts as a blank where trimming is concerned.
#include <memory>
#include <string>
#include <vector>

namespace ulmar {

// Prefixes "T" to a non-empty name that does not start with "T" or "t"; the argument is
// changed and returned.
std::string CheckClassName(std::string& name);
std::string CheckClassName(const std::string& name);

// Replaces the first character that is a or b by the other one. Only characters 32..126
// take part; with another one nothing happens.
void SwapChars(std::string& text, char a, char b);

// Replaces the first occurrence of old_char (every one with `all`) by new_char; true when
// anything was replaced. Nothing for an empty text or old_char #0.
bool ChangeCharInString(std::string& text, char old_char, char new_char, bool all);

// The text between a leading and a trailing apostrophe, or the text unchanged.
std::string TakeFromApos(const std::string& text);
// Without leading and trailing blanks and #0: the system's trim.
std::string BezVnejsichMezer(const std::string& text);
// Without any blank or #0.
std::string RemoveAllSpaces(const std::string& text);
// The lines of a text, ended by CR LF, LF or CR; the last may lack its end.
std::vector<std::string> SplitLines(const std::string& all);
// The items of a comma-separated list, trimmed; empty items are left out.
std::vector<std::string> SplitCommaList(const std::string& text);

// "Vrstva12" -> "Vrstva" and 12; a text without a name part or without trailing digits
// gives "" and 0. GetNameEndNumber raises EConvertError when the digits exceed 32 bits.
std::string GetNameWithoutNumber(const std::string& text);
int32_t GetNameEndNumber(const std::string& text);

// An optional text kept as a heap handle (records that save space); null for none.
using TPString = std::unique_ptr<std::string>;
std::string GetPString(const TPString& handle);
void SetPString(TPString& handle, const std::string& text);

}  // namespace ulmar

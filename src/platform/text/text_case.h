#pragma once
// Case mapping and comparison of internal (Windows-1250) text.
//
// The "Ansi" forms follow the platform's locale rules for Czech text in Windows-1250:
// - upper and lower case pair every letter of the code page (Š/š, Ž/ž, Ł/ł, Ą/ą, Ő/ő, ...);
//   ß and µ have no upper-case form in the code page and stay as they are.
// - AnsiCompareText orders by Czech collation with case ignored:
//   1. base letters first: A..Z with the accented vowels and ď ť ň (and the other Central
//      European accented letters) sorting with their base letter; Č, Ř, Š, Ž are letters of
//      their own after C, R, S, Z; "ch" is one letter between H and I;
//   2. on a tie, the unaccented letter before the accented one, at the first difference;
//   3. blanks and punctuation sort before digits, digits before letters.
//   ß sorts as an accented S (a collator that expands it to "ss" would put it after "ss").
//   Two texts compare equal exactly when they are equal after AnsiUpperCase, so the order is
//   safe for bisection and sorted lookups.
// - AnsiCompareStr is the same order, with case deciding last: lower case before upper.
// The ASCII forms touch only 'a'..'z' / 'A'..'Z' and compare bytes after folding.
#include <string>
#include <string_view>

namespace ulmar {

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// <0, 0 or >0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Byte difference at the first mismatch after ASCII upper-casing, else the length difference.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

}  // namespace ulmar

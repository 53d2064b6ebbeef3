#pragma once
// Angles as text: whole degrees with decimal minutes, or with whole minutes and decimal
// seconds, the degree sign being the Windows-1250 character 0xB0.
//
// The text is the same under every locale: the decimal separator is always ".", and
// reading accepts "." or ",". A negative angle carries its sign once: a single angle as
// "-49° 30.000'", and in a position the hemisphere letter S or W instead of N or E.
#include <string>

namespace ulmar {

enum TWgs84Format { afMinutes, afSeconds };

// "49° 30.000'" or "49° 30' 36.0''".
std::string WGS84ToStr(double angle, TWgs84Format format);
// "[N50° 5.250', E14° 25.284']" or "[N50° 5' 15.0'', E14° 25' 17.0'']".
std::string WGS84ToStr(double latitude, double longitude, TWgs84Format format);
// Degrees, minutes and seconds of a single angle as written above (double precision); 0
// when the text cannot be read. A leading minus sign applies to the whole angle, also when
// the minutes and seconds repeat it.
double StrToWGS84(const std::string& text);

}  // namespace ulmar

#include "cartography/geodesy/angle_text.h"

#include <cmath>
#include <cstdio>

#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/numeric.h"

namespace ulmar {
namespace {

const char kDegree[] = "°";  // 0xB0 in the system's text

struct AngleParts {
  bool Negative = false;
  int64_t Degrees = 0;
  int64_t Minutes = 0;
  int64_t Fraction = 0;  // thousandths of a minute, or tenths of a second
};

// The magnitude rounded to the last digit shown and split in whole units, so that minutes
// or seconds never read 60 and the sign is written once.
bool Split(double angle, TWgs84Format format, AngleParts& parts) {
  if (!std::isfinite(angle) || std::fabs(angle) > 1e9) return false;
  const double magnitude = std::fabs(angle);
  parts.Negative = angle < 0;
  if (format == afMinutes) {
    const int64_t total = Round(magnitude * 60 * 1000);
    parts.Degrees = total / 60000;
    parts.Fraction = total % 60000;
  } else {
    const int64_t total = Round(magnitude * 60 * 600);
    parts.Degrees = total / 36000;
    parts.Minutes = total % 36000 / 600;
    parts.Fraction = total % 600;
  }
  if (parts.Degrees == 0 && parts.Minutes == 0 && parts.Fraction == 0) parts.Negative = false;
  return true;
}

std::string Magnitude(const AngleParts& p, TWgs84Format format) {
  char buf[96];
  const auto d = static_cast<long long>(p.Degrees);
  if (format == afMinutes) {
    std::snprintf(buf, sizeof buf, "%lld%s %lld.%03lld'", d, kDegree,
                  static_cast<long long>(p.Fraction / 1000),
                  static_cast<long long>(p.Fraction % 1000));
  } else {
    std::snprintf(buf, sizeof buf, "%lld%s %lld' %lld.%lld''", d, kDegree,
                  static_cast<long long>(p.Minutes), static_cast<long long>(p.Fraction / 10),
                  static_cast<long long>(p.Fraction % 10));
  }
  return buf;
}

std::string Hemisphere(double angle, TWgs84Format format, char positive, char negative) {
  AngleParts parts;
  if (!Split(angle, format, parts)) return FloatToStr(angle);
  return (parts.Negative ? negative : positive) + Magnitude(parts, format);
}

// A trimmed number; false when it does not convert.
bool ReadNumber(const std::string& text, double& value) {
  return TryStrToFloat(BezVnejsichMezer(text), value);
}

}  // namespace

std::string WGS84ToStr(double angle, TWgs84Format format) {
  AngleParts parts;
  if (!Split(angle, format, parts)) return FloatToStr(angle);
  return (parts.Negative ? "-" : "") + Magnitude(parts, format);
}

std::string WGS84ToStr(double latitude, double longitude, TWgs84Format format) {
  return "[" + Hemisphere(latitude, format, 'N', 'S') + ", " +
         Hemisphere(longitude, format, 'E', 'W') + "]";
}

double StrToWGS84(const std::string& text) {
  std::string rest = text;
  const size_t degree = rest.find(kDegree);
  if (degree == std::string::npos) return 0;
  const std::string degreeText = BezVnejsichMezer(rest.substr(0, degree));
  double degrees = 0;
  if (!ReadNumber(degreeText, degrees)) return 0;
  // Under a negative degree part, minutes and seconds count away from zero whether they
  // carry the sign again or not: "-49° 30'" and "-49° -30'" (each part truncated on its
  // own, as older writers did) both mean -49.5.
  const bool negative = !degreeText.empty() && degreeText[0] == '-';
  auto part = [negative](double value) { return negative ? -std::fabs(value) : value; };
  double result = degrees;
  rest.erase(0, degree + 1);

  const size_t minute = rest.find('\'');
  if (minute == std::string::npos) return result;
  double minutes = 0;
  if (!ReadNumber(rest.substr(0, minute), minutes)) return 0;
  result += part(minutes) / 60;
  rest.erase(0, minute + 1);

  const size_t second = rest.find("''");
  if (second == std::string::npos) return result;
  double seconds = 0;
  if (!ReadNumber(rest.substr(0, second), seconds)) return 0;
  result += part(seconds) / 60 / 60;
  if (!BezVnejsichMezer(rest.substr(second + 2)).empty()) return 0;
  return result;
}

}  // namespace ulmar

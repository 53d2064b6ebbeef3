/*
 * Classifies layer kinds, file extensions and layer paths by comparing text with fixed lists;
 * nothing is kept between calls. Comparisons are exact except in the line-kind test, which folds
 * case first, so callers of the other tests must pass upper-case text.
 */
#include "exchange/layers/layer_kinds.h"

#include <algorithm>
#include <array>

#include "platform/text/text_case.h"

namespace ulmar {
namespace {

bool OneOf(const std::string& text, std::initializer_list<const char*> items) {
  return std::any_of(items.begin(), items.end(), [&](const char* s) { return text == s; });
}

}  // namespace

bool IsModelLayerKind(const std::string& kind) {
  return OneOf(kind, {"LIN", "ARE", "PNT", "TXT", "LINSYM", "ELEMENT", "RAS"});
}

bool IsLineLayerKind(const std::string& kind) {
  const std::string upper = UpperCase(kind);
  return IsModelLayerKind(upper) || upper == "FILE" || upper == "TAB";
}

bool IsBlockLayerKind(const std::string& kind) {
  return OneOf(kind, {"LIN", "PNT", "ARE", "TXT", "LINSYM"});
}

bool IsPropertyChar(char c) {
  static constexpr std::array<char, 6> chars{'!', '+', '-', '<', '>', '@'};
  return std::find(chars.begin(), chars.end(), c) != chars.end();
}

// The dot is part of the comparison: ".SHP" gives "ARE", while "SHP" or ".shp" falls through to
// "FILE".
std::string LayerTypeForExt(const std::string& extension) {
  if (OneOf(extension, {".ARE", ".SHP"})) return "ARE";
  if (OneOf(extension, {".LIN", ".CRD"})) return "LIN";
  if (extension == ".PNT") return "PNT";
  if (OneOf(extension, {".TBX", ".TTX"})) return "TXT";
  if (OneOf(extension, {".RAS", ".RAK", ".TIF", ".CIT", ".BMP"})) return "RAS";
  if (OneOf(extension, {".DBF", ".DB"})) return "TAB";
  return "FILE";
}

// The fallback "FILE" of LayerTypeForExt fails this test, which separates recognised extensions
// from the rest.
bool OKLayerType(const std::string& kind) { return IsModelLayerKind(kind) || kind == "TAB"; }

bool FenraLayer(const std::string& extension) {
  return OneOf(extension, {".ARE", ".LIN", ".PNT", ".TBX", ".TTX", ".CRD"});
}

bool GoesIntoDirs(const std::string& path) { return !path.empty() && path[0] == '+'; }

// A colon counts wherever it stands in the path; an empty path is relative.
bool IsAbsoluteLayerPath(const std::string& path) {
  return path.find(':') != std::string::npos ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace ulmar

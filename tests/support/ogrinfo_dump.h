#pragma once
// What `ogrinfo -al` prints for a DBF: the field list and every feature's values (UTF-8), for
// comparing the table engine with GDAL.
#include <stdio.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ulmar::testing {

struct OgrField {
  std::string Name, Type;  // "String", "Integer", "Real", "Date", ...
  int Width = 0, Decimals = 0;
};

struct OgrFeature {
  int Fid = -1;
  std::map<std::string, std::optional<std::string>> Values;  // nullopt for "(null)"
  // A field that ogrinfo leaves out (unset) counts as null.
  std::optional<std::string> Value(const std::string& name) const {
    auto it = Values.find(name);
    return it == Values.end() ? std::nullopt : it->second;
  }
};

struct OgrDump {
  std::vector<OgrField> Fields;
  std::vector<OgrFeature> Features;
};

inline OgrDump ParseOgrinfo(const std::string& text) {
  static const std::regex field(R"(^(\w+): (\w+) \((\d+)\.(\d+)\)$)");
  static const std::regex feature(R"(^OGRFeature\(.*\):(\d+)$)");
  static const std::regex value(R"(^  (\w+) \((\w+)\) = (.*)$)");
  OgrDump dump;
  std::istringstream in(text);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, feature)) {
      dump.Features.push_back({std::stoi(m[1]), {}});
    } else if (!dump.Features.empty() && std::regex_match(line, m, value)) {
      std::optional<std::string> v;
      if (m[3] != "(null)") v = m[3];
      dump.Features.back().Values[m[1]] = v;
    } else if (dump.Features.empty() && std::regex_match(line, m, field)) {
      dump.Fields.push_back({m[1], m[2], std::stoi(m[3]), std::stoi(m[4])});
    }
  }
  return dump;
}

// Runs `ogrinfo -al` on a host path; an empty text when GDAL is not there.
inline std::string RunOgrinfo(const std::string& path) {
  std::string out;
  if (FILE* pipe = ::popen(("ogrinfo -al '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace ulmar::testing

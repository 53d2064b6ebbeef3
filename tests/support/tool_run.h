#pragma once
// Runs the independent tools the raster tests compare with, capturing their output.
#include <stdio.h>

#include <string>

namespace ulmar::testing {

struct ToolResult {
  int Status = -1;
  std::string Output;  // standard output and standard error
};

inline ToolResult RunTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  result.Status = ::pclose(pipe);
  return result;
}

// The number of differing pixels by ImageMagick's compare, -1 when it could not compare.
inline long DifferingPixels(const std::string& a, const std::string& b) {
  ToolResult r = RunTool("compare -metric AE '" + a + "' '" + b + "' null:");
  try {
    return std::stol(r.Output);
  } catch (...) {
    return -1;
  }
}

}  // namespace ulmar::testing

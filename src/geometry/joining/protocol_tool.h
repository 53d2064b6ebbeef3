#pragma once
// The base of the joining steps: lines appended to a plain-text protocol file.
#include <cstdint>
#include <string>

#include "geometry/joining/line_segments.h"
#include "model/tools/tool.h"

namespace ulmar {

class TProtocolTool : public TTool {
  ULMAR_CLASS(TProtocolTool, TTool)

  std::string Protocol;
  bool UseProtocol = false;
  int32_t ProtocoledLine = -1;  // -1: every line

  void SetProtocol(const std::string& file_name) { Protocol = file_name; }
  bool MakeProtocol(int32_t line_no) const;
  // One line appended to the file (relative paths lie in the project's directory). A file
  // that cannot be opened, or a device or special file, shows "Protocol <text> open error"
  // once and turns the protocol off: the run goes on without it.
  void AddToProtocol(const std::string& text);
  void CrdToProtocol(double x, double y, const std::string& text);
  // Hooks that write nothing.
  virtual void AbscToProtocol(TTopLinAbscissa* absc, const std::string& text);
  void AbscEntToProtocol(TEntity* entity);
  virtual void LinToProtocol(TPolyLineElement* line);

  static void DescribeProperties(PropertyBuilder<TProtocolTool>& b);
};

// The protocol settings of one step passed on to the next.
template <class From>
void PassProtocol(const From& from, TProtocolTool& to) {
  to.Protocol = from.Protocol;
  to.UseProtocol = from.UseProtocol;
  to.ProtocoledLine = from.ProtocoledLine;
}

}  // namespace ulmar

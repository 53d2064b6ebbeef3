/*
 * Writes the trace of the joining steps as plain text, opening and closing the file anew for each
 * appended line. Callers ask MakeProtocol whether a line is wanted, as AddToProtocol itself checks
 * only UseProtocol.
 */
#include "geometry/joining/protocol_tool.h"

#include <fstream>

#include "geometry/index/qtree_dump.h"
#include "model/text/number_text.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProtocolTool, "line_joining")

bool TProtocolTool::MakeProtocol(int32_t line_no) const {
  return UseProtocol && (ProtocoledLine == -1 || ProtocoledLine == line_no);
}

void TProtocolTool::AddToProtocol(const std::string& text) {
  if (!UseProtocol) return;
  const std::string host = WritableTextFilePath(Protocol);
  bool written = false;
  // An empty path skips the opening and ends in the message below, like a failed write.
  if (!host.empty()) {
    std::ofstream out(host, std::ios::app | std::ios::binary);
    if (out) {
      out << text << '\n';
      // Flushing before the stream is tested brings out errors of the buffered write, which the
      // destructor would swallow.
      out.flush();
      written = static_cast<bool>(out);
    }
  }
  if (written) return;
  UseProtocol = false;
  ShowMessage("Protocol " + text + " open error");
}

void TProtocolTool::CrdToProtocol(double x, double y, const std::string& text) {
  AddToProtocol(DoubleToStr(x, 17, 8) + DoubleToStr(y, 18, 8) + text);
}

void TProtocolTool::AbscToProtocol(TTopLinAbscissa*, const std::string&) {}

void TProtocolTool::AbscEntToProtocol(TEntity* entity) {
  if (!entity) return;
  for (int i = 0; i < entity->ElementsCount(); ++i)
    AbscToProtocol(dynamic_cast<TTopLinAbscissa*>(entity->Get(i)), "");
}

void TProtocolTool::LinToProtocol(TPolyLineElement*) {}

void TProtocolTool::DescribeProperties(PropertyBuilder<TProtocolTool>& b) {
  using P = TProtocolTool;
  b.String("Protocol", &P::Protocol, &P::SetProtocol);
  b.Boolean("UseProtocol", &P::UseProtocol, &P::UseProtocol);
  b.Integer("ProtocoledLine", &P::ProtocoledLine, &P::ProtocoledLine);
}

}  // namespace ulmar

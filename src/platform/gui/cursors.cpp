/*
 * One map from positive cursor numbers to file paths, shared by the setter, the lookup and the
 * clearing through Table().
 */
#include "platform/gui/cursors.h"

#include <map>

namespace ulmar {
namespace {
// Built on first use, so it doesn't depend on the initialization order of other statics.
std::map<TCursor, std::string>& Table() {
  static std::map<TCursor, std::string> table;
  return table;
}
}  // namespace

void SetScreenCursor(TCursor number, const std::string& file) {
  if (number <= 0) return;  // the platform's own stay
  if (file.empty())
    Table().erase(number);
  else
    Table()[number] = file;
}

std::string ScreenCursorFile(TCursor number) {
  auto found = Table().find(number);
  return found == Table().end() ? std::string() : found->second;
}

void ClearScreenCursors() { Table().clear(); }

}  // namespace ulmar

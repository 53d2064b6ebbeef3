/*
 * Runs a common dialog through the GUI service and splits filter strings into descriptions with
 * their masks.
 */
#include "platform/gui/dialogs.h"

#include "platform/gui/forms.h"

namespace ulmar {

bool TCommonDialog::Execute() {
  Fire(OnShow, *this);
  const bool accepted = Gui().ExecuteDialog(*this);
  Fire(OnClose, *this);
  return accepted;
}

std::vector<TFileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The piece after the last bar is stored before the loop ends, so "Text|*.a;*.b" gives two parts
  // and then one filter with two masks.
  for (size_t bar = filter.find('|');; bar = filter.find('|', start)) {
    parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<TFileFilter> result;
  // Parts are taken in pairs; a last description without masks is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter f{parts[i], {}};
    size_t from = 0;
    const std::string& masks = parts[i + 1];
    for (size_t semi = masks.find(';');; semi = masks.find(';', from)) {
      std::string mask = masks.substr(from, semi == std::string::npos ? semi : semi - from);
      if (!mask.empty()) f.Masks.push_back(mask);
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
    result.push_back(std::move(f));
  }
  return result;
}

}  // namespace ulmar

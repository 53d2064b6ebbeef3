/*
 * Turns a text such as "1,3-4" into an ordered set of page numbers, giving up on the whole text at
 * the first bad item.
 */
#include "shell/printing/page_list.h"

#include <charconv>

namespace ulmar {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t from = text.find_first_not_of(" \t");
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

std::optional<int> PageNumber(const std::string& text, int count) {
  const std::string t = Trimmed(text);
  int n = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), n);
  // from_chars stops quietly at the first character it cannot use, so the end is checked too: "3x"
  // is refused, not read as 3.
  if (t.empty() || error != std::errc() || end != t.data() + t.size() || n < 1 || n > count)
    return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::set<int>> ParsePageList(const std::string& text, int count) {
  std::set<int> pages;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    const std::string item = text.substr(from, comma == std::string::npos ? comma : comma - from);
    const size_t dash = item.find('-');
    // Without a dash this takes the whole item; "-3" leaves an empty first half and is refused.
    const std::optional<int> first = PageNumber(item.substr(0, dash), count);
    const std::optional<int> last =
        dash == std::string::npos ? first : PageNumber(item.substr(dash + 1), count);
    if (!first || !last || *last < *first) return std::nullopt;
    // Overlaps merge in the set: "1-3,2" gives 1, 2, 3.
    for (int n = *first; n <= *last; ++n) pages.insert(n);
    if (comma == std::string::npos) return pages;
    from = comma + 1;
  }
}

}  // namespace ulmar

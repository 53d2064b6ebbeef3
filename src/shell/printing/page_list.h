#pragma once
// The pages that "Pouze stránky:" names: numbers and ranges separated by commas ("1,3-4").
#include <optional>
#include <set>
#include <string>

namespace ulmar {

// The page numbers (from 1, at most `count`) or nothing when the text is malformed: an
// empty item, a non-number, a reversed range or a page beyond the count.
std::optional<std::set<int>> ParsePageList(const std::string& text, int count);

}  // namespace ulmar

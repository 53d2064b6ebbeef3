/*
 * Specializes EnumTraits for three drawing enumerations, so that each has a type name and a list
 * of value names; the lists come from the platform's name tables through EnumNameList, which
 * converts a table on first use and then returns the same vector.
 */
#pragma once
// The platform's pen, brush and font-style enumerations as published property types.
#include <string>
#include <vector>

#include "model/classes/published_property.h"
#include "platform/canvas/drawing_tools.h"

namespace ulmar {

template <class Names>
const std::vector<std::string>& EnumNameList(const Names& names) {
  // The static exists once for each type of Names, so each table passed in needs a type of its
  // own.
  static const std::vector<std::string> list(names.begin(), names.end());
  return list;
}

template <>
struct EnumTraits<TPenStyle> {
  static constexpr const char* TypeName = "TPenStyle";
  static const std::vector<std::string>& Names() { return EnumNameList(kPenStyleNames); }
};

template <>
struct EnumTraits<TBrushStyle> {
  static constexpr const char* TypeName = "TBrushStyle";
  static const std::vector<std::string>& Names() { return EnumNameList(kBrushStyleNames); }
};

template <>
struct EnumTraits<TFontStyle> {
  static constexpr const char* TypeName = "TFontStyle";
  static const std::vector<std::string>& Names() { return EnumNameList(kFontStyleNames); }
};

}  // namespace ulmar

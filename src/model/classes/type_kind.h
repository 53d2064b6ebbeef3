#pragma once
// The platform's run-time type kinds, numbered as the platform numbers them: the model
// stream and the property descriptors carry these numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace ulmar {

enum TTypeKind : int32_t {
  tkUnknown = 0,
  tkInteger = 1,
  tkChar = 2,
  tkEnumeration = 3,
  tkFloat = 4,
  tkString = 5,  // short string
  tkSet = 6,
  tkClass = 7,
  tkMethod = 8,
  tkWChar = 9,
  tkLString = 10,
  tkWString = 11,
  tkVariant = 12,
  tkArray = 13,
  tkRecord = 14,
  tkInterface = 15,
  tkInt64 = 16,
  tkDynArray = 17,
};

// Declared names by ordinal ("tkUnknown" ... "tkDynArray").
const std::vector<std::string>& TypeKindNames();

}  // namespace ulmar

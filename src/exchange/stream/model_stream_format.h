#pragma once
// The model stream: the system's own file format for element trees. After the raw signature
// every item is a typed value of the component-stream encoding.
#include <cstdint>
#include <string_view>

#include "model/classes/type_kind.h"

namespace ulmar {

inline constexpr std::string_view kModelStreamSignature = "ULM0";
inline constexpr std::string_view kModelStreamTitle = "G ULMAR";
inline constexpr std::string_view kModelStreamVersion = "4.0 BETA";
inline constexpr std::string_view kModelStreamComment = "No comment";

// Before a class record, where an element record gives its class ID.
inline constexpr int32_t kClassRecordMarker = -1;
// An element-valued property: none, or its target's records follow as a nested list.
inline constexpr int32_t kNoElement = -1;
inline constexpr int32_t kElementByValue = -2;

// Nested element lists (targets stored by value) deeper than this are refused on reading
// and not written, so that a hostile file cannot exhaust the stack. Child lists do not nest:
// a tree of any depth is written and read.
inline constexpr int kMaxNestedLists = 64;

// Kinds whose values the stream carries.
inline bool IsStreamedKind(TTypeKind kind) {
  return (kind >= tkInteger && kind <= tkClass) || kind == tkLString;
}
inline bool IsStringKind(TTypeKind kind) { return kind == tkString || kind == tkLString; }
// A recorded kind loads into a live property of this kind.
inline bool CompatibleKinds(TTypeKind live, TTypeKind recorded) {
  return live == recorded || (IsStringKind(live) && IsStringKind(recorded));
}

}  // namespace ulmar

#pragma once
// The fixture and the element class of the condition-language tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"
#include "model/values/type_elements.h"
#include "script/script_classes.h"
#include "support/package_test.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with.
using ScriptTest = PackageTest<RegisterScriptClasses>;

enum class TTint : uint8_t { tiRed, tiBlue };

// An entity with a published property of every kind that conditions read, and one text
// property of its own ("PLOCHA") beside the published ones.
class TCondItem : public TOwnerEntity {
  ULMAR_CLASS(TCondItem, TOwnerEntity)

  int32_t I = 0;
  uint8_t B = 0;
  char C = 'c';
  bool F = false;
  TTint E = TTint::tiBlue;
  double X = 0;
  std::string S;
  TElement* Ref = nullptr;
  uint32_t Bits = 0;
  int64_t Big = 0;
  std::string Plocha;  // empty: the element has no PLOCHA

  std::string GetPropertyStringByName(const std::string& name) override;

  static void DescribeProperties(PropertyBuilder<TCondItem>& b);
};

class TCondSubItem : public TCondItem {
  ULMAR_CLASS(TCondSubItem, TCondItem)
};

}  // namespace ulmar::test

namespace ulmar {
template <>
struct EnumTraits<test::TTint> {
  static constexpr const char* TypeName = "TTint";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"tiRed", "tiBlue"};
    return names;
  }
};
}  // namespace ulmar

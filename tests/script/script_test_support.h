#pragma once
// The fixture and the element class of the condition-language tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/owner_entity.h"
#include "model/package.h"
#include "model/values/type_elements.h"
#include "platform/user_service.h"
#include "script/script_classes.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with.
class ScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({RegisterScriptClasses});
    live_at_start_ = LiveElementCount();
  }
  void TearDown() override {
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }

  ScopedHeadlessUser user;

private:
  size_t live_at_start_ = 0;
};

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

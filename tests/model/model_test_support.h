#pragma once
// Fixture and small element classes shared by the element-core tests.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/core/class_registry.h"
#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/user_service.h"

namespace ulmar::test {

// Every test ends with exactly the elements it began with, and sees the boxes it caused.
class ModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    live_at_start_ = LiveElementCount();
  }
  void TearDown() override {
    SetProtocolHook(nullptr);
    SetProcessMessagesHook(nullptr);
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }
  size_t Created() const { return LiveElementCount() - live_at_start_; }

  ScopedHeadlessUser user;
  std::vector<std::string> protocol;

private:
  size_t live_at_start_ = 0;
};

enum class TShade : uint8_t { shLight, shDark, shNone };

// An owner-keeping element with a property of every kind the core copies.
class TTestItem : public TOwnerElement {
  ULMAR_CLASS(TTestItem, TOwnerElement)

  int32_t Count = 0;
  double Ratio = 0;
  std::string Label;
  TEntity* Target = nullptr;  // a reference, not held
  bool Flag = false;
  TShade Shade = TShade::shLight;
  int16_t Small = 0;
  int32_t Hidden = 0;  // never stored
  std::string Note;    // stored only when Flag is set

  void SetTarget(TEntity* target) { Target = target; }

  static void DescribeProperties(PropertyBuilder<TTestItem>& b);
};

// Throws from RemoveOwner while armed: an error in the middle of a free.
class TFaultyItem : public TOwnerElement {
  ULMAR_CLASS(TFaultyItem, TOwnerElement)
  bool Armed = false;
  void RemoveOwner(TEntity* entity) override {
    if (Armed) {
      Armed = false;
      throw std::runtime_error("porucha");
    }
    inherited::RemoveOwner(entity);
  }
};

}  // namespace ulmar::test

namespace ulmar {
template <>
struct EnumTraits<test::TShade> {
  static constexpr const char* TypeName = "TShade";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"shLight", "shDark", "shNone"};
    return names;
  }
};
}  // namespace ulmar

// The readers of one kind beside a property's Get give what Get gives, for each form of
// getter that the entry can keep; a getter it cannot keep leaves the reader empty.
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

// The fields of TTestItem (published by field), read here through getters of other forms.
class TReadItem : public TTestItem {
  ULMAR_CLASS(TReadItem, TTestItem)

  int32_t Twice() const { return Count * 2; }
  const std::string& LabelRef() const { return Label; }
  std::string Shout() const { return Label + "!"; }
  TEntity* GetTarget() { return Target; }

  static void DescribeProperties(PropertyBuilder<TReadItem>& b) {
    using R = TReadItem;
    b.Integer("Twice", &R::Twice, nullptr);
    b.Integer<uint8_t>(
        "Byte", [](R& r) { return r.Count + 250; }, nullptr);
    const int32_t offset = 7;
    b.Integer(
        "Offset", [offset](R& r) { return r.Count + offset; }, nullptr);
    const std::string suffix = " (long enough to leave the small buffer of a string)";
    b.String(
        "Captures", [suffix](R& r) { return r.Label + suffix; }, nullptr);
    b.Char(
        "Initial", [](R& r) { return r.Label.empty() ? '\0' : r.Label[0]; }, nullptr);
    b.Float<float>(
        "Narrow", [](R& r) { return r.Ratio; }, nullptr);
    b.Float<long double>(
        "Third", [](R& r) { return r.Ratio / 3.0L; }, nullptr);
    b.Set<TShade>(
        "Bits", "TShades", [](R& r) { return static_cast<uint32_t>(r.Count); }, nullptr);
    b.String("LabelRef", &R::LabelRef, nullptr);
    b.String("Shout", &R::Shout, nullptr).StoredIf(&R::Flag);
    b.Element<TEntity>("TargetOf", &R::GetTarget, nullptr);
  }
};
ULMAR_DEFINE_CLASS(TReadItem, "property_readers_test")

class PropertyReaders : public ModelTest {
protected:
  const PropInfo& Property(const std::string& name) {
    const ClassInfo* cls = TReadItem::StaticClass();
    const int index = cls->PropertyIndex(name);
    EXPECT_GE(index, 0) << name;
    return *cls->Properties()[static_cast<size_t>(index)];
  }
};

TEST_F(PropertyReaders, GiveWhatGetGives) {
  ElementPtr<TReadItem> item(New<TReadItem>());
  ElementPtr<TEntity> target(New<TEntity>());
  item->Count = 21;
  item->Ratio = 0.1;
  item->Label = "Porost";
  item->Shade = TShade::shDark;
  item->Small = -3;
  for (const char* name :
       {"Count", "Twice", "Byte", "Offset", "Flag", "Shade", "Small", "Bits", "Initial"}) {
    const PropInfo& p = Property(name);
    ASSERT_NE(p.Read.Ordinal, nullptr) << name;
    EXPECT_EQ(p.Read.Ordinal(p, *item), std::get<int32_t>(p.Get(*item))) << name;
  }
  EXPECT_EQ(Property("Byte").Read.Ordinal(Property("Byte"), *item), 15) << "kept to a byte";
  // The stream's form of Get's value, to the last bit, for the values a double may hold.
  const double dmax = std::numeric_limits<double>::max();
  for (const double ratio : {0.1, -0.0, 5e-324, -2.5e-310, dmax, -HUGE_VAL, std::nan("")}) {
    item->Ratio = ratio;
    for (const char* name : {"Ratio", "Narrow", "Third"}) {
      const PropInfo& p = Property(name);
      ASSERT_NE(p.Read.Float, nullptr) << name;
      EXPECT_EQ(p.Read.Float(p, *item), LongDoubleToExtended(std::get<long double>(p.Get(*item))))
          << name << " " << ratio;
    }
  }
  item->Ratio = 0.1;
  std::string scratch;
  for (const char* name : {"Label", "LabelRef", "Shout", "Note"}) {
    const PropInfo& p = Property(name);
    ASSERT_NE(p.Read.Text, nullptr) << name;
    EXPECT_EQ(std::string(p.Read.Text(p, *item, scratch)), std::get<std::string>(p.Get(*item)))
        << name;
  }
  // The element's own string, not a copy; a made one lies in the scratch string.
  EXPECT_EQ(Property("LabelRef").Read.Text(Property("LabelRef"), *item, scratch).data(),
            item->Label.data());
  EXPECT_EQ(Property("Shout").Read.Text(Property("Shout"), *item, scratch).data(), scratch.data());

  for (const char* name : {"Target", "TargetOf"}) {
    const PropInfo& link = Property(name);
    ASSERT_NE(link.Read.Element, nullptr) << name;
    item->Target = nullptr;
    EXPECT_EQ(link.Read.Element(link, *item), nullptr) << name;
    item->Target = target.get();
    EXPECT_EQ(link.Read.Element(link, *item), target.get()) << name;
    EXPECT_EQ(link.Read.Element(link, *item), ElementByHandle(std::get<int32_t>(link.Get(*item))))
        << name;
  }
}

TEST_F(PropertyReaders, StoredConditionsReadTheSame) {
  ElementPtr<TReadItem> item(New<TReadItem>());
  for (const char* name : {"Note", "Shout"}) {
    const PropInfo& p = Property(name);
    ASSERT_NE(p.Read.StoredIf, nullptr) << name;
    for (bool flag : {false, true}) {
      item->Flag = flag;
      EXPECT_EQ(p.IsStoredOn(*item), flag) << name;
      EXPECT_EQ(p.StoredIf(*item), flag) << name;
    }
  }
  EXPECT_EQ(Property("Count").Read.StoredIf, nullptr);
  EXPECT_TRUE(Property("Count").IsStoredOn(*item));
}

// A getter that holds a string cannot be kept in the entry: Get alone reads it.
TEST_F(PropertyReaders, AGetterTooLargeToKeepHasOnlyGet) {
  ElementPtr<TReadItem> item(New<TReadItem>());
  item->Label = "x";
  const PropInfo& p = Property("Captures");
  EXPECT_EQ(p.Read.Text, nullptr);
  EXPECT_EQ(std::get<std::string>(p.Get(*item)),
            "x (long enough to leave the small buffer of a string)");
}

}  // namespace
}  // namespace ulmar::test

// Published properties by name: the text form of every type kind, both ways.
#include "model/core/property_text.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "model/classes/class_info.h"
#include "model/classes/published_property.h"
#include "model_test_support.h"
#include "platform/numbers/number_format.h"

namespace ulmar::test {
namespace {

// A property of every kind, plus the awkward ones: no writer, no reader, failing accessors.
class TPropProbe : public TOwnerElement {
  ULMAR_CLASS(TPropProbe, TOwnerElement)

  int32_t Count = 0;
  uint8_t Small = 0;
  uint32_t Big = 0;
  unsigned char Letter = 0;
  bool Flag = false;
  TShade Shade = TShade::shLight;
  // One bit per member of the set: 0b101 reads as 5, and bit 31 alone reads as 2147483648, not as
  // a negative number.
  uint32_t Shades = 0;
  double Ratio = 0;
  float Single = 0;
  std::string Short;
  std::string Label;
  TEntity* Target = nullptr;
  int64_t Wide = 0;
  // Starts as something other than none, since the text form reads 0;0 even for this value. A test
  // that wants to know whether a write got through has to look at the field.
  TMethod Handler{7, 9};
  int32_t Fixed = 42;
  int32_t Written = 0;

  void SetTarget(TEntity* target) { Target = target; }
  int32_t FailingRead() const { throw std::runtime_error("read"); }
  // Serves two properties: BadWrite, where the error ends as a message to the user, and
  // BadCommand, where it reaches the caller.
  void FailingWrite(int32_t) { throw EConvertError("write"); }
  TEntity* FailingTarget() const { throw std::runtime_error("read"); }

  static void DescribeProperties(PropertyBuilder<TPropProbe>& b) {
    b.Integer("Count", &TPropProbe::Count, &TPropProbe::Count);
    b.Integer<uint8_t>("Small", &TPropProbe::Small, &TPropProbe::Small);
    b.Integer<uint32_t>("Big", &TPropProbe::Big, &TPropProbe::Big);
    b.Char("Letter", &TPropProbe::Letter, &TPropProbe::Letter);
    b.Boolean("Flag", &TPropProbe::Flag, &TPropProbe::Flag);
    b.Enum<TShade>("Shade", &TPropProbe::Shade, &TPropProbe::Shade);
    b.Set<TShade>("Shades", "TShades", &TPropProbe::Shades, &TPropProbe::Shades);
    b.Float("Ratio", &TPropProbe::Ratio, &TPropProbe::Ratio);
    b.Float<float>("Single", &TPropProbe::Single, &TPropProbe::Single);
    b.ShortString("Short", &TPropProbe::Short, &TPropProbe::Short);
    b.String("Label", &TPropProbe::Label, &TPropProbe::Label);
    b.Element<TEntity>("Target", &TPropProbe::Target, &TPropProbe::SetTarget);
    b.Int64("Wide", &TPropProbe::Wide, &TPropProbe::Wide);
    b.Integer("Fixed", &TPropProbe::Fixed, nullptr);
    b.Integer("Written", nullptr, &TPropProbe::Written);
    b.Integer("BadRead", &TPropProbe::FailingRead, nullptr);
    b.Integer("BadWrite", &TPropProbe::Count, &TPropProbe::FailingWrite);
    // A reader that throws gives an empty text for an element, but "Err Ord Value" for the integer
    // BadRead.
    b.Element<TEntity>("BadTarget", &TPropProbe::FailingTarget, nullptr);
    b.Integer("BadCommand", nullptr, &TPropProbe::FailingWrite).Command();
  }
};

// No element class binds methods, so the method entry is added to the record list by hand.
void DescribeProbe(PropertyTable& table) {
  PropertyBuilder<TPropProbe> builder(table);
  TPropProbe::DescribeProperties(builder);
  // The entry lives in Own and All keeps its address, so entries of Own must stay where they are
  // when more are added. Being appended after the described ones makes OnChange the last property,
  // which the lookup test relies on.
  PropInfo& m = table.Own.emplace_back();
  m.Name = "OnChange";
  m.Kind = tkMethod;
  m.TypeName = "TNotifyEvent";
  m.DeclaredIn = table.Class;
  // The cast is unchecked: it holds because this table describes TPropProbe and the entry is used
  // on its elements. The writer's std::get throws std::bad_variant_access if the value is of
  // another kind.
  m.Get = [](TElement& e) -> PropValue { return static_cast<TPropProbe&>(e).Handler; };
  m.Set = [](TElement& e, const PropValue& v) {
    static_cast<TPropProbe&>(e).Handler = std::get<TMethod>(v);
    return true;
  };
  table.All.push_back(&m);
}

const ClassInfo* TPropProbe::StaticClass() {
  // Written out by hand so that DescribeProbe can be passed as the describing function; it adds
  // the method entry to what DescribeProperties gives. The static is built once, on the first
  // call.
  static const ClassInfo info("TPropProbe", TOwnerElement::StaticClass(), "property_text_test",
                              sizeof(TPropProbe), &ClassAccess::Make<TPropProbe>,
                              &ClassAccess::MakeBare<TPropProbe>, &DescribeProbe);
  return &info;
}

class PropertyText : public ModelTest {
protected:
  ElementPtr<TPropProbe> probe{New<TPropProbe>()};
  // Pins the decimal separator for each test, so that texts such as 2.5 do not depend on the
  // settings of the process.
  DecimalSeparatorPin point{'.'};
};

TEST_F(PropertyText, ReadsEveryKindInItsTextForm) {
  ElementPtr<TEntity> target(New<TEntity>());
  struct Case {
    const char* name;
    std::function<void(TPropProbe&)> set;
    std::string text;
  };
  // Some rows show fallbacks: a TShade of 9 has no name and reads as its number, 1.0 / 3 is given
  // to fifteen digits, and Written, which has no reader, and Wide, even when it holds 5, read as
  // empty.
  const Case cases[] = {
      {"Count", [](TPropProbe& p) { p.Count = -17; }, "-17"},
      {"Small", [](TPropProbe& p) { p.Small = 200; }, "200"},
      {"Big", [](TPropProbe& p) { p.Big = 4000000000u; }, "4000000000"},
      {"Letter", [](TPropProbe& p) { p.Letter = 'Q'; }, "Q"},
      {"Flag", [](TPropProbe& p) { p.Flag = true; }, "True"},
      {"Flag", [](TPropProbe& p) { p.Flag = false; }, "False"},
      {"Shade", [](TPropProbe& p) { p.Shade = TShade::shNone; }, "shNone"},
      {"Shade", [](TPropProbe& p) { p.Shade = static_cast<TShade>(9); }, "9"},
      {"Shades", [](TPropProbe& p) { p.Shades = 0b101; }, "5"},
      {"Shades", [](TPropProbe& p) { p.Shades = 0x80000000u; }, "2147483648"},
      {"Ratio", [](TPropProbe& p) { p.Ratio = 2.5; }, "2.5"},
      {"Ratio", [](TPropProbe& p) { p.Ratio = 1.0 / 3; }, "0.333333333333333"},
      {"Ratio", [](TPropProbe& p) { p.Ratio = 1e20; }, "1E20"},
      {"Single", [](TPropProbe& p) { p.Single = 0.5f; }, "0.5"},
      {"Label", [](TPropProbe& p) { p.Label = "Žluťoučký kůň"; }, "Žluťoučký kůň"},
      {"Target", [](TPropProbe& p) { p.Target = nullptr; }, "0"},
      {"Target", [&](TPropProbe& p) { p.Target = target.get(); }, std::to_string(target->Handle())},
      {"Wide", [](TPropProbe& p) { p.Wide = 5; }, ""},
      {"OnChange", [](TPropProbe&) {}, "0;0"},
      {"Fixed", [](TPropProbe&) {}, "42"},
      {"Written", [](TPropProbe& p) { p.Written = 3; }, ""},
      {"BadRead", [](TPropProbe&) {}, "Err Ord Value"},
      {"BadTarget", [](TPropProbe&) {}, ""},
  };
  for (const Case& c : cases) {
    c.set(*probe);
    EXPECT_EQ(GetPropStringByName(probe.get(), c.name), c.text) << c.name;
  }
}

TEST_F(PropertyText, WritesEveryKindFromText) {
  ElementPtr<TEntity> target(New<TEntity>());
  ElementPtr<TNameElement> not_an_entity(New<TNameElement>());
  THandle dead = 0;
  {
    ElementPtr<TEntity> gone(New<TEntity>());
    dead = gone->Handle();
  }
  const std::string live = std::to_string(target->Handle());
  struct Case {
    const char* name;
    std::string before;  // written first
    std::string text;
    std::string after;  // read back
  };
  // Unreadable text is treated by kind. Integers, floats and element handles take it as 0, so
  // Target given abc becomes null; Flag, Shade and Shades keep what they had. A number that names
  // a dead element or one of the wrong class also leaves Target alone. Small given 300 keeps the
  // low eight bits, 300 - 256 = 44.
  const Case cases[] = {
      {"Count", "5", "12", "12"},
      {"Count", "5", "abc", "0"},
      {"Count", "5", "", "0"},
      {"Count", "5", "99999999999", "0"},  // no 32-bit number
      {"Small", "1", "300", "44"},         // the field keeps its width
      {"Big", "1", "4000000000", "4000000000"},
      {"Big", "1", "-1", "0"},
      {"Letter", "a", "xyz", "x"},
      {"Letter", "a", "", std::string(1, '\0')},
      {"Flag", "False", "true", "True"},
      {"Flag", "False", "TRUE", "True"},
      {"Flag", "False", "True", "True"},
      {"Flag", "False", "1", "True"},
      {"Flag", "True", "0", "False"},
      {"Flag", "True", "ano", "True"},  // no such name: unchanged
      {"Flag", "False", "2", "False"},  // outside the type: unchanged
      {"Shade", "shLight", "SHDARK", "shDark"},
      {"Shade", "shLight", "2", "shNone"},
      {"Shade", "shDark", "shBright", "shDark"},
      {"Shade", "shDark", "-1", "shDark"},
      {"Shades", "0", "6", "6"},
      {"Shades", "6", "x", "6"},  // no number: unchanged
      {"Shades", "0", "4294967295", "4294967295"},
      {"Ratio", "1", "2.5", "2.5"},
      {"Ratio", "1", "2,5", "2.5"},
      {"Ratio", "1", "-1.25E3", "-1250"},
      {"Ratio", "1", "nic", "0"},
      {"Ratio", "1", "", "0"},
      {"Short", "", std::string(300, 'x'), std::string(255, 'x')},
      {"Label", "a", "", ""},
      {"Target", "0", live, live},
      {"Target", live, "0", "0"},
      {"Target", live, std::to_string(dead), live},                     // names nothing
      {"Target", live, std::to_string(not_an_entity->Handle()), live},  // wrong class
      {"Target", live, "abc", "0"},
      {"OnChange", "", "0;0", "0;0"},
      {"Fixed", "", "7", "42"},  // no writer
  };
  for (const Case& c : cases) {
    // An empty before means no first write, so the row starts from what the probe already holds;
    // one probe serves the whole table.
    if (!c.before.empty()) SetPropStringByName(probe.get(), c.name, c.before);
    // True says that the property was found, not that the value was taken: a refused text such as
    // ano for Flag returns it, and so does the write to Fixed.
    EXPECT_TRUE(SetPropStringByName(probe.get(), c.name, c.text)) << c.name << " " << c.text;
    EXPECT_EQ(GetPropStringByName(probe.get(), c.name), c.after) << c.name << " " << c.text;
  }
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(PropertyText, MethodsAcceptOnlyNone) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // Both halves must be numbers and both zero; a space after the semicolon is tolerated, a lone 0
  // is not enough.
  const Case cases[] = {{"0;0", true},    {"0; 0", true}, {"1;2", false},   {"0;5", false},
                        {"12345", false}, {"0", false},   {"abc;0", false}, {"", false}};
  for (const Case& c : cases) {
    // Set back to a value that is not none before each row, so an earlier accepted row cannot make
    // a refused one look accepted.
    probe->Handler = {7, 9};
    SetPropStringByName(probe.get(), "OnChange", c.text);
    EXPECT_EQ(probe->Handler == TMethod{}, c.accepted) << c.text;
  }
}

TEST_F(PropertyText, FloatsReadWithTheProcessSeparator) {
  // Takes over from the fixture's point for this test. Values are then shown with a comma, while
  // text with a point is still understood: 0.125 goes in and comes out as 0,125.
  DecimalSeparatorPin comma(',');
  probe->Ratio = 2.5;
  EXPECT_EQ(probe->GetPropertyStringByName("Ratio"), "2,5");
  probe->SetPropertyStringByName("Ratio", "0.125");
  EXPECT_EQ(probe->Ratio, 0.125);
  EXPECT_EQ(probe->GetPropertyStringByName("Ratio"), "0,125");
}

TEST_F(PropertyText, LookupByNameIgnoresLetterCaseAndTakesTheFirst) {
  // ID is inherited, not declared by the probe, and it comes before the probe's own properties.
  EXPECT_EQ(GetPropIndex(probe.get(), "ID"), 0);
  EXPECT_EQ(GetPropIndex(probe.get(), "count"), GetPropIndex(probe.get(), "COUNT"));
  EXPECT_EQ(GetPropName(probe.get(), GetPropIndex(probe.get(), "rAtIo")), "Ratio");
  EXPECT_EQ(GetPropIndex(probe.get(), "Nothing"), -1);
  EXPECT_EQ(GetPropIndex(nullptr, "ID"), -1);
  EXPECT_EQ(GetPropType(probe.get(), GetPropIndex(probe.get(), "Shades")), tkSet);
  // An index outside the table is answered without raising: 1000 gives tkUnknown, and -1 gives an
  // empty name.
  EXPECT_EQ(GetPropType(probe.get(), 1000), tkUnknown);
  EXPECT_EQ(GetPropName(probe.get(), -1), "");
  EXPECT_EQ(probe->GetLastPropertyIndex(), GetPropCount(probe.get()) - 1);
  EXPECT_EQ(GetPropName(probe.get(), probe->GetLastPropertyIndex()), "OnChange");
  probe->SetPropertyStringByName("label", "x");
  EXPECT_EQ(probe->Label, "x");
}

// A class of many names, among them one declared twice in different letter case: each
// name is found at its first index whatever case it is asked in, and near misses are not.
TEST(PropertyLookup, ManyNamesFindTheirFirstIndexInAnyCase) {
  // Static, so that the describing lambda below can use it without capturing it. Eight names are
  // listed first, so the numbered fields start at index 8: field17 is at 8 + 17 = 25 and FIELD39
  // at 47.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"Value", "VALUE", "Val", "Values", "ID", "Id2", "_x", "Čára"};
    for (int i = 0; i < 40; ++i) n.push_back("Field" + std::to_string(i));
    return n;
  }();
  const ClassInfo info("TManyNames", nullptr, "property_text_test", 0, nullptr, nullptr,
                       [](PropertyTable& table) {
                         for (const std::string& name : names) {
                           PropInfo& p = table.Own.emplace_back();
                           p.Name = name;
                           p.Kind = tkInteger;
                           table.All.push_back(&p);
                         }
                       });
  // Letter case is ignored for unaccented letters, but Čára is found as written and ČÁRA is not.
  // Near misses, such as a missing letter, a trailing space or Field40, one past the last, give
  // -1.
  const struct Case {
    std::string asked;
    int index;
  } cases[] = {{"Value", 0},  {"value", 0},  {"VALUE", 0},    {"vAlUe", 0},    {"Val", 2},
               {"VALUES", 3}, {"id", 4},     {"ID2", 5},      {"_X", 6},       {"Čára", 7},
               {"ČÁRA", -1},  {"Field0", 8}, {"FIELD39", 47}, {"field17", 25}, {"Field40", -1},
               {"Valu", -1},  {"", -1},      {"Value ", -1}};
  for (const Case& c : cases) EXPECT_EQ(info.PropertyIndex(c.asked), c.index) << c.asked;
  ASSERT_EQ(info.Properties().size(), names.size());
  // Index 1 is left out because VALUE is the second spelling of Value and is found at 0.
  for (size_t i = 0; i < names.size(); ++i)
    if (i != 1) {
      EXPECT_EQ(info.PropertyIndex(names[i]), int(i)) << names[i];
    }
}

TEST_F(PropertyText, MissingNamesAndReadOnlyPropertiesChangeNothing) {
  // False means no such property or no element; the read-only Fixed is found, so writing it
  // returns true and leaves 42.
  EXPECT_FALSE(SetPropStringByName(probe.get(), "NoSuch", "1"));
  EXPECT_TRUE(SetPropStringByName(probe.get(), "Fixed", "1"));
  EXPECT_EQ(probe->Fixed, 42);
  EXPECT_FALSE(SetPropStringByName(nullptr, "Count", "1"));
  EXPECT_EQ(GetPropStringByName(nullptr, "Count"), "");
  EXPECT_EQ(GetPropStringByName(probe.get(), "NoSuch"), "");
  EXPECT_FALSE(probe->HasPropertyByName("NoSuch"));
  EXPECT_TRUE(probe->HasPropertyByName("written"));
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(PropertyText, AWriterThatRaisesShowsTheBoxAndGoesNoFurther) {
  // The error stops inside the call, which still returns true, and the user gets one message with
  // the property's name and the text.
  EXPECT_TRUE(SetPropStringByName(probe.get(), "BadWrite", "3"));
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "Error filling property BadWrite by string 3");
}

TEST_F(PropertyText, ACommandThatRaisesTellsTheCaller) {
  // The same failing writer, but marked as a command: the exception passes through to the caller
  // and no message is recorded.
  EXPECT_THROW(SetPropStringByName(probe.get(), "BadCommand", "3"), EConvertError);
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(PropertyText, ElementOperationsByName) {
  ElementPtr<TTestItem> item(New<TTestItem>());
  EXPECT_EQ(item->GetPropertyStringByName("ID"), "-1");
  item->SetPropertyStringByName("ID", "12");
  EXPECT_EQ(item->ID, 12);
  // Text that is no number sets the ID to 0; it neither keeps 12 nor returns to the -1 of a new
  // element.
  item->SetPropertyStringByName("ID", "abc");
  EXPECT_EQ(item->ID, 0);

  item->SetPropertyLongIntByName("count", -8);
  EXPECT_EQ(item->Count, -8);
  EXPECT_EQ(item->GetPropertyLongIntByName("Count"), -8);
  EXPECT_EQ(item->GetPropertyLongIntByName("Label"), 0);  // no number
  EXPECT_EQ(item->GetPropertyLongIntByName("NoSuch"), 0);

  item->SetPropertyBooleanByName("Flag", true);
  EXPECT_TRUE(item->Flag);
  EXPECT_TRUE(item->GetPropertyBooleanByName("flag"));
  item->SetPropertyBooleanByName("Flag", false);
  EXPECT_FALSE(item->GetPropertyBooleanByName("Flag"));
  item->Label = "tak";
  EXPECT_TRUE(item->GetPropertyBooleanByName("Label"));  // begins with "t"
}

TEST_F(PropertyText, ObjectPropertiesByName) {
  ElementPtr<TEntity> target(New<TEntity>());
  ElementPtr<TNameElement> other(New<TNameElement>());
  EXPECT_TRUE(SetObjectPropByName(probe.get(), "Target", target.get()));
  EXPECT_EQ(GetObjectPropByName(probe.get(), "target"), target.get());
  // A wrong class is reported as false here, while the same attempt through the text form returns
  // true and changes nothing.
  EXPECT_FALSE(SetObjectPropByName(probe.get(), "Target", other.get()));  // wrong class
  EXPECT_EQ(probe->Target, target.get());
  EXPECT_FALSE(SetObjectPropByName(probe.get(), "Count", target.get()));  // not a class kind
  EXPECT_EQ(GetObjectPropByName(probe.get(), "Count"), nullptr);
  // Null is accepted as a value: it clears the property and counts as success.
  EXPECT_TRUE(SetObjectPropByName(probe.get(), "Target", nullptr));
  EXPECT_EQ(probe->Target, nullptr);
}

}  // namespace
}  // namespace ulmar::test

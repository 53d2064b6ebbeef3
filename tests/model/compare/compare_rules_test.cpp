/*
 * Checks the rule trees that tell a comparison which properties pair two elements and which are
 * compared. Rules are added by writing properties such as NewClassName, and CheckClassModel then
 * finds the record that applies to an element's class. That answer is cached, so one test edits
 * the tree in several ways and asks again after each edit. The last test runs a whole comparison
 * with records that carry no property lists.
 */
#include "model/compare/compare_rules.h"

#include <string>
#include <vector>

#include "compare_test_support.h"
#include "model/core/class_registry.h"

namespace ulmar::test {
namespace {

// Turns a missing record into "none", so that an answer can be compared as text whether or not a
// rule applies.
std::string RuleName(TInheritanceModel* record) {
  return record ? record->GetElementClassName() : "none";
}

// Looks through all properties of the element's class. The name must match exactly, letter case
// included, and null means there is none.
const PropInfo* Prop(TElement& element, const std::string& name) {
  for (const PropInfo* p : element.ClassType()->Properties())
    if (p->Name == name) return p;
  return nullptr;
}

TEST_F(CompareTest, RulesCollectKeyAndComparedPropertyNamesThroughCommands) {
  ElementPtr<TCompareClassModels> script = MakeElement<TCompareClassModels>();
  Rule(script.get(), "TCmpParcel", {"Cislo", "Name"}, {"Plocha"});
  TCompareClassModel* rule = script->GetActualClassModel();
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->GetName(), "TCmpParcel");
  EXPECT_EQ(rule->GetKeyProperties()->GetName(), "Key Properties");
  EXPECT_EQ(rule->GetKeyProperties()->GetNamesString(), "Cislo,Name");
  EXPECT_EQ(rule->GetProperties()->GetName(), "Properties");
  EXPECT_EQ(rule->GetProperties()->GetNamesString(), "Plocha");
  // The lists are found again, not made anew.
  EXPECT_EQ(rule->GetKeyProperties(), rule->FindKeyProperties());
  EXPECT_EQ(rule->ElementsCount(), 2);
  for (const char* command : {"NextKeyProperty", "NextProperty"}) {
    const PropInfo* p = Prop(*rule, command);
    ASSERT_NE(p, nullptr) << command;
    // The commands can only be written: each write adds one more name to a list, so there is no
    // single value to read back.
    EXPECT_FALSE(p->HasGetter()) << command;
    EXPECT_TRUE(p->Command) << command;
  }
  // Stop lists make compare records too.
  ElementPtr<TCompareStops> stops = MakeElement<TCompareStops>();
  stops->SetNewClassName("TCmpParcel");
  EXPECT_NE(stops->GetActualClassModel(), nullptr);
}

TEST_F(CompareTest, ARuleForABaseClassAppliesToItsDescendantsOnly) {
  ElementPtr<TCompareClassModels> script = MakeElement<TCompareClassModels>();
  Rule(script.get(), "TCmpParcel", {}, {});
  ElementPtr<TCmpForestParcel> forest = MakeElement<TCmpForestParcel>();
  ElementPtr<TNameEntity> entity = MakeElement<TNameEntity>();
  EXPECT_EQ(RuleName(script->CheckClassModel(forest.get())), "TCmpParcel");
  // The entity does not descend from the parcel class, and a null element is allowed and finds no
  // rule.
  EXPECT_EQ(RuleName(script->CheckClassModel(entity.get())), "none");
  EXPECT_EQ(RuleName(script->CheckClassModel(nullptr)), "none");
}

TEST_F(CompareTest, TheCachedAnswerFollowsEveryChangeOfTheRules) {
  ElementPtr<TCompareClassModels> script = MakeElement<TCompareClassModels>();
  ElementPtr<TCmpForestParcel> forest = MakeElement<TCmpForestParcel>();
  ElementPtr<TNameEntity> entity = MakeElement<TNameEntity>();
  auto ask = [&] { return RuleName(script->CheckClassModel(forest.get())); };

  // Asked before any rule exists, so that "none" is the first answer that could be kept by
  // mistake.
  EXPECT_EQ(ask(), "none");
  script->SetNewClassName("TNameEntity");
  TInheritanceModel* base = script->GetActualItem();
  EXPECT_EQ(ask(), "TNameEntity");
  EXPECT_EQ(ask(), "TNameEntity");
  script->SetNewClassName("TCmpParcel");
  EXPECT_EQ(ask(), "TCmpParcel");
  EXPECT_EQ(RuleName(script->CheckClassModel(entity.get())), "TNameEntity");
  // The question about another class in between must not leave its answer behind for the forest
  // parcel.
  EXPECT_EQ(ask(), "TCmpParcel");
  script->SetDeleteAI(0);  // frees the parcel record
  EXPECT_EQ(ask(), "TNameEntity");

  // A record added below another record, not through the root.
  auto* deeper = New<TCompareClassModel>();
  deeper->SetEClass(TCmpForestParcel::StaticClass());
  // The new record is not in the tree yet, so it has no effect until it is linked below.
  EXPECT_EQ(ask(), "TNameEntity");
  base->SetNextItem(deeper);
  EXPECT_EQ(ask(), "TCmpForestParcel");

  // A record given another class.
  deeper->SetPropertyStringByName("ElementClassName", "TCmpParcel");
  EXPECT_EQ(ask(), "TCmpParcel");
  base->SetPropertyStringByName("ElementClassName", "TTool");
  // A forest parcel is no TTool, so the search stops at this record and does not reach the parcel
  // record below it.
  EXPECT_EQ(ask(), "none");

  // Another rule tree keeps its own answer.
  ElementPtr<TCompareClassModels> other = MakeElement<TCompareClassModels>();
  other->SetNewClassName("TCmpParcel");
  EXPECT_EQ(RuleName(other->CheckClassModel(forest.get())), "TCmpParcel");
  EXPECT_EQ(ask(), "none");
}

TEST_F(CompareTest, ARecordThatIsNoCompareRecordComparesNothing) {
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  TCompareClassModels* script = model->GetCompareScript();
  script->SetItemClassName("TNameEntity");  // falls back to plain inheritance records
  script->SetNewClassName("TCmpParcel");
  ASSERT_NE(script->GetActualItem(), nullptr);
  // A record was made, but it is of the plain kind, so it is not given out as a compare record.
  EXPECT_EQ(script->GetActualClassModel(), nullptr);
  ElementPtr<TCmpParcel> left(Parcel(nullptr, "P", 1, "10"));
  ElementPtr<TCmpParcel> right(Parcel(nullptr, "P", 2, "11"));
  Parcel(left.get(), "c", 1, "");
  Parcel(right.get(), "c", 1, "");
  model->CompareType = ctCompareAll;
  model->SetModel1(left.get());
  model->SetModel2(right.get());
  // Number and area both differ, yet P is csOK, since this record names nothing to compare. The
  // children c still pair.
  EXPECT_EQ(Dump(model.get()), "P=csOK{c=csOK}");
}

}  // namespace
}  // namespace ulmar::test

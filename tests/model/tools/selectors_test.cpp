// Selectors and TReset as far as the element core goes without the condition language.
#include "model/tools/selectors.h"

#include "model/tools/condition_hooks.h"
#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ResetWalk = ModelTest;

TEST_F(ResetWalk, ResetsIdsAndDoesNotEnterWhatWasAlreadyReset) {
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  auto* a = New<TOwnerEntity>();
  auto* a1 = New<TTestItem>();
  auto* b = New<TOwnerEntity>();
  auto* b1 = New<TTestItem>();
  root->AddElement(a);
  a->AddElement(a1);
  root->AddElement(b);
  b->AddElement(b1);
  // The IDs differ from -1 everywhere but in b, so a changed ID shows that the walk got there: a1
  // goes from 7 to -1 under a, while b1 keeps its 8.
  root->ID = 5;
  a->ID = 6;
  a1->ID = 7;
  b->ID = -1;  // already reset: its children are left alone
  b1->ID = 8;
  ElementPtr<TReset> reset(New<TReset>());
  reset->SetInput(root.get());
  reset->DoIt();
  EXPECT_EQ(root->ID, -1);
  EXPECT_EQ(a->ID, -1);
  EXPECT_EQ(a1->ID, -1);
  EXPECT_EQ(b->ID, -1);
  EXPECT_EQ(b1->ID, 8);
}

TEST_F(ResetWalk, SelectorsAreRegisteredAndNeedTheConditionLanguage) {
  for (const char* name : {"TAllSelector", "TFirstSelector", "TAbsFirstSelector", "TLevelSelector"})
    EXPECT_NE(GetUlmarClass(name), nullptr) << name;
  // These two cannot be found by name, although TReset can be created directly, as the test above
  // does.
  EXPECT_EQ(GetUlmarClass("TSelector"), nullptr);
  EXPECT_EQ(GetUlmarClass("TReset"), nullptr);
  // The checks below hold only while conditions are unavailable; the registration checks have run
  // by then.
  if (ConditionsAvailable()) GTEST_SKIP() << "the condition language is linked in";
  ElementPtr<TOwnerEntity> root(New<TOwnerEntity>());
  ElementPtr<TAllSelector> selector(New<TAllSelector>());
  selector->Condition = "I > 1";
  selector->SetInput(root.get());
  EXPECT_THROW(selector->DoIt(), EInvalidOp);
  // The output is set before the condition fails, so it exists despite the exception, and the
  // pointer here takes it over to free it.
  ElementPtr<TElement> output(selector->GetOutput());
  ASSERT_TRUE(output);
  EXPECT_EQ(output->GetName(), "Selected elements");
}

}  // namespace
}  // namespace ulmar::test

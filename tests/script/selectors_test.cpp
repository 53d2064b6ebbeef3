// Element selectors over a small tree, with conditions compiled by the condition language.
#include "model/tools/selectors.h"

#include <gtest/gtest.h>

#include "model/core/class_registry.h"
#include "script/condition/syntax_except.h"
#include "script_test_support.h"

namespace ulmar::test {
namespace {

// Top holds R, so that R has an owner:
//   R(0) ── A(1), B(3) ── B1(5, sub-item), B2(0, Ref → Other(42)), C(4, sub-item), P (plain)
class Selectors : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    top = New<TOwnerEntity>();
    // Other is never added to a parent. It is reached only through B2's Ref, and TearDown has to
    // free it separately.
    other = Item<TCondItem>("Other", 42);
    r = Item<TCondItem>("R", 0);
    top->AddElement(r);
    r->AddElement(Item<TCondItem>("A", 1));
    b = Item<TCondItem>("B", 3);
    r->AddElement(b);
    b->AddElement(Item<TCondSubItem>("B1", 5));
    auto* b2 = Item<TCondItem>("B2", 0);
    b2->Ref = other;
    b->AddElement(b2);
    r->AddElement(Item<TCondSubItem>("C", 4));
    // A TNameElement has a name but no I, so it shows what the selectors do with an element that
    // is no TCondItem.
    auto* plain = New<TNameElement>();
    plain->Name = "P";
    r->AddElement(plain);
  }
  // The tree and Other go before the base class finishes, because the base fixture expects the
  // element count it started with.
  void TearDown() override {
    top->Free();
    other->Free();
    ScriptTest::TearDown();
  }

  template <class T>
  static T* Item(const char* name, int32_t i) {
    T* item = New<T>();
    item->Name = name;
    item->I = i;
    return item;
  }

  // Runs the selector on the input and gives the kept names; the output is freed.
  static std::string Run(TSelector* selector, TElement* input) {
    selector->SetInput(input);
    selector->DoIt();
    auto* output = dynamic_cast<TEntity*>(selector->GetOutput());
    std::string names;
    // A null output, or one that is no TEntity, gives this text, so it cannot be mistaken for an
    // output that kept nothing, which gives "".
    if (!output) return "no output";
    for (int i = 0; i < output->ElementsCount(); ++i)
      names += (names.empty() ? "" : " ") + output->Get(i)->GetName();
    return names;
  }

  TOwnerEntity* top = nullptr;
  TCondItem* r = nullptr;
  TCondItem* b = nullptr;
  TCondItem* other = nullptr;
};

TEST_F(Selectors, EachSelectorKeepsItsShareOfTheMatches) {
  struct Case {
    const char* cls;
    const char* condition;
    int32_t maxlevel;
    bool onlyLevel;
    const char* kept;
  };
  // TAllSelector keeps each match in tree order, a parent before its children. TFirstSelector does
  // not look below a match: with "I > 2" it keeps B and C, but not B1 under B. TAbsFirstSelector
  // stops at the first match of the whole walk, so "I > 4" gives B1 and not C. For TLevelSelector
  // the input is level 1, A, B and C are level 2, and B1 and B2 level 3; onlyLevel keeps just that
  // level, otherwise the levels above it are kept too.
  const Case cases[] = {
      {"TAllSelector", "I > 2 AND CLASS(TCondItem)", 0, false, "B"},
      {"TAllSelector", "I > 2 AND ANCESTOR(TCondItem)", 0, false, "B B1 C"},
      {"TAllSelector", "NAME <> 'zz'", 0, false, "R A B B1 B2 C"},  // never the plain P
      {"TAllSelector", "REF.I = 42", 0, false, "B2"},
      {"TAllSelector", "I > 99", 0, false, ""},
      {"TFirstSelector", "I > 2", 0, false, "B C"},
      {"TFirstSelector", "I >= 0", 0, false, "R"},
      {"TFirstSelector", "I >= 0 AND NAME <> 'R'", 0, false, "A B C"},
      {"TAbsFirstSelector", "I > 2", 0, false, "B"},
      {"TAbsFirstSelector", "I > 4", 0, false, "B1"},
      {"TLevelSelector", "I >= 0", 2, true, "A B C"},
      {"TLevelSelector", "I > 2", 2, true, "B C"},
      {"TLevelSelector", "I >= 0", 2, false, "R A B C"},
      {"TLevelSelector", "I >= 0", 1, false, "R"},
      {"TLevelSelector", "I >= 0", 0, false, "R"},
      {"TLevelSelector", "I >= 0", 3, true, "B1 B2"},
      {"TLevelSelector", "I >= 0", 3, false, "R A B B1 B2 C"},
  };
  for (const Case& c : cases) {
    // Scripts make selectors by class name and set their fields as text.
    ElementPtr<TElement> made(CreateElementByName(c.cls));
    auto* selector = dynamic_cast<TSelector*>(made.get());
    ASSERT_TRUE(selector) << c.cls;
    selector->SetPropertyStringByName("Condition", c.condition);
    // A zero leaves the selector's own default in place, so the level case with 0 tests that
    // default, which keeps R alone.
    if (c.maxlevel) selector->SetPropertyStringByName("Maxlevel", std::to_string(c.maxlevel));
    if (c.onlyLevel) selector->SetPropertyStringByName("OnlyLevel", "True");
    ElementPtr<TElement> output;
    EXPECT_EQ(Run(selector, r), c.kept) << c.cls << " " << c.condition;
    // The loop takes over the output here. The holder is declared after made, so the output is
    // freed before its selector.
    output.reset(selector->GetOutput());
    EXPECT_EQ(output->GetName(), "Selected elements");
  }
}

TEST_F(Selectors, KeptElementsStayWithTheirOwnersAndRunsAccumulate) {
  ElementPtr<TAllSelector> selector(New<TAllSelector>());
  selector->Condition = "I > 3";
  EXPECT_EQ(Run(selector.get(), r), "B1 C");
  // The second run adds to the same output and does not drop repeats, so each match is there
  // twice.
  EXPECT_EQ(Run(selector.get(), r), "B1 C B1 C");
  TElement* b1 = b->Get(0);
  // Every entry in the output counts as an owner: one for B and two for the two runs.
  EXPECT_EQ(b1->GetOwnersCount(), 3);
  EXPECT_EQ(selector->GetCondCreator()->GetName(), "Condition Creator");
  selector->GetOutput()->Free();
  // Freeing the output removes both of its entries but leaves the element itself alive under B.
  EXPECT_EQ(b1->GetOwnersCount(), 1);
  EXPECT_EQ(b->Get(0), b1);
}

// Positions count from 1, and an error at the end of the text points one past it: "I >" has three
// characters and reports 4, "(I > 2" has six and reports 7. A blank condition reports 1 however
// many blanks it has.
TEST_F(Selectors, ConditionsThatDoNotCompile) {
  struct Case {
    const char* condition;
    const char* message;
    int32_t position;
  };
  const Case cases[] = {
      {"", "Ocekavam indentifikator", 1},
      {"   ", "Ocekavam indentifikator", 1},
      {"I >", "Ocekavam vyraz", 4},
      {"(I > 2", "Ocekavam: )", 7},
  };
  ElementPtr<TAllSelector> selector(New<TAllSelector>());
  // A good run comes first, so that there are two selected elements which the failing runs could
  // lose.
  selector->Condition = "I > 3";
  EXPECT_EQ(Run(selector.get(), r), "B1 C");
  for (const Case& c : cases) {
    selector->Condition = c.condition;
    try {
      selector->DoIt();
      ADD_FAILURE() << "no error for " << c.condition;
    } catch (const SyntaxExcept& e) {
      EXPECT_EQ(e.Message(), c.message) << c.condition;
      EXPECT_EQ(e.Position, c.position) << c.condition;
    }
    // A condition that does not compile throws before the earlier selection is touched.
    EXPECT_EQ(selector->GetSelectedElements()->ElementsCount(), 2) << c.condition;
  }
  selector->GetOutput()->Free();
}

TEST_F(Selectors, ANewCompiledConditionReplacesTheOld) {
  ElementPtr<TAbsFirstSelector> selector(New<TAbsFirstSelector>());
  selector->Condition = "I = 1";
  EXPECT_EQ(Run(selector.get(), r), "A");
  // The handle is kept because the compiled condition is freed by the next run, and a pointer to
  // it could not be checked afterwards.
  const THandle first = HandleOf(selector->GetCompiledCondition());
  selector->Condition = "I = 4";
  EXPECT_EQ(Run(selector.get(), r), "A C");  // found is cleared for the new run
  EXPECT_EQ(ElementByHandle(first), nullptr);
  EXPECT_NE(selector->GetCompiledCondition(), nullptr);
  // The new condition takes the old one's place among the parameters, so their number does not
  // grow.
  EXPECT_EQ(selector->GetParameters()->ElementsCount(), 1);
  selector->GetOutput()->Free();
}

}  // namespace
}  // namespace ulmar::test

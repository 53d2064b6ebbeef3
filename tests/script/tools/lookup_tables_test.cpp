// Lookup tables: keys looked up without regard to case, the else value, the first comma
// splitting an entry, the first condition that holds, items read from a file.
#include "script/tools/lookup_tables.h"

#include "model/values/type_elements.h"
#include "script/condition/syntax_except.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

// Each helper sets the input, runs the table and returns its Result, so one table can be asked
// repeatedly.
class LookupTables : public ToolTest {
protected:
  std::string Simple(TSimpleInterpretTable* table, TElement* input) {
    table->SetInput(input);
    table->DoIt();
    return table->Result;
  }
  std::string Conditional(TInterpretTable* table, int32_t value) {
    ElementPtr<TIntegerElement> e(TIntegerElement::Create(value));
    table->SetInput(e.get());
    table->DoIt();
    // The element belongs to this call, so the table lets go of it before it goes out of scope.
    table->SetInput(nullptr);
    return table->Result;
  }
};

TEST_F(LookupTables, ASimpleTableLooksUpThePropertysText) {
  ElementPtr<TTool> made = Make("TSimpleInterpretTable");
  auto* table = dynamic_cast<TSimpleInterpretTable*>(made.get());
  ASSERT_NE(table, nullptr);
  // Blanks around key and text are trimmed, and only the first comma separates them, so the last
  // entry keeps "Dub, letní" whole. "3;Jedle" has no comma and is dropped, which is why 3 gets the
  // else value below.
  for (const char* entry : {"1,Smrk", " 2 , Borovice ", "abc,Buk", "3;Jedle", "4,Dub, letní"})
    table->SetPropertyStringByName("NextItem", entry);
  EXPECT_EQ(table->ElementsCount(), 4);  // the text without a comma adds nothing
  table->ElseValue = "jiná";
  struct Case {
    const char* value;
    const char* result;
  } cases[] = {{"1", "Smrk"},  {"2", "Borovice"},   {"3", "jiná"},
               {"ABC", "Buk"}, {"4", "Dub, letní"}, {"", "jiná"}};
  for (const Case& c : cases) {
    ElementPtr<TStringElement> e(TStringElement::Create(c.value));
    table->PropertyName = "Value";
    EXPECT_EQ(Simple(table, e.get()), c.result) << c.value;
  }
  table->SetInput(nullptr);
  // A recognisable text, to tell a run that does nothing from one that stores the else value.
  table->Result = "před";
  table->PropertyName = "";
  EXPECT_EQ(Simple(table, nullptr), "před");  // no property name: nothing happens
  table->PropertyName = "Value";
  EXPECT_EQ(Simple(table, nullptr), "jiná");  // no input: the else value
}

TEST_F(LookupTables, TheFirstConditionThatHoldsGivesTheText) {
  ElementPtr<TInterpretTable> table(New<TInterpretTable>());
  table->ElseValue = "mladý";
  // Order decides: 120 meets the first three conditions and takes the first text, so "nikdy" is
  // never given. 80 fails the first and meets the second, while 60 is not above 60 and gets the
  // else value.
  table->SetNextItem("Value > 100, starý, přestárlý");
  table->SetNextItem("Value > 60, dospělý");
  table->SetNextItem("Value > 100, nikdy");
  table->SetNextItem("bez čárky");  // nothing compiled, skipped
  // Unlike in the simple table, an entry without a comma still counts as an item; it just never
  // matches.
  ASSERT_EQ(table->ElementsCount(), 4);
  EXPECT_EQ(static_cast<TITItem*>(table->Get(0))->GetName(), "Value > 100, starý, přestárlý");
  struct Case {
    int32_t age;
    const char* result;
  } cases[] = {{120, "starý, přestárlý"}, {80, "dospělý"}, {60, "mladý"}, {5, "mladý"}};
  for (const Case& c : cases) EXPECT_EQ(Conditional(table.get(), c.age), c.result) << c.age;
}

TEST_F(LookupTables, ACompileErrorKeepsTheItemsTakenInBefore) {
  ElementPtr<TInterpretTable> table(New<TInterpretTable>());
  // The second line does not compile. Reading stops there with the exception, so the first item
  // stays, the third line is never added and the count is 1. The line ends are mixed on purpose.
  const std::string file =
      Write("vek.txt", "Value > 100,starý\r\nValue > > 1,chyba\nValue > 0,mladý\n");
  EXPECT_THROW(table->SetFileName(file), SyntaxExcept);
  EXPECT_EQ(table->ElementsCount(), 1);
  auto* item = static_cast<TITItem*>(table->Get(0));
  // The new text has to compile before anything is stored, or the item would lose its old
  // condition and result.
  EXPECT_THROW(item->SetText("(((,x"), SyntaxExcept);
  EXPECT_EQ(item->Result, "starý");  // a failed text leaves the item as it was
  EXPECT_EQ(Conditional(table.get(), 101), "starý");
}

TEST_F(LookupTables, AFileReadTwiceDoublesTheItemsAndTheFirstStillWins) {
  ElementPtr<TTool> made = Make("TInterpretTable");
  auto* table = static_cast<TInterpretTable*>(made.get());
  const std::string file = Write("vek.txt", "Value > 100,starý\nValue > 0,mladý");
  table->SetPropertyStringByName("FileName", file);
  table->SetPropertyStringByName("FileName", file);
  table->SetPropertyStringByName("FileName", Internal("chybi.txt"));  // adds nothing
  // Two lines read twice; the missing file neither adds items nor throws. The repeated items come
  // after the first ones and so never get their turn.
  EXPECT_EQ(table->ElementsCount(), 4);
  EXPECT_EQ(Conditional(table, 101), "starý");
  EXPECT_EQ(Conditional(table, 1), "mladý");
  // 0 is not above 0, and with no else value set the result is empty.
  EXPECT_EQ(Conditional(table, 0), "");
}

}  // namespace
}  // namespace ulmar::test

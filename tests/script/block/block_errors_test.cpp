// The errors of the block-structured language and their numbered texts.
#include <gtest/gtest.h>

#include "script/block/lang_errors.h"

namespace ulmar {
namespace {

// Run-time codes share one table with the compile errors and start behind them: code 1 is entry 26
// and code 15 is entry 40, the last.
TEST(BlockErrors, RunTimeTextsByNumber) {
  const std::pair<int, const char*> rows[] = {
      {1, "Nevyčíslitelný výraz"},
      {2, "Nevyjádřitelná proměnná"},
      {3, "Typová neshoda"},
      {4, "Objekt není TElement"},
      {5, "Špatné jméno property"},
      {6, "Prvek neexistuje"},
      {7, "Přiřazení nelze provést"},
      {8, "Input musí být prvek nikoliv hodnota"},
      {9, "Není zadaný žádný nástroj"},
      {10, "Není boolean"},
      {11, "Není ordinární typ"},
      {12, "Vnitřní chyba"},
      {13, "Špatný typ pro case"},
      {14, "Objekt není TEntity"},
      {15, "Nepoužitelný typ property"},
  };
  for (const auto& [code, text] : rows) {
    const TRunTimeError error(code);
    EXPECT_EQ(error.Message(), text) << code;
    EXPECT_EQ(error.Code, code);
    // A new error knows no line yet, and -1 marks that.
    EXPECT_EQ(error.Line, -1);
    EXPECT_EQ(KelErrorMessage(25 + code), text);
  }
}

TEST(BlockErrors, CompileTextsTakeTheExtraTextDirectly) {
  // The arguments are code, source line, column and extra text. The extra text is put right after
  // the table text.
  const TCompilerError expected(1, 4, 7, ";");
  EXPECT_EQ(expected.Message(), "Očekávám ;");
  EXPECT_EQ(expected.Code, 1);
  EXPECT_EQ(expected.SourceLine, 4);
  EXPECT_EQ(expected.Column, 7);
  // Separate from SourceLine, which holds the 4 given above.
  EXPECT_EQ(expected.Line, 0);
  EXPECT_EQ(TCompilerError(20, 0, 1, "@").Message(), "Tento znak není povolen: @");
  EXPECT_EQ(TCompilerError(21, 0, 1).Message(), "Identifikátor byl již použit");
  EXPECT_EQ(TCompilerError(8, 0, 1).Message(), "Typová neshoda");
}

TEST(BlockErrors, TheTableHasFortyOneEntries) {
  // Entries 0 and 22 to 25 lie inside the table but are empty; -1 and 41 lie outside it and also
  // give an empty text.
  for (int entry : {0, 22, 23, 24, 25, -1, 41}) EXPECT_EQ(KelErrorMessage(entry), "") << entry;
  EXPECT_EQ(KelErrorMessage(19), "Kolize mezi NameDivider a OwnerDivider");
  EXPECT_EQ(KelErrorMessage(40), "Nepoužitelný typ property");
}

TEST(BlockErrors, OnlyRunTimeErrorsAreRunTimeErrors) {
  // The run-time handler stands first, so a plain language error must pass it to reach the second.
  try {
    throw TLangError(3);
  } catch (const TRunTimeError&) {
    FAIL();
  } catch (const TLangError& error) {
    EXPECT_EQ(error.Message(), "Typová neshoda");
  }
}

}  // namespace
}  // namespace ulmar

/*
 * Keeps the Czech texts of compile and run-time errors in one table and builds the exceptions that
 * carry them. A compile error uses its number as the table entry directly, while a run-time
 * error's number is first shifted by kRunTimeBase. Both ways end in the protected TLangError
 * constructor, which stores the finished text and the number.
 */
#include "script/block/lang_errors.h"

#include <array>

namespace ulmar {

namespace {

// Run-time error 2 reads entry 27, "Nevyjádřitelná proměnná"; inserting or removing a row would
// shift the texts of all later entries.
constexpr int kRunTimeBase = 25;

const std::array<std::string, 41>& Messages() {
  static const std::array<std::string, 41> table{
      "",
      // compile errors
      "Očekávám ",
      "Zde nesmí být ",
      "Chyba v syntaxi",
      "Není povoleno použití proměnné volané odkazem",
      "Příliš mnoho proměnných",
      "Není ordinální typ",
      "Nepovolený typ",
      "Typová neshoda",
      "Nedává ukazatel na prvek",
      "Neznámý typ",
      "Proměnná již existuje",
      "Properta již byla zadána",
      "Neznámý nástroj",
      "Properta neexistuje",
      "Neznámý identifikátor",
      "Neuzavřený řetězec",
      "Neočekávaný konec souboru",
      "Příliš mnoho parametrů",
      "Kolize mezi NameDivider a OwnerDivider",
      "Tento znak není povolen: ",
      "Identifikátor byl již použit",
      "",
      "",
      "",
      "",
      // run-time errors
      "Nevyčíslitelný výraz",
      "Nevyjádřitelná proměnná",
      "Typová neshoda",
      "Objekt není TElement",
      "Špatné jméno property",
      "Prvek neexistuje",
      "Přiřazení nelze provést",
      "Input musí být prvek nikoliv hodnota",
      "Není zadaný žádný nástroj",
      "Není boolean",
      "Není ordinární typ",
      "Vnitřní chyba",
      "Špatný typ pro case",
      "Objekt není TEntity",
      "Nepoužitelný typ property",
  };
  return table;
}

}  // namespace

const std::string& KelErrorMessage(int entry) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const auto& table = Messages();
  return entry >= 0 && entry < static_cast<int>(table.size()) ? table[entry] : none;
}

TLangError::TLangError(int32_t code) : TLangError(code, KelErrorMessage(kRunTimeBase + code)) {}

TLangError::TLangError(int32_t code, std::string message)
    : Exception(std::move(message)), Code(code) {}

TCompilerError::TCompilerError(int32_t code, int32_t line, int32_t column, const std::string& extra)
    : TLangError(code, KelErrorMessage(code) + extra), SourceLine(line), Column(column) {
  // Replaces the default of -1; the compile position is kept in SourceLine and Column.
  Line = 0;
}

}  // namespace ulmar

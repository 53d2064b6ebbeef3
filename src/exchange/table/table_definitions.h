#pragma once
// Making tables from definitions (".CRT" text files, the fields of an existing ".DBF") and the
// ".TDS" transfer scripts that map source field names to target field names.
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/entity.h"
#include "model/core/name_element.h"

namespace ulmar {

class TFieldDefElement : public TNameElement {
  ULMAR_CLASS(TFieldDefElement, TNameElement)

  char FieldType = 'C';  // 'C' text, 'D' date, 'L' logical, 'N' numeric
  int16_t Width = 0;
  int16_t Decimals = 0;

  static TFieldDefElement* Create(const std::string& name, char type, int16_t width,
                                  int16_t decimals);
  std::string GetSQLType() const;  // "char(30)", "date", "boolean", "decimal(12,2)", ""

  static void DescribeProperties(PropertyBuilder<TFieldDefElement>& b);
};

// Writes the table file_name with one field per TFieldDefElement child of the entity, in child
// order. The table is made under a temporary name and replaces an old file only when complete.
// Names and widths are checked first (EDatabaseError, no table made): names of 1 to 10
// letters, digits and underscores; no SQL is built from any name.
void CreateTable(const std::string& file_name, TEntity* fields);

// By the definition's extension, compared exactly: ".DBF" or ".CRT"; other ones do nothing.
void VytvorDBFDle(const std::string& definition, const std::string& table, bool& created);
// The fields of a ".CRT" file, with a "CISLO" N 6 0 added as the last unless one is named so;
// created only with more than that one field. Bad lines are shown and skipped.
void VytvorDBDleCRT(const std::string& definition, const std::string& table, bool& created);
// The fields of an existing table; created only with more than one field.
void VytvorDBDleDBF(const std::string& source, const std::string& table, bool& created);

// The lines of a text file; none when it cannot be read.
std::vector<std::string> ReadTextFileLines(const std::string& path);

class TSourTarNames : public TElement {
  ULMAR_CLASS(TSourTarNames, TElement)

  std::string Source;
  std::string Target;
};

class TMovedItemContainer : public TEntity {
  ULMAR_CLASS(TMovedItemContainer, TEntity)

  std::string GetFileName() const { return file_name_; }
  void SetFileName(const std::string& file_name);  // reads the ".TDS" file
  int Count() { return ElementsCount(); }
  std::string GetSourceItem(int i);
  std::string GetTargetItem(int i);

  static void DescribeProperties(PropertyBuilder<TMovedItemContainer>& b);

private:
  TSourTarNames* Pair(int i);
  std::string file_name_;
};

}  // namespace ulmar

#pragma once
// The procedure tool that creates a DBF table for scripts: from field definitions given one
// by one, or from a ".CRT" or ".DBF" definition file.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

// Error and Result: 0 when the table was made; 1 without TableName or without definitions;
// 2 when the definition file made no table; 3 for a definition that makes no DBF field
// (fewer than three values, a type other than C, D, L and N, a name that is not 1 to 10
// letters, digits and "_", or a width beyond the type's limits) or two fields of one name.
class TCreateTable : public TResultTool {
  ULMAR_CLASS(TCreateTable, TResultTool)

  std::string TableName;    // below the root directory when relative
  std::string CRTFileName;  // the definition file

  // "name,type,width[,decimals]" adds a field (width 3 when it is no number, decimals 0);
  // a text holding ".CRT" or ".DBF" in any case becomes CRTFileName instead.
  void SetNextFieldDef(const std::string& definition);
  // The field definitions so far, a child named "DBF_Def".
  TOwnerEntity* GetDefinitions();

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TCreateTable>& b);

private:
  TWeakRef<TOwnerEntity> definitions_;
};

}  // namespace ulmar

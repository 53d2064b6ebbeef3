#pragma once
// The forest-map export's common settings: the target block (empty or "0": no export), the
// directory of the control files, and freeing the block register afterwards.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TExportFenraElements;

class TExportLHCBasic : public TTool {
  ULMAR_CLASS(TExportLHCBasic, TTool)

  std::string BlockName;
  std::string Comment;
  bool FreeRegisterIfPossible = false;
  bool DBFromSource = false;
  bool AllInOriginal = false;

  // Stored as an absolute path: a relative one is taken from the root directory.
  std::string GetControlDIR() const { return control_dir_; }
  void SetControlDIR(const std::string& dir);

  bool BlockNameSet() const { return !BlockName.empty() && BlockName != "0"; }
  // The world's register of imported objects freed, when asked for.
  void DeleteRegister();

  static void DescribeProperties(PropertyBuilder<TExportLHCBasic>& b);

private:
  std::string control_dir_;
};

}  // namespace ulmar

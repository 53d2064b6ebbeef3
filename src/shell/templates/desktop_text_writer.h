#pragma once
// A desktop written as a map-sheet definition (".MSD") in the form the template generator
// reads: a block per element ("[Class]", "NAME=" when the name is not the class's, the
// stored properties a template may set, a view's layers and their parameters, "END"), the
// desktop's own block first, nested desktops depth first. Values are escaped, so line breaks and
// long texts come back whole. The file is replaced only once it is written whole.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TDeskTopSaveToText : public TTool {
  ULMAR_CLASS(TDeskTopSaveToText, TTool)

  std::string MSDFileName;  // an internal path

  // Only with a desktop as input and a file name; raises the write errors.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TDeskTopSaveToText>& b);
};

}  // namespace ulmar

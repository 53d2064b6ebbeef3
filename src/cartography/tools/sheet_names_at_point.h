#pragma once
// A line script's way to the names of the sheets at a model point: the SMO names of the
// tool's input (an SMO root with its sheets, "MAPLSMO.TXT" or a sheet list read) and the
// base-map name at ZMScale (1:10 000 unless set). Names without a sheet are " "; without an
// SMO input the SMO names stay " " and Error is 1.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TSheetNamesAtPoint : public TTool {
  ULMAR_CLASS(TSheetNamesAtPoint, TTool)

  static constexpr int32_t kErrorNoSMO = 1;

  double X = 0, Y = 0;  // model coordinates
  int32_t ZMScale = 10000;
  std::string SMO50 = " ", SMO25 = " ", SMO10 = " ", SMO5 = " ", SMO2 = " ", ZM = " ";

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSheetNamesAtPoint>& b);
};

}  // namespace ulmar

#pragma once
// Judges of one parcel line by what owns it, for the line-processing tools: Result starts
// true and stays true for an input that is no polyline.
#include "domain/cadastre/cadastral_elements.h"
#include "model/tools/tool.h"

namespace ulmar {

class TPolyElement;

// False when a sister-format line carrying the input lies in the entity "LIN_PAR".
class TPolyLineISFromPARTool : public TBooleanTool {
  ULMAR_CLASS(TPolyLineISFromPARTool, TBooleanTool)
  void DoIt() override;
};

// True when the line does not separate parcel groups: the parts on both sides lie in one
// group of one territory, or no part borders it. A part on one side only is a border.
class THraniceSKPTestTool : public TBooleanTool {
  ULMAR_CLASS(THraniceSKPTestTool, TBooleanTool)

  bool UseParZar = false;  // only parts with ParZar count

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<THraniceSKPTestTool>& b);
};

// The parcel parts whose areas built from lines the line bounds, a hole standing for its
// area, in the order of the line's owners.
std::vector<Tgis_ParcelaCast*> PartsAlongLine(TPolyElement* line);
// THraniceSKPTestTool's answer for the line.
bool LineKeepsGroup(TPolyElement* line, bool useParZar);

}  // namespace ulmar

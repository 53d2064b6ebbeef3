#pragma once
// A map sheet built from a template for one sheet of the sheet series: the template read,
// its target view centred on the sheet at the sheet's scale, the views' layer paths
// resolved in the data directory and, on request, their graphics read. The sheet given is
// held, not owned: it belongs to its series.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TDesktop;
class TMapSpace;

class TMapSheetFiller : public TTool {
  ULMAR_CLASS(TMapSheetFiller, TTool)

  bool FillGraphics = false;

  // A TMapSpace becomes the sheet; a TStringElement ("TEMPLATE", "DATADIR") replaces the
  // parameter of its name. Anything else is ignored.
  void SetInput(TElement* element) override;
  TMapSpace* GetMapSpace() const;
  // Output := the desktop built (the caller's to free).
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TMapSheetFiller>& b);

private:
  std::string Parameter(const std::string& name);
  TWeakRef<TMapSpace> map_space_;
};

// The view that shows the sheet ("SMO10", "SMO5", else "MAIN") centred on it, at its scale
// while the view has none; a message when the desktop has no such view.
void FillMapSpaces(TDesktop& sheet, TMapSpace& space);

class TMapCreator : public TTool {
  ULMAR_CLASS(TMapCreator, TTool)

  std::string DataDirectory;
  std::string TemplateName;
  bool FillGraphics = true;

  TMapSpace* GetMapSpace() const;
  void SetMapSpace(TMapSpace* space);
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TMapCreator>& b);
};

}  // namespace ulmar

#pragma once
// A map sheet built from a template for one sheet of the sheet series: the template read,
// its target view centred on the sheet at the sheet's scale, the views' layer paths
// resolved in the data directory, the texts asking for an expression filled and, on request,
// the views' graphics read and the composition script run. The sheet given is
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

// Every text of the sheet that reads "!:" and an expression gets what the sheet's element
// path of that expression reads (a path only reads: it runs no tool).
void FillTexts(TEntity& sheet);

// A definition chosen in the open dialog read into a desktop, which joins the world's map
// sheets (made when missing) and is posted to the main tool to be shown (kind 33). Nothing
// when the user cancels or the file gives no desktop.
void CreateMapSheet();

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

#pragma once
// The map-sheet definition (".MSD") read into a desktop, with its amendment (".MSI") of the
// same base name applied. The file comes from outside: it makes only the layout classes,
// sets only their stored properties and view layers of file kinds, and a line that asks
// for anything else is refused with a message naming the file and the line; reading goes
// on with the next line. Desktop files that include themselves, directly or not, are
// refused too.
#include <set>
#include <string>

#include "model/tools/technology.h"

namespace ulmar {

class TDesktop;
class TView;

class TMSTemplateGenerator : public TTechnology {
  ULMAR_CLASS(TMSTemplateGenerator, TTechnology)

  double DeltaX = 0;  // added to every element placed
  double DeltaY = 0;
  std::string FileName;  // the definition, an internal path

  // Output := the desktop (the caller's to free), none when the file is missing or holds
  // no desktop.
  void DoIt() override;
  TDesktop* GetDesktop() const;

  static void DescribeProperties(PropertyBuilder<TMSTemplateGenerator>& b);

private:
  friend class TemplateReading;
  std::set<std::string> including_;  // the definitions open above this one
};

// The ".MSI" of the definition applied to its desktop: "[INFOVIEW]" adds a view of that
// name, "[REMOVE]" frees the children named by ELEMENT0, ELEMENT1, ... up to the first gap.
void ProcessMSI(TDesktop& desktop, const std::string& definition);

}  // namespace ulmar

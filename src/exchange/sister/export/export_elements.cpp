/*
 * Keeps a list of property names for the exporters derived from it, creating the list when a name,
 * a delimiter or a reader first needs it.
 */
#include "exchange/sister/export/export_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportElements, "ExpElems")

TPropertyList* TExportElements::GetExpProps() {
  if (!exp_props_) exp_props_.reset(New<TPropertyList>());
  return exp_props_.get();
}

void TExportElements::SetNextPropName(const std::string& name) {
  if (!name.empty()) GetExpProps()->AddName(name);
}

void TExportElements::SetDelimiter(const std::string& delimiter) {
  GetExpProps()->Delimiter = delimiter;
}

void TExportElements::DescribeProperties(PropertyBuilder<TExportElements>& b) {
  using E = TExportElements;
  // The list itself can't be replaced from outside; its contents change through the two write-only
  // commands below.
  b.Element<TPropertyList>("ExpProps", &E::GetExpProps, nullptr).StoredNever();
  b.String("NextPropName", nullptr, &E::SetNextPropName).Command();
  b.String("Delimiter", nullptr, &E::SetDelimiter).Command();
}

}  // namespace ulmar

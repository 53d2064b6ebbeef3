/*
 * Holds the settings shared by the forest-map exports and the closing step in which a run may free
 * the object register.
 */
#include "exchange/forest_map/lhc_basic.h"

#include "model/text/path_helpers.h"
#include "model/world/world.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportLHCBasic, "ExpLHC")

void TExportLHCBasic::SetControlDIR(const std::string& dir) {
  // An empty directory stays empty and is not resolved into a path, so it can still be told apart
  // from a directory that was set.
  control_dir_ = dir.empty() ? dir : GetAbsolutePath(dir);
}

// Does nothing unless FreeRegisterIfPossible is set and a world exists; a model without an element
// named TRegister is left as it is.
void TExportLHCBasic::DeleteRegister() {
  if (!FreeRegisterIfPossible || !World) return;
  TObjectModel* model = World->GetObjectModel();
  if (TElement* reg = model->FindElementName("TRegister")) model->FreeElement(reg);
}

void TExportLHCBasic::DescribeProperties(PropertyBuilder<TExportLHCBasic>& b) {
  using T = TExportLHCBasic;
  b.String("BlockName", &T::BlockName, &T::BlockName);
  b.String("ControlDIR", &T::GetControlDIR, &T::SetControlDIR);
  b.String("Comment", &T::Comment, &T::Comment);
  b.Boolean("FreeRegisterIfPossible", &T::FreeRegisterIfPossible, &T::FreeRegisterIfPossible);
  b.Boolean("DBFromSource", &T::DBFromSource, &T::DBFromSource);
  b.Boolean("AllInOriginal", &T::AllInOriginal, &T::AllInOriginal);
}

}  // namespace ulmar

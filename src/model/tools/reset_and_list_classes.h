#pragma once
// The saver's preparatory walk: a new visit stamp, then every element reachable from the
// input through child lists gets the stamp as its ID, once even when it is shared, and its
// class is listed. The IDs that earlier walks left behind are so replaced before a saver
// numbers the elements it writes.
#include "model/core/class_registry.h"
#include "model/tools/recursor.h"

namespace ulmar {

class TResetAndListClasses : public TRecursor {
  ULMAR_CLASS(TResetAndListClasses, TRecursor)

  // The classes met, one entry each, numbered 0, 1, 2 ... in the order they were first
  // met; a new list for every run, held as the tool's child. It is also the Output.
  TUlmarClasses* GetClasses() const { return Classes.Get(); }

  // ResetBaseID, then the walk.
  void DoIt() override;
  void PrepareOutPut() override;
  // Elements not stamped yet: the stamp is what keeps shared elements from a second visit.
  bool QProcessBefore(TElement* element) override;
  // Only into entities that this visit stamped.
  bool QGoInside(TElement* element) override;
  void Process(TElement* element) override;

protected:
  TWeakRef<TUlmarClasses> Classes;

private:
  bool fresh_ = false;  // whether the element just asked about was not stamped yet
};

}  // namespace ulmar

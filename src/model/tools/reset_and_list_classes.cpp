/*
 * Stamps each element reached with the current BaseID and lists its class once, using the stamp to
 * recognise elements met before.
 */
#include "model/tools/reset_and_list_classes.h"

#include "model/core/visit_stamp.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TResetAndListClasses, "recursor")

void TResetAndListClasses::DoIt() {
  ResetBaseID();
  inherited::DoIt();
}

void TResetAndListClasses::PrepareOutPut() {
  LetGoOfField(Classes);
  TUlmarClasses* classes = HeldChild<TUlmarClasses>(Classes);
  SetOutput(classes);
}

bool TResetAndListClasses::QProcessBefore(TElement* element) {
  // Remembered here because Process overwrites the ID before QGoInside is asked, when a new
  // element would look already visited.
  fresh_ = element->ID != BaseID;
  return fresh_;
}

bool TResetAndListClasses::QGoInside(TElement* element) {
  return fresh_ && inherited::QGoInside(element);
}

void TResetAndListClasses::Process(TElement* element) {
  element->ID = BaseID;
  TUlmarClasses* classes = Classes.Get();
  if (classes && !classes->GetUlmarClassByName(element->ClassName()))
    classes->AddClass(element->ClassType());
}

}  // namespace ulmar

/*
 * Creates or updates a user area from the answer of a handler, with no form in between. The kind
 * of input decides the path: a bare TAreaElement becomes the geometry of a new user area, a
 * TGeometryElement is updated in place, and other input ends the run with Result untouched. The
 * handler receives the values by reference, and they reach the element only when it answers 1.
 */
#include "forest_tools/dialogs/user_area_dialog.h"

#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_collections.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUserLHCAreaDialog, "userlhcareadialog")

void TUserLHCAreaDialog::DescribeProperties(PropertyBuilder<TUserLHCAreaDialog>& b) {
  using T = TUserLHCAreaDialog;
  b.Element<TElement>("BigFrame", &T::GetBigFrame, &T::SetBigFrame);
  b.Element<TElement>("Frame", &T::GetFrame, &T::SetFrame);
  b.Boolean("CarryAreaFromFrame", &T::CarryAreaFromFrame, &T::CarryAreaFromFrame);
  b.String("FrameAreaPropertyName", &T::FrameAreaPropertyName, &T::FrameAreaPropertyName);
  b.Boolean("CarryArea", nullptr, [](T&, bool) {}).Command();
}

void TUserLHCAreaDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call): no form to show
  TElement* input = GetInput();
  TGeometry* geometry = nullptr;
  TGeometryElement* element = nullptr;
  if (auto* area = ElementAs<TAreaElement>(input)) {
    geometry = area;
  } else if ((element = ElementAs<TGeometryElement>(input))) {
    geometry = element->GetGeometry();
  } else {
    return;
  }
  // Geometry that is not a TAreaElement is reported to the handler with area 0.
  auto* areaShape = ElementAs<TAreaElement>(geometry);
  const double area = areaShape ? areaShape->GetArea() : 0;
  const bool isNew = element == nullptr;
  int32_t znacka = 1, barva = 14, userId = 1;
  auto* group = ElementAs<Tgis_PorostniSkupina>(GetBigFrame());
  if (!isNew) {
    znacka = element->GetPropertyLongIntByName("ZNACKA");
    barva = element->GetPropertyLongIntByName("Barva");
    userId = element->GetPropertyLongIntByName("UserID");
  } else if (group) {
    if (auto* users = ElementAs<Tgis_UserCollection>(
            group->FindElementClass(Tgis_UserCollection::StaticClass())))
      userId = users->FindUserID();
  }
  // Both start as a refusal, so a handler that leaves its result alone changes nothing.
  Result = 2;
  int32_t answer = 2;
  if (!handler_) return;
  // The handler may free this tool or the edited element, so both are held weakly and checked
  // again before use.
  const TWeakRef<TUserLHCAreaDialog> self = this;
  const TWeakRef<TElement> held = element;
  handler_(isNew, area, GetBigFrame(), userId, barva, znacka, answer);
  if (!self.Get()) return;
  Result = answer;
  if (Result != 1) return;
  if (isNew) {
    auto* made = New<Tgis_UserAreaElement>();
    made->SetGeometry(geometry);
    element = made;
  } else {
    element = ElementAs<TGeometryElement>(held.Get());
    if (!element) return;  // the handler freed the area
  }
  // The element becomes the output before its attributes are written and before it joins the
  // group.
  SetOutput(element);
  element->SetPropertyLongIntByName("Barva", barva);
  element->SetPropertyLongIntByName("ZNACKA", znacka);
  element->SetPropertyLongIntByName("UserID", userId);
  // Without a group the area stays where it is.
  if (auto* user = ElementAs<Tgis_UserAreaElement>(element); user && group)
    user->Set_Skupina(group);
}

}  // namespace ulmar

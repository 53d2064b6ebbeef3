/*
 * Turns a left click on the map into a selection message for the tool's owners. The release point
 * becomes a model point, ElementAt looks there for an element, and what it finds is posted as the
 * message's data.
 */
#include "shell/host/stand_picker.h"

#include "domain/forest/forest_units.h"
#include "model/core/message_kinds.h"
#include "render/page/projection.h"
#include "shell/host/data_models.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(THostStandPicker, "t_HostStandPicker")

TElement* THostStandPicker::ElementAt(double x, double y) {
  if (TElement* group = StandGroupAt(DataForestModel(), x, y)) return group;
  return ParcelPartAt(DataParcelModel(), x, y);
}

void THostStandPicker::On_tm_MouseUp(TUlmarMessage*& message, bool& handled) {
  if (!Clicked(message)) return;
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (!mouse || mouse->Button != TMouseButton::mbLeft) return;
  // Set before the lookup, so a left click that hits nothing is consumed too.
  handled = true;
  const TDoubleCoord at = Projection()->GetModelPoint(mouse->X, mouse->Y);
  if (TElement* picked = ElementAt(at.X, at.Y)) PostMsgToOwners(tm_ElementSelected, picked, false);
}

void THostStandPickAction::CreateTool() {
  MakeTool<THostStandPicker>([](THostStandPicker&) {});
}

}  // namespace ulmar

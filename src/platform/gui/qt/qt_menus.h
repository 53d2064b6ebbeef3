#pragma once
// Menus of the model in Qt: the items of a menu added to a Qt menu, each choice handed to
// the model's item.
#include <QMenu>

#include "platform/gui/menus.h"

namespace ulmar {

void AddMenuItems(QMenu& menu, TMenuItem& parent);

}  // namespace ulmar

/*
 * Fills a Qt menu from a model menu, calling itself for each visible item that has children;
 * choosing a leaf calls UserClick on its model item.
 */
#include "platform/gui/qt/qt_menus.h"

#include "platform/gui/qt/qt_text.h"

namespace ulmar {

void AddMenuItems(QMenu& menu, TMenuItem& parent) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
    } else if (item->Count() > 0) {
      QMenu* sub = menu.addMenu(ToQt(item->Caption()));
      sub->setEnabled(item->Enabled());
      AddMenuItems(*sub, *item);
    } else {
      QAction* action = menu.addAction(ToQt(item->Caption()));
      action->setEnabled(item->Enabled());
      // Qt ignores setChecked on an action that is not checkable, so an item checked now must be
      // made checkable first.
      action->setCheckable(item->Checked() || item->RadioItem || item->AutoCheck);
      action->setChecked(item->Checked());
      // The lambda holds a bare pointer: the item must outlive the action.
      QObject::connect(action, &QAction::triggered, [item] { item->UserClick(); });
    }
  }
}

}  // namespace ulmar

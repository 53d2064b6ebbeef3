#pragma once
// Tool bars of the map window: a bar that mirrors the first-level items of a main menu as
// buttons, and the containers along a window's edges that hold its tool bars.
#include <string>

#include "platform/gui/menus.h"
#include "platform/gui/tool_bars.h"

namespace ulmar {

// Frees the bar's buttons, last first.
void FreeButtons(TToolBar& bar);

// A button that stands for a first-level menu item; clicking it runs an item without
// sub-items (the items of a submenu are chosen from the menu itself).
class TMenuButton : public TToolButton {
public:
  using TToolButton::TToolButton;
  TMenuItem* MenuItem() const { return item_.Get(); }
  void SetMenuItem(TMenuItem* item);
  bool Grouped = true;
  bool AutoSize = true;
  void Click() override;
  // An item with a submenu drops it down.
  TMenuItem* DropdownMenu() const override;

private:
  TComponentRef<TMenuItem> item_;
};

class TMenuBar : public TToolBar {
public:
  explicit TMenuBar(TComponent* owner);

  TMainMenu* Menu() const { return menu_.Get(); }
  // The same menu again does nothing; another frees the buttons and makes one a first-level
  // item, button i showing item i.
  void SetMenu(TMainMenu* menu);
  bool Flat = true;
  bool ShowCaptions = true;
  bool EdgeBorders = false;

private:
  TComponentRef<TMainMenu> menu_;
};

// The tool bars along one edge of a window: rows at the top and bottom, columns at the
// sides; it takes the room of its visible bars and none without them.
class TBarContainer : public TWinControl {
public:
  TBarContainer(TComponent* owner, TAlign edge);

  // Whether bars can be docked here.
  bool DockSite = true;
  // A new tool bar at the end of the container.
  TToolBar& AddBar(const std::string& name);
  // Moves the bar here from the container it lies on; refused unless this is a dock site.
  bool Dock(TToolBar& bar);
  // The bar of that name, none when there is none.
  TToolBar* FindBar(const std::string& name) const;
  // Takes the room of the visible bars and lays out its window anew.
  void Fit();

private:
  void Place(TToolBar& bar);
  bool rows_;
};

}  // namespace ulmar

/*
 * Mirrors the first level of a main menu as tool bar buttons, and keeps the containers at a
 * window's edges as large as their visible bars. SetMenu replaces the buttons, each tied to its
 * item, so Click and DropdownMenu answer from the item as it is at that moment. AddBar and Dock
 * both go through Place, which sets the bar's alignment and ends in Fit.
 */
#include "shell/map_window/menu_bar.h"

#include <vector>

namespace ulmar {

namespace {
constexpr int kBarSize = 26;
constexpr int kButtonPadding = 12, kCharWidth = 7;
}  // namespace

void FreeButtons(TToolBar& bar) {
  // The loop walks a copy, so a change of the bar's own list during the deletes cannot upset it.
  const std::vector<TControl*> controls = bar.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (dynamic_cast<TToolButton*>(*it)) delete *it;
}

void TMenuButton::SetMenuItem(TMenuItem* item) {
  item_ = item;
  SetCaption(item ? item->Caption() : std::string());
}

void TMenuButton::Click() {
  TMenuItem* item = MenuItem();
  if (item && item->Count() == 0)
    item->UserClick();
  else
    TToolButton::Click();
}

TMenuItem* TMenuButton::DropdownMenu() const {
  TMenuItem* item = MenuItem();
  return item && item->Count() > 0 ? item : nullptr;
}

TMenuBar::TMenuBar(TComponent* owner) : TToolBar(owner) {}

void TMenuBar::SetMenu(TMainMenu* menu) {
  if (menu && menu == Menu()) return;
  // Without a menu there is nothing to keep: the buttons of a menu freed meanwhile go too.
  FreeButtons(*this);
  menu_ = menu;
  if (!menu) return;
  int x = 2, i = 0;
  for (TMenuItem* item : menu->Items().Items()) {
    auto& button = Create<TMenuButton>("mb_" + std::to_string(i++));
    button.SetMenuItem(item);
    // A hidden item still gets its button, which keeps button i in step with item i.
    button.SetVisible(item->Visible());
    // Auto-sized to its caption.
    const int width = kButtonPadding + kCharWidth * int(item->Caption().size());
    // A caption of 4 characters gives 12 + 7 * 4 = 40; the next button then starts at 2 + 40 + 1 =
    // 43.
    button.SetBounds(x, 2, width, Height() - 4);
    x += width + 1;
  }
}

TBarContainer::TBarContainer(TComponent* owner, TAlign edge)
    : TWinControl(owner), rows_(edge == TAlign::alTop || edge == TAlign::alBottom) {
  SetAlign(edge);
  SetBounds(0, 0, 0, 0);
}

TToolBar& TBarContainer::AddBar(const std::string& name) {
  auto& bar = Create<TToolBar>(name);
  Place(bar);
  return bar;
}

void TBarContainer::Place(TToolBar& bar) {
  bar.SetAlign(rows_ ? TAlign::alTop : TAlign::alLeft);
  if (!rows_) bar.SetBounds(0, 0, kBarSize, bar.Height());
  Fit();
}

bool TBarContainer::Dock(TToolBar& bar) {
  if (!DockSite) return false;
  // Read before SetParent: afterwards Parent() is this container, and the one left behind could
  // not be refitted.
  auto* from = dynamic_cast<TBarContainer*>(bar.Parent());
  bar.SetParent(this);
  Place(bar);
  if (from && from != this) from->Fit();
  return true;
}

TToolBar* TBarContainer::FindBar(const std::string& name) const {
  return dynamic_cast<TToolBar*>(FindControl(name));
}

void TBarContainer::Fit() {
  int room = 0;
  for (TControl* control : Controls())
    if (control->Visible()) room += rows_ ? control->Height() : control->Width();
  if (rows_)
    SetBounds(Left(), Top(), Width(), room);
  else
    SetBounds(Left(), Top(), room, Height());
  AlignControls();
  if (TWinControl* parent = Parent()) parent->AlignControls();
}

}  // namespace ulmar

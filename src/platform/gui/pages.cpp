/*
 * Keeps one tab sheet of a page control visible at a time. A sheet registers itself on
 * construction, and the pages are gathered afresh from the child controls at each request, so
 * indices follow the order of the children. User selection passes through checks and events before
 * it joins the path that code uses.
 */
#include "platform/gui/pages.h"

namespace ulmar {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetAlign(TAlign::alClient);
  if (TPageControl* pages = PageControl()) pages->PageAdded(this);
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
  if (TPageControl* pages = PageControl()) {
    const auto all = pages->Pages();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == this) return int(i);
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tab_visible_) return;
  tab_visible_ = visible;
  Changed();
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 289, 193); }

std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> pages;
  // Children that are not tab sheets take no index.
  for (TControl* c : Controls())
    if (auto* page = dynamic_cast<TTabSheet*>(c)) pages.push_back(page);
  return pages;
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::PageAdded(TTabSheet* page) {
  // The first sheet becomes active and stays visible; a later one starts hidden.
  if (active_)
    page->SetVisible(false);
  else
    active_ = page;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  // Null passes this test and leaves every page hidden.
  if (page && (page->PageControl() != this || !page->TabVisible())) return;
  active_ = page;
  for (TTabSheet* p : Pages()) p->SetVisible(p == page);
  Changed();
}

void TPageControl::SetActivePageIndex(int index) {
  const auto pages = Pages();
  // An index out of range leaves no page active.
  SetActivePage(index >= 0 && size_t(index) < pages.size() ? pages[size_t(index)] : nullptr);
}

bool TPageControl::UserSelectPage(int index) {
  const auto pages = Pages();
  if (!CanReceiveInput() || index < 0 || size_t(index) >= pages.size()) return false;
  TTabSheet* page = pages[size_t(index)];
  if (page == active_ || !page->TabVisible()) return false;
  bool allow = true;
  // A handler can veto the change here. SetActivePage itself fires neither event, so code that
  // switches pages does not trigger them.
  Fire(OnChanging, *this, allow);
  if (!allow) return false;
  SetActivePage(page);
  Fire(OnChange, *this);
  return true;
}

}  // namespace ulmar

#pragma once
// The page control: tab sheets of which one shows at a time, each filling the control below
// its row of tabs.
#include <string>
#include <vector>

#include "platform/gui/controls.h"

namespace ulmar {

class TPageControl;

class TTabSheet : public TWinControl {
public:
  // Made with a page control as owner, the sheet is its last page.
  explicit TTabSheet(TComponent* owner);
  TPageControl* PageControl() const;
  int PageIndex() const;
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool visible);

private:
  bool tab_visible_ = true;
};

class TPageControl : public TWinControl {
public:
  static constexpr int kTabHeight = 24;
  explicit TPageControl(TComponent* owner);

  int ClientWidth() const override { return Width(); }
  int ClientHeight() const override { return Height() > kTabHeight ? Height() - kTabHeight : 0; }

  std::vector<TTabSheet*> Pages() const;
  int PageCount() const { return int(Pages().size()); }
  TTabSheet* ActivePage() const { return active_; }
  int ActivePageIndex() const;
  // Shows the page and hides the others; a page with a hidden tab cannot be chosen.
  void SetActivePage(TTabSheet* page);
  void SetActivePageIndex(int index);
  bool UserSelectPage(int index);

  TNotifyEvent OnChange;
  std::function<void(TComponent& sender, bool& allowChange)> OnChanging;

private:
  friend class TTabSheet;
  void PageAdded(TTabSheet* page);
  TTabSheet* active_ = nullptr;
};

}  // namespace ulmar

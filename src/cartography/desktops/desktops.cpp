/*
 * Numbers the pages of a layout and writes those numbers into texts on the pages. A multi-page
 * desktop counts its children from 1 and finds a page's neighbours by geometry, not by order. The
 * number getters work from the current page, so FillNumbers makes each page current in turn, and
 * deleting a page ends with the same pass. DesktopPageOfModel counts desktops through a whole
 * element tree instead.
 */
#include "cartography/desktops/desktops.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cartography/sheets/map_space.h"
#include "model/classes/class_definition.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDesktop, "Desktop")
ULMAR_DEFINE_CLASS(TMapSheetTemplate, "Desktop")
ULMAR_DEFINE_CLASS(TDeskTopFile, "Desktop")
ULMAR_DEFINE_CLASS(TMultiPageDesktop, "Desktop")

void TDesktop::AfterConstruction() {
  // Runs first so that the white set next is the colour that stays.
  inherited::AfterConstruction();
  BrushColor = 0xFFFFFF;
}

TMapSpace* TDesktop::GetMapSpace() const { return map_space_.Get(); }
// The field is a weak reference, so a plain assignment would neither let the old sheet go nor hold
// the new one.
void TDesktop::SetMapSpace(TMapSpace* space) { ReplaceHeld(map_space_, space); }

void TDesktop::DescribeProperties(PropertyBuilder<TDesktop>& b) {
  b.Element<TMapSpace>("MapSpace", &TDesktop::GetMapSpace, &TDesktop::SetMapSpace);
}

void TDeskTopFile::DescribeProperties(PropertyBuilder<TDeskTopFile>& b) {
  b.Float("DeltaX", &TDeskTopFile::DeltaX, &TDeskTopFile::DeltaX);
  b.Float("DeltaY", &TDeskTopFile::DeltaY, &TDeskTopFile::DeltaY);
}

// ---- multi-page desktops ----

void TMultiPageDesktop::DescribeProperties(PropertyBuilder<TMultiPageDesktop>& b) {
  using T = TMultiPageDesktop;
  b.Element<TDesktop>("ActualPage", &T::GetActualPage, &T::SetActualPage).StoredNever();
  b.Integer("FIndPageNumber", nullptr, &T::SetFindPageNumber).Command();
  // The numbers are worked out from the current page at each read, so there is nothing to set or
  // store.
  b.Integer("ActualNumber", &T::GetActualNumber, nullptr).StoredNever();
  b.Integer("ActualLeftNumber", &T::GetActualLeftNumber, nullptr).StoredNever();
  b.Integer("ActualRightNumber", &T::GetActualRightNumber, nullptr).StoredNever();
  b.Integer("ActualTopNumber", &T::GetActualTopNumber, nullptr).StoredNever();
  b.Integer("ActualBottomNumber", &T::GetActualBottomNumber, nullptr).StoredNever();
  // Deleting is a command: a stored one would delete a page whenever the model is loaded.
  b.Integer("PageNumberToDelete", nullptr, &T::SetPageNumberToDelete).Command();
  b.Float("Overlap", &T::Overlap, &T::Overlap);
  b.Float("RealOverlap", &T::RealOverlap, &T::RealOverlap);
  b.String("NumberTextName", &T::NumberTextName, &T::NumberTextName);
  b.String("LeftNumberTextName", &T::LeftNumberTextName, &T::LeftNumberTextName);
  b.String("RightNumberTextName", &T::RightNumberTextName, &T::RightNumberTextName);
  b.String("TopNumberTextName", &T::TopNumberTextName, &T::TopNumberTextName);
  b.String("BottomNumberTextName", &T::BottomNumberTextName, &T::BottomNumberTextName);
  b.String("NoNumberText", &T::NoNumberText, &T::NoNumberText);
  b.Boolean("FillNumbers", nullptr, &T::SetFillNumbers).Command();
}

TDesktop* TMultiPageDesktop::GetDesktopPage(int i) {
  const int count = ElementsCount();
  if (count == 0) return nullptr;
  // With 3 pages, 7 gives child 2 and -1 gives child 0. The empty case has to be handled before,
  // because clamp is undefined when the upper bound lies below the lower.
  return dynamic_cast<TDesktop*>(Get(std::clamp(i, 0, count - 1)));
}

void TMultiPageDesktop::SetFindPageNumber(int32_t n) {
  const int count = ElementsCount();
  if (count == 0) return;
  SetActualPage(GetDesktopPage(std::clamp<int32_t>(n, 1, count) - 1));
}

int32_t TMultiPageDesktop::GetActualNumber() {
  TDesktop* page = GetActualPage();
  if (!page) return 0;
  // A current page that is not a child of this desktop counts as none and gives 0.
  const int at = IndexOf(page);
  return at < 0 ? 0 : at + 1;
}

TDesktop* TMultiPageDesktop::FindDesktopPageByXY(double x, double y) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* page = dynamic_cast<TDesktop*>(Get(i));
    if (page && page->PointIsInside(x, y)) return page;
  }
  return nullptr;
}

int32_t TMultiPageDesktop::GetpageNumberByXY(double x, double y) {
  if (!GetActualPage()) return 0;
  TDesktop* page = FindDesktopPageByXY(x, y);
  return page ? IndexOf(page) + 1 : 0;
}

int32_t TMultiPageDesktop::NeighbourNumber(int dx, int dy) {
  TDesktop* page = GetActualPage();
  if (!page) return 0;
  const double w = page->GetMaxX() - page->GetMinX(), h = page->GetMaxY() - page->GetMinY();
  const double cx = (page->GetMinX() + page->GetMaxX()) / 2;
  const double cy = (page->GetMinY() + page->GetMaxY()) / 2;
  // Aims at the middle of the neighbour: for a page from 0 to 0.2 with dx = 1, the centre 0.1
  // moves to 0.3, inside a page from 0.2 to 0.4. Pages of equal size are thus found even when they
  // overlap a little or stand slightly apart.
  return GetpageNumberByXY(cx + dx * w, cy + dy * h);
}

int32_t TMultiPageDesktop::GetActualLeftNumber() { return NeighbourNumber(-1, 0); }
int32_t TMultiPageDesktop::GetActualRightNumber() { return NeighbourNumber(1, 0); }
// Y grows upwards, so the page above lies at +1.
int32_t TMultiPageDesktop::GetActualTopNumber() { return NeighbourNumber(0, 1); }
int32_t TMultiPageDesktop::GetActualBottomNumber() { return NeighbourNumber(0, -1); }

void TMultiPageDesktop::SetFillNumbers(bool on) {
  if (on) FillNumbers();
}

void TMultiPageDesktop::FillNumbers() {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* page = dynamic_cast<TDesktop*>(Get(i));
    if (!page) continue;
    // Has to come before the table below, whose getters all refer to the current page. After the
    // loop the last page remains current.
    SetActualPage(page);
    page->SetName("Page " + IntToStr(i + 1));
    const std::pair<const std::string*, int32_t> texts[] = {
        {&NumberTextName, GetActualNumber()},
        {&LeftNumberTextName, GetActualLeftNumber()},
        {&RightNumberTextName, GetActualRightNumber()},
        {&TopNumberTextName, GetActualTopNumber()},
        {&BottomNumberTextName, GetActualBottomNumber()}};
    for (const auto& [name, number] : texts) {
      if (name->empty()) continue;
      // A page without a text of that name is passed over. A number of 0, such as the left
      // neighbour of the leftmost page, is written as NoNumberText.
      if (auto* text = dynamic_cast<TText*>(page->FindElementName(*name)))
        text->Text = number < 1 ? NoNumberText : IntToStr(number);
    }
  }
}

void TMultiPageDesktop::SetPageNumberToDelete(int32_t n) {
  const int count = ElementsCount();
  // Out of range is ignored here, not clamped as in SetFindPageNumber, since clamping would delete
  // a page nobody named.
  if (n < 1 || n > count) return;
  // Deleting the current page 3 first makes page 2 current. For page 1 the maximum keeps page 1,
  // and the check below then drops the reference before the element is freed.
  if (n == GetActualNumber()) SetFindPageNumber(std::max(1, n - 1));
  TElement* page = Get(n - 1);
  if (page == GetActualPage()) SetActualPage(nullptr);
  FreeElement(page);
  // The pages behind the deleted one have moved up by one, so their names and number texts are
  // written again.
  FillNumbers();
}

TDesktop* DesktopPageOfModel(TElement* model, int n) {
  std::vector<TElement*> open{model};
  std::unordered_set<TElement*> seen;  // a tree may hold an element twice, or itself
  int found = 0;
  while (!open.empty()) {
    TElement* at = open.back();
    open.pop_back();
    if (!at || !seen.insert(at).second) continue;
    if (auto* page = dynamic_cast<TDesktop*>(at)) {
      if (++found == n) return page;
      continue;  // a desktop's own elements are no pages
    }
    // Children are pushed last to first, so the first comes off the stack first and its whole
    // subtree is walked before the next child. That gives tree order without recursion.
    if (auto* entity = dynamic_cast<TEntity*>(at))
      for (int i = entity->ElementsCount() - 1; i >= 0; --i) open.push_back(entity->Get(i));
  }
  return nullptr;
}

}  // namespace ulmar

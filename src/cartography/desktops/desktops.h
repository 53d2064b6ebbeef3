#pragma once
// Desktops: printable page layouts in metres of paper, white rectangles that hold views of
// the map, texts and pictures and may stand for a map sheet; and multi-page desktops, pages
// side by side whose numbers and neighbours' numbers are written into named texts.
#include <cstdint>
#include <string>

#include "geometry/elements/drawables.h"
#include "model/files/file_elements.h"

namespace ulmar {

class TMapSpace;

class TDesktop : public TDrawRectangle {
  ULMAR_CLASS(TDesktop, TDrawRectangle)

  void AfterConstruction() override;

  TMapSpace* GetMapSpace() const;
  // The previous sheet is let go (it lives on with its other owners), the new one held.
  void SetMapSpace(TMapSpace* space);

  static void DescribeProperties(PropertyBuilder<TDesktop>& b);

private:
  TWeakRef<TMapSpace> map_space_;
};

class TMapSheetTemplate : public TDesktop {
  ULMAR_CLASS(TMapSheetTemplate, TDesktop)
};

class TDeskTopFile : public TFileElement {
  ULMAR_CLASS(TDeskTopFile, TFileElement)

  double DeltaX = 0;  // the shift of the file's desktop when it is placed
  double DeltaY = 0;

  static void DescribeProperties(PropertyBuilder<TDeskTopFile>& b);
};

class TMultiPageDesktop : public TRectEntity {
  ULMAR_CLASS(TMultiPageDesktop, TRectEntity)

  double Overlap = 0;
  double RealOverlap = 0;
  std::string NumberTextName;
  std::string LeftNumberTextName;
  std::string RightNumberTextName;
  std::string TopNumberTextName;
  std::string BottomNumberTextName;
  std::string NoNumberText;

  TDesktop* GetActualPage() const { return actual_.Get(); }
  void SetActualPage(TDesktop* page) { actual_ = page; }
  // Page n (from 1) current, n clamped to the pages there are.
  void SetFindPageNumber(int32_t n);
  // 1-based; 0 without a current page.
  int32_t GetActualNumber();
  int32_t GetActualLeftNumber();
  int32_t GetActualRightNumber();
  int32_t GetActualTopNumber();
  int32_t GetActualBottomNumber();
  // Deletes page n (from 1) and numbers the rest anew; a command, never stored.
  void SetPageNumberToDelete(int32_t n);
  void SetFillNumbers(bool on);
  // Every page in turn current, named "Page " and its number, its number texts filled.
  void FillNumbers();

  // The first page that holds the point; none.
  TDesktop* FindDesktopPageByXY(double x, double y);
  // That page's number; 0 without a current page or a page there.
  int32_t GetpageNumberByXY(double x, double y);
  // Child i, an index past the last taken as the last; none without pages.
  TDesktop* GetDesktopPage(int i);

  static void DescribeProperties(PropertyBuilder<TMultiPageDesktop>& b);

private:
  // The number of the page at the current page's centre moved by (dx, dy) of its size.
  int32_t NeighbourNumber(int dx, int dy);

  TWeakRef<TDesktop> actual_;
};

// Page n (from 1) of a model: its desktops in the order of the tree (the pages of a
// multi-page desktop in theirs), none without so many.
TDesktop* DesktopPageOfModel(TElement* model, int n);

}  // namespace ulmar

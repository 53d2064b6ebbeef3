#pragma once
// The sheets of paper that a print device takes of one desktop at a print scale: one
// rectangle per sheet, in desktop units, row by row from the lower left corner, each as
// large as the printer's page shows of the desktop and overlapping its neighbours.
#include <cstdint>

#include "geometry/elements/drawables.h"

namespace ulmar {

class TDesktop;
class TDevice;

class TPrintPages : public TRectEntity {
  ULMAR_CLASS(TPrintPages, TRectEntity)

  // More sheets than this are not laid: a step of a hair would make millions.
  static constexpr int32_t kMaxSheets = 10000;

  TDesktop* GetDesktop() const { return desktop_.Get(); }
  void SetDesktop(TDesktop* desktop);
  // 1 when the stored scale is 0, negative or not a number (and 1 is stored then).
  double GetScale();
  void SetScale(double scale);
  TDevice* GetDevice() const { return device_.Get(); }
  void SetDevice(TDevice* device);
  // Metres of paper, as the printer's page size.
  double GetOverlap() const { return overlap_; }
  void SetOverlap(double overlap);
  bool GetCentering() const { return centering_; }
  void SetCentering(bool on);
  bool GetMultiPage() const { return multi_page_; }
  void SetMultiPage(bool on) { multi_page_ = on; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }

  TRectEntity* GetPages();
  // Frees the old container and takes the given one.
  void SetPages(TRectEntity* pages);
  int GetPagesCount();
  // EListError for an index outside the sheets.
  TDrawRectangle* GetPrintPage(int index);

  virtual void FreePages();
  virtual void CenterPages();
  void PreparePages();
  void AddPageOfSize(double minX, double minY, double width, double height);
  void AddPage(TDrawRectangle* sheet);

private:
  TWeakRef<TDesktop> desktop_;
  TWeakRef<TDevice> device_;
  TWeakRef<TRectEntity> pages_;
  double scale_ = 0;
  double overlap_ = 0;
  bool centering_ = false;
  bool multi_page_ = false;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
};

}  // namespace ulmar

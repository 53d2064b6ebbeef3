#pragma once
// The small record elements of a sister-format object at a position: its number, kind,
// colour, symbol and precision; with a bounding rectangle; and, for texts, the text, its code
// page, its start point and the drawing attributes that the stroke fonts and point symbols
// read and write.
#include <cstdint>
#include <string>

#include "exchange/sister/sister_code_pages.h"
#include "geometry/elements/coordinates.h"

namespace ulmar {

class TBGIBaseElement : public T2DCoordinate {
  ULMAR_CLASS(TBGIBaseElement, T2DCoordinate)

  int32_t Cislo = 0;
  int16_t Druh = 0;
  int16_t Barva = 0;
  int16_t Znacka = 0;  // for texts the line kind of the strokes
  uint8_t Presnost = 0;

  static void DescribeProperties(PropertyBuilder<TBGIBaseElement>& b);
};

class TRectBGIElement : public TBGIBaseElement {
  ULMAR_CLASS(TRectBGIElement, TBGIBaseElement)

  virtual TDoubleRect GetRegion();
  virtual TRectangle* GetRect();   // created on first access, owned
  void SetRect(TRectangle* rect);  // frees the one held before

  // Bounds included on both.
  bool IsOverRegion(double min_x, double min_y, double max_x, double max_y);
  bool IsInRegion(double min_x, double min_y, double max_x, double max_y);

  void BeforeDestruction() override;

private:
  TRectangle* rect_ = nullptr;
};

class TBGIText : public TRectBGIElement {
  ULMAR_CLASS(TBGIText, TRectBGIElement)

  std::string Veta;
  TCodePage CodePage = cpIBM;
  // Drawing attributes, not published.
  uint8_t Font = 0;
  double Height = 0;
  double WidthCoef = 0;
  double Direction = 0;  // radians
  double Slant = 0;      // radians
  double Spacing = 0;
  uint8_t Flags = 0;     // bits 2 and 3 for the stroke fonts
  uint8_t SizeMode = 0;  // 0, 1 or 2

  T2DCoordinate* GetVychoziBod();            // created on first access, owned
  void SetVychoziBod(T2DCoordinate* point);  // frees the one held before

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TBGIText>& b);

private:
  T2DCoordinate* start_ = nullptr;
};

}  // namespace ulmar

#pragma once
// The objects of a sister-product block as elements: a base with the attributes every block
// object carries, one class per object type, and two export variants that borrow values from
// another element. Their attribute records live in the block's DBF tables, reached through the
// object register that holds them; properties that they do not publish fall through to the
// fields of those tables. A field-backed property is read and written at the record of the
// element's Cislo.
#include <cstdint>
#include <string>

#include "exchange/register/registers.h"
#include "exchange/sister/block_records.h"
#include "exchange/sister/sister_code_pages.h"

namespace ulmar {

class TFenraDBFTable;
class TPolyLineElement;

class TFenraElement : public TRegisteredGeometryElement {
  ULMAR_CLASS(TFenraElement, TRegisteredGeometryElement)

  int32_t Cislo = 0;
  int16_t Druh = 0;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  bool Vyber = false;
  uint8_t Presnost = 0;
  int16_t Symbol = 0;

  // " " without a shape, else the letter of the shape's class.
  char GetPhysicalObjectType();
  virtual char GetObjectType() { return GetPhysicalObjectType(); }
  virtual std::string GetDBFName();
  virtual TDatasetElement* GetDBFTable();
  virtual TFenraElement* GetSourceFenraElement() { return this; }

  int32_t GetSpaceID() override { return Cislo; }
  int32_t GetGroup() override { return Druh; }
  void SetGroup(int32_t group) override { Druh = static_cast<int16_t>(group); }
  bool HasDBFItem(const std::string& name) override;
  std::string GetDBFFieldAsString(const std::string& name) override;
  void SetDBFFieldAsString(const std::string& name, const std::string& value) override;
  bool SetDBFRecord() override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  static void DescribeProperties(PropertyBuilder<TFenraElement>& b);

private:
  TFenraDBFTable* Table();
};

class TFenraPointElement : public TFenraElement {
  ULMAR_CLASS(TFenraPointElement, TFenraElement)
  char GetObjectType() override { return 'B'; }
};

// An export point answers an empty property from the element it stands for.
class TFenraExportPointElement : public TFenraPointElement {
  ULMAR_CLASS(TFenraExportPointElement, TFenraPointElement)

  TElement* GetExportProperties() const { return export_.Get(); }
  void SetExportProperties(TElement* element) { export_ = element; }  // a reference only
  std::string GetPropertyStringByName(const std::string& name) override;
  TFenraElement* GetSourceFenraElement() override;

  static void DescribeProperties(PropertyBuilder<TFenraExportPointElement>& b);

private:
  TWeakRef<TElement> export_;
};

class TFenraTextElement : public TFenraElement {
  ULMAR_CLASS(TFenraTextElement, TFenraElement)

  TTextAtrib TextAtrib = 0;
  TCodePage CodePage = cpIBM;
  uint8_t FenraFont = 0;
  double Height = 0;
  double WidthCoef = 0;
  double Direction = 0;
  double Slope = 0;  // radians
  double Distance = 0;
  uint8_t TextMode = 0;

  char GetObjectType() override { return 'T'; }
  // A 2-D coordinate made on first read, held as a child; setting lets the old one go.
  T2DCoordinate* GetStartPoint();
  void SetStartPoint(T2DCoordinate* point);
  bool HasStartPoint() const { return start_.Get() != nullptr; }
  // The text of the text shape; empty, and not written, without one.
  std::string GetText();
  void SetText(const std::string& text);

  void RemoveElement(TElement* element) override;
  static void DescribeProperties(PropertyBuilder<TFenraTextElement>& b);

private:
  TWeakRef<T2DCoordinate> start_;
};

class TFenraLineElement : public TFenraElement {
  ULMAR_CLASS(TFenraLineElement, TFenraElement)

  int32_t LeftArea = 0;
  int32_t RightArea = 0;
  TDrziSe DrziSe;  // the record's topological links, carried through

  char GetObjectType() override { return 'L'; }
  double GetDelka();  // the shape's length, 0 without one
  int32_t GetRightAreaNoForBegin(bool at_begin) { return at_begin ? LeftArea : RightArea; }

  static void DescribeProperties(PropertyBuilder<TFenraLineElement>& b);
};

// A new line object whose shape is the polyline, with its kind, colour and symbol.
TFenraLineElement* NewFenraLine(TPolyLineElement* polyline, int16_t druh, int16_t barva,
                                int16_t znacka);

class TFenraAreaElement : public TFenraElement {
  ULMAR_CLASS(TFenraAreaElement, TFenraElement)

  int32_t LineNo = 0;
  int32_t PaterNo = 0;
  bool HasChildren = false;

  char GetObjectType() override { return 'P'; }
  double GetHektars();  // the area shape's area / 10000, 0 without one
  // The area shape's official area and its index; 0 and no effect without one.
  double GetFixedArea();
  void SetFixedArea(double area);
  uint8_t GetFixedAreaIndex();
  void SetFixedAreaIndex(uint8_t index);

  static void DescribeProperties(PropertyBuilder<TFenraAreaElement>& b);
};

class TFenraExportAreaElement : public TFenraAreaElement {
  ULMAR_CLASS(TFenraExportAreaElement, TFenraAreaElement)

  TElement* GetExportProperties() const { return export_.Get(); }
  void SetExportProperties(TElement* element) { export_ = element; }
  std::string GetPropertyStringByName(const std::string& name) override;
  TFenraElement* GetSourceFenraElement() override;

  static void DescribeProperties(PropertyBuilder<TFenraExportAreaElement>& b);

private:
  TWeakRef<TElement> export_;
};

}  // namespace ulmar

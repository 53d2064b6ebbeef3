#pragma once
// Shapefile import: polygon and polyline records of a ".SHP" file (read through shapelib)
// into area and line elements registered under the file's path, so that the fields of the
// ".DBF" of the same name read as their properties.
//
// Rings of a polygon record are sorted by containment, whatever their orientation: one
// outer ring gives an area with its holes, several a multi area. Polyline
// parts of two points or more are kept. Z and M records are read in the plane. A record the
// file cannot hold whole ends the reading with a message naming it; the result then says
// that it is partial.
#include <cstdint>
#include <string>

#include "exchange/register/registers.h"
#include "exchange/shapefile/shape_registers.h"
#include "geometry/layers/geometry_elements.h"

namespace ulmar {

class TSHPFileElement : public TRegisteredGeometryElement {
  ULMAR_CLASS(TSHPFileElement, TRegisteredGeometryElement)

  int32_t RecNo = 0;
  int32_t ShapeType = 0;
  int16_t Barva = 0;
  int16_t Znacka = 0;

  // The shapefile's path with the extension ".DBF"; empty outside a register.
  virtual std::string GetDBFName();
  virtual TDatasetElement* GetDBFTable();

  int32_t GetSpaceID() override { return RecNo; }
  bool HasDBFItem(const std::string& name) override;
  std::string GetDBFFieldAsString(const std::string& name) override;
  void SetDBFFieldAsString(const std::string& name, const std::string& value) override;
  bool SetDBFRecord() override;
  // Only the element's own published properties; fields are not written this way.
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  static void DescribeProperties(PropertyBuilder<TSHPFileElement>& b);

private:
  TShapeDBFTable* Table();
};

class TSHPAreaElement : public TSHPFileElement {
  ULMAR_CLASS(TSHPAreaElement, TSHPFileElement)
};

class TSHPLineElement : public TSHPFileElement {
  ULMAR_CLASS(TSHPLineElement, TSHPFileElement)
};

// Answers a property that it leaves empty from another element.
class TSHPExportElement : public TSHPFileElement {
  ULMAR_CLASS(TSHPExportElement, TSHPFileElement)

  TElement* GetExportProperties() const { return export_.Get(); }
  void SetExportProperties(TElement* element) { export_ = element; }  // a reference only
  std::string GetPropertyStringByName(const std::string& name) override;

  static void DescribeProperties(PropertyBuilder<TSHPExportElement>& b);

private:
  TWeakRef<TElement> export_;
};

class TShapeFileImport : public TTool {
  ULMAR_CLASS(TShapeFileImport, TTool)

  std::string Condition;  // empty: every object is kept

  std::string GetFileName() const { return file_name_; }
  // Opens the file and reads its header; a file that is no shapefile is named in the
  // protocol and nothing is read from it.
  void SetFileName(const std::string& name);
  int32_t GetFileLength() const { return file_length_; }
  TBlockRegister* GetRegister();
  // Whether the last reading ended before the end of the file.
  bool GetPartial() const { return partial_; }

  void DoIt() override {}
  // Polygon records (5, 15, 25) into a TAreaCollection named after the file; the caller owns
  // it. None without an open file, or for a file of points (with a protocol text).
  TAreaCollection* ReadAreas();
  // Polyline records (3, 13, 23) into a TPolyLineCollection.
  TPolyLineCollection* ReadLines();

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TShapeFileImport>& b);

private:
  TGeometryElementCollection* Read(bool areas);
  bool Keep(TElement* element);
  void Close();

  std::string file_name_;
  int32_t file_length_ = 0;
  void* handle_ = nullptr;  // shapelib's SHPHandle
  bool partial_ = false;
  TWeakRef<TBlockRegister> register_;
  ElementPtr<TTool> cond_creator_;
  ElementPtr<TElement> condition_;
};

}  // namespace ulmar

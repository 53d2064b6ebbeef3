#pragma once
// The base of the block exporters: one attribute table writer per type and kind (its
// children, named "P0007"), attributes from the source tables or dynamic properties, and the
// registration of every exported object in the block register.
#include <cstdint>
#include <functional>
#include <string>

#include "exchange/sister/export/export_elements.h"
#include "model/values/property_elements.h"

namespace ulmar {

class TExportDBFClass;
class TFenraBlockRegister;
class TFenraElement;

using TExportObjectEvent = std::function<void(TFenraElement* element, TDynamicProperties* props)>;

class TExportFenraElements : public TExportElements {
  ULMAR_CLASS(TExportFenraElements, TExportElements)

  std::string BlockName;
  std::string ControlDir;
  bool ExportDBF = false;
  bool CreateFromSource = false;
  int32_t JedenDruh = 0;  // 1 or more: the kind of every object
  bool RegisterObject = false;
  bool PlochyVHa = false;
  int32_t RoundArea = 0;
  bool BothSources = false;
  TExportObjectEvent OnExportObject;

  // Made on first read and owned by the tool.
  TDynamicProperties* GetDynamicProps();

  virtual void UseExportDBFClass(TFenraElement* element);
  virtual void ExportObject(TFenraElement* element);
  virtual void DoBeforeExport(TFenraElement* element);
  TFenraBlockRegister* GetRegister();
  // Every table written put in place; the source records that were missing summed up in one
  // box.
  void FinishTables();

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TExportFenraElements>& b);

private:
  ElementPtr<TDynamicProperties> dynamic_props_;
};

}  // namespace ulmar

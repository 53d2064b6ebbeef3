#pragma once
// The base of the block exporters: an optional list of the property names to export.
#include <string>

#include "model/core/element_handles.h"
#include "model/tools/tool.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TExportElements : public TTool {
  ULMAR_CLASS(TExportElements, TTool)

  // Made on first read and freed with the tool.
  TPropertyList* GetExpProps();
  // An empty name adds nothing.
  void SetNextPropName(const std::string& name);
  void SetDelimiter(const std::string& delimiter);

  static void DescribeProperties(PropertyBuilder<TExportElements>& b);

private:
  ElementPtr<TPropertyList> exp_props_;
};

}  // namespace ulmar

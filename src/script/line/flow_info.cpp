/*
 * Gives the types and states of a script's open constructs their text names and decides whether a
 * construct skips the lines under it.
 */
#include "script/line/flow_info.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFlowInfo, "command_line")

const std::vector<std::string>& EnumTraits<TFlowInfoType>::Names() {
  // The order follows the enum's values from 0, so "fi_FOR" stands at index 2.
  static const std::vector<std::string> names{"fi_NULL", "fi_IF", "fi_FOR", "fi_While",
                                              "fi_Repeat"};
  return names;
}

const std::vector<std::string>& EnumTraits<TFlowInfoStatus>::Names() {
  static const std::vector<std::string> names{"fi_IF_RUN",    "fi_IF_SKIP",   "fi_ELSE_RUN",
                                              "fi_ELSE_SKIP", "fi_FOR_Break", "fi_FOR_Continue",
                                              "fi_FOR_RUN",   "fi_Shadow"};
  return names;
}

bool TFlowInfo::IsShadow() const {
  if (Status == fi_Shadow) return true;
  // A loop marked fi_FOR_Continue skips its remaining lines; one that was left altogether has
  // fi_Shadow, caught above.
  if (IsLoop()) return Status == fi_FOR_Continue;
  if (FlowType == fi_IF) return Status == fi_IF_SKIP || Status == fi_ELSE_SKIP;
  return false;
}

void TFlowInfo::DescribeProperties(PropertyBuilder<TFlowInfo>& b) {
  b.Enum<TFlowInfoType>("FlowType", &TFlowInfo::FlowType, &TFlowInfo::FlowType);
  b.Enum<TFlowInfoStatus>("Status", &TFlowInfo::Status, &TFlowInfo::Status);
}

}  // namespace ulmar

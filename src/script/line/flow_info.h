#pragma once
// The open IF, FOR, WHILE and REPEAT constructs of a running line script.
#include <cstdint>
#include <string>
#include <vector>

#include "model/classes/class_definition.h"
#include "model/core/entity.h"
#include "model/core/name_element.h"

namespace ulmar {

class TElementVar;

enum TFlowInfoType : uint8_t {
  fi_NULL = 0,
  fi_IF = 1,
  fi_FOR = 2,
  fi_While = 3,
  fi_Repeat = 4,
};

enum TFlowInfoStatus : uint8_t {
  fi_IF_RUN = 0,
  fi_IF_SKIP = 1,
  fi_ELSE_RUN = 2,
  fi_ELSE_SKIP = 3,
  fi_FOR_Break = 4,  // kept for the numbering; nothing sets it
  fi_FOR_Continue = 5,
  fi_FOR_RUN = 6,
  fi_Shadow = 7,
};

template <>
struct EnumTraits<TFlowInfoType> {
  static constexpr const char* TypeName = "TFlowInfoType";
  static const std::vector<std::string>& Names();
};

template <>
struct EnumTraits<TFlowInfoStatus> {
  static constexpr const char* TypeName = "TFlowInfoStatus";
  static const std::vector<std::string>& Names();
};

class TFlowInfo : public TOwnerElement {
  ULMAR_CLASS(TFlowInfo, TOwnerElement)

  TFlowInfoStatus Status = fi_IF_RUN;
  TFlowInfoType FlowType = fi_NULL;
  int32_t ActualIndex = 0;
  int32_t FirstLine = 0;     // the line after the opening line
  TWeakRef<TEntity> Entity;  // FOR IN
  TWeakRef<TElementVar> Variable;
  std::string Condition;       // WHILE
  TWeakRef<TElement> Element;  // FOR OUT
  bool InFlag = false;

  bool IsLoop() const {
    return FlowType == fi_FOR || FlowType == fi_While || FlowType == fi_Repeat;
  }
  // Whether the record skips the lines under it.
  bool IsShadow() const;

  static void DescribeProperties(PropertyBuilder<TFlowInfo>& b);
};

}  // namespace ulmar

#pragma once
// A snapshot of the process's memory status as an element ("Memory status"); the tile
// device sizes its strips from it, scripts read it through its properties.
#include <cstdint>

#include "model/classes/class_definition.h"
#include "model/core/name_element.h"
#include "platform/application/memory_status.h"

namespace ulmar {

class TMemoryElement : public TOwnerElement {
  ULMAR_CLASS(TMemoryElement, TOwnerElement)

  void AfterConstruction() override;
  // A new snapshot; the getters read the last one.
  void Refresh();
  const TMemoryStatus& Status() const { return status_; }

  uint32_t GetMemoryLoad() const { return status_.dwMemoryLoad; }
  uint64_t GetTotalPhys() const { return status_.dwTotalPhys; }
  uint64_t GetAvailPhys() const { return status_.dwAvailPhys; }
  uint64_t GetTotalPageFile() const { return status_.dwTotalPageFile; }
  uint64_t GetAvailPageFile() const { return status_.dwAvailPageFile; }
  uint64_t GetTotalVirtual() const { return status_.dwTotalVirtual; }
  uint64_t GetAvailVirtual() const { return status_.dwAvailVirtual; }
  uint64_t GetAvailMemory() const { return status_.dwAvailVirtual; }
  uint64_t GetAlocatedMemory() const;

  static void DescribeProperties(PropertyBuilder<TMemoryElement>& b);

private:
  TMemoryStatus status_;
};

}  // namespace ulmar

/*
 * Takes a snapshot of the memory figures at construction and at each Refresh, and answers the
 * getters and script properties from it. The figures therefore belong to one moment and grow old
 * until Refresh is called again.
 */
#include "render/memory/memory_element.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMemoryElement, "Memory")

namespace {

// Scripts read the byte figures as numbers: 32-bit integers would wrap on a 64-bit host,
// doubles hold every figure below 2^53 exactly.
double Saturated(uint64_t v) { return static_cast<double>(v); }

}  // namespace

void TMemoryElement::AfterConstruction() {
  TOwnerElement::AfterConstruction();
  Name = "Memory status";
  Refresh();
}

void TMemoryElement::Refresh() { status_ = GlobalMemoryStatus(); }

// Total less available: 100 and 30 give 70. The values are unsigned, so without the test an
// available figure above the total would wrap to a huge number.
uint64_t TMemoryElement::GetAlocatedMemory() const {
  return status_.dwTotalVirtual > status_.dwAvailVirtual
             ? status_.dwTotalVirtual - status_.dwAvailVirtual
             : 0;
}

void TMemoryElement::DescribeProperties(PropertyBuilder<TMemoryElement>& b) {
  using T = TMemoryElement;
  // A null setter makes the property read-only, and it is not stored, since the figures hold only
  // for the running process.
  b.Integer(
       "MemoryLoad", [](T& e) { return static_cast<int32_t>(e.GetMemoryLoad()); }, nullptr)
      .StoredNever();
  b.Float(
       "TotalPhys", [](T& e) { return Saturated(e.GetTotalPhys()); }, nullptr)
      .StoredNever();
  b.Float(
       "AvailPhys", [](T& e) { return Saturated(e.GetAvailPhys()); }, nullptr)
      .StoredNever();
  b.Float(
       "TotalPageFile", [](T& e) { return Saturated(e.GetTotalPageFile()); }, nullptr)
      .StoredNever();
  b.Float(
       "AvailPageFile", [](T& e) { return Saturated(e.GetAvailPageFile()); }, nullptr)
      .StoredNever();
  b.Float(
       "TotalVirtual", [](T& e) { return Saturated(e.GetTotalVirtual()); }, nullptr)
      .StoredNever();
  b.Float(
       "AvailVirtual", [](T& e) { return Saturated(e.GetAvailVirtual()); }, nullptr)
      .StoredNever();
  // The same figure as AvailVirtual, under a second name.
  b.Float(
       "AvailMemory", [](T& e) { return Saturated(e.GetAvailMemory()); }, nullptr)
      .StoredNever();
  b.Float(
       "AlocatedMemory", [](T& e) { return Saturated(e.GetAlocatedMemory()); }, nullptr)
      .StoredNever();
}

}  // namespace ulmar

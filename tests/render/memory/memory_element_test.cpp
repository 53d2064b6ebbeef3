/*
 * Checks the memory element against a status fixed by SetMemoryStatusOverride and then against the
 * host's own figures. The element answers from the figures it read when it was created and reads
 * them again on Refresh. The fixture lifts the override after each test, so the host test does not
 * see made-up numbers.
 */
#include "render/memory/memory_element.h"

#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

class MemoryElement : public RenderTest {
protected:
  void TearDown() override {
    // Were the last override kept, its single available virtual byte would fail the 4 GiB check of
    // the host test in the same process.
    SetMemoryStatusOverride(std::nullopt);
    RenderTest::TearDown();
  }
};

TEST_F(MemoryElement, ReadsTheSnapshotTakenAtCreationOrRefresh) {
  TMemoryStatus status;
  status.dwMemoryLoad = 42;
  status.dwTotalPhys = 8ull << 30;
  status.dwAvailPhys = 3ull << 30;
  status.dwTotalPageFile = 10ull << 30;
  status.dwAvailPageFile = 4ull << 30;
  status.dwTotalVirtual = 128ull << 40;  // far beyond 32 bits
  // Leaves 5 GiB of the virtual space in use, which GetAlocatedMemory gives as total less
  // available.
  status.dwAvailVirtual = (128ull << 40) - (5ull << 30);
  SetMemoryStatusOverride(status);
  ElementPtr<TMemoryElement> memory = MakeElement<TMemoryElement>();
  EXPECT_EQ(memory->GetName(), "Memory status");
  EXPECT_EQ(memory->GetMemoryLoad(), 42u);
  // Available memory is the virtual figure, not the 3 GiB of free physical memory set above.
  EXPECT_EQ(memory->GetAvailMemory(), memory->GetAvailVirtual());
  EXPECT_EQ(memory->GetAlocatedMemory(), 5ull << 30);
  EXPECT_EQ(memory->GetPropertyStringByName("TotalVirtual"), std::to_string(128ull << 40));
  EXPECT_EQ(memory->GetPropertyStringByName("AlocatedMemory"), std::to_string(5ull << 30));

  status.dwAvailVirtual = 1;
  SetMemoryStatusOverride(status);
  EXPECT_EQ(memory->GetAlocatedMemory(), 5ull << 30);  // no new snapshot yet
  memory->Refresh();
  EXPECT_EQ(memory->GetAlocatedMemory(), (128ull << 40) - 1);
}

TEST_F(MemoryElement, HostFiguresAreConsistent) {
  ElementPtr<TMemoryElement> memory = MakeElement<TMemoryElement>();
  EXPECT_GT(memory->GetTotalPhys(), 0u);
  EXPECT_LE(memory->GetAvailPhys(), memory->GetTotalPhys());
  EXPECT_GE(memory->GetTotalPageFile(), memory->GetTotalPhys());
  EXPECT_LE(memory->GetMemoryLoad(), 100u);
  EXPECT_GT(memory->GetAvailVirtual(), uint64_t(1) << 32);
  EXPECT_EQ(memory->GetAlocatedMemory(), memory->GetTotalVirtual() - memory->GetAvailVirtual());
}

}  // namespace
}  // namespace ulmar::test

/*
 * Supplies tick counts from the installed clock, or from the steady clock while none is installed.
 * The scoped manual clock swaps the shared pointer and puts it back.
 */
#include "platform/application/tick_count.h"

#include <chrono>

namespace ulmar {
namespace {

class SystemTickClock : public TickClock {
public:
  uint64_t NowMs() const override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
};

const SystemTickClock system_clock;
std::atomic<const TickClock*> installed{nullptr};

}  // namespace

const TickClock& CurrentTickClock() {
  // Loaded once, so that the null test and the dereference see the same pointer.
  const TickClock* clock = installed.load();
  return clock != nullptr ? *clock : system_clock;
}

void SetTickClock(const TickClock* clock) { installed.store(clock); }

uint64_t GetTickCount() { return CurrentTickClock().NowMs(); }

ScopedManualTickClock::ScopedManualTickClock(uint64_t start_ms)
    : clock_(start_ms), previous_(installed.load()) {
  SetTickClock(&clock_);
}

// Nested scopes must end in reverse order, as each restores the pointer it found.
ScopedManualTickClock::~ScopedManualTickClock() { SetTickClock(previous_); }

}  // namespace ulmar

#pragma once
// The millisecond tick counter and the clock behind it. Timers and interval checks read the
// counter through one replaceable clock, so that tests can drive time by hand.
#include <atomic>
#include <cstdint>

namespace ulmar {

class TickClock {
public:
  virtual ~TickClock() = default;
  // Milliseconds since an arbitrary fixed start; never goes back. Called from any thread.
  virtual uint64_t NowMs() const = 0;
};

// Milliseconds of the monotonic system clock. 64 bits, so that interval arithmetic never
// meets the 49.7-day wrap of a 32-bit counter.
uint64_t GetTickCount();

// The clock in use; never null.
const TickClock& CurrentTickClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetTickClock(const TickClock* clock);

// A clock that moves only when told to.
class ManualTickClock : public TickClock {
public:
  explicit ManualTickClock(uint64_t start_ms = 0) : now_(start_ms) {}
  uint64_t NowMs() const override { return now_.load(); }
  void Advance(uint64_t ms) { now_ += ms; }

private:
  std::atomic<uint64_t> now_;
};

// Installs a manual clock for its lifetime (tests), restoring the previous one.
class ScopedManualTickClock {
public:
  explicit ScopedManualTickClock(uint64_t start_ms = 0);
  ~ScopedManualTickClock();
  ManualTickClock& operator*() { return clock_; }
  ManualTickClock* operator->() { return &clock_; }
  ScopedManualTickClock(const ScopedManualTickClock&) = delete;
  ScopedManualTickClock& operator=(const ScopedManualTickClock&) = delete;

private:
  ManualTickClock clock_;
  const TickClock* previous_;
};

}  // namespace ulmar

#pragma once
// The processor time of the calling thread: on a loaded machine the wall clock also counts
// the time the thread waited for a core, which the comparison with a peer should not.
#include <ctime>

namespace ulmar::bench {

inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace ulmar::bench

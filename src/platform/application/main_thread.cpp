#include "platform/application/main_thread.h"

#include <unistd.h>

namespace ulmar {

// On Linux the main thread's id equals the process id; no start-up capture can go wrong.
uint32_t MainThreadID() { return static_cast<uint32_t>(::getpid()); }
uint32_t CurrentThreadID() { return static_cast<uint32_t>(::gettid()); }
bool IsMainThread() {
  // Asked for every message and every script line: a thread's answer never changes, so it is
  // looked up once per thread (two system calls each time otherwise).
  thread_local const bool main = CurrentThreadID() == MainThreadID();
  return main;
}

}  // namespace ulmar

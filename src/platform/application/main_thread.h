#pragma once
// Which thread is the GUI thread. It is the process's main thread, the one that runs main():
// element messages are delivered there only, and progress is reported from there only.
#include <cstdint>

namespace ulmar {

// The operating system's id of the main thread (the process id on Linux).
uint32_t MainThreadID();
uint32_t CurrentThreadID();
bool IsMainThread();

}  // namespace ulmar

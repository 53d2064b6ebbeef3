#pragma once
// The scripts whose run has begun and not yet ended: line interpreters and block programs.
// Freeing one of them, or an element that owns one, would leave the run on freed memory;
// the freeing commands and tools ask here first.
#include "model/core/element.h"

namespace ulmar {

// Marks `script` as running for the scope's life.
class RunningScript {
public:
  explicit RunningScript(TElement* script);
  ~RunningScript();
  RunningScript(const RunningScript&) = delete;
  RunningScript& operator=(const RunningScript&) = delete;
};

// Whether freeing `element` would free the world or a running script: it is one of them,
// or an owner of one at any depth.
bool CarriesARun(TElement* element);

}  // namespace ulmar

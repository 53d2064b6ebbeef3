#pragma once
// The system's own symbol libraries of samples/ for a test's lifetime; the test program
// defines ULMAR_SAMPLES.
#include <string>

#include "exchange/sister/sister_code_pages.h"
#include "model/text/path_helpers.h"
#include "platform/files/paths.h"
#include "render/params/missing_libraries.h"

namespace ulmar::test {

// The symbol libraries of samples/ for its lifetime ("Srafy.txt" for the hatch samples).
class ScopedSampleLibraries {
public:
  ScopedSampleLibraries() : previous_(GetPathOfLibraries()) {
    SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
    ForgetMissingLibraries();
  }
  ~ScopedSampleLibraries() {
    SetPathOfLibraries(previous_);
    ForgetMissingLibraries();
  }
  ScopedSampleLibraries(const ScopedSampleLibraries&) = delete;
  ScopedSampleLibraries& operator=(const ScopedSampleLibraries&) = delete;

private:
  std::string previous_;
};

}  // namespace ulmar::test

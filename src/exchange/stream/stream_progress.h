#pragma once
// Where savers and loaders report their progress; tools pass their own progress run.
#include <cstdint>
#include <string>

namespace ulmar {

class StreamProgress {
public:
  virtual ~StreamProgress() = default;
  virtual void Start(const std::string& name, int32_t min, int32_t max) = 0;
  virtual void Position(int32_t value) = 0;
  virtual void Text(const std::string& text) = 0;
  virtual void End() = 0;
};

}  // namespace ulmar

/*
 * Reads the kept items in order; a float may also come from an integer item, and testing for the
 * list end consumes nothing.
 */
#include "model/filer.h"

namespace ulmar {

long double TMemoryReader::ReadFloat() {
  if (next_ < items_.size())
    if (const int32_t* i = std::get_if<int32_t>(&items_[next_])) {
      ++next_;
      return *i;
    }
  return Take<long double>();
}

bool TMemoryReader::EndOfList() {
  if (next_ >= items_.size()) throw EReadError(kStreamReadError);
  return std::holds_alternative<TFilerListEnd>(items_[next_]);
}

}  // namespace ulmar

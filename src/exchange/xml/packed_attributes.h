#pragma once
// Name/value pairs packed into one block: an element's attributes as the reader gives them,
// a few bytes over their text, where an element per pair would cost hundreds.
#include <cstdint>
#include <memory>
#include <string_view>

namespace ulmar {

class PackedAttributes {
public:
  bool Empty() const { return !block_; }
  void Add(std::string_view name, std::string_view value);
  // visit(name, value) for each pair in the order added.
  template <class Visit>
  void ForEach(Visit visit) const {
    if (!block_) return;
    const char* at = block_.get() + sizeof(uint32_t);
    const char* end = block_.get() + Size();
    while (at < end) {
      const std::string_view name = Next(at);
      const std::string_view value = Next(at);
      visit(name, value);
    }
  }
  void Clear() { block_.reset(); }

private:
  uint32_t Size() const;
  // The text at `at` (a length, then its bytes), moving `at` past it.
  static std::string_view Next(const char*& at);

  // The block's whole size, then each name and value as a length and its bytes.
  std::unique_ptr<char[]> block_;
};

}  // namespace ulmar

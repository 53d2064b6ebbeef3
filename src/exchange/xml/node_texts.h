#pragma once
// A node's text and its attributes' names and values packed into one block, a few bytes over
// the texts themselves: a string member and an element per attribute would cost hundreds.
#include <cstdint>
#include <memory>
#include <string_view>

namespace ulmar {

class NodeTexts {
public:
  std::string_view Text() const;
  void SetText(std::string_view text);

  bool NoAttributes() const;
  void AddAttribute(std::string_view name, std::string_view value);
  // visit(name, value) for each attribute in the order added.
  template <class Visit>
  void ForEachAttribute(Visit visit) const {
    if (!block_) return;
    const char* at = block_.get() + sizeof(uint32_t);
    const char* end = block_.get() + Size();
    Next(at);  // the text
    while (at < end) {
      const std::string_view name = Next(at);
      const std::string_view value = Next(at);
      visit(name, value);
    }
  }
  void ClearAttributes();

private:
  uint32_t Size() const;
  // The text at `at` (a length, then its bytes), moving `at` past it.
  static std::string_view Next(const char*& at);
  // The attributes' part of the block: from after the text to the end.
  std::string_view Attributes() const;
  // The block anew from the text, the attributes' part and one more pair (none when `name`
  // is null); none at all when everything is empty.
  void Build(std::string_view text, std::string_view attributes, const std::string_view* name,
             std::string_view value);

  // The block's whole size, then the text and each name and value, each as a length and
  // its bytes.
  std::unique_ptr<char[]> block_;
};

}  // namespace ulmar

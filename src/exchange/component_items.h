#pragma once
// The component-stream value codec behind a narrow face, for code that works with the
// element hooks' filer (model/filer.h), whose reader and writer share the codec's names.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/binary_io.h"

namespace ulmar {

class ComponentItemWriter {
public:
  explicit ComponentItemWriter(BinaryWriter& out) : out_(out) {}
  void Signature(std::string_view signature);
  void Integer(int32_t value);
  void Float(double value);
  void String(std::string_view value);
  void ListBegin();
  void ListEnd();

private:
  BinaryWriter& out_;
};

class ComponentItemReader {
public:
  explicit ComponentItemReader(BinaryReader& in) : in_(in) {}
  void Signature();  // EReadError unless "TPF0"
  int32_t Integer();
  double Float();
  std::string String();
  void ListBegin();
  bool EndOfList();
  void ListEnd();

private:
  BinaryReader& in_;
};

}  // namespace ulmar

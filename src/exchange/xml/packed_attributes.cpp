/*
 * Appends name/value pairs to one heap block that starts with its own total size. Add makes a
 * larger block, copies the old one, writes the new pair behind it and swaps the blocks; ForEach
 * walks the result with Next until that size is reached. A null block means no pairs, and Size()
 * needs a block to read.
 */
#include "exchange/xml/packed_attributes.h"

#include <cstring>
#include <limits>

#include "platform/exception.h"

namespace ulmar {

namespace {

// Lengths take a byte per 7 bits: attribute texts are mostly short.
size_t LengthBytes(size_t length) {
  size_t bytes = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++bytes;
  }
  return bytes;
}

char* PutText(char* at, std::string_view text) {
  size_t length = text.size();
  while (length >= 0x80) {
    *at++ = static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  *at++ = static_cast<char>(length);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace

uint32_t PackedAttributes::Size() const {
  uint32_t size = 0;
  std::memcpy(&size, block_.get(), sizeof size);
  return size;
}

std::string_view PackedAttributes::Next(const char*& at) {
  size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    length |= size_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) break;
  }
  const std::string_view text(at, length);
  at += length;
  return text;
}

void PackedAttributes::Add(std::string_view name, std::string_view value) {
  // Without a block the pair goes right after the size field: id with value 7 gives 4 + 1 + 2 + 1
  // + 1 = 9 bytes.
  const size_t old = block_ ? Size() : sizeof(uint32_t);
  const size_t size =
      old + LengthBytes(name.size()) + name.size() + LengthBytes(value.size()) + value.size();
  if (size > std::numeric_limits<uint32_t>::max())
    throw Exception("Atributy prvku XML jsou příliš dlouhé");
  auto grown = std::make_unique_for_overwrite<char[]>(size);
  if (block_) std::memcpy(grown.get(), block_.get(), old);
  PutText(PutText(grown.get() + old, name), value);
  const auto stored = static_cast<uint32_t>(size);
  // Written after the copy, which brought the old size along at the same place.
  std::memcpy(grown.get(), &stored, sizeof stored);
  block_ = std::move(grown);
}

}  // namespace ulmar

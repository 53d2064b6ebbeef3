/*
 * Keeps a node's text and packed attributes in a single heap block that is replaced as a whole on
 * each change. SetText, AddAttribute and ClearAttributes pass the parts to keep, as views into the
 * current block, to Build, which fills a new block and then swaps it in. The readers step through
 * the block with Next. A null block stands for no text and no attributes, so the public readers
 * test for it before Size() reads the header. Views handed out last until the next change.
 */
#include "exchange/xml/node_texts.h"

#include <cstring>
#include <limits>

#include "platform/exception.h"

namespace ulmar {

namespace {

// Lengths take a byte per 7 bits: the texts of a node are mostly short.
size_t LengthBytes(size_t length) {
  size_t bytes = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++bytes;
  }
  return bytes;
}

size_t Packed(std::string_view text) { return LengthBytes(text.size()) + text.size(); }

// Low seven bits go first, and the high bit says that more follow: 300 is stored as 0xAC 0x02, and
// Next gets back 44 + (2 << 7) = 300.
char* Put(char* at, std::string_view text) {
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

uint32_t NodeTexts::Size() const {
  uint32_t size = 0;
  std::memcpy(&size, block_.get(), sizeof size);
  return size;
}

std::string_view NodeTexts::Next(const char*& at) {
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

std::string_view NodeTexts::Text() const {
  if (!block_) return {};
  const char* at = block_.get() + sizeof(uint32_t);
  return Next(at);
}

std::string_view NodeTexts::Attributes() const {
  if (!block_) return {};
  const char* at = block_.get() + sizeof(uint32_t);
  Next(at);
  return {at, static_cast<size_t>(block_.get() + Size() - at)};
}

bool NodeTexts::NoAttributes() const { return Attributes().empty(); }

void NodeTexts::Build(std::string_view text, std::string_view attributes,
                      const std::string_view* name, std::string_view value) {
  if (text.empty() && attributes.empty() && !name) {
    block_.reset();
    return;
  }
  // The text "ab" with one new pair x, 1 takes 4 + 3 + 2 + 2 = 11 bytes. The attributes' part is
  // already packed and is copied as it stands, with no length of its own.
  const size_t size = sizeof(uint32_t) + Packed(text) + attributes.size() +
                      (name ? Packed(*name) + Packed(value) : 0);
  // Thrown before block_ is touched, so the node keeps its old content.
  if (size > std::numeric_limits<uint32_t>::max())
    throw Exception("Text a atributy prvku XML jsou příliš dlouhé");
  auto block = std::make_unique_for_overwrite<char[]>(size);
  const auto stored = static_cast<uint32_t>(size);
  std::memcpy(block.get(), &stored, sizeof stored);
  char* at = Put(block.get() + sizeof stored, text);
  if (!attributes.empty()) std::memcpy(at, attributes.data(), attributes.size());
  if (name) Put(Put(at + attributes.size(), *name), value);
  block_ = std::move(block);  // the views into the old block are read by now
}

void NodeTexts::SetText(std::string_view text) { Build(text, Attributes(), nullptr, {}); }

void NodeTexts::AddAttribute(std::string_view name, std::string_view value) {
  Build(Text(), Attributes(), &name, value);
}

void NodeTexts::ClearAttributes() { Build(Text(), {}, nullptr, {}); }

}  // namespace ulmar

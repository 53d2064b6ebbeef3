/*
 * Finds the version resource of a PE file and answers queries into its block. LocateVersion walks
 * the headers, the section table and three levels of resource directory to a file offset and size,
 * and both file functions build on it. VerQueryValue needs no file: it descends through the
 * block's nested nodes with ParseNode, one path component per level. Stream errors while reading
 * the file are turned into the answer that there is no resource.
 */
#include "platform/files/version_resource.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/files/paths.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"

namespace ulmar {
namespace {

constexpr uint32_t kResourceTypeVersion = 16;
constexpr uint32_t kMaxResourceSize = 1u << 20;  // version blocks are a few kilobytes

// Where a section lies in memory and in the file. The two sizes may differ: memory beyond raw_size
// has no bytes in the file.
struct Section {
  uint32_t virtual_address = 0, virtual_size = 0, raw_size = 0, raw_offset = 0;
};

// A resource_rva of 0 means that the image has no resource directory.
struct Image {
  std::vector<Section> sections;
  uint32_t resource_rva = 0, resource_size = 0;
};

// Translates a memory address to a file offset, provided the whole range has bytes in the file.
// For a section at 0x2000 with raw_size 0x400 and raw_offset 0x600, address 0x2010 gives 0x610,
// while 16 bytes at 0x2400 are refused. Sums are taken in 64 bits so that large values cannot
// wrap.
std::optional<uint64_t> RvaToOffset(const Image& image, uint32_t rva, uint32_t length) {
  for (const Section& s : image.sections) {
    const uint64_t span = std::max(s.virtual_size, s.raw_size);
    if (rva >= s.virtual_address && uint64_t(rva) + length <= uint64_t(s.virtual_address) + span &&
        uint64_t(rva - s.virtual_address) + length <= s.raw_size)
      return uint64_t(s.raw_offset) + (rva - s.virtual_address);
  }
  return std::nullopt;
}

std::optional<Image> ReadImage(BinaryReader& in) {
  if (in.Size() < 0x40) return std::nullopt;
  if (in.ReadLE<uint16_t>() != 0x5A4D) return std::nullopt;  // "MZ"
  // The DOS header holds the offset of the PE header here.
  in.Seek(0x3C);
  const uint32_t pe = in.ReadLE<uint32_t>();
  in.Seek(pe);
  if (in.ReadLE<uint32_t>() != 0x00004550) return std::nullopt;  // "PE\0\0"
  in.Skip(2);
  const uint16_t section_count = in.ReadLE<uint16_t>();
  in.Skip(12);
  const uint16_t optional_size = in.ReadLE<uint16_t>();
  in.Skip(2);
  const uint64_t optional_start = in.Position();
  const uint16_t magic = in.ReadLE<uint16_t>();
  uint64_t count_at = 0;
  // 0x10B marks a 32-bit image and 0x20B a 64-bit one, whose wider fields push the count of data
  // directories from byte 92 to byte 108.
  if (magic == 0x10B)
    count_at = 92;
  else if (magic == 0x20B)
    count_at = 108;
  else
    return std::nullopt;
  Image image;
  if (optional_size >= count_at + 4) {
    in.Seek(optional_start + count_at);
    const uint32_t directories = in.ReadLE<uint32_t>();
    // The resource directory is the third entry, so the count must exceed 2 and the optional
    // header must have room for the count and three 8-byte entries.
    if (directories > 2 && optional_size >= count_at + 4 + 3 * 8) {
      in.Skip(2 * 8);
      image.resource_rva = in.ReadLE<uint32_t>();
      image.resource_size = in.ReadLE<uint32_t>();
    }
  }
  // The section table follows the optional header at its declared size, whatever was read from it
  // above.
  in.Seek(optional_start + optional_size);
  for (uint16_t i = 0; i < section_count; ++i) {
    Section s;
    in.Skip(8);
    s.virtual_size = in.ReadLE<uint32_t>();
    s.virtual_address = in.ReadLE<uint32_t>();
    s.raw_size = in.ReadLE<uint32_t>();
    s.raw_offset = in.ReadLE<uint32_t>();
    in.Skip(16);
    image.sections.push_back(s);
  }
  return image;
}

// The first entry of one resource directory level, preferring `id` at the type level.
// Returns the entry's offset field (relative to the resource section).
std::optional<uint32_t> DirectoryEntry(BinaryReader& in, uint64_t base, uint32_t dir_offset,
                                       std::optional<uint32_t> id) {
  // Twelve bytes of header precede the two counts; named entries come first, then the numbered
  // ones.
  in.Seek(base + dir_offset + 12);
  const uint32_t named = in.ReadLE<uint16_t>();
  const uint32_t numbered = in.ReadLE<uint16_t>();
  for (uint32_t i = 0; i < named + numbered; ++i) {
    const uint32_t name = in.ReadLE<uint32_t>();
    const uint32_t target = in.ReadLE<uint32_t>();
    // A set high bit in name means that the entry is named by a string, so it cannot match a
    // numeric id. Without an id the first entry is taken.
    if (!id || (!(name & 0x80000000u) && name == *id)) return target;
  }
  return std::nullopt;
}

// The file offset and size of the version resource's data.
std::optional<std::pair<uint64_t, uint32_t>> LocateVersion(std::string_view file_name) {
  const auto host = ToHostPath(file_name);
  if (!host) return std::nullopt;
  try {
    FileReader in(*host);
    const auto image = ReadImage(in);
    if (!image || image->resource_rva == 0) return std::nullopt;
    // 16 bytes is the fixed header of a resource directory, the least that must be present.
    const auto base = RvaToOffset(*image, image->resource_rva, 16);
    if (!base) return std::nullopt;
    // Type, then name: each must point to a further directory; the language level's entry
    // is the data entry.
    uint32_t offset = 0;
    const std::optional<uint32_t> ids[2] = {kResourceTypeVersion, std::nullopt};
    for (const auto& id : ids) {
      const auto entry = DirectoryEntry(in, *base, offset, id);
      // The high bit of the offset field marks a further directory; the remaining 31 bits are its
      // offset from base.
      if (!entry || !(*entry & 0x80000000u)) return std::nullopt;
      offset = *entry & 0x7FFFFFFFu;
    }
    // The language level's entry.
    const auto leaf = DirectoryEntry(in, *base, offset, std::nullopt);
    if (!leaf || (*leaf & 0x80000000u)) return std::nullopt;
    in.Seek(*base + *leaf);
    // The data entry gives a memory address, not an offset from base as the directory levels do,
    // so it goes through RvaToOffset again.
    const uint32_t data_rva = in.ReadLE<uint32_t>();
    const uint32_t data_size = in.ReadLE<uint32_t>();
    if (data_size == 0 || data_size > kMaxResourceSize) return std::nullopt;
    const auto data = RvaToOffset(*image, data_rva, data_size);
    // The section table may claim more bytes than the file has, so the range is also held against
    // the real size.
    if (!data || *data + data_size > in.Size()) return std::nullopt;
    return std::make_pair(*data, data_size);
  } catch (const EStreamError&) {
    return std::nullopt;
  }
}

// One node of the version block: [begin, end) within the block.
struct Node {
  // All positions count from the start of the block, and alignment is measured from there too.
  size_t begin = 0, end = 0;
  uint16_t value_length = 0, type = 0;
  std::u16string key;
  size_t value_begin = 0, value_bytes = 0, children = 0;
};

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
size_t Align4(size_t v) { return (v + 3) & ~size_t{3}; }

// Reads a node's three 16-bit fields, its zero-terminated key, then the aligned value and
// children. For a node at 0 with key "abc", the terminator is at 12 and the value at Align4(14) =
// 16. A value_length of 4 puts the children at 20 if binary, at 24 if text.
std::optional<Node> ParseNode(std::span<const uint8_t> b, size_t at, size_t limit) {
  if (at + 6 > limit) return std::nullopt;
  Node n;
  const uint16_t length = LoadLE<uint16_t>(&b[at]);
  // The minimum of 6 also guarantees that a walk over siblings moves forward.
  if (length < 6 || at + length > limit) return std::nullopt;
  n.begin = at;
  n.end = at + length;
  n.value_length = LoadLE<uint16_t>(&b[at + 2]);
  n.type = LoadLE<uint16_t>(&b[at + 4]);
  size_t p = at + 6;
  for (;; p += 2) {
    if (p + 2 > n.end) return std::nullopt;
    const char16_t c = LoadLE<uint16_t>(&b[p]);
    if (c == 0) break;
    n.key += c;
  }
  n.value_begin = std::min(Align4(p + 2), n.end);
  // Text lengths count UTF-16 units and are doubled to bytes. The result is cut at the node's end.
  n.value_bytes = std::min<size_t>(n.type == 1 ? size_t{n.value_length} * 2 : n.value_length,
                                   n.end - n.value_begin);
  n.children = std::min(Align4(n.value_begin + n.value_bytes), n.end);
  return n;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += UnicodeToAnsi(c);
  return out;
}

}  // namespace

uint32_t GetFileVersionInfoSize(std::string_view file_name) {
  const auto where = LocateVersion(file_name);
  return where ? where->second : 0;
}

// Locates the resource anew, so it does not depend on an earlier size query. The block is assigned
// only after a successful read and may be shorter than size.
bool GetFileVersionInfo(std::string_view file_name, uint32_t size, Bytes& block) {
  const auto where = LocateVersion(file_name);
  const auto host = ToHostPath(file_name);
  if (!where || !host || where->second > size) return false;
  try {
    FileReader in(*host);
    in.Seek(where->first);
    block = in.ReadBytes(where->second);
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

// The path "\" has no components and selects the root's own value. Each further component must
// match a child of the node found before it, or the query fails.
bool VerQueryValue(std::span<const uint8_t> block, std::string_view sub_block,
                   VersionValue& value) {
  auto node = ParseNode(block, 0, block.size());
  if (!node) return false;
  // Path components after the root.
  std::vector<std::string> parts;
  std::string part;
  for (char c : sub_block) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  for (const std::string& wanted : parts) {
    std::optional<Node> found;
    for (size_t at = node->children; at < node->end;) {
      auto child = ParseNode(block, at, node->end);
      // A malformed child ends the search at this level, since its length is needed to find the
      // next sibling.
      if (!child) break;
      if (AnsiSameText(Narrow(child->key), wanted)) {
        found = child;
        break;
      }
      at = Align4(child->end);
    }
    if (!found) return false;
    node = found;
  }
  // A view into the caller's block, which must outlive it.
  value.bytes = block.subspan(node->value_begin, node->value_bytes);
  value.length = node->value_length;
  value.is_text = node->type == 1;
  value.text.clear();
  if (value.is_text) {
    for (size_t i = 0; i + 1 < value.bytes.size(); i += 2) {
      const char16_t c = LoadLE<uint16_t>(&value.bytes[i]);
      if (c == 0) break;
      value.text += UnicodeToAnsi(c);
    }
  }
  return true;
}

std::string VerLanguageName(uint16_t language) {
  static const std::map<uint16_t, const char*> names = {
      {0x0000, "Language Neutral"},
      {0x0405, "Czech"},
      {0x0407, "German (Germany)"},
      {0x0409, "English (United States)"},
      {0x040C, "French (France)"},
      {0x040E, "Hungarian"},
      {0x0415, "Polish"},
      {0x0419, "Russian"},
      {0x041B, "Slovak"},
      {0x0424, "Slovenian"},
      {0x0809, "English (United Kingdom)"},
      {0x0C07, "German (Austria)"},
  };
  // An identifier outside the table gives the same text as 0.
  const auto it = names.find(language);
  return it == names.end() ? "Language Neutral" : it->second;
}

}  // namespace ulmar

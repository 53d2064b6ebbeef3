#pragma once
// Binary reading and writing with explicit byte order, over byte buffers and over files.
// Records of files are decoded field by field from bytes, never through packed structs.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/streams/stream_errors.h"

namespace ulmar {

using Bytes = std::vector<uint8_t>;

template <class T>
concept BinaryScalar = (std::is_integral_v<T> && !std::is_same_v<T, bool>) ||
                       std::is_same_v<T, float> || std::is_same_v<T, double>;

namespace binary_detail {
template <class T>
using UnsignedOf =
    std::conditional_t<sizeof(T) == 1, uint8_t,
                       std::conditional_t<sizeof(T) == 2, uint16_t,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
}  // namespace binary_detail

// Decodes a value stored least significant byte first at p.
template <BinaryScalar T>
T LoadLE(const uint8_t* p) {
  using U = binary_detail::UnsignedOf<T>;
  U u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return std::bit_cast<T>(u);
}

// Decodes a value stored most significant byte first at p.
template <BinaryScalar T>
T LoadBE(const uint8_t* p) {
  using U = binary_detail::UnsignedOf<T>;
  U u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>((u << 8) | p[i]);
  return std::bit_cast<T>(u);
}

template <BinaryScalar T>
void StoreLE(uint8_t* p, T value) {
  using U = binary_detail::UnsignedOf<T>;
  const U u = std::bit_cast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

template <BinaryScalar T>
void StoreBE(uint8_t* p, T value) {
  using U = binary_detail::UnsignedOf<T>;
  const U u = std::bit_cast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i)
    p[i] = static_cast<uint8_t>(u >> (8 * (sizeof(T) - 1 - i)));
}

// Reads values in either byte order from a source of known size. Every read that would go
// beyond the end raises EReadError and consumes nothing, so lengths taken from a file can be
// checked against Remaining() before anything is allocated for them.
class BinaryReader {
public:
  BinaryReader(const BinaryReader&) = delete;
  BinaryReader& operator=(const BinaryReader&) = delete;
  virtual ~BinaryReader() = default;

  uint64_t Position() const { return window_pos_ + static_cast<uint64_t>(cur_ - begin_); }
  uint64_t Size() const { return size_; }
  uint64_t Remaining() const { return size_ - Position(); }
  bool AtEnd() const { return Position() >= size_; }

  void Seek(uint64_t position);
  void Skip(uint64_t count);

  // The next byte without consuming it, or -1 at the end.
  int Peek() {
    if (cur_ == end_ && !Fill()) return -1;
    return *cur_;
  }
  uint8_t ReadByte() {
    if (cur_ == end_ && !Fill()) throw EReadError(kStreamReadError);
    return *cur_++;
  }
  void Read(void* destination, size_t count);
  std::string ReadString(size_t count);  // count raw bytes
  Bytes ReadBytes(size_t count);

  template <BinaryScalar T>
  T ReadLE() {
    uint8_t b[sizeof(T)];
    Read(b, sizeof(T));
    return LoadLE<T>(b);
  }
  template <BinaryScalar T>
  T ReadBE() {
    uint8_t b[sizeof(T)];
    Read(b, sizeof(T));
    return LoadBE<T>(b);
  }

protected:
  BinaryReader() = default;
  // Makes bytes at Position() available in [cur_, end_); false when none remain.
  virtual bool Fill() = 0;
  void SetWindow(const uint8_t* begin, size_t length, uint64_t position) {
    begin_ = cur_ = begin;
    end_ = begin + length;
    window_pos_ = position;
  }

  const uint8_t* begin_ = nullptr;
  const uint8_t* cur_ = nullptr;
  const uint8_t* end_ = nullptr;
  uint64_t window_pos_ = 0;  // stream position of begin_
  uint64_t size_ = 0;
};

// Reads from bytes in memory, either borrowed (they must outlive the reader) or owned.
class MemoryReader final : public BinaryReader {
public:
  explicit MemoryReader(std::span<const uint8_t> bytes);
  explicit MemoryReader(std::string_view bytes);
  explicit MemoryReader(Bytes&& owned);
  explicit MemoryReader(std::string&& owned);  // a temporary text is kept, not borrowed

protected:
  bool Fill() override;

private:
  void Attach(const uint8_t* data, size_t length);
  Bytes owned_;
  const uint8_t* data_ = nullptr;
};

// Reads a file through a buffer of the given size. The size is taken when the file is opened.
class FileReader final : public BinaryReader {
public:
  explicit FileReader(const std::string& path, size_t buffer_size = 4096);  // EFOpenError
  ~FileReader() override;

protected:
  bool Fill() override;

private:
  int fd_ = -1;
  int lock_fd_ = -1;  // keeps the temporary file locked until it is renamed or removed
  std::vector<uint8_t> buffer_;
};

// Writes values in either byte order; the sink decides where the bytes go.
class BinaryWriter {
public:
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;
  virtual ~BinaryWriter() = default;

  uint64_t Position() const { return window_pos_ + static_cast<uint64_t>(cur_ - begin_); }

  void WriteByte(uint8_t b) {
    if (cur_ == end_) MakeRoom(1);
    *cur_++ = b;
  }
  // The few bytes of a value go straight into the window when they fit.
  void Write(const void* source, size_t count) {
    if (count != 0 && count <= static_cast<size_t>(end_ - cur_)) {
      std::memcpy(cur_, source, count);
      cur_ += count;
      return;
    }
    WriteThrough(source, count);
  }
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

  // The window where `count` bytes fit at once, or none; Advance(n) takes the n written.
  uint8_t* Room(size_t count) { return count <= static_cast<size_t>(end_ - cur_) ? cur_ : nullptr; }
  void Advance(size_t count) { cur_ += count; }

  // Whether Rewind can take back what was written; Rewind(p) drops every byte from stream
  // position p on (EWriteError when p lies ahead or the bytes cannot be taken back).
  virtual bool CanRewind() const { return false; }
  virtual void Rewind(uint64_t position);

  template <BinaryScalar T>
  void WriteLE(T value) {
    uint8_t b[sizeof(T)];
    StoreLE<T>(b, value);
    Write(b, sizeof(T));
  }
  template <BinaryScalar T>
  void WriteBE(T value) {
    uint8_t b[sizeof(T)];
    StoreBE<T>(b, value);
    Write(b, sizeof(T));
  }

protected:
  BinaryWriter() = default;
  void WriteThrough(const void* source, size_t count);  // making room as it goes
  // Makes room for at least one more byte at cur_ (a larger request may be honoured in part).
  virtual void MakeRoom(size_t wanted) = 0;

  uint8_t* begin_ = nullptr;
  uint8_t* cur_ = nullptr;
  uint8_t* end_ = nullptr;
  uint64_t window_pos_ = 0;  // stream position of begin_
};

// Collects the bytes in memory.
class MemoryWriter final : public BinaryWriter {
public:
  MemoryWriter() = default;
  std::span<const uint8_t> View() const {
    return {data_.data(), static_cast<size_t>(cur_ - begin_)};
  }
  Bytes TakeBytes();  // the bytes written; the writer starts empty again
  bool CanRewind() const override { return true; }
  void Rewind(uint64_t position) override;

protected:
  void MakeRoom(size_t wanted) override;

private:
  Bytes data_;
};

// Creates a new empty file beside a host path (its name, a random suffix, then tail) as a
// plain create would: mode 0666 less the umask, or the target's mode when it exists. The
// descriptor (-1 on failure) and the name made.
int CreateFileBeside(const std::string& target, const std::string& tail, std::string& created);

// Writes a file through a buffer. With a direct file, the target is created or truncated at
// once. With replace_on_commit, the bytes go to a temporary file beside the target, which
// Commit() flushes to the disk and renames over the target; a writer destroyed without
// Commit() removes its temporary file, so a failed save leaves the old target intact. A
// symbolic link is followed and its target replaced, keeping the link; a target that exists
// and is not a regular file is refused (EFCreateError), and so is a file that the user may
// not write in place. A replacing save first removes the temporary files that saves of the
// same file left when they were killed. Errors carry the system's reason.
class FileWriter final : public BinaryWriter {
public:
  enum class Mode { kDirect, kReplaceOnCommit };
  explicit FileWriter(const std::string& path, size_t buffer_size = 4096,
                      Mode mode = Mode::kDirect);  // EFCreateError
  ~FileWriter() override;

  void Flush();  // buffered bytes to the file; EWriteError
  bool CanRewind() const override { return true; }
  void Rewind(uint64_t position) override;  // the file cut back where bytes left it
  // Flush and close; with kReplaceOnCommit also sync, rename and sync the directory. With a
  // backup (a host path), the file being replaced becomes the backup first, over an older
  // one: linked there while it keeps its own name, or, where the file system has no links,
  // renamed there and put back when the new file cannot take its place.
  void Commit(const std::string& backup = std::string());
  const std::string& Path() const { return path_; }  // the file written, links followed
  // The file that Commit() renames over Path(); empty for a direct file.
  const std::string& TemporaryPath() const { return temp_path_; }

protected:
  void MakeRoom(size_t wanted) override;

private:
  void WriteOut(const uint8_t* data, size_t count);
  void StartWriteBack();
  void CloseQuietly();
  static constexpr uint64_t kWriteBackStep = 1024 * 1024;
  uint64_t write_back_from_ = 0;  // of the file's bytes written, the first not sent yet
  std::string path_;
  std::string temp_path_;  // empty for a direct file
  int fd_ = -1;
  int lock_fd_ = -1;  // keeps the temporary file locked until it is renamed or removed
  std::vector<uint8_t> buffer_;
};

// The whole file in memory; EFOpenError when it cannot be opened, EReadError on a failed read.
Bytes ReadWholeFile(const std::string& path);
// Whether the file holds exactly the bytes; false for one that cannot be read.
bool FileHolds(const std::string& path, std::span<const uint8_t> bytes);
// Replaces the file with the bytes through a temporary file, as FileWriter's kReplaceOnCommit
// (the backup as Commit's).
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                    const std::string& backup = std::string());

}  // namespace ulmar

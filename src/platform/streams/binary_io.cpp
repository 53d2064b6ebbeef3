#include "platform/streams/binary_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace ulmar {

// ---------------------------------------------------------------------------------------
// BinaryReader

void BinaryReader::Seek(uint64_t position) {
  if (position > size_) throw EReadError(kStreamReadError);
  if (position >= window_pos_ && position <= window_pos_ + static_cast<uint64_t>(end_ - begin_)) {
    cur_ = begin_ + (position - window_pos_);
  } else {
    SetWindow(begin_, 0, position);  // empty window at the new place; Fill() loads it
  }
}

void BinaryReader::Skip(uint64_t count) {
  if (count > Remaining()) throw EReadError(kStreamReadError);
  Seek(Position() + count);
}

void BinaryReader::Read(void* destination, size_t count) {
  if (count > Remaining()) throw EReadError(kStreamReadError);
  auto* out = static_cast<uint8_t*>(destination);
  while (count > 0) {
    if (cur_ == end_ && !Fill()) throw EReadError(kStreamReadError);
    const size_t n = std::min(count, static_cast<size_t>(end_ - cur_));
    std::memcpy(out, cur_, n);
    cur_ += n;
    out += n;
    count -= n;
  }
}

std::string BinaryReader::ReadString(size_t count) {
  if (count > Remaining()) throw EReadError(kStreamReadError);
  std::string s(count, '\0');
  Read(s.data(), count);
  return s;
}

Bytes BinaryReader::ReadBytes(size_t count) {
  if (count > Remaining()) throw EReadError(kStreamReadError);
  Bytes b(count);
  Read(b.data(), count);
  return b;
}

// ---------------------------------------------------------------------------------------
// MemoryReader

MemoryReader::MemoryReader(std::span<const uint8_t> bytes) { Attach(bytes.data(), bytes.size()); }

MemoryReader::MemoryReader(std::string_view bytes) {
  Attach(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

MemoryReader::MemoryReader(Bytes&& owned) : owned_(std::move(owned)) {
  Attach(owned_.data(), owned_.size());
}

MemoryReader::MemoryReader(std::string&& owned) : owned_(owned.begin(), owned.end()) {
  Attach(owned_.data(), owned_.size());
}

void MemoryReader::Attach(const uint8_t* data, size_t length) {
  data_ = data;
  size_ = length;
  SetWindow(data, length, 0);
}

bool MemoryReader::Fill() {
  // The window always covers everything; after a Seek it is put back in place.
  const uint64_t pos = Position();
  if (pos >= size_) return false;
  SetWindow(data_, static_cast<size_t>(size_), 0);
  cur_ = data_ + pos;
  return true;
}

// ---------------------------------------------------------------------------------------
// FileReader

FileReader::FileReader(const std::string& path, size_t buffer_size)
    : buffer_(std::max<size_t>(buffer_size, 1)) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw EFOpenError("Cannot open file " + path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw EFOpenError("Cannot open file " + path);
  }
  size_ = static_cast<uint64_t>(st.st_size);
  SetWindow(buffer_.data(), 0, 0);
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileReader::Fill() {
  const uint64_t pos = Position();
  if (pos >= size_) return false;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), size_ - pos));
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd_, buffer_.data() + got, want - got, static_cast<off_t>(pos + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank under us, or a read error
    got += static_cast<size_t>(n);
  }
  if (got == 0) throw EReadError(kStreamReadError);
  SetWindow(buffer_.data(), got, pos);
  return true;
}

// ---------------------------------------------------------------------------------------
// BinaryWriter

void BinaryWriter::WriteThrough(const void* source, size_t count) {
  const auto* in = static_cast<const uint8_t*>(source);
  while (count > 0) {
    if (cur_ == end_) MakeRoom(count);
    const size_t n = std::min(count, static_cast<size_t>(end_ - cur_));
    std::memcpy(cur_, in, n);
    cur_ += n;
    in += n;
    count -= n;
  }
}

void BinaryWriter::Rewind(uint64_t) { throw EWriteError(kStreamWriteError); }

// ---------------------------------------------------------------------------------------
// MemoryWriter

void MemoryWriter::MakeRoom(size_t wanted) {
  const size_t used = static_cast<size_t>(cur_ - begin_);
  data_.resize(std::max({used + wanted, data_.size() * 2, size_t{256}}));
  begin_ = data_.data();
  cur_ = begin_ + used;
  end_ = begin_ + data_.size();
}

void MemoryWriter::Rewind(uint64_t position) {
  if (position > Position()) throw EWriteError(kStreamWriteError);
  cur_ = begin_ + position;
}

Bytes MemoryWriter::TakeBytes() {
  data_.resize(static_cast<size_t>(cur_ - begin_));
  Bytes out = std::move(data_);
  data_.clear();
  begin_ = cur_ = end_ = nullptr;
  window_pos_ = 0;
  return out;
}

// ---------------------------------------------------------------------------------------
// FileWriter

namespace {

// "Cannot create file X: <the system's reason>", for the errno of the failed call.
[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason) {
  throw EFCreateError("Cannot create file " + path + ": " + reason);
}
[[noreturn]] void CannotCreate(const std::string& path, int error) {
  CannotCreate(path, std::strerror(error));
}

[[noreturn]] void WriteFailed(int error) {
  throw EWriteError(std::string(kStreamWriteError) + ": " + std::strerror(error));
}

// The file that replacing `path` must replace: a symbolic link is followed to its target
// (also a dangling one, which the save then creates), so that the link stays. A target
// that exists and is not a regular file (a device, a FIFO, a directory, a socket) cannot
// be replaced by a renamed file: EFCreateError.
std::string ReplacedFile(const std::string& path) {
  constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path walk
  std::string target = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return target;  // a new file
    if (S_ISREG(st.st_mode)) return target;
    if (!S_ISLNK(st.st_mode)) CannotCreate(path, "not a regular file");
    if (links == kMaxLinks) CannotCreate(path, ELOOP);
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) CannotCreate(path, errno);
    link.resize(static_cast<size_t>(n));
    if (link.front() != '/') {  // relative to the directory of the link
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
    }
    target = std::move(link);
  }
}

// A temporary name of a save of `target`: the target's name, ".~" and twelve hex digits.
bool IsTemporaryOf(const std::string& name, const std::string& target_name) {
  constexpr size_t kDigits = 12;
  if (name.size() != target_name.size() + 2 + kDigits ||
      name.compare(0, target_name.size(), target_name) != 0 ||
      name.compare(target_name.size(), 2, ".~") != 0)
    return false;
  return std::all_of(name.end() - kDigits, name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes what saves of `target` killed before their rename left beside it. A save holds a
// lock on its temporary file while it writes, so a file that can be locked is stale; one
// that a running save holds stays.
void RemoveStaleTemporaries(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    const std::string stale = (slash == std::string::npos ? "" : dir) + entry->d_name;
    const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        S_ISREG(opened.st_mode) && ::lstat(stale.c_str(), &named) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
      ::unlink(stale.c_str());
    ::close(fd);
  }
  ::closedir(listing);
}

}  // namespace

int CreateFileBeside(const std::string& target, const std::string& tail, std::string& created) {
  // A fresh name in the target's directory, so that the rename stays on one file system;
  // open with O_EXCL and 0666 so the file gets the permissions a plain create would.
  std::random_device seed;
  std::mt19937_64 random(seed() ^ (static_cast<uint64_t>(::getpid()) << 32));
  int fd = -1;
  for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".~%012llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    std::string candidate = target + suffix + tail;
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
      created = std::move(candidate);
    else if (errno != EEXIST)
      break;
  }
  struct stat old {};
  if (fd >= 0 && ::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  return fd;
}

FileWriter::FileWriter(const std::string& path, size_t buffer_size, Mode mode)
    : path_(mode == Mode::kDirect ? path : ReplacedFile(path)),
      buffer_(std::max<size_t>(buffer_size, 1)) {
  if (mode == Mode::kDirect) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } else {
    // A file the user could not write in place is not replaced either: the rename would
    // need only the directory's permission and would take the file from its owner.
    if (::faccessat(AT_FDCWD, path_.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)
      CannotCreate(path, errno);
    RemoveStaleTemporaries(path_);
    fd_ = CreateFileBeside(path_, "", temp_path_);
    // Held until the writer is gone, so that no other save takes the file for stale.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0)
      lock_fd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  }
  if (fd_ < 0) CannotCreate(path, errno);
  begin_ = cur_ = buffer_.data();
  end_ = begin_ + buffer_.size();
}

FileWriter::~FileWriter() {
  CloseQuietly();
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void FileWriter::CloseQuietly() {
  if (fd_ >= 0) {
    if (temp_path_.empty()) {
      try {
        Flush();
      } catch (const Exception&) {  // a destructor cannot report; Commit() does
      }
    }
    ::close(fd_);
    fd_ = -1;
  }
}

void FileWriter::WriteOut(const uint8_t* data, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd_, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) WriteFailed(errno);
    if (n == 0) throw EWriteError(kStreamWriteError);
    data += n;
    count -= static_cast<size_t>(n);
  }
}

void FileWriter::Flush() {
  if (fd_ < 0) throw EWriteError(kStreamWriteError);
  const size_t used = static_cast<size_t>(cur_ - begin_);
  // Move the window first: a failed write must not be retried from a destructor.
  window_pos_ += used;
  cur_ = begin_;
  WriteOut(begin_, used);
  StartWriteBack();
}

// A file that Commit syncs goes to the disk while the rest of it is made: the sync then
// waits only for its last part. Only a start: the sync still waits for all of it.
void FileWriter::StartWriteBack() {
  if (temp_path_.empty() || window_pos_ - write_back_from_ < kWriteBackStep) return;
  ::sync_file_range(fd_, static_cast<off_t>(write_back_from_),
                    static_cast<off_t>(window_pos_ - write_back_from_), SYNC_FILE_RANGE_WRITE);
  write_back_from_ = window_pos_;
}

void FileWriter::MakeRoom(size_t) { Flush(); }

void FileWriter::Rewind(uint64_t position) {
  if (position > Position() || fd_ < 0) throw EWriteError(kStreamWriteError);
  if (position >= window_pos_) {
    cur_ = begin_ + (position - window_pos_);
    return;
  }
  const auto at = static_cast<off_t>(position);
  if (::ftruncate(fd_, at) != 0 || ::lseek(fd_, at, SEEK_SET) != at) WriteFailed(errno);
  window_pos_ = position;
  write_back_from_ = std::min(write_back_from_, position);
  cur_ = begin_;
}

namespace {

// The directory's entry changes reach the disk, so that a crash finds the renamed file.
void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Makes the existing `path` the backup; whether it had to be moved away from its name.
bool RotateBackup(const std::string& path, const std::string& backup) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;  // nothing to keep yet
  std::string link_name;
  // A second name first, so that the backup is replaced in one step.
  const int fd = CreateFileBeside(backup, ".lnk", link_name);
  if (fd < 0) CannotCreate(backup, errno);
  ::close(fd);
  ::unlink(link_name.c_str());
  if (::link(path.c_str(), link_name.c_str()) == 0) {
    if (::rename(link_name.c_str(), backup.c_str()) == 0) return false;
    const int error = errno;
    ::unlink(link_name.c_str());
    CannotCreate(backup, error);
  }
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP &&
      errno != EOPNOTSUPP)
    CannotCreate(backup, errno);
  if (::rename(path.c_str(), backup.c_str()) != 0) CannotCreate(backup, errno);
  return true;
}

}  // namespace

void FileWriter::Commit(const std::string& backup) {
  Flush();
  if (!temp_path_.empty() && ::fsync(fd_) != 0) WriteFailed(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) WriteFailed(errno);
  if (!temp_path_.empty()) {
    const bool moved = !backup.empty() && RotateBackup(path_, backup);
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      const int error = errno;
      if (moved) ::rename(backup.c_str(), path_.c_str());
      CannotCreate(path_, error);
    }
    SyncDirectoryOf(path_);
    temp_path_.clear();
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
  }
  begin_ = cur_ = end_ = nullptr;  // further writes fail in MakeRoom
}

// ---------------------------------------------------------------------------------------
// Whole files

Bytes ReadWholeFile(const std::string& path) {
  FileReader reader(path, 64 * 1024);
  if (reader.Size() > std::numeric_limits<size_t>::max()) throw EReadError(kStreamReadError);
  return reader.ReadBytes(static_cast<size_t>(reader.Size()));
}

bool FileHolds(const std::string& path, std::span<const uint8_t> bytes) {
  struct stat held_stat {};
  if (::stat(path.c_str(), &held_stat) != 0 || !S_ISREG(held_stat.st_mode) ||
      static_cast<uint64_t>(held_stat.st_size) != bytes.size())
    return false;
  try {
    const Bytes held = ReadWholeFile(path);
    return std::equal(held.begin(), held.end(), bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    return false;
  }
}

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                    const std::string& backup) {
  FileWriter writer(path, 64 * 1024, FileWriter::Mode::kReplaceOnCommit);
  writer.Write(bytes.data(), bytes.size());
  writer.Commit(backup);
}

}  // namespace ulmar

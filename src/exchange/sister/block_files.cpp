#include "exchange/sister/block_files.h"

#include <fcntl.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "exchange/table/table_definitions.h"
#include "model/text/line_reader.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

std::string BlockFilePath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  const char last = directory.back();
  return directory + (last == '\\' || last == '/' ? "" : "\\") + name;
}

namespace {

std::string HostOf(const std::string& path) {
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) throw EInOutError("Cannot open file \"" + DisplayPath(path) + "\"");
  return *host;
}

void WriteNewFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(HostOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw EInOutError("Cannot create file \"" + DisplayPath(path) + "\"");
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// ---- record files ----

TBlockRecordFile::TBlockRecordFile(std::string path, int record_size, bool in_memory)
    : path_(std::move(path)), record_size_(record_size), in_memory_(in_memory) {
  Load();
}

void TBlockRecordFile::Load() {
  bytes_.clear();
  stream_.reset();
  write_fd_.Reset();
  stream_count_ = 0;
  buffered_ = -1;
  buffered_count_ = 0;
  if (!FileExists(path_)) return;
  if (in_memory_) {
    bytes_ = ReadWholeFile(HostOf(path_));
    bytes_.resize(bytes_.size() / record_size_ * record_size_);
    return;
  }
  stream_.reset(std::fopen(HostOf(path_).c_str(), "rb"));
  // Runs of records are buffered here; the stream's own buffer would keep stale bytes.
  if (stream_) std::setvbuf(stream_.get(), nullptr, _IONBF, 0);
  if (!stream_ || std::fseek(stream_.get(), 0, SEEK_END) != 0)
    throw EInOutError("Cannot open file \"" + DisplayPath(path_) + "\"");
  const long size = std::ftell(stream_.get());
  if (size < 0) throw EInOutError("Cannot open file \"" + DisplayPath(path_) + "\"");
  const long count = size / record_size_;
  stream_count_ = static_cast<int32_t>(std::min<long>(count, INT32_MAX));
}

int32_t TBlockRecordFile::RecordCount() const {
  if (!in_memory_) return stream_count_;
  return static_cast<int32_t>(bytes_.size() / record_size_);
}

const uint8_t* TBlockRecordFile::Record(int32_t n) const {
  if (n < 0 || n >= RecordCount())
    throw EReadError("Record " + IntToStr(n) + " outside \"" + path_ + "\"");
  if (in_memory_) return bytes_.data() + static_cast<size_t>(n) * record_size_;
  // The file is read a run of records at a time around the one asked for.
  constexpr int32_t kRun = 128;
  if (n < buffered_ || n >= buffered_ + buffered_count_) {
    buffered_count_ = 0;
    const int32_t first = n / kRun * kRun;
    const int32_t count = std::min(kRun, RecordCount() - first);
    const size_t size = static_cast<size_t>(count) * record_size_;
    buffer_.resize(size);
    if (std::fseek(stream_.get(), static_cast<long>(first) * record_size_, SEEK_SET) != 0 ||
        std::fread(buffer_.data(), 1, size, stream_.get()) != size)
      throw EReadError("Cannot read record " + IntToStr(n) + " of \"" + path_ + "\"");
    buffered_ = first;
    buffered_count_ = count;
  }
  return buffer_.data() + static_cast<size_t>(n - buffered_) * record_size_;
}

void TBlockRecordFile::WriteRecord(int32_t n, const uint8_t* bytes) { WriteRecords(n, bytes, 1); }

void TBlockRecordFile::WriteRecords(int32_t n, const uint8_t* bytes, int32_t count) {
  if (!in_memory_) throw EWriteError("\"" + path_ + "\" is open for reading only");
  if (n < 0 || n > RecordCount() || count < 0 || count > INT32_MAX - n)
    throw EWriteError("Record " + IntToStr(n) + " outside \"" + path_ + "\"");
  if (count == 0) return;
  const size_t offset = static_cast<size_t>(n) * record_size_;
  const size_t size = static_cast<size_t>(count) * record_size_;
  if (!write_fd_.Valid()) {
    if (!FileExists(path_)) WriteNewFile(path_, AsText(bytes_));
    write_fd_.Reset(::open(HostOf(path_).c_str(), O_RDWR | O_CLOEXEC));
    if (!write_fd_.Valid()) throw EWriteError("Cannot write \"" + path_ + "\"");
  }
  for (size_t done = 0; done < size;) {
    const ssize_t wrote =
        ::pwrite(write_fd_.Get(), bytes + done, size - done, static_cast<off_t>(offset + done));
    if (wrote <= 0) throw EWriteError("Cannot write \"" + path_ + "\"");
    done += static_cast<size_t>(wrote);
  }
  if (offset + size > bytes_.size()) bytes_.resize(offset + size);
  std::copy(bytes, bytes + size, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

int32_t TBlockRecordFile::AppendRecord(const uint8_t* bytes) {
  const int32_t n = RecordCount();
  WriteRecord(n, bytes);
  return n;
}

// ---- new blocks ----

Bytes HeaderRecord(const std::string& file_name) {
  struct Header {
    const char* name;
    int size;
    int flag_offset;
    uint8_t flag;
  };
  static const Header headers[] = {
      {kCrdFile, kCrdRecordSize, -1, 0},       {kLinFile, kLinRecordSize, 7, ZrusenaL},
      {kAreFile, kAreRecordSize, 6, ZrusenaP}, {kPntFile, kPntRecordSize, 7, ZrusenB},
      {kTbxFile, kTbxRecordSize, 11, ZrusenT},
  };
  for (const Header& h : headers) {
    if (file_name != h.name) continue;
    Bytes record(h.size, 0);
    if (h.flag_offset >= 0) record[h.flag_offset] = h.flag;
    return record;
  }
  return {};
}

void CreateNewBlock(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(HostOf(directory), error);
  if (error || !DirectoryExists(directory))
    throw EInOutError("Cannot create directory \"" + directory + "\"");
  for (const char* name : {kCrdFile, kLinFile, kAreFile, kPntFile, kTbxFile})
    WriteNewFile(BlockFilePath(directory, name), AsText(HeaderRecord(name)));
  WriteNewFile(BlockFilePath(directory, kTtxFile),
               "Ulmar-export pro Fenra (2002) ... soubor textu pro blok " + directory + "\r\n");
}

void WriteTextHeader(const std::string& directory) {
  WriteNewFile(BlockFilePath(directory, kTbxFile), AsText(HeaderRecord(kTbxFile)));
  WriteNewFile(BlockFilePath(directory, kTtxFile), "ULMAR 2002\r\n");
}

// ---- INFO.TXT ----

std::string BlockInfoValue(const std::string& directory, const std::string& key) {
  for (const std::string& line : ReadTextFileLines(BlockFilePath(directory, kInfoFile))) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && line.compare(0, equals, key) == 0)
      return line.substr(equals + 1);
  }
  return {};
}

TDoubleRect GetBlokRect(const std::string& directory) {
  double values[4] = {0, 0, 0, 0};
  const std::string text = BlockInfoValue(directory, "OPSANYOBDELNIKBLOKU");
  if (!text.empty()) {
    TCtiRadekClass reader(text);
    for (double& value : values) {
      const double read = reader.DejReal();
      if (reader.DosloKChybe()) break;
      value = read;
    }
  }
  // MaxX = -X1, MaxY = -Y1, MinX = -X2, MinY = -Y2; -0 would read as 0 anyway.
  auto negated = [](double v) { return v == 0 ? 0.0 : WorldToInternal(v); };
  return {negated(values[2]), negated(values[3]), negated(values[0]), negated(values[1])};
}

bool BlokInRect(const std::string& directory, const TDoubleRect& rect) {
  const TDoubleRect block = GetBlokRect(directory);
  if (block.MinX == 0 && block.MaxX == 0) return true;
  return rect.MaxX >= block.MinX && rect.MinX <= block.MaxX && rect.MaxY >= block.MinY &&
         rect.MinY <= block.MaxY;
}

TCodePage CodePageOfValue(const std::string& value) {
  switch (StrToIntDef(BezVnejsichMezer(value), 0)) {
    case 852:
    case 2: return cpLatin2;
    case 867:
    case 1: return cpKamenickych;
    case 1250: return cpWindows;
    default: return cpIBM;
  }
}

TCodePage GetCodePage(const std::string& directory) {
  return CodePageOfValue(BlockInfoValue(directory, "CODEPAGE"));
}

// ---- TN.TTX ----

std::vector<std::string> ReadTextLines(const std::string& directory) {
  return ReadTextFileLines(BlockFilePath(directory, kTtxFile));
}

void AppendTextLine(const std::string& directory, const std::string& line) {
  std::ofstream out(HostOf(BlockFilePath(directory, kTtxFile)), std::ios::binary | std::ios::app);
  out << line << "\r\n";
  if (!out) throw EInOutError("Cannot write \"" + BlockFilePath(directory, kTtxFile) + "\"");
}

}  // namespace ulmar

#pragma once
// The files of a sister-product block directory: the record files read and written record by
// record, a new block's header records, "INFO.TXT" (the circumscribed rectangle and the code
// page of the texts) and the names of the attribute tables.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "exchange/sister/block_records.h"
#include "exchange/sister/sister_code_pages.h"
#include "platform/files/file_handle.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

inline constexpr const char* kCrdFile = "TN.CRD";
inline constexpr const char* kLinFile = "TN.LIN";
inline constexpr const char* kAreFile = "TN.ARE";
inline constexpr const char* kPntFile = "TN.PNT";
inline constexpr const char* kTbxFile = "TN.TBX";
inline constexpr const char* kTtxFile = "TN.TTX";
inline constexpr const char* kInfoFile = "INFO.TXT";

// "<directory>\<name>"; a directory ending in "\" gets no second one.
std::string BlockFilePath(const std::string& directory, const std::string& name);

// One record file of a block, held in memory or (streamed) read record by record from the
// open file. A missing file has no records; the count is the size divided by the record
// size, so a damaged tail is never read.
class TBlockRecordFile {
public:
  TBlockRecordFile(std::string path, int record_size, bool in_memory = true);

  // Reads the file again (or opens it again, streamed); EInOutError when it exists and
  // cannot be read.
  void Load();
  bool InMemory() const { return in_memory_; }
  int32_t RecordCount() const;
  // The bytes of record n; EReadError outside 0 .. RecordCount - 1.
  const uint8_t* Record(int32_t n) const;
  // Streamed, the bytes stay valid until the next record is read.
  // Record n replaced (1 .. RecordCount) or appended (RecordCount), written through to the
  // file at once; a negative n or one beyond the end raises EWriteError, nothing written.
  // A streamed file is read only. The file stays open for writing until the next Load, so
  // that a writer of many records resolves and opens it once.
  void WriteRecord(int32_t n, const uint8_t* bytes);
  // Records n .. n + count - 1 from consecutive bytes, in one write.
  void WriteRecords(int32_t n, const uint8_t* bytes, int32_t count);
  int32_t AppendRecord(const uint8_t* bytes);  // its number

  const std::string& Path() const { return path_; }
  int RecordSize() const { return record_size_; }

private:
  std::string path_;
  int record_size_;
  bool in_memory_;
  Bytes bytes_;
  // Streamed: the open file, its record count and the last record read.
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> stream_;
  FileHandle write_fd_;
  int32_t stream_count_ = 0;
  mutable Bytes buffer_;
  mutable int32_t buffered_ = -1;  // the first record in the buffer
  mutable int32_t buffered_count_ = 0;
};

// Creates the directory (with every missing parent) and its record files, each with its
// header record; "TN.TTX" gets its first line naming the block. EInOutError on failure.
void CreateNewBlock(const std::string& directory);
// Makes "TN.TBX" and "TN.TTX" anew with the text writer's header record and line.
void WriteTextHeader(const std::string& directory);

// The header records of a new block.
Bytes HeaderRecord(const std::string& file_name);

// Key=value lines of "INFO.TXT" by exact key; empty when there is no such key or file.
std::string BlockInfoValue(const std::string& directory, const std::string& key);

// The circumscribed rectangle as internal values (negated world); zeros where nothing could
// be read: the numbers are taken in order and reading stops at the first that is none.
TDoubleRect GetBlokRect(const std::string& directory);
// True without a known rectangle (MinX and MaxX both 0), else when the rectangle overlaps the
// internal rectangle given, bounds included.
bool BlokInRect(const std::string& directory, const TDoubleRect& rect);
// "CODEPAGE": 852 Latin 2, 867 Kamenický, 1250 Windows, 0 IBM, 1 Kamenický, 2 Latin 2, else IBM.
TCodePage CodePageOfValue(const std::string& value);
TCodePage GetCodePage(const std::string& directory);

// The lines of "TN.TTX" (CR LF; the first belongs to header record 0).
std::vector<std::string> ReadTextLines(const std::string& directory);
void AppendTextLine(const std::string& directory, const std::string& line);

}  // namespace ulmar

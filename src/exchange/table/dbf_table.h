#pragma once
// dBase III/IV tables (".DBF") on shapelib's DBF functions: opening read-only or writable,
// walking the records, reading and writing fields by type, editing, appending and posting
// records, emptying a table and creating one from field definitions.
//
// Records are numbered physically from 1, deleted ones included, as RecordCount counts them;
// First and Next pass over deleted records. Texts are the table's bytes as they stand (the
// code page byte says what they are); number fields are read and written with "." whatever
// the locale. Every count the header gives is bounded by the file's size.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EDatabaseError, Exception);

struct DbfFieldDef {
  std::string Name;
  char Type = 'C';  // 'C' text, 'N' or 'F' number, 'L' logical, 'D' date; others read as text
  int Width = 0;
  int Decimals = 0;
  bool operator==(const DbfFieldDef&) const = default;
};

// Language driver bytes (offset 29 of the header) of the code pages the system meets.
constexpr uint8_t kDbfLanguage437 = 0x01;
constexpr uint8_t kDbfLanguage850 = 0x02;
constexpr uint8_t kDbfLanguage1252 = 0x03;
constexpr uint8_t kDbfLanguage852 = 0x64;
constexpr uint8_t kDbfLanguage1250 = 0xC8;
// The code page number CodePage() gives a table whose ".CPG" says UTF-8.
constexpr int kUtf8CodePage = 65001;
// The code page number of a language driver byte (852, 1250, ...); 0 when unknown or none.
int DbfCodePageOfLanguage(uint8_t language);
// The language driver byte of a code page number; 0 when there is none.
uint8_t DbfLanguageOfCodePage(int code_page);

// Why a field definition cannot make a table; empty when it can. Names are 1 to 10 ASCII
// letters, digits and underscores, unique without regard to case; C is 1..254 wide, N and F
// 1..20 with fewer decimals than the width less one (a point and a digit) unless none;
// L and D take their fixed widths (1 and 8) whatever is given.
std::string DbfFieldDefError(const std::vector<DbfFieldDef>& fields);

class DbfTable {
public:
  enum class State { Browse, Edit, Insert };

  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;
  ~DbfTable();

  // An internal path (see paths.h). EDatabaseError when the file is missing or no DBF.
  static std::unique_ptr<DbfTable> Open(std::string_view path, bool read_only);
  // Writes an empty table of these fields under a temporary name and renames it over path
  // only when complete, so a failure leaves an old table as it was. EDatabaseError on
  // invalid definitions (DbfFieldDefError) or a file that cannot be written.
  static void Create(std::string_view path, const std::vector<DbfFieldDef>& fields,
                     uint8_t language = 0);

  const std::string& Path() const { return path_; }
  bool ReadOnly() const { return read_only_; }
  const std::vector<DbfFieldDef>& Fields() const { return fields_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  int FieldIndex(std::string_view name) const;  // without regard to case; -1 when none
  uint8_t Language() const { return language_; }
  // From the language byte, else from a ".CPG" file beside (kUtf8CodePage for UTF-8); 0
  // unknown.
  int CodePage() const;
  // True the first time only, for each opening: a reader that lost characters converting
  // the table's texts says so once.
  bool FirstTextLoss() const { return !std::exchange(text_loss_seen_, true); }

  int RecordCount() const;
  // The physical number (from 1) of the current record; 0 on an empty table.
  int RecNo() const { return rec_no_; }
  // Moves to the record n (1..RecordCount), deleted or not; EDatabaseError beyond them.
  void SetRecNo(int n);
  void First();  // the first record that is not deleted; Eof when there is none
  void Next();   // the next one that is not deleted; Eof after the last
  bool Eof() const { return eof_; }
  bool IsDeleted() const;  // the current record carries the deletion mark

  bool IsNull(int field) const;  // blank in the file (or set to null while editing)
  // The field's text: trailing blanks removed (and leading ones of numbers), bytes as stored.
  std::string AsString(int field) const;
  int64_t AsInteger(int field) const;  // 0 for null; EConvertError when not a number
  double AsFloat(int field) const;     // the same
  bool AsBoolean(int field) const;     // T, t, Y, y

  // Setting a field needs Edit or Insert state (EDatabaseError otherwise); the value is
  // checked against the field's type and width at once and written by Post.
  // Numbers and dates parsed from text; a text is cut to the width (in a UTF-8 table before
  // the first character that does not fit whole).
  void SetAsString(int field, std::string_view value);
  void SetAsInteger(int field, int64_t value);
  void SetAsFloat(int field, double value);
  void SetAsBoolean(int field, bool value);
  void SetNull(int field);

  State GetState() const { return state_; }
  void Edit();        // the current record; EDatabaseError on a read-only or empty table
  void Append();      // a new blank record after the last, written by Post
  void Post();        // writes the edited or appended record to the file
  void Cancel();      // drops the changes
  void EmptyTable();  // removes every record; the fields and the code page stay

private:
  DbfTable() = default;
  void Reopen();
  void CheckField(int field) const;
  void CheckEditing() const;
  std::string StoredText(int field) const;
  void Seek(int n, int step);  // first record from n on (step +1) that is not deleted
  void* handle_ = nullptr;     // DBFHandle
  std::string path_;           // internal path
  std::string host_path_;
  bool read_only_ = true;
  uint8_t language_ = 0;
  std::vector<DbfFieldDef> fields_;
  int rec_no_ = 0;
  int records_ = 0;  // bounded by the file size
  bool eof_ = true;
  State state_ = State::Browse;
  // The text each field set while editing will hold, as it is written ("" for null).
  std::vector<std::optional<std::string>> pending_;
  mutable bool text_loss_seen_ = false;
};

}  // namespace ulmar

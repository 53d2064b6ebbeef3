/*
 * Reads and writes dBase tables through shapelib, with the file hooks replaced so that shapelib
 * opens exactly the path the caller resolved. Reopen sets up the handle, the field list, the
 * bounded record count and the position, and runs on opening and again after emptying. Setters put
 * ready-to-write text into pending_, one slot per field, and nothing reaches the record until
 * Post. Moving to another record goes through Cancel and so drops unposted values. Create and
 * EmptyTable build a temporary file beside the table and rename it into place.
 */
#include "exchange/table/dbf_table.h"

#include <shapefil.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/numbers/numeric.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

// shapelib builds its own file names from the one given (base + ".dbf", then ".DBF"); the
// hooks open the file the caller resolved instead, without regard to that name's case.
thread_local const std::string* t_target = nullptr;
// The last message from shapelib on this thread. It outlives the TargetScope, so Reopen can still
// add it to its exception text.
thread_local std::string t_error;

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && SameText(s.substr(s.size() - tail.size()), tail);
}

// Works only while a TargetScope is alive, since the name from shapelib serves just to tell a
// table from a code page file. With no target, or for any other extension, it returns null, which
// shapelib takes as a file that cannot be opened.
SAFile HookOpen(const char* name, const char* access) {
  std::string_view requested(name);
  if (!t_target) return nullptr;
  if (EndsWithNoCase(requested, ".dbf"))
    return reinterpret_cast<SAFile>(fopen(t_target->c_str(), access));
  // A ".CPG" file beside the table names its code page; it is read, never written.
  if (EndsWithNoCase(requested, ".cpg") && std::strchr(access, 'w') == nullptr &&
      std::strchr(access, '+') == nullptr) {
    std::string stem = *t_target;
    // Searching for a slash as well as a dot keeps a dot in a directory name from being taken for
    // the extension: "/a.b/table" has its last match at the slash and stays whole, while
    // "/a.b/table.dbf" becomes "/a.b/table".
    const size_t dot = stem.find_last_of("./");
    if (dot != std::string::npos && stem[dot] == '.') stem.resize(dot);
    for (const char* ext : {".cpg", ".CPG"}) {
      if (FILE* f = fopen((stem + ext).c_str(), access)) return reinterpret_cast<SAFile>(f);
    }
  }
  return nullptr;
}

int HookRemove(const char*) { return 0; }  // never a file of the caller's beside the table
void HookError(const char* message) { t_error = message; }
// Replaces the C library's atof, whose decimal separator follows the locale. Text that does not
// parse counts as 0.
double HookAtof(const char* text) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : 0.0;
}

// Starts from the default hooks so that reading, writing and seeking stay as shapelib has them;
// they work on the FILE pointers that HookOpen returns.
SAHooks MakeHooks() {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = HookOpen;
  hooks.Remove = HookRemove;
  hooks.Error = HookError;
  hooks.Atof = HookAtof;
  return hooks;
}

// Names the file that HookOpen opens for the length of one shapelib call. It stores a pointer, so
// the string must outlive the scope, and scopes must not be nested because the destructor resets
// the target to null.
struct TargetScope {
  explicit TargetScope(const std::string& host) {
    t_target = &host;
    t_error.clear();
  }
  ~TargetScope() { t_target = nullptr; }
};

DBFHandle H(void* handle) { return static_cast<DBFHandle>(handle); }

std::string HostPathOf(std::string_view path) {
  auto host = ToHostPath(path);
  if (!host || host->empty()) throw EDatabaseError("Invalid table name: " + std::string(path));
  return *host;
}

// Creates the file at once, which reserves the name, and closes the descriptor because shapelib
// opens it again by name. The caller has to rename or unlink it. Being in the same directory keeps
// the later rename within one file system.
std::string TempPathBeside(const std::string& host) {
  // The name ends in ".dbf", as shapelib makes the names it opens.
  std::string temp;
  const int fd = CreateFileBeside(host, ".dbf", temp);
  if (fd < 0) throw EDatabaseError("Cannot create table " + host);
  ::close(fd);
  return temp;
}

void StampToday(DBFHandle h) {
  const time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  // The header keeps the year as one byte counted from 1900, as tm_year does, so 2024 is 124.
  // tm_mon counts from 0, hence the added one.
  DBFSetLastModifiedDate(h, std::clamp(local.tm_year, 0, 255), local.tm_mon + 1, local.tm_mday);
}

// Removes NUL bytes as well as blanks, since some writers pad fields with them.
std::string TrimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\0')) --end;
  return std::string(s.substr(0, end));
}

std::string TrimBoth(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size() && s[begin] == ' ') ++begin;
  return TrimRight(s.substr(begin));
}

bool IsNumberType(char type) { return type == 'N' || type == 'F'; }

// The digits of a number field, "." as the separator; nullopt when it does not fit.
std::optional<std::string> FormatNumber(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  // A double has at most 309 digits before the point, so the buffer leaves ample room for the
  // sign, the point and the decimals; to_chars reports an error if it ever falls short.
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return std::nullopt;
  std::string text(buffer, end);
  // A small negative value can round to zero: -0.004 with 2 decimals gives "-0.00", which is
  // stored as "0.00".
  if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  // The sign and the point count towards the width: 123.45 takes 6 characters and does not fit a
  // field 5 wide.
  if (static_cast<int>(text.size()) > width) return std::nullopt;
  return text;
}

// Only the first character after leading blanks decides, so "true" and "Yes" are accepted. When
// the result is false, value has not been touched.
bool ParseBoolean(std::string_view text, bool& value) {
  const std::string t = TrimBoth(text);
  if (t.empty()) return false;
  const char c = t[0];
  if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return value = true, true;
  if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return value = false, true;
  return false;
}

}  // namespace

// Two bytes can stand for one code page, so the reverse mapping does not always give the same byte
// back: 0x57 gives 1252, and 1252 gives 0x03. A result of 0 makes CodePage look for a ".CPG" file.
int DbfCodePageOfLanguage(uint8_t language) {
  switch (language) {
    case kDbfLanguage437: return 437;
    case kDbfLanguage850: return 850;
    case kDbfLanguage1252: return 1252;
    case 0x57: return 1252;
    case 0x26: return 866;
    case kDbfLanguage852: return 852;
    case 0x65: return 866;
    case kDbfLanguage1250: return 1250;
    case 0xC9: return 1251;
    default: return 0;
  }
}

uint8_t DbfLanguageOfCodePage(int code_page) {
  switch (code_page) {
    case 437: return kDbfLanguage437;
    case 850: return kDbfLanguage850;
    case 1252: return kDbfLanguage1252;
    case 852: return kDbfLanguage852;
    case 1250: return kDbfLanguage1250;
    case 866: return 0x26;
    case 1251: return 0xC9;
    default: return 0;
  }
}

std::string DbfFieldDefError(const std::vector<DbfFieldDef>& fields) {
  if (fields.empty()) return "A table needs at least one field";
  std::set<std::string> names;
  // Starts at 1 for the deletion mark that precedes the fields in each record.
  int record_length = 1;
  for (const DbfFieldDef& f : fields) {
    const std::string which = "Field '" + f.Name + "': ";
    if (f.Name.empty() || f.Name.size() > 10) return which + "a name has 1 to 10 characters";
    for (char c : f.Name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        return which + "a name has only letters, digits and underscores";
    }
    if (!names.insert(UpperCase(f.Name)).second) return which + "the name is used twice";
    switch (f.Type) {
      case 'C':
        if (f.Width < 1 || f.Width > 254) return which + "a text is 1 to 254 wide";
        record_length += f.Width;
        break;
      case 'N':
      case 'F':
        if (f.Width < 1 || f.Width > 20) return which + "a number is 1 to 20 wide";
        // A field 10 wide can have up to 8 decimals, which leaves room for the point and one digit
        // before it.
        if (f.Decimals < 0 || (f.Decimals > 0 && f.Decimals > f.Width - 2))
          return which + "too many decimals for the width";
        record_length += f.Width;
        break;
      case 'L': record_length += 1; break;
      case 'D': record_length += 8; break;
      default: return which + "unknown type '" + std::string(1, f.Type) + "'";
    }
  }
  // The header stores the record length in 16 bits.
  if (record_length > 65535) return "The record is longer than 65535 bytes";
  return {};
}

DbfTable::~DbfTable() {
  if (handle_) DBFClose(H(handle_));
}

std::unique_ptr<DbfTable> DbfTable::Open(std::string_view path, bool read_only) {
  // The constructor is private, so make_unique cannot be used. Owning the object before Reopen
  // means that an exception there still runs the destructor.
  std::unique_ptr<DbfTable> table(new DbfTable());
  table->path_ = std::string(path);
  table->host_path_ = HostPathOf(path);
  table->read_only_ = read_only;
  table->Reopen();
  return table;
}

// Any old handle is closed and cleared first, so a failure further on leaves handle_ null and the
// destructor does not close it twice.
void DbfTable::Reopen() {
  if (handle_) {
    DBFClose(H(handle_));
    handle_ = nullptr;
  }
  struct stat st {};
  if (::stat(host_path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw EDatabaseError("Table does not exist: " + path_);
  SAHooks hooks = MakeHooks();
  DBFHandle h;
  {
    TargetScope scope(host_path_);
    h = DBFOpenLL(host_path_.c_str(), read_only_ ? "rb" : "rb+", &hooks);
  }
  if (!h)
    throw EDatabaseError("Cannot open table " + path_ + (t_error.empty() ? "" : ": " + t_error));
  // Stored before the rest of the setup so that the destructor closes the file if a later step
  // throws.
  handle_ = h;
  // A header that claims more records than the file holds is cut to what is there.
  const int64_t body = static_cast<int64_t>(st.st_size) - h->nHeaderLength;
  // The division drops a partial last record: 1000 bytes with a header of 97 and records of 20
  // leave 903 bytes, which is 45 records. A zero record length gives no records instead of a
  // division by zero.
  int64_t fit = h->nRecordLength > 0 && body > 0 ? body / h->nRecordLength : 0;
  if (h->nRecords < 0) h->nRecords = 0;
  // The cut count is written into shapelib's handle too, because shapelib checks record numbers
  // against it and appends after it.
  if (h->nRecords > fit) h->nRecords = static_cast<int>(fit);
  records_ = h->nRecords;
  language_ = static_cast<uint8_t>(h->iLanguageDriver & 0xFF);
  fields_.clear();
  for (int i = 0; i < DBFGetFieldCount(h); ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, i, name, &width, &decimals);
    fields_.push_back({name, DBFGetNativeFieldType(h, i), width, decimals});
  }
  if (!read_only_) StampToday(h);
  state_ = State::Browse;
  // Field access indexes pending_ directly, so it needs one slot per field before the table is
  // used.
  pending_.assign(fields_.size(), std::nullopt);
  rec_no_ = 0;
  First();
}

void DbfTable::Create(std::string_view path, const std::vector<DbfFieldDef>& fields,
                      uint8_t language) {
  // The definitions are checked before any file is created.
  const std::string error = DbfFieldDefError(fields);
  if (!error.empty()) throw EDatabaseError(error);
  const std::string host = HostPathOf(path);
  const std::string temp = TempPathBeside(host);
  SAHooks hooks = MakeHooks();
  // shapelib takes the driver byte from text of this form: 0xC8 becomes "LDID/200" and goes into
  // the header.
  const std::string code_page = "LDID/" + std::to_string(language);
  bool ok = false;
  {
    TargetScope scope(temp);
    DBFHandle h = DBFCreateLL(temp.c_str(), language ? code_page.c_str() : nullptr, &hooks);
    if (h) {
      ok = true;
      for (const DbfFieldDef& f : fields) {
        const int width = f.Type == 'L' ? 1 : f.Type == 'D' ? 8 : f.Width;
        const int decimals = IsNumberType(f.Type) ? f.Decimals : 0;
        // A failed field only clears ok; the handle still has to be closed before the temporary
        // file is removed.
        if (DBFAddNativeFieldType(h, f.Name.c_str(), f.Type, width, decimals) < 0) ok = false;
      }
      StampToday(h);
      DBFClose(h);
    }
  }
  if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw EDatabaseError("Cannot create table " + std::string(path));
  }
}

int DbfTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (SameText(fields_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int DbfTable::CodePage() const {
  // The language byte wins over the ".CPG" text.
  if (const int cp = DbfCodePageOfLanguage(language_)) return cp;
  const char* text = handle_ ? DBFGetCodePage(H(handle_)) : nullptr;
  if (!text) return 0;
  const std::string upper = UpperCase(text);
  if (upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos)
    return kUtf8CodePage;
  // Takes the first run of digits, so "CP1250" gives 1250.
  const size_t digit = upper.find_first_of("0123456789");
  if (digit == std::string::npos) return 0;
  int value = 0;
  std::from_chars(upper.data() + digit, upper.data() + upper.size(), value);
  return value;
}

int DbfTable::RecordCount() const { return records_; }

void DbfTable::SetRecNo(int n) {
  // Checked before Cancel, so a bad number leaves both the position and an edit in progress as
  // they were.
  if (n < 1 || n > records_)
    throw EDatabaseError("Record " + std::to_string(n) + " does not exist in " + path_);
  Cancel();
  rec_no_ = n;
  eof_ = false;
}

// When nothing is found only eof_ changes and rec_no_ stays, so RecNo still gives the last record
// after Next has run past it. shapelib counts records from 0, hence n - 1.
void DbfTable::Seek(int n, int step) {
  for (; n >= 1 && n <= records_; n += step) {
    if (!DBFIsRecordDeleted(H(handle_), n - 1)) {
      rec_no_ = n;
      eof_ = false;
      return;
    }
  }
  eof_ = true;
}

void DbfTable::First() {
  Cancel();
  eof_ = true;
  Seek(1, 1);
}

void DbfTable::Next() {
  Cancel();
  if (eof_) return;
  Seek(rec_no_ + 1, 1);
}

bool DbfTable::IsDeleted() const {
  return rec_no_ >= 1 && rec_no_ <= records_ && DBFIsRecordDeleted(H(handle_), rec_no_ - 1);
}

void DbfTable::CheckField(int field) const {
  if (field < 0 || field >= FieldCount())
    throw EDatabaseError("Field index " + std::to_string(field) + " out of range");
}

// A pending value comes first, so a reader sees edits before they are posted. In Insert state the
// unset fields read as empty, not as the record that was current before Append.
std::string DbfTable::StoredText(int field) const {
  CheckField(field);
  if (pending_[field]) return *pending_[field];
  if (state_ == State::Insert || rec_no_ < 1 || rec_no_ > records_) return {};
  DBFHandle h = H(handle_);
  const char* record = DBFReadTuple(h, rec_no_ - 1);
  if (!record)
    throw EDatabaseError("Cannot read record " + std::to_string(rec_no_) + " of " + path_);
  // The record points into shapelib's own buffer, which the next read may overwrite; the trimming
  // functions return a copy.
  std::string_view raw(record + h->panFieldOffset[field], h->panFieldSize[field]);
  // Leading blanks belong to a text but are only padding in the other types.
  return fields_[field].Type == 'C' ? TrimRight(raw) : TrimBoth(raw);
}

bool DbfTable::IsNull(int field) const {
  const std::string text = StoredText(field);
  const char type = fields_[field].Type;
  if (text.empty()) return true;
  // Asterisks are the usual dBase filler for a number too large for its field.
  if (IsNumberType(type)) return text[0] == '*';
  if (type == 'D') return text == "00000000";
  if (type == 'L') return text == "?";
  return false;
}

std::string DbfTable::AsString(int field) const {
  return IsNull(field) && fields_[field].Type != 'C' ? std::string() : StoredText(field);
}

double DbfTable::AsFloat(int field) const {
  if (IsNull(field)) return 0.0;
  const std::string text = StoredText(field);
  // This and the number case in AsBoolean call each other, but for different field types, so they
  // cannot loop.
  if (fields_[field].Type == 'L') return AsBoolean(field) ? 1.0 : 0.0;
  return StrToFloat(text);
}

int64_t DbfTable::AsInteger(int field) const {
  if (IsNull(field)) return 0;
  const std::string text = StoredText(field);
  if (fields_[field].Type == 'L') return AsBoolean(field) ? 1 : 0;
  int64_t value = 0;
  // Parsing as an integer first keeps every digit: 9007199254740993 would change on its way
  // through a double. Text such as "12.00" stops at the point and takes the slower path below.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  const double x = StrToFloat(text);
  // The range is tested on the rounded value before the conversion, since a double out of range
  // has no defined integer result.
  if (!FitsIn<int64_t>(std::nearbyint(x)))
    throw EConvertError("'" + text + "' is not a valid integer value");
  return Round(x);
}

bool DbfTable::AsBoolean(int field) const {
  if (IsNull(field)) return false;
  if (IsNumberType(fields_[field].Type)) return AsFloat(field) != 0.0;
  bool value = false;
  return ParseBoolean(StoredText(field), value) && value;
}

void DbfTable::CheckEditing() const {
  if (state_ == State::Browse) throw EDatabaseError("Dataset not in edit or insert mode");
}

// Numbers, logicals and dates ignore blanks at either end, and blank text sets them to null.
// Values that do not parse throw and leave the pending value unchanged.
void DbfTable::SetAsString(int field, std::string_view value) {
  CheckField(field);
  CheckEditing();
  const DbfFieldDef& f = fields_[field];
  const std::string trimmed = TrimBoth(value);
  if (IsNumberType(f.Type)) {
    if (trimmed.empty()) return SetNull(field);
    double x = 0;
    if (!TryStrToFloat(trimmed, x))
      throw EConvertError("'" + trimmed + "' is not a valid floating point value");
    return SetAsFloat(field, x);
  }
  if (f.Type == 'L') {
    if (trimmed.empty()) return SetNull(field);
    bool b = false;
    if (!ParseBoolean(trimmed, b)) throw EConvertError("'" + trimmed + "' is not a valid boolean");
    return SetAsBoolean(field, b);
  }
  if (f.Type == 'D') {
    if (trimmed.empty()) return SetNull(field);
    // Separators are dropped and the digits kept in the order given, so "2024-01-31" is stored as
    // "20240131".
    std::string digits;
    for (char c : trimmed)
      if (c != '-' && c != '/') digits += c;
    const bool good = digits.size() == 8 && std::all_of(digits.begin(), digits.end(), [](char c) {
                        return c >= '0' && c <= '9';
                      });
    if (!good) throw EConvertError("'" + trimmed + "' is not a valid date");
    pending_[field] = digits;
    return;
  }
  std::string text(value.substr(0, static_cast<size_t>(f.Width)));
  if (text.size() < value.size() && CodePage() == kUtf8CodePage) {
    // Cut before a character that does not fit whole, never inside it.
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    // For example, with a width of 4 and "abc" followed by a two-byte character, the cut would
    // fall between its bytes; end steps back to 3 and "abc" remains.
    text.resize(end);
  }
  pending_[field] = TrimRight(text);
}

void DbfTable::SetAsFloat(int field, double value) {
  CheckField(field);
  CheckEditing();
  const DbfFieldDef& f = fields_[field];
  // Goes to SetAsString only for other types, while SetAsString comes here only for number types,
  // so the two do not loop.
  if (!IsNumberType(f.Type)) return SetAsString(field, FloatToStr(value));
  auto text = FormatNumber(value, f.Width, f.Decimals);
  if (!text) throw EDatabaseError("Value out of range for field " + f.Name);
  pending_[field] = *text;
}

void DbfTable::SetAsInteger(int field, int64_t value) {
  CheckField(field);
  CheckEditing();
  const DbfFieldDef& f = fields_[field];
  if (!IsNumberType(f.Type)) return SetAsString(field, IntToStr(value));
  std::string text = IntToStr(value);
  // The decimals are added as text, without going through a double: 12 in a field 8 wide with 2
  // decimals becomes "12.00".
  if (f.Decimals > 0) text += "." + std::string(static_cast<size_t>(f.Decimals), '0');
  if (static_cast<int>(text.size()) > f.Width)
    throw EDatabaseError("Value out of range for field " + f.Name);
  pending_[field] = text;
}

void DbfTable::SetAsBoolean(int field, bool value) {
  CheckField(field);
  CheckEditing();
  const DbfFieldDef& f = fields_[field];
  if (IsNumberType(f.Type)) return SetAsInteger(field, value ? 1 : 0);
  pending_[field] = std::string(value ? "T" : "F");
}

void DbfTable::SetNull(int field) {
  CheckField(field);
  CheckEditing();
  // An empty string is a value to be written as blanks; nullopt means the field was not set and
  // Post leaves it alone.
  pending_[field] = std::string();
}

void DbfTable::Edit() {
  if (read_only_) throw EDatabaseError("Cannot modify a read-only dataset: " + path_);
  // A second Edit, or Edit after Append, keeps the values already set.
  if (state_ != State::Browse) return;
  if (rec_no_ < 1 || rec_no_ > records_) throw EDatabaseError("Cannot edit an empty table");
  state_ = State::Edit;
}

// Drops unposted changes first. The file and RecNo stay as they are until Post.
void DbfTable::Append() {
  if (read_only_) throw EDatabaseError("Cannot modify a read-only dataset: " + path_);
  Cancel();
  state_ = State::Insert;
}

void DbfTable::Post() {
  if (state_ == State::Browse) return;
  DBFHandle h = H(handle_);
  // Record indexes start at 0 here: in a table of 5 records, editing record 3 writes index 2 and a
  // new record goes to index 5, just past the last.
  const int index = state_ == State::Insert ? records_ : rec_no_ - 1;
  bool ok = true;
  for (int i = 0; i < FieldCount(); ++i) {
    std::string text;
    if (pending_[i]) {
      text = *pending_[i];
    } else if (state_ == State::Edit || i > 0) {
      continue;  // a new record starts blank: writing its first field makes it
    }
    const DbfFieldDef& f = fields_[i];
    // Numbers are aligned to the right, so "12.00" in a field 8 wide gets three blanks in front.
    // Shorter texts are padded on the right by shapelib.
    if (IsNumberType(f.Type) && static_cast<int>(text.size()) < f.Width)
      text.insert(0, static_cast<size_t>(f.Width) - text.size(), ' ');
    if (!DBFWriteAttributeDirectly(h, index, i, text.data())) ok = false;
  }
  // Writes out the record that shapelib holds in its buffer along with the new record count, so
  // the change does not wait for the table to be closed.
  DBFUpdateHeader(h);
  if (state_ == State::Insert && ok) {
    records_ = h->nRecords;
    rec_no_ = records_;
    eof_ = false;
  }
  // Editing ends even when a write failed, so the pending values are gone by the time the
  // exception is thrown.
  state_ = State::Browse;
  pending_.assign(fields_.size(), std::nullopt);
  if (!ok) throw EDatabaseError("Cannot write record of " + path_);
}

void DbfTable::Cancel() {
  state_ = State::Browse;
  pending_.assign(fields_.size(), std::nullopt);
}

void DbfTable::EmptyTable() {
  if (read_only_) throw EDatabaseError("Cannot modify a read-only dataset: " + path_);
  Cancel();
  const std::string temp = TempPathBeside(host_path_);
  DBFHandle copy;
  {
    TargetScope scope(temp);
    // The clone copies the fields and code page from the open handle, so it has to come before
    // that handle is closed.
    copy = DBFCloneEmpty(H(handle_), temp.c_str());
  }
  if (!copy) {
    ::unlink(temp.c_str());
    throw EDatabaseError("Cannot empty table " + path_);
  }
  StampToday(copy);
  DBFClose(copy);
  DBFClose(H(handle_));
  // Cleared at once so that neither Reopen nor the destructor closes the same handle again.
  handle_ = nullptr;
  if (::rename(temp.c_str(), host_path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    // The old file is still in place after a failed rename; opening it again leaves the object
    // usable when the exception reaches the caller.
    Reopen();
    throw EDatabaseError("Cannot empty table " + path_);
  }
  Reopen();
}

}  // namespace ulmar

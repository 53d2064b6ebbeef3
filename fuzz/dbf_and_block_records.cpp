// Any bytes as a DBF table, as the record files of a block and as its INFO.TXT, and as the
// field definitions of a source table: an error or values, never a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange/sister/block_files.h"
#include "exchange/table/dbf_table.h"
#include "exchange/table/table_definitions.h"
#include "fuzz_files.h"
#include "platform/exception.h"
#include "platform/files/paths.h"

namespace {

using namespace ulmar;

// The empty callable is enough here: the readers below are called without any element classes
// being registered first.
std::string Directory() {
  return fuzz::ScratchDirectory("dbf", [] {});
}

void Put(const std::string& name, const uint8_t* data, size_t size) {
  fuzz::PutFile(Directory(), name, data, size);
}

// Walks every record and field of the table. Failing to open it, or to step through it, ends the
// walk quietly through the outer handler.
void ReadTable(const std::string& path) {
  try {
    auto table = DbfTable::Open(path, true);
    for (table->First(); !table->Eof(); table->Next()) {
      for (int f = 0; f < table->FieldCount(); ++f) {
        // A conversion that throws ends the work on this field alone; the loop goes on with the
        // next one.
        try {
          (void)table->AsString(f);
          (void)table->AsBoolean(f);
          (void)table->AsInteger(f);
          (void)table->AsFloat(f);
        } catch (const Exception&) {
        }
      }
    }
  } catch (const Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = FromHostPath(Directory());
  Put("T.DBF", data, size);
  ReadTable(dir + "\\T.DBF");
  bool created = false;
  try {
    VytvorDBDleDBF(dir + "\\T.DBF", dir + "\\N.DBF", created);
  } catch (const Exception&) {
  }
  // Removed so that the next input starts without a table left by this one. A missing file is no
  // error to remove().
  std::filesystem::remove(Directory() + "/N.DBF");
  struct File {
    const char* name;
    int size;
  };
  // Each record file gets the whole input, so the same bytes are cut into records of five kinds.
  for (const File& f : {File{kCrdFile, kCrdRecordSize}, File{kLinFile, kLinRecordSize},
                        File{kAreFile, kAreRecordSize}, File{kPntFile, kPntRecordSize},
                        File{kTbxFile, kTbxRecordSize}}) {
    Put(f.name, data, size);
    TBlockRecordFile records(BlockFilePath(dir, f.name), f.size);
    for (int32_t n = 0; n < records.RecordCount(); ++n) {
      const uint8_t* r = records.Record(n);
      // The record size picks the decoder, so kinds of equal size would each decode the record.
      if (f.size == kCrdRecordSize) (void)DecodeSour(r);
      if (f.size == kLinRecordSize) (void)DecodeLin(r);
      if (f.size == kAreRecordSize) (void)RegulerniPlocha(DecodePlocha(r));
      if (f.size == kPntRecordSize) (void)DecodeBod(r);
      if (f.size == kTbxRecordSize) (void)DecodeTextBox(r);
    }
  }
  // No handler surrounds these calls or the record loop above: an exception leaving them ends the
  // run as a finding.
  Put(kInfoFile, data, size);
  (void)GetBlokRect(dir);
  (void)GetCodePage(dir);
  return 0;
}

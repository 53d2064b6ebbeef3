#pragma once
// The readers of one record file of a block: the stream (the open file, or the whole file in
// memory with UseMemory), the progress gauge, the block's register of objects, the colour and
// symbol overrides and the event for each new object; the coordinate file's reader.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "exchange/sister/block_files.h"
#include "exchange/sister/block_manipulator.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"

namespace ulmar {

class TFenraReader : public TFenraManipulator {
  ULMAR_CLASS(TFenraReader, TFenraManipulator)

  bool UseMemory = false;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  bool BarvaOverride = false;
  bool ZnackaOverride = false;
  // Called with every new object a reader makes.
  std::function<void(TElement*)> OnNewObject;

  void SetBarva(int16_t v) { Barva = v, BarvaOverride = true; }
  void SetZnacka(int16_t v) { Znacka = v, ZnackaOverride = true; }

  virtual int32_t GetSize() const { return file_ ? file_->RecordCount() : 0; }
  // Opens the file (nothing when it does not exist); with UseMemory the whole file is read
  // into memory instead.
  virtual void OpenStream();
  virtual std::string GetObjectType() const { return " "; }
  TFenraBlockRegister* GetRegister();
  void SeekTo(int32_t n) { position_ = n; }
  int32_t Position() const { return position_; }
  // The record at the position, which moves on; EReadError past the end.
  const uint8_t* ReadIt();
  const uint8_t* ReadRecord(int32_t n) {
    SeekTo(n);
    return ReadIt();
  }
  void StartGauge();
  void EndGauge();

  // The filter, MinSize, rectangle limit, condition, OnNewObject, overrides and UseMemory of
  // the reader that makes this one.
  void TakeSettings(const TFenraReader& from);

  const std::string& FilePath() const { return path_; }
  TBlockRecordFile* File() const { return file_.get(); }

  static void DescribeProperties(PropertyBuilder<TFenraReader>& b);

protected:
  // The record file of a reader (or, in_memory, of a writer: read and written whole).
  void OpenFile(const std::string& path, int record_size, bool in_memory = false);
  void ApplyOverrides(TFenraElement* element, int16_t barva, int16_t znacka) const;

  // Writing: false (with a protocol text) for a number below 1 or one this writer has
  // written already; WriteIt puts record n, the records before it made as zeros, and says
  // so when it replaces a record the file held.
  bool Claim(int32_t n, const std::string& what);
  void Unclaim(int32_t n) { written_.erase(n); }
  void WriteIt(int32_t n, const uint8_t* bytes);
  // Appends count records from consecutive bytes in one write; the number of the first.
  int32_t AppendIt(const uint8_t* bytes, int32_t count);

  std::unique_ptr<TBlockRecordFile> file_;
  std::string path_;
  int record_size_ = 0;

private:
  void Progress(int32_t n);
  int32_t position_ = 0;
  int32_t progress_step_ = 0;
  bool file_in_memory_ = false;
  TWeakRef<TFenraBlockRegister> register_;
  std::string register_block_;
  std::set<int32_t> written_;
};

class TFenraObjectReader : public TFenraReader {
  ULMAR_CLASS(TFenraObjectReader, TFenraReader)

  // The constructor (BlockDir, WCS): the coordinate system, the file BlockDir + "\" + file
  // name, BlockName, the stream.
  virtual void Init(const std::string& block_dir, TWCS* wcs);
  virtual int GetRecordSize() const = 0;
  virtual std::string GetFileName() const = 0;
  // Writers hold their file whole, read and written.
  virtual bool WholeFile() const { return false; }
  void NewObject(TElement* element);
  // A newly read object of the type letter: registered, then announced and given back when
  // the kind filter and the condition take it, freed otherwise.
  template <class T>
  T* Admit(char type, T* object, TFenraBlockRegister* reg) {
    return static_cast<T*>(AdmitElement(type, object, reg));
  }

private:
  TGeometryElement* AdmitElement(char type, TGeometryElement* object, TFenraBlockRegister* reg);
};

class TFenraCoordReader : public TFenraObjectReader {
  ULMAR_CLASS(TFenraCoordReader, TFenraObjectReader)

  int GetRecordSize() const override { return kCrdRecordSize; }
  std::string GetFileName() const override { return kCrdFile; }
  TSour ReadCoord(int32_t n) { return DecodeSour(ReadRecord(n)); }
};

}  // namespace ulmar

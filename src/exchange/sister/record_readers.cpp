/*
 * Gives the block's readers and writers their common access to one file of fixed-size records.
 * Init sets the path and opens the stream, ReadRecord then seeks and reads through ReadIt, and a
 * derived reader decodes the bytes and hands its new object to Admit. Writers ask Claim for a
 * number before they put the record with WriteIt, or add records at the end with AppendIt. Reading
 * and writing both report through Progress, which is silent until StartGauge sets a step.
 */
#include "exchange/sister/record_readers.h"

#include <algorithm>
#include <vector>

#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraReader, "FenRead")
ULMAR_DEFINE_CLASS(TFenraObjectReader, "FenRead")
ULMAR_DEFINE_CLASS(TFenraCoordReader, "FenRead")

void TFenraReader::DescribeProperties(PropertyBuilder<TFenraReader>& b) {
  using R = TFenraReader;
  b.Element<TFenraBlockRegister>("Register", &R::GetRegister, nullptr).StoredNever();
  b.Boolean("UseMemory", &R::UseMemory, &R::UseMemory);
  b.Integer<int16_t>("Barva", &R::Barva, &R::SetBarva);
  b.Integer<int16_t>("Znacka", &R::Znacka, &R::SetZnacka);
}

void TFenraReader::OpenFile(const std::string& path, int record_size, bool in_memory) {
  path_ = path;
  record_size_ = record_size;
  file_in_memory_ = in_memory;
  OpenStream();
}

// Does nothing until a path and a record size are known. Opening again replaces the file object
// and starts from record 0.
void TFenraReader::OpenStream() {
  if (path_.empty() || record_size_ <= 0) return;
  file_ = std::make_unique<TBlockRecordFile>(path_, record_size_, UseMemory || file_in_memory_);
  position_ = 0;
}

// The register is cached together with the block name it was fetched for, so a changed BlockName
// or a register that has gone leads to a new lookup. The result is null when there is no world
// register, and callers must allow for that.
TFenraBlockRegister* TFenraReader::GetRegister() {
  TFenraBlockRegister* reg = register_.Get();
  if (reg && register_block_ == BlockName) return reg;
  TRegister* registers = MakeWorldRegister();
  if (!registers) return nullptr;
  reg = dynamic_cast<TFenraBlockRegister*>(
      registers->GetAndCreateBlockRegister(BlockName, "TFenraBlockRegister"));
  register_ = reg;
  register_block_ = BlockName;
  return reg;
}

const uint8_t* TFenraReader::ReadIt() {
  if (!file_) throw EReadError("Record " + IntToStr(position_) + " outside \"" + path_ + "\"");
  // The position moves on before the record is fetched, so it has advanced even when the fetch
  // throws.
  const int32_t n = position_++;
  const uint8_t* bytes = file_->Record(n);
  Progress(n);
  return bytes;
}

void TFenraReader::Progress(int32_t n) {
  if (progress_step_ > 0 && n % progress_step_ == 0) {
    SetProgress(n);
    ProcessPendingMessages();
  }
}

void TFenraReader::StartGauge() {
  User().BeginHourglass();
  StartProgress(ClassType()->Name() + " (" + path_ + ") ", 0, GetSize());
  // About forty reports for a long file, but at least 50 records apart: 10,000 records give a step
  // of 250, 1,000 give 50.
  progress_step_ = std::max(GetSize() / 40, 50);
}

void TFenraReader::EndGauge() {
  progress_step_ = 0;
  User().EndHourglass();
  EndProgress();
}

// Has to follow Init, which clears UseMemory again.
void TFenraReader::TakeSettings(const TFenraReader& from) {
  TakeFilterAndLimit(from);
  TakeCondition(from);
  MinSize = from.MinSize;
  SetNoProgress(from.GetNoProgress());  // a quiet reading stays quiet in its record readers
  OnNewObject = from.OnNewObject;
  // The fields are copied directly, because SetBarva and SetZnacka would switch the overrides on
  // even where the source has none.
  Barva = from.Barva;
  Znacka = from.Znacka;
  BarvaOverride = from.BarvaOverride;
  ZnackaOverride = from.ZnackaOverride;
  // Memory use is only switched on here, and the file is reopened to take effect, which also puts
  // the position back to 0.
  if (from.UseMemory && !UseMemory) {
    UseMemory = true;
    OpenStream();
  }
}

void TFenraReader::ApplyOverrides(TFenraElement* element, int16_t barva, int16_t znacka) const {
  element->Barva = BarvaOverride ? Barva : barva;
  element->Znacka = ZnackaOverride ? Znacka : znacka;
}

bool TFenraReader::Claim(int32_t n, const std::string& what) {
  if (n < 1) {
    SendProtocolMessage(what + " č." + IntToStr(n) + ": číslo záznamu musí být alespoň 1");
    return false;
  }
  // The number counts as written from this moment, before any bytes are put; Unclaim releases it.
  if (!written_.insert(n).second) {
    SendProtocolMessage(what + " č." + IntToStr(n) + " je již zapsán");
    return false;
  }
  return true;
}

void TFenraReader::WriteIt(int32_t n, const uint8_t* bytes) {
  const std::vector<uint8_t> zero(file_->RecordSize(), 0);
  // A record the block had before is replaced, but not without a word.
  if (n < file_->RecordCount()) {
    const uint8_t* old = file_->Record(n);
    if (!std::equal(old, old + zero.size(), zero.begin()) &&
        !std::equal(old, old + zero.size(), bytes))
      SendProtocolMessage(path_ + ": záznam č." + IntToStr(n) + " přepsán");
  }
  while (file_->RecordCount() < n) file_->AppendRecord(zero.data());
  file_->WriteRecord(n, bytes);
  Progress(n);
}

int32_t TFenraReader::AppendIt(const uint8_t* bytes, int32_t count) {
  const int32_t first = file_->RecordCount();
  file_->WriteRecords(first, bytes, count);
  for (int32_t n = first; n < first + count; ++n) Progress(n);
  return first;
}

void TFenraObjectReader::Init(const std::string& block_dir, TWCS* wcs) {
  SetWCS(wcs);
  BlockName = block_dir;
  UseMemory = false;
  OpenFile(BlockFilePath(block_dir, GetFileName()), GetRecordSize(), WholeFile());
}

void TFenraObjectReader::NewObject(TElement* element) {
  if (OnNewObject) OnNewObject(element);
}

TGeometryElement* TFenraObjectReader::AdmitElement(char type, TGeometryElement* object,
                                                   TFenraBlockRegister* reg) {
  // Registration comes before the filters and the event, so a handler of OnNewObject meets an
  // object that the register has already been given.
  if (reg) reg->RegisterObject(object);
  if (!(OKDruh(type, object) && ConditionIsTrue(object))) {
    object->Free();
    return nullptr;
  }
  NewObject(object);
  return object;
}

}  // namespace ulmar

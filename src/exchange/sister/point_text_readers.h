#pragma once
// The readers of "TN.PNT" (points) and "TN.TBX" with its text lines in "TN.TTX" (texts,
// numbered by their position).
#include <vector>

#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/record_readers.h"

namespace ulmar {

class TFenraPointReader : public TFenraObjectReader {
  ULMAR_CLASS(TFenraPointReader, TFenraObjectReader)

  int GetRecordSize() const override { return kPntRecordSize; }
  std::string GetFileName() const override { return kPntFile; }
  std::string GetObjectType() const override { return "B"; }
  // Point record n; none for deleted and header records, points outside 0 .. 2,000,000 (with
  // a protocol text) and failed filters.
  TFenraPointElement* ReadPoint(int32_t n);
};

class TFenraTextReader : public TFenraObjectReader {
  ULMAR_CLASS(TFenraTextReader, TFenraObjectReader)

  void Init(const std::string& block_dir, TWCS* wcs) override;
  int GetRecordSize() const override { return kTbxRecordSize; }
  std::string GetFileName() const override { return kTbxFile; }
  std::string GetObjectType() const override { return "T"; }
  void OpenTTX();
  // Text record n with line n of "TN.TTX", numbered n.
  TFenraTextElement* ReadText(int32_t n);

  TCodePage CodePage = cpIBM;  // given to every text

private:
  std::vector<std::string> ttx_;
};

}  // namespace ulmar

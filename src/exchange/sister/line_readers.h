#pragma once
// The reader of "TN.LIN": lines with their vertices from "TN.CRD", each registered once, line
// symbols as points, and the links that lead from a line to the next around an area.
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/record_readers.h"

namespace ulmar {

class TFenraLinReader : public TFenraObjectReader {
  ULMAR_CLASS(TFenraLinReader, TFenraObjectReader)

  void Init(const std::string& block_dir, TWCS* wcs) override;
  int GetRecordSize() const override { return kLinRecordSize; }
  std::string GetFileName() const override { return kLinFile; }
  std::string GetObjectType() const override { return "L"; }
  void OpenStream() override;
  virtual void OpenCoords();
  TFenraCoordReader* Coords() const { return coords_.get(); }

  // Line record n (1 .. count - 1, the header excluded); false outside.
  bool ReadFenraLin(int32_t n, TLin& record);
  // The line of record n, the registered one when there is one; none for deleted, header,
  // curve and circle records, outside the limits, damaged vertex ranges or failed filters.
  TFenraLineElement* ReadLin(int32_t n);
  TFenraLineElement* ReadLin() { return ReadLin(next_); }
  // The point symbol of record n (Symbol 1000 or more) as a point; not registered.
  TFenraPointElement* ReadLineSymbol(int32_t n);

  // The next line around the area on the line's left (link 2) or right (link 3); the linked
  // record must exist and not be deleted. Vlevo takes the other link.
  bool OKVratDalsiLiniiVpravo(int32_t line, bool area_on_left, int32_t& next,
                              bool& next_area_on_left);
  bool OKVratDalsiLiniiVlevo(int32_t line, bool area_on_left, int32_t& next,
                             bool& next_area_on_left);

protected:
  void BeforeDestruction() override;
  void SetCoords(TFenraCoordReader* coords) { coords_.reset(coords); }

private:
  bool NextByLink(int32_t line, int link, int32_t& next, bool& next_area_on_left);
  ElementPtr<TFenraCoordReader> coords_;
  int32_t next_ = 1;  // the record ReadLin() reads
};

// The lines of a block in the world's S-JTSK, for whole-file questions.
class TReadBlokLines : public TFenraLinReader {
  ULMAR_CLASS(TReadBlokLines, TFenraLinReader)

  void Init(const std::string& block_dir);
  // The internal rectangle of every line record neither deleted nor a curve; false when
  // there is none.
  bool GiveRectangle(double& min_x, double& min_y, double& max_x, double& max_y);
  TFenraLineElement* GetLine(int32_t n) { return ReadLin(n); }
};

}  // namespace ulmar

#pragma once
// The block writers: elements written back as records of a sister-product block, each writer
// on the reader of its file. A record number below 1 or one this writer has written already
// is refused, and so is an object with a coordinate that a 6-byte real cannot hold: each with
// a protocol text, nothing of it written.
#include <string>
#include <vector>

#include "exchange/sister/area_readers.h"
#include "exchange/sister/line_readers.h"
#include "exchange/sister/point_text_readers.h"

namespace ulmar {

class TCoordinate;
class TPolyElement;

class TFenraCoordWriter : public TFenraCoordReader {
  ULMAR_CLASS(TFenraCoordWriter, TFenraCoordReader)

  // NewFile true makes the file anew, false keeps what it holds.
  void Init(const std::string& block_dir, TWCS* wcs, bool new_file);
  bool WholeFile() const override { return true; }

  // The record point of a coordinate; EConvertError naming its X and Y when a 6-byte real
  // cannot hold it.
  void GetFenraSour(TCoordinate* coordinate, TSour& sour);
  void WriteCoord(TCoordinate* coordinate);  // at the current position
  void AddCoord(TCoordinate* coordinate, int32_t& index);
  int32_t AddSour(const TSour& sour);
  // The coordinates appended in one write; the number of the first (the size without any).
  int32_t AddSours(const std::vector<TSour>& sours);
};

class TFenraLinWriter : public TFenraLinReader {
  ULMAR_CLASS(TFenraLinWriter, TFenraLinReader)

  int16_t Druh = 0;  // positive: every line's kind
  bool NoTopology = false;
  // For scripts: DoIt writes every line in Input (searched through its children) into
  // BlockDir, numbered by Cislo.
  std::string BlockDir;
  bool NewFile = false;

  // A missing block directory is made as a new block.
  void Init(const std::string& block_dir, TWCS* wcs, bool new_file);
  void Open(const std::string& block_dir, bool new_file);  // in the world's S-JTSK
  bool WholeFile() const override { return true; }
  void OpenCoords() override;
  TFenraCoordWriter* CoordWriter() const { return static_cast<TFenraCoordWriter*>(Coords()); }

  // Appends the vertices; their first and last index.
  void WriteLinCoords(TPolyElement* polyline, int32_t& first, int32_t& last);
  // At record ID; false when the line was refused or has no geometry.
  bool WriteLin2(TFenraLineElement* line);
  // With the given area numbers and no flags.
  bool WriteLinCisla(TFenraLineElement* line, int32_t left, int32_t right);
  // At record Cislo from a template whose links and rectangle stay.
  bool WriteLinLin(TFenraLineElement* line, const TLin& record_template);
  bool WriteLin(TFenraLineElement* line);
  bool WriteLinSVazbami(TFenraLineElement* line, const TDrziSe& links);

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TFenraLinWriter>& b);

private:
  bool Write(TFenraLineElement* line, int32_t n, TLin record, bool keep_template);
  bool new_file_ = false;
};

class TFenraObjectWriter : public TFenraObjectReader {
  ULMAR_CLASS(TFenraObjectWriter, TFenraObjectReader)

  int16_t Druh = 0;      // not consulted by the area and point writers
  std::string BlockDir;  // for scripts, as the line writer's
  bool NewFile = false;

  // A missing block directory is made, empty.
  void Init(const std::string& block_dir, TWCS* wcs, bool new_file);
  void Open(const std::string& block_dir, bool new_file);  // in the world's S-JTSK
  bool WholeFile() const override { return true; }

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TFenraObjectWriter>& b);

protected:
  virtual void WriteOne(TElement*) {}
};

class TFenraAreaWriter : public TFenraObjectWriter {
  ULMAR_CLASS(TFenraAreaWriter, TFenraObjectWriter)

  int GetRecordSize() const override { return kAreRecordSize; }
  std::string GetFileName() const override { return kAreFile; }
  bool WriteArea(TFenraAreaElement* area, int32_t line_no);  // at record Cislo

protected:
  void WriteOne(TElement* e) override;
};

class TFenraPointWriter : public TFenraObjectWriter {
  ULMAR_CLASS(TFenraPointWriter, TFenraObjectWriter)

  int GetRecordSize() const override { return kPntRecordSize; }
  std::string GetFileName() const override { return kPntFile; }
  bool WritePoint(TFenraPointElement* point);  // at record ID

protected:
  void WriteOne(TElement* e) override;
};

// Texts are appended after those the block holds; a block without texts gets the header.
class TFenraTextWriter : public TFenraTextReader {
  ULMAR_CLASS(TFenraTextWriter, TFenraTextReader)

  std::string BlockDir;  // for scripts, as the line writer's

  void Open(const std::string& block_dir);
  bool WholeFile() const override { return true; }
  // None: the header record, written only to an empty text file.
  bool WriteText(TFenraTextElement* text);

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TFenraTextWriter>& b);
};

}  // namespace ulmar

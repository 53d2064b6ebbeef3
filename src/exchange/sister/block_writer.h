#pragma once
// The block writers: elements written back as records of a sister-product block. A record
// number below 1 or one this writer has written already is refused, and so is an object with
// a coordinate that a 6-byte real cannot hold: each with a protocol text, nothing written.
#include <memory>
#include <set>
#include <string>

#include "exchange/sister/block_files.h"
#include "exchange/sister/fenra_elements.h"
#include "model/tools/tool.h"

namespace ulmar {

class TWCS;
class TPolyElement;

class TFenraRecordWriter : public TTool {
  ULMAR_CLASS(TFenraRecordWriter, TTool)

  // NewFile true truncates the record file, false keeps what it holds. A missing block
  // directory is made as a new block.
  void Open(const std::string& block_dir, const char* file, int record_size, bool new_file);
  TBlockRecordFile* File() const { return file_.get(); }

  // For scripts: DoIt writes every element of its class in Input (searched through its
  // children) into BlockDir, numbered by Cislo.
  std::string BlockDir;
  bool NewFile = false;
  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TFenraRecordWriter>& b);

protected:
  virtual void OpenForScript() {}
  virtual void WriteOne(TElement*) {}
  // False (with a protocol text) for a number below 1 or one written already.
  bool Claim(int32_t n, const std::string& what);
  // Record n, the records before it made as zeros.
  void Put(int32_t n, const uint8_t* bytes);
  void ToWorld(double x, double y, double& wx, double& wy);
  void Refuse(const std::string& what, int32_t n, const std::exception& e);

  TWCS* wcs_ = nullptr;

private:
  std::unique_ptr<TBlockRecordFile> file_;
  std::set<int32_t> written_;

protected:
  std::string dir_;  // the block being written
};

class TFenraLinWriter : public TFenraRecordWriter {
  ULMAR_CLASS(TFenraLinWriter, TFenraRecordWriter)

  int16_t Druh = 0;  // positive: every line's kind
  bool NoTopology = false;

  void Open(const std::string& block_dir, bool new_file);
  // At record ID; false when the line was refused or has no geometry.
  bool WriteLin2(TFenraLineElement* line);
  // With the given area numbers and no flags.
  bool WriteLinCisla(TFenraLineElement* line, int32_t left, int32_t right);

protected:
  void OpenForScript() override { Open(BlockDir, NewFile); }
  void WriteOne(TElement* e) override;

private:
  bool Write(TFenraLineElement* line, int32_t left, int32_t right, uint8_t flags);
  std::unique_ptr<TBlockRecordFile> crd_;
};

class TFenraAreaWriter : public TFenraRecordWriter {
  ULMAR_CLASS(TFenraAreaWriter, TFenraRecordWriter)

  void Open(const std::string& block_dir, bool new_file);
  bool WriteArea(TFenraAreaElement* area, int32_t line_no);  // at record Cislo

protected:
  void OpenForScript() override { Open(BlockDir, NewFile); }
  void WriteOne(TElement* e) override;
};

class TFenraPointWriter : public TFenraRecordWriter {
  ULMAR_CLASS(TFenraPointWriter, TFenraRecordWriter)

  void Open(const std::string& block_dir, bool new_file);
  bool WritePoint(TFenraPointElement* point);  // at record ID

protected:
  void OpenForScript() override { Open(BlockDir, NewFile); }
  void WriteOne(TElement* e) override;
};

// Texts are appended after those the block holds; a block without texts gets the header.
class TFenraTextWriter : public TFenraRecordWriter {
  ULMAR_CLASS(TFenraTextWriter, TFenraRecordWriter)

  void Open(const std::string& block_dir);
  // None: the header record, written only to an empty text file.
  bool WriteText(TFenraTextElement* text);

protected:
  void OpenForScript() override { Open(BlockDir); }
  void WriteOne(TElement* e) override;
};

}  // namespace ulmar

#pragma once
// The block reader: a sister-product block read into collections of lines, line symbols,
// areas over the shared line geometries with their sub-areas cut out as holes, points and
// texts, through one record reader per file that takes the reader's filters; every object is
// also entered in the block's register.
//
// Everything read from the files is checked against them: vertex ranges, link and parent
// numbers, walks bounded by the number of line records. A damaged block gives protocol texts,
// never a crash.
#include <string>

#include "exchange/sister/area_readers.h"
#include "exchange/sister/block_info_reader.h"
#include "exchange/sister/line_readers.h"
#include "exchange/sister/point_text_readers.h"

namespace ulmar {

class TRaster;

class TFenraBlokReader : public TFenraReader {
  ULMAR_CLASS(TFenraBlokReader, TFenraReader)

  bool ReadAreaAsBoundary = false;
  // For scripts: the layer kind ("LIN", "LINSYM", "ARE", "PNT", "TXT"; empty: the whole block)
  // and a kind filter as a layer item gives it ("!Druh=12,13", "-Druh=12").
  std::string Kind;
  std::string KindFilter;

  // The constructor (BlockDir): the block and the world's S-JTSK.
  void Open(const std::string& block_dir);
  TCodePage GetCodePage();

  // The collections, named kind + " " + BlockName; none (with a protocol text) on failure.
  TGeometryElementCollection* ReadLines();
  TGeometryElementCollection* ReadLineSymbols();
  TGeometryElementCollection* ReadAreas();
  TGeometryElementCollection* ReadPoints();
  TGeometryElementCollection* ReadTexts();
  // "BLOK: " + BlockName holding areas, lines, points and texts.
  TRectEntity* ReadBlock();
  // An active raster of an existing file; none otherwise. The caller owns it.
  TRaster* ReadFenraRaster(const std::string& file_name);

  // Reads BlockName as Kind says into Output, held as a child.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFenraBlokReader>& b);

private:
  TGeometryElementCollection* NewCollection(const ClassInfo* cls, const std::string& kind);
  // The record reader of a collection with this reader's settings; none when its file has
  // no records.
  template <class Reader>
  ElementPtr<Reader> MakeReader();
  TFenraBlokInfoReader* Info();

  ElementPtr<TFenraBlokInfoReader> info_;
};

}  // namespace ulmar

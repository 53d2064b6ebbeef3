#pragma once
// The readers of "TN.ARE": an area as one ring of copied vertices, or over the shared
// geometries of its boundary lines with its sub-areas cut out as holes. Every walk around a
// boundary is bounded by the number of line records, and a parent cycle of a damaged block
// is refused.
#include <set>

#include "exchange/sister/line_readers.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar {

class TFenraAreaBoundaryReader : public TFenraObjectReader {
  ULMAR_CLASS(TFenraAreaBoundaryReader, TFenraObjectReader)

  void Init(const std::string& block_dir, TWCS* wcs) override;
  int GetRecordSize() const override { return kAreRecordSize; }
  std::string GetFileName() const override { return kAreFile; }
  std::string GetObjectType() const override { return "P"; }
  void OpenStream() override;
  TFenraLinReader* Lines() const { return lines_.get(); }

  // Area record n (1 .. count - 1); false outside.
  bool ReadFenraArea(int32_t n, TPlocha& record);
  // The area of the next record: a regular one inside the limit, passing the kind filter.
  virtual TFenraAreaElement* ReadArea();
  // The first boundary line and the side the area lies on; the named line when it bounds
  // the area, else (with a beep) the first line that does.
  bool VratLiniiPlochy(const TPlocha& area, int32_t& line, bool& area_on_left);
  // The boundary as one ring of copied vertices; none when the walk breaks.
  TFenraAreaElement* ReadBoundary(const TPlocha& area);

protected:
  void BeforeDestruction() override;
  // How ReadArea reads a regular record: as its copied boundary here.
  virtual TFenraAreaElement* ReadAreaOf(const TPlocha& area) { return ReadBoundary(area); }
  int32_t next_ = 1;  // the record ReadArea reads

private:
  ElementPtr<TFenraLinReader> lines_;
};

// The areas of a block in the world's S-JTSK, for whole-file questions.
class TFenraAreaInfoReader : public TFenraAreaBoundaryReader {
  ULMAR_CLASS(TFenraAreaInfoReader, TFenraAreaBoundaryReader)

  void Init(const std::string& block_dir);
  bool ReadTPlocha(int32_t n, TPlocha& record) { return ReadFenraArea(n, record); }
};

class TFenraAreaReader : public TFenraAreaBoundaryReader {
  ULMAR_CLASS(TFenraAreaReader, TFenraAreaBoundaryReader)

  bool ReadAreaAsBoundary = false;

  // Over the shared lines; an exception reading it is a protocol text.
  TFenraAreaElement* ReadArea() override;
  TFenraAreaElement* ReadAreaWithLines(const TPlocha& area);
  // The boundary from the first line (the side given) until it comes back to it, over the
  // lines' own geometries; none when the walk breaks.
  TPolyLineAreaElement* ReadAreaBoundary(const TPlocha& area, int32_t line, bool area_on_left);
  TPolyLineAreaElement* ReadAreaAsHole(const TPlocha& area);
  // Area record index with its parent, the area a hole of the parent once; added to the
  // collection when it passes the filters.
  TFenraAreaElement* DejPlochuSPodPlochou(TGeometryElementCollection* collection, int32_t index);
  // A new run of DejPlochuSPodPlochou.
  void StartAreas() { area_path_.clear(); }

protected:
  TFenraAreaElement* ReadAreaOf(const TPlocha& area) override { return ReadAreaWithLines(area); }

private:
  std::set<int32_t> area_path_;  // the areas whose parents are being read
};

}  // namespace ulmar

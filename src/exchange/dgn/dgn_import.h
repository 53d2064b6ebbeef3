#pragma once
// DGN V7 import: the graphic elements of a MicroStation V7 design file into sister-format
// elements sorted into one entity per level ("Level 0" .. "Level 63").
//
// A control block with a units factor of 0 is refused. Vertex and character counts are
// bounded by the element's length, arc sampling has a least step, arcs are shifted by the
// global origin like every element, and an element with a coordinate beyond 1e8 master
// units is dropped. The global origin of the control block is subtracted from every
// coordinate (the UOR position of the master units' zero), as GDAL reads it. Every element that
// fails is named in the protocol and one box sums up.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFenraElement;

class TDGNImport : public TTool {
  ULMAR_CLASS(TDGNImport, TTool)

  std::string FileName;
  bool AsTMPText = false;  // kept for callers; temporary texts are not made here
  int32_t TMPTextColor = 0;

  // Made on first use with its 64 level entities; the caller takes it.
  TRectEntity* GetLevels();
  TRectEntity* GetLevel(int i);
  int32_t GetFailed() const { return failed_; }

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TDGNImport>& b);

private:
  struct Element;
  TFenraElement* ReadElement(const Element& e);
  TFenraElement* ReadLine(const Element& e);
  TFenraElement* ReadLineString(const Element& e);
  TFenraElement* ReadCell(const Element& e);
  TFenraElement* ReadArc(const Element& e);
  TFenraElement* ReadText(const Element& e);
  void ReadControlBlock(const Element& e);
  void Point(const Element& e, size_t at, double& x, double& y);
  void VaxPoint(const Element& e, size_t at, double& x, double& y);

  std::vector<uint8_t> data_;
  bool three_d_ = false;
  bool tcb_read_ = false;
  double units_ = 0;
  double origin_x_ = 0, origin_y_ = 0;
  int32_t failed_ = 0;
  TWeakRef<TRectEntity> levels_;
};

}  // namespace ulmar

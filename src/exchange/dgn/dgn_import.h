#pragma once
// DGN V7 import: the graphic elements of a MicroStation V7 design file into sister-format
// elements sorted into one entity per level ("Level 0" .. "Level 63").
//
// A control block with a units factor of 0 is refused. Vertex and character counts are
// bounded by the element's length, arc sampling has a least step, arcs are shifted by the
// global origin like every element, and an element with a coordinate beyond 1e8 master
// units is dropped. The global origin of the control block is subtracted from every
// coordinate (the UOR position of the master units' zero), as GDAL reads it. Complex texts
// join the last temporary text only until an element that is not complex comes between. Every
// element that fails is named in the protocol and one box sums up. A complex chain or shape
// (types 12 and 14, as writers store lines of more than 101 vertices) becomes one line of
// the header's level, class and colour, its components joined end to end (a shape closed),
// as GDAL reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/elements/drawing_enums.h"
#include "geometry/elements/rect_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFenraElement;

// A text of a design file as the cadastre import takes it: its extent is the rectangle, the
// text origin the reference point.
class TtmpText : public TRectEntity {
  ULMAR_CLASS(TtmpText, TRectEntity)

  std::string Text;
  int32_t FontCode = 0;
  std::string FontName;
  TFontStyles FontStyle = 0;
  int32_t TextColor = 0;
  double TextHeight = 0;
  double TextSize = 0;
  double TextAngle = 0;  // radians

  static void DescribeProperties(PropertyBuilder<TtmpText>& b);
};

class TDGNImport : public TTool {
  ULMAR_CLASS(TDGNImport, TTool)

  std::string FileName;
  bool AsTMPText = false;    // texts of 2-D files as TtmpText records
  int32_t TMPTextColor = 0;  // when not 0, the colour of every TtmpText

  // Paragraph styles by the DGN font number in decimal, for the TtmpText records.
  TEntity* GetTextStyles() const { return text_styles_.Get(); }
  void SetTextStyles(TEntity* styles) { text_styles_ = styles; }

  // Made on first use with its 64 level entities; the caller takes it.
  TRectEntity* GetLevels();
  // The entity of level i (0-63), made again when a run freed it as empty.
  TRectEntity* GetLevel(int i);
  int32_t GetFailed() const { return failed_; }

  void DoIt() override;
  static void DescribeProperties(PropertyBuilder<TDGNImport>& b);

private:
  struct Element;
  // A complex chain or shape being joined: the header's level, class and colour, the
  // components still to come and the vertices so far.
  struct Chain {
    int level = 0;
    int16_t druh = 0;
    int16_t barva = 0;
    bool shape = false;
    int remaining = 0;
    std::vector<std::pair<double, double>> points;
  };
  void StartChain(const Element& e);
  void AddToChain(const Element& e);
  void FinishChain();
  TElement* ReadElement(const Element& e);
  TElement* ReadTmpText(const Element& e);
  TElement* ReadTextNode(const Element& e);
  void FillTextStyle(TtmpText* text, int32_t font);
  void SetRect(const Element& e, TtmpText* text);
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
  TWeakRef<TEntity> text_styles_;
  TWeakRef<TtmpText> collector_;  // the text node or text that following complex texts join
  std::optional<Chain> chain_;
};

}  // namespace ulmar

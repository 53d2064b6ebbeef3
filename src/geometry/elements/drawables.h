#pragma once
// Rectangle entities that exist for drawing: a text box placed by its reference point, a
// rectangle with its own pen and brush, and a mark standing for a selected element. Their
// renderers live with the rendering; here are their data and stream hooks.
#include <cstdint>
#include <string>

#include "geometry/elements/rect_entity.h"
#include "platform/canvas/color.h"
#include "platform/canvas/drawing_tools.h"

namespace ulmar {

// The box's height is the rectangle's (1e-5 for none); no font size is kept.
class TText : public TRectEntity {
  ULMAR_CLASS(TText, TRectEntity)

  std::string Text;
  double Orientation = 0;  // as the text renderer reads it; no unit of its own here
  TColor Color = clBlack;
  std::string FontName;
  TFontStyles FontStyle = 0;
  uint8_t Charset = 0;

  // Name, colour, style and character set of the font; not its size.
  void SetFont(const TFont& font);
  // The height set to MaxY - MinY through SetHeight; children are not taken in.
  void Update() override;
  TElement* CreateEnvelope() override;
  // Old element stream: Text, Orientation and the height (as Height reads it); loading
  // sets a height the corners do not give through SetHeight, which keeps the reference
  // point.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TText>& b);

private:
  // SetHeight(h) unless the corners already give that height: set again, the height read
  // from them would make a text without height 1e-5 high and could move MaxY by a bit.
  void ApplyHeight(double h);
};

class TDrawRectangle : public TRectEntity {
  ULMAR_CLASS(TDrawRectangle, TRectEntity)

  double PenWidth = 0;
  TColor PenColor = clBlack;
  TPenStyle PenStyle = psSolid;
  TColor BrushColor = clBlack;
  TBrushStyle BrushStyle = bsSolid;

  // Colour and style of the pen; not its width.
  void SetPen(const TPen& pen);
  void SetBrush(const TBrush& brush);
  TElement* CreateEnvelope() override;

  static void DescribeProperties(PropertyBuilder<TDrawRectangle>& b);
};

// The marked element is a reference, not owned; nothing in the system publishes a way to
// set it, so it is given from code.
class TSelectedElement : public TRectEntity {
  ULMAR_CLASS(TSelectedElement, TRectEntity)

  void SetSelected(TElement* element) { selected_ = element; }
  TElement* GetSelected() const { return selected_.Get(); }
  // The marked element's name; empty without one or when its name cannot be read.
  std::string GetSelectName();

  static void DescribeProperties(PropertyBuilder<TSelectedElement>& b);

private:
  TWeakRef<TElement> selected_;
};

}  // namespace ulmar

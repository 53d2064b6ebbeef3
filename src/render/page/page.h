#pragma once
// The output page of a drawing device: its rectangle and resolution in device units, the
// background colour a device clears with, and a clip rectangle.
#include <cstdint>

#include "model/classes/class_definition.h"
#include "model/core/name_element.h"
#include "platform/canvas/color.h"
#include "platform/canvas/pixel_geometry.h"

namespace ulmar {

class T_Page : public TOwnerElement {
  ULMAR_CLASS(T_Page, TOwnerElement)

  int32_t Reserved = 0;  // part of the stored block, always 0
  TColor Color = 0;
  double HRes = 0;  // device units per metre
  double VRes = 0;
  TRect Rect;
  TRect ClipRect;
  // The clip rectangle restricts drawing and clearing.
  bool ClipActive = false;
  // With ClipActive, the projection centre refers to the centre of the clip rectangle.
  bool ClipCentered = false;

  void SetColor(TColor color) { Color = color; }
  void SetClipRegion(const TRect& clip) { ClipRect = clip; }
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetRectPoints(TPoint topLeft, TPoint bottomRight);
  void SetResolution(double h, double v);
  int32_t GetWidth() const { return Rect.Right - Rect.Left; }
  int32_t GetHeight() const { return Rect.Bottom - Rect.Top; }
  double GetHRes() const { return HRes; }
  double GetVRes() const { return VRes; }

  // From another page: colour, clip rectangle, both flags, rectangle and resolutions.
  void Assign(const TElement* source) override;
  // Old element stream: one 56-byte block after the name; the flags are not stored.
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<T_Page>& b);
};

}  // namespace ulmar

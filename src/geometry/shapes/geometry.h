#pragma once
// The base of all shapes, the homogeneous shape collections, points and texts.
#include <string>

#include "geometry/elements/rect_entity.h"
#include "model/core/ulmar_message.h"

namespace ulmar {

// Whether HandleMessage should go on to on_tm_DivideGeometry: a kind 64 nobody handled.
inline bool IsUnhandledDivision(const TUlmarMessage* message, bool handled) {
  return !handled && message && message->Message == tm_DivideGeometry;
}

class TGeometry : public TRectEntity {
  ULMAR_CLASS(TGeometry, TRectEntity)

  double Angle = 0;

  // Kind 64 (a line was divided): nothing here.
  virtual void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled);
  // Itself when hit, else none; multi forms answer the part that is hit.
  virtual TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance);

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  bool IsHit(TCoordinate* c, double tolerance) override;
  // The distance to the absolute reference point is strictly below |tolerance|.
  bool IsHitByXY(double x, double y, double tolerance) override;
  // False when one of its shape children is also owned by g.
  bool IsIsolatedFrom(TGeometry* g);

  // The walkers' visit mark, kept in ID: done is ID != -1; true sets ID 0, false -1.
  bool GetIsDone() const { return ID != -1; }
  void SetIsDone(bool done) { ID = done ? 0 : -1; }

  static void DescribeProperties(PropertyBuilder<TGeometry>& b);
};

// A collection of shapes of one kind (the class says which); a divided line's piece joins it.
class TGeometryString : public TGeometry {
  ULMAR_CLASS(TGeometryString, TGeometry)

  void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled) override;
};

class TPointString : public TGeometryString {
  ULMAR_CLASS(TPointString, TGeometryString)
};
class TTextString : public TGeometryString {
  ULMAR_CLASS(TTextString, TGeometryString)
};
class TPolyLineString : public TGeometryString {
  ULMAR_CLASS(TPolyLineString, TGeometryString)
};
class TAreaString : public TGeometryString {
  ULMAR_CLASS(TAreaString, TGeometryString)
};

// A point: its rectangle stays degenerate. Width and Height read 1e-5 as for any rectangle
// without extent, and writing them (a model file does) leaves the point as it is.
class TPointElement : public TGeometry {
  ULMAR_CLASS(TPointElement, TGeometry)

  void SetMinX(double v) override;  // also MaxX
  void SetMinY(double v) override;  // also MaxY

  static void DescribeProperties(PropertyBuilder<TPointElement>& b);
};

class TTextElement : public TGeometry {
  ULMAR_CLASS(TTextElement, TGeometry)

  std::string Text;

  // Inside its rectangle (closed); the tolerance plays no part.
  bool IsHitByXY(double x, double y, double tolerance) override;

  static void DescribeProperties(PropertyBuilder<TTextElement>& b);
};

}  // namespace ulmar

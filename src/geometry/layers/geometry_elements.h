#pragma once
// Thematic map objects that carry one shape each, and their layers. A geometry element
// forwards its rectangle, reference point, angle and hit tests to its shape (its first
// TGeometry child), so renderers, quad trees and editors treat the object and its shape
// alike. Without a shape it answers with its own rectangle.
#include <cstdint>
#include <string>

#include "geometry/shapes/geometry.h"
#include "model/tools/tool.h"

namespace ulmar {

class TGeometryElement : public TRectEntity {
  ULMAR_CLASS(TGeometryElement, TRectEntity)

  // -1 here; domain and imported-object classes answer from their data.
  virtual int32_t GetSpaceID() { return -1; }
  virtual int32_t GetGroup() { return -1; }
  virtual void SetGroup(int32_t) {}
  // Whether the object may hold several shapes, and the class of its multi shape.
  virtual bool GetMultiElement() { return false; }
  virtual const ClassInfo* GetMultiElementClass() { return nullptr; }
  // Kind 64 from its own shape with a piece: a copy of the element takes the piece, is
  // announced to the element's owners (kind 64) and the pending messages are delivered.
  virtual void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled);
  virtual void AfterCopy(TGeometryElement* copy);
  // A plain element takes g as its shape; a multi element wraps its shape into a multi shape
  // of exactly its multi class and adds g to it (the parts of g when g is of that class).
  virtual void AddGeometry(TGeometry* g);
  virtual TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance);

  bool GetNoGeometry();
  TGeometry* GetGeometry();
  // Lets the old shape go (it lives on when another owner keeps it); a new one replaces the
  // element's own rectangle and reference coordinate.
  void SetGeometry(TGeometry* g);
  double GetAngle();
  void SetAngle(double angle);

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void RemoveElement(TElement* element) override;
  // "GEOMETRY" in any letter case names the shape.
  TElement* FindElementName(const std::string& name) override;
  TRectangle* GetRect() override;
  void SetRect(TRectangle* r) override;
  TCoordinate* GetRefCoordinate() override;
  void SetRefCoordinate(TCoordinate* c) override;
  TCoordinate* FindRefCoordinate() override;
  bool IsOverRegionEx(double x1, double y1, double x2, double y2) override;
  bool IsHit(TCoordinate* c, double tolerance) override;
  bool IsHitByXY(double x, double y, double tolerance) override;
  // Only without a shape: grows the own rectangle by the children.
  void Update() override;

  static void DescribeProperties(PropertyBuilder<TGeometryElement>& b);

private:
  TWeakRef<TGeometry> geometry_;  // the cached shape child
  // A search that found no shape holds while the list of children stays as it was: the
  // stored properties of an element without one ask for it several times each.
  bool searched_ = false;
  uint64_t searched_version_ = 0;
};

// A geometry element with a bag of dynamic properties: its published properties answer
// first, the bag for the rest (and for a published text that is empty).
class TPropertyGeometryElement : public TGeometryElement {
  ULMAR_CLASS(TPropertyGeometryElement, TGeometryElement)

  TElement* GetProperties();
  void SetProperties(TElement* bag);

  bool HasPropertyByName(const std::string& name) override;
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;
  // The copy gets a copy of the bag.
  void AfterCopy(TGeometryElement* copy) override;

  static void DescribeProperties(PropertyBuilder<TPropertyGeometryElement>& b);

private:
  TWeakRef<TElement> properties_;  // the cached bag child
};

// A layer of geometry elements with drawing defaults, which the area renderer takes over.
// A divided element's copy joins the layer.
class TGeometryElementCollection : public TRectEntity {
  ULMAR_CLASS(TGeometryElementCollection, TRectEntity)

  bool UseColor = false;
  bool UseSymbol = false;
  int32_t Color = 0;
  int32_t Symbol = 0;

  virtual void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled);
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TGeometryElementCollection>& b);
};

class TPointCollection : public TGeometryElementCollection {
  ULMAR_CLASS(TPointCollection, TGeometryElementCollection)
};
class TPolyLineCollection : public TGeometryElementCollection {
  ULMAR_CLASS(TPolyLineCollection, TGeometryElementCollection)
};
class TTextCollection : public TGeometryElementCollection {
  ULMAR_CLASS(TTextCollection, TGeometryElementCollection)
};
class TAreaCollection : public TGeometryElementCollection {
  ULMAR_CLASS(TAreaCollection, TGeometryElementCollection)
};

// Frees every geometry element of the input without a shape (out of every owner), last to
// first.
class TFreeNoGeometryElements : public TTool {
  ULMAR_CLASS(TFreeNoGeometryElements, TTool)
  void DoIt() override;
};

// Takes every geometry element without a shape out of the input only, last to first.
class TRemoveNoGeometryElements : public TTool {
  ULMAR_CLASS(TRemoveNoGeometryElements, TTool)
  void DoIt() override;
};

}  // namespace ulmar

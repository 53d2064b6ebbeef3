#pragma once
// Map labels that stay tied to what they describe. A text label holds the geometries it
// labels (its anchors) as children without owning them; its text is read, whenever it is
// asked for, from the domain element that owns the first anchor, through the property that
// its layer names. A leader line stands directly before its anchor; an anchor that went is
// replaced by a lost anchor noting where it stood, so that the creation tool can tie the
// label again to whatever lies there later. Placement is the tools' work.
#include <cstdint>
#include <string>

#include "geometry/layers/geometry_elements.h"

namespace ulmar {

class TGeometryAnnotationCollection : public TGeometryElementCollection {
  ULMAR_CLASS(TGeometryAnnotationCollection, TGeometryElementCollection)

  int32_t Style = 0;  // kind of every label whose own Style is 0
  std::string ElementClassName;
  std::string PropertyName;
  const ClassInfo* ElementClass = nullptr;  // none for an unknown name
  int32_t Error = 0;                        // 1: ElementClassName names no class
  bool NoGeometry = false;                  // the labels hold the domain elements themselves
  bool ByText = false;                      // MishMash compares texts, not elements

  void SetElementClassName(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TGeometryAnnotationCollection>& b);
};

class TGeometryAnnotation : public TRectEntity {
  ULMAR_CLASS(TGeometryAnnotation, TRectEntity)
};

class TGeometryTextAnnotation : public TGeometryAnnotation {
  ULMAR_CLASS(TGeometryTextAnnotation, TGeometryAnnotation)

  bool Visible = false;
  int32_t Style = 0;  // 0: the layer's
  bool NoFous = false;
  bool NoAnchor = false;  // a removed anchor leaves no lost anchor
  double Angle = 0;
  // Destroying() tells that destruction has begun.

  // A removed anchor geometry leaves a lost anchor in its place, which takes the anchor end
  // of the anchor's leader line when it had one; the leader line goes.
  void RemoveElement(TElement* element) override;
  // The label consents to its anchors being freed by their own owners.
  bool CanFreeElement(TElement* element) override;
  // The anchors are only let go, and no lost anchors are made.
  void BeforeDestruction() override;

  TGeometryAnnotationCollection* GetGACollection();
  TElement* GetTextElement();
  std::string GetText();
  bool GetIsNumber();
  bool GetIsUpperCase();
  bool GetLinked();
  bool GetHasLink();
  bool GetMishMash();
  bool GetByText();
  bool GetMulti();
  // The label of another layer that links this one (an owner), or none.
  TGeometryTextAnnotation* GetLinkingLabel();
  // The first linked label among the children, or none.
  TGeometryTextAnnotation* GetLinkedLabel();
  // Commands: one link broken; true detaches every anchor geometry.
  void SetUnLink(bool value);
  void SetAnchor(bool value);

  static void DescribeProperties(PropertyBuilder<TGeometryTextAnnotation>& b);
};

// A leader line from its anchor end (X1, Y1) to its label end (X2, Y2).
class TAnnotationAbscissa : public TRectEntity {
  ULMAR_CLASS(TAnnotationAbscissa, TRectEntity)

  double Y1 = 0;
  double Y2 = 0;
  double X1 = 0;
  double X2 = 0;

  // Grows the rectangle by both end points.
  void Update() override;

  static void DescribeProperties(PropertyBuilder<TAnnotationAbscissa>& b);
};

// Where a removed anchor stood; Fous: it had a leader line, whose anchor end X, Y is.
class TAnnotationLostAnchor : public TOwnerElement {
  ULMAR_CLASS(TAnnotationLostAnchor, TOwnerElement)

  double Y = 0;
  double X = 0;
  bool Fous = false;

  static void DescribeProperties(PropertyBuilder<TAnnotationLostAnchor>& b);
};

// The first geometry among the children of a label, or none.
TGeometry* FirstAnchorGeometry(TEntity* label);

// The label of `layer` among the owners of `anchor`, or none.
TGeometryTextAnnotation* LabelOfLayerHolding(TElement* anchor, TEntity* layer);

}  // namespace ulmar

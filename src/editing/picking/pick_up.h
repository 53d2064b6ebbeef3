#pragma once
// The pick-up walks: the point, line, area or geometry element under a model point, found
// depth first from the input (a frame, a level, a map). The first element hit in pre-order
// wins, also when a later one is nearer; after it the rest of the tree is passed by.
#include "model/tools/recursor.h"

namespace ulmar {

class TGeometry;

class TPickUpGeometry : public TRecursor {
  ULMAR_CLASS(TPickUpGeometry, TRecursor)

  bool Found = false;
  double Tolerance = 0;
  bool Multi = false;  // the area hit is a part of MultiElement
  double Y = 0;
  double X = 0;

  TGeometry* GetMultiElement() const { return multi_element_.Get(); }
  void SetMultiElement(TGeometry* g) { multi_element_ = g; }

  // Clears the results, Output too (a miss leaves no element of an earlier walk), and walks.
  void DoIt() override;
  // A geometry hit at X, Y becomes the output.
  void Process(TElement* element) override;
  // Once found, nothing more is visited.
  bool QPassBy(TElement*) override { return Found; }

  static void DescribeProperties(PropertyBuilder<TPickUpGeometry>& b);

private:
  TWeakRef<TGeometry> multi_element_;  // not owned
};

class TPickUpPointElement : public TPickUpGeometry {
  ULMAR_CLASS(TPickUpPointElement, TPickUpGeometry)

  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;
};

class TPickUpPolyLineElement : public TPickUpGeometry {
  ULMAR_CLASS(TPickUpPolyLineElement, TPickUpGeometry)

  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;
};

// Tolerance 0 hits an area when the point lies inside it (off its holes); a multi area is
// tested part by part, and the part hit is the output.
class TPickUpAreaElement : public TPickUpGeometry {
  ULMAR_CLASS(TPickUpAreaElement, TPickUpGeometry)

  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;
  void Process(TElement* element) override;
};

// A geometry element (of exactly ElementClass when one is set) whose shape is hit.
class TPickUpGeometryElement : public TPickUpGeometry {
  ULMAR_CLASS(TPickUpGeometryElement, TPickUpGeometry)

  const ClassInfo* ElementClass = nullptr;

  std::string GetElementClassName() const;
  // The registered class of that name; none when unknown.
  void SetElementClassName(const std::string& name);

  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;
  void Process(TElement* element) override;

  static void DescribeProperties(PropertyBuilder<TPickUpGeometryElement>& b);
};

}  // namespace ulmar

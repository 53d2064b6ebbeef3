#pragma once
// Walks over every polyline or every area below an element: counting them, clearing their
// visit marks (IsDone), with progress, or only inside containers of one class. The finders
// and loaders derive from them. Each walk shows the hourglass while it runs.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/tools/recursor.h"

namespace ulmar {

class TAreaElement;
class TGeometry;

class TProchazecObjektu : public TRecursor {
  ULMAR_CLASS(TProchazecObjektu, TRecursor)

  // The walk with the hourglass shown; the cursor before it comes back on every way out.
  void DoIt() override;

  void SetGaugeCaption(const std::string& text) { SetProgressText(text); }
  void SetProtocol(const std::string&) {}  // accepted and ignored
  // Each processes the application's pending messages once.
  void GaugeMaxValue(int32_t n);
  void GaugeSet(int32_t n);
  void GaugeShow() {}
  void GaugeHide() {}

  static void DescribeProperties(PropertyBuilder<TProchazecObjektu>& b);
};

class TProchazecLinii : public TProchazecObjektu {
  ULMAR_CLASS(TProchazecLinii, TProchazecObjektu)

  int32_t Counter = 0;

  // Into owner entities that are not polylines; polylines are processed.
  bool QGoInside(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement* e) override;
};

// Counts the polylines and clears their visit marks.
class TOznacLinie : public TProchazecLinii {
  ULMAR_CLASS(TOznacLinie, TProchazecLinii)

  void Process(TElement* e) override;
};

// Counts and unmarks the lines first (a line marker), starts progress above 100 of them,
// then walks; the progress ends with the walk.
class TProchazecLiniiGauge : public TProchazecLinii {
  ULMAR_CLASS(TProchazecLiniiGauge, TProchazecLinii)

  void DoIt() override;
};

// Processes the containers of one class instead of lines: into rectangle entities that are
// neither of that class nor polylines. Without a class nothing is processed.
class TProchazecLiniiDleTridy : public TProchazecLiniiGauge {
  ULMAR_CLASS(TProchazecLiniiDleTridy, TProchazecLiniiGauge)

  const ClassInfo* ContainerClass = nullptr;

  bool QGoInside(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement*) override {}

  std::string GetContainerClass() const;
  // A name that the class registry does not know leaves no class.
  void SetContainerClass(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TProchazecLiniiDleTridy>& b);
};

class TProchazecPloch : public TProchazecObjektu {
  ULMAR_CLASS(TProchazecPloch, TProchazecObjektu)

  int32_t Counter = 0;

  // Into owner entities that are not polylines; areas are processed.
  bool QGoInside(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement* e) override;
  // Polylines and vertices (an area's lines): none is an area or holds one. A derived walk
  // that asks about them answers no here.
  bool QPassBy(TElement* child) override;
  // Whether QPassBy passes by every polyline and vertex, as here; a derived walk whose
  // QPassBy answers otherwise says no, and is then asked about every child.
  virtual bool PassesByLinesAndVertices() const { return true; }

private:
  // Every child would be passed by: going inside would visit none.
  bool AllPassedBy(TElement* e);
  // Entities with long lists found so, by handle, with the list version then.
  std::unordered_map<THandle, uint64_t> all_passed_by_;
};

class TOznacPlochy : public TProchazecPloch {
  ULMAR_CLASS(TOznacPlochy, TProchazecPloch)

  void Process(TElement* e) override;
};

// As the line walker with progress; the count is not reset.
class TProchazecPlochGauge : public TProchazecPloch {
  ULMAR_CLASS(TProchazecPlochGauge, TProchazecPloch)

  void DoIt() override;
};

class TProchazecPlochDleTridy : public TProchazecPlochGauge {
  ULMAR_CLASS(TProchazecPlochDleTridy, TProchazecPlochGauge)

  const ClassInfo* ContainerClass = nullptr;

  bool QGoInside(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement*) override {}
  // The container class may be any class, vertices too.
  bool QPassBy(TElement*) override { return false; }
  bool PassesByLinesAndVertices() const override { return false; }

  std::string GetContainerClass() const;
  void SetContainerClass(const std::string& name);

  static void DescribeProperties(PropertyBuilder<TProchazecPlochDleTridy>& b);
};

// The visit mark of a shape; none for other elements.
TGeometry* AsShape(TElement* e);

// Records in the area (LinesOnlyVersion) whether its children are, as they stand, all lines
// or vertices: whoever has just made it, and read them, spares the first area walk reading
// them again.
void NoteLinesOnly(TAreaElement* area);

}  // namespace ulmar

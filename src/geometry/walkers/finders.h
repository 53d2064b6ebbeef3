#pragma once
// Finders: collect the lines or areas below the input that lie over a search rectangle,
// each once per run (the visit mark), into Output or into a new collection that becomes
// Output and a child of the finder.
#include "geometry/walkers/object_walkers.h"

namespace ulmar {

class TEntity;
class TRectEntity;

// The search rectangle of a finder; (0, 0, 0, 0), the initial one, takes everything.
struct TSearchRect {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

  bool TakesAll() const { return X1 == 0 && Y1 == 0 && X2 == 0 && Y2 == 0; }
  bool Takes(TRectEntity* e) const;
};

class THledacPloch : public TProchazecPlochGauge {
  ULMAR_CLASS(THledacPloch, TProchazecPlochGauge)

  bool IncludeHoles = false;
  TSearchRect Search;

  void SetRect(double x1, double y1, double x2, double y2) { Search = {x1, y1, x2, y2}; }
  // Only for an entity input.
  void DoIt() override;
  // Holes are skipped (and not counted) unless IncludeHoles.
  void Process(TElement* e) override;
  TEntity* GetResult() const { return result_.Get(); }

  static void DescribeProperties(PropertyBuilder<THledacPloch>& b);

private:
  TWeakRef<TEntity> result_;
};

class THledacLinii : public TProchazecLiniiGauge {
  ULMAR_CLASS(THledacLinii, TProchazecLiniiGauge)

  TSearchRect Search;

  void SetRect(double x1, double y1, double x2, double y2) { Search = {x1, y1, x2, y2}; }
  void DoIt() override;
  void Process(TElement* e) override;
  TEntity* GetResult() const { return result_.Get(); }

private:
  TWeakRef<TEntity> result_;
};

// Takes the lines of each container's first TPolyLineString child.
class THledacLiniiDleTridy : public TProchazecLiniiDleTridy {
  ULMAR_CLASS(THledacLiniiDleTridy, TProchazecLiniiDleTridy)

  TSearchRect Search;

  void SetRect(double x1, double y1, double x2, double y2) { Search = {x1, y1, x2, y2}; }
  void DoIt() override;
  void Process(TElement* e) override;
  TEntity* GetResult() const { return result_.Get(); }

private:
  TWeakRef<TEntity> result_;
};

// The first TPolyLineString child of an entity, or none.
TEntity* FirstLineString(TElement* container);

}  // namespace ulmar

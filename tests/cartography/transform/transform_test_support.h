/*
 * Builds tables of point pairs with a known answer. Source points go through an exact plane map to
 * give plain pairs, which a test may then disturb before they become table elements, so that
 * errors, weights and inactive points can be added one at a time.
 */
#pragma once
// Tables of identical points for the transformation tests.
#include <functional>
#include <vector>

#include "cartography/transform/transformation.h"

namespace ulmar::test {

// Four braced values are enough for an active pair of weight 1.
struct PointPair {
  long double SourceX, SourceY, TargetX, TargetY;
  long double Weight = 1;
  bool Active = true;
};

using PlaneMap = std::function<void(long double, long double, long double&, long double&)>;

// A table whose points map `sources` through `map`, numbered from 1.
inline TTransformationTable* TableOf(const std::vector<PointPair>& pairs) {
  // The table is returned without an owner; the tool it is set on takes it over.
  TTransformationTable* table = New<TTransformationTable>();
  int number = 0;
  for (const PointPair& p : pairs) {
    TIDBod* point = New<TIDBod>();
    point->SetName(std::to_string(++number));
    point->zX = p.SourceX;
    point->zY = p.SourceY;
    point->cX = p.TargetX;
    point->cY = p.TargetY;
    point->Vaha = p.Weight;
    point->Active = p.Active;
    table->AddElement(point);
  }
  return table;
}

inline std::vector<PointPair> Mapped(const std::vector<std::pair<double, double>>& sources,
                                     const PlaneMap& map) {
  std::vector<PointPair> pairs;
  for (auto [x, y] : sources) {
    long double tx = 0, ty = 0;
    map(x, y, tx, ty);
    pairs.push_back({x, y, tx, ty});
  }
  return pairs;
}

// Index 0 is the point numbered 1. Null if the element there is no TIDBod.
inline TIDBod* PointOf(TTransformationTable* table, int index) {
  return dynamic_cast<TIDBod*>(table->Get(index));
}

}  // namespace ulmar::test

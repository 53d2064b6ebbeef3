#pragma once
// Finding the forest unit of a level under a point. Loaders and tools below the forest
// tools call the installed selector; until the forest tools install theirs, the least one
// answers: the first unit of the class, in tree order, whose area holds the point.
#include <memory>

#include "model/classes/class_info.h"

namespace ulmar {

class Tgis_ForestModel;
class Tgis_ForestUnit;

class ForestUnitSelector {
public:
  virtual ~ForestUnitSelector() = default;
  // The unit of `frame` (or a class derived from it) under the internal point (x, y); none
  // when no area of one holds it or the frame is none.
  virtual Tgis_ForestUnit* Select(Tgis_ForestModel* model, const ClassInfo* frame, double x,
                                  double y) = 0;
};

// The first unit of the class whose area (holes left out) holds the point.
class LeastForestUnitSelector : public ForestUnitSelector {
public:
  Tgis_ForestUnit* Select(Tgis_ForestModel* model, const ClassInfo* frame, double x,
                          double y) override;
};

// The selector installed, else the least one.
ForestUnitSelector& CurrentForestUnitSelector();
// None gives the least one back.
void InstallForestUnitSelector(std::unique_ptr<ForestUnitSelector> selector);

}  // namespace ulmar

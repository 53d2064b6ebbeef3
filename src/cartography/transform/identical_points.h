#pragma once
// Identical points (one point in a source and a target system) and their tables, from which
// the transformations fit their keys.
#include <cstdint>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TIDBod : public TOwnerElement {
  ULMAR_CLASS(TIDBod, TOwnerElement)

  long double cX = 0, cY = 0, cZ = 0;           // target system
  long double zX = 0, zY = 0, zZ = 0;           // source system
  long double OdchX = 0, OdchY = 0, OdchZ = 0;  // target minus transformed source
  int32_t Cislo = 0;                            // the point number, also its name
  long double Vaha = 1;
  std::string Comment;
  bool Active = true;  // inactive points take no part in the fit, but get residuals

  // A point made while a model file is read starts with weight 0 and inactive, since the
  // file leaves zeros and false out.
  void AfterConstruction() override;
  // The decimal text of Cislo; a name that is no number sets 0.
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override { return false; }  // Cislo carries it

  static void DescribeProperties(PropertyBuilder<TIDBod>& b);
};

class TTransformationTable : public TOwnerEntity {
  ULMAR_CLASS(TTransformationTable, TOwnerEntity)

  std::string TransformationName;
  // Mean errors of the last evaluation.
  long double mX = 0, mY = 0, mZ = 0, mP = 0;

  // Children that are identical points and active.
  int32_t ActivePointsCount();

  static void DescribeProperties(PropertyBuilder<TTransformationTable>& b);
};

}  // namespace ulmar

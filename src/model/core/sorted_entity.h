#pragma once
// An entity that keeps its children sorted by name (without regard to letter case), finds
// them by bisection and numbers them in the order they arrived.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class TSortedEntity : public TOwnerEntity {
  ULMAR_CLASS(TSortedEntity, TOwnerEntity)

  // Inserts the element at its place by name and gives it the next arrival number as ID;
  // nothing for none.
  void AddElement(TElement* element) override;
  TElement* FindElementName(const std::string& name) override;
  // The index of a child of that name or -1; insertPosition is where a new child of that
  // name goes, -1 meaning append.
  int FindIndex(const std::string& name, int& insertPosition);

  int32_t ArrivalCount() const { return arrivals_; }

private:
  int32_t arrivals_ = 0;
};

}  // namespace ulmar

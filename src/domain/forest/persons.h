#pragma once
// People attached to forest units: persons and surveyors (Taxator -- the surveyor of a
// forest plan). A surveyor is attached to a unit by holding it as a child.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

class Tgis_ForestUnit;

class TPersonElement : public TOwnerEntity {
  ULMAR_CLASS(TPersonElement, TOwnerEntity)

  bool SwapName = false;
  std::string FirstName;
  std::string Comment;
  std::string SecondName;
  int32_t PIN = 0;

  // FirstName and SecondName (the other way round with SwapName), a blank between them
  // when the second part is not empty.
  std::string GetFullName() const;
  // Split at the first blank into a first word and the rest, each trimmed.
  void SetFullName(const std::string& text);
  void SetFirstName(const std::string& s);  // trimmed
  void SetSecondName(const std::string& s);

  std::string GetName() const override { return GetFullName(); }
  void SetName(const std::string& name) override { SetFullName(name); }
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<TPersonElement>& b);
};

class TPerson_Collection : public TOwnerEntity {
protected:
  TPerson_Collection() = default;
};

class Tgis_Taxator : public TPersonElement {
  ULMAR_CLASS(Tgis_Taxator, TPersonElement)

  // Takes forest units only. The new surveyor of u becomes effective; u's neighbours of the
  // same level keep the surveyor that decided for them until now.
  void AddElement(TElement* element) override;

private:
  void ResetFU(Tgis_ForestUnit* unit);
};

class Tgis_Taxator_Collection : public TPerson_Collection {
  ULMAR_CLASS(Tgis_Taxator_Collection, TOwnerEntity)
};

}  // namespace ulmar

#pragma once
// Elements to compare and a fixture that builds small left and right models and prints a
// comparison's result tree.
#include <string>

#include "message_test_support.h"
#include "model/compare/compare_model.h"

namespace ulmar::test {

// A land parcel with a number and an area text.
class TCmpParcel : public TOwnerEntity {
  ULMAR_CLASS(TCmpParcel, TOwnerEntity)

  int32_t Cislo = 0;
  std::string Plocha;

  static void DescribeProperties(PropertyBuilder<TCmpParcel>& b);
};

class TCmpForestParcel : public TCmpParcel {
  ULMAR_CLASS(TCmpForestParcel, TCmpParcel)
};

class CompareTest : public MessageTest {
protected:
  // The parcel classes are registered once, after the package.
  void SetUp() override;

  // A child of the parent (none: the caller owns it) of class T.
  template <class T>
  T* Add(TEntity* parent, const std::string& name) {
    T* element = New<T>();
    element->SetName(name);
    if (parent) parent->AddElement(element);
    return element;
  }
  TCmpParcel* Parcel(TEntity* parent, const std::string& name, int32_t cislo,
                     const std::string& plocha) {
    auto* parcel = Add<TCmpParcel>(parent, name);
    parcel->Cislo = cislo;
    parcel->Plocha = plocha;
    return parcel;
  }
  // A rule for the class with the key and compared properties, as a script makes it.
  void Rule(TCompareClassModels* script, const std::string& className,
            std::vector<std::string> keys, std::vector<std::string> properties);
};

// "name=status", "*" when something below differs, then the nodes in braces.
std::string Dump(TCompareNode* node);

}  // namespace ulmar::test

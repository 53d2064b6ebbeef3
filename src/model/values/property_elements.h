#pragma once
// Properties as data: a bag of properties that no class declares (TDynamicProperties), and
// a view over the published properties of any element (TInstanceProperties with TProperty)
// for the property editor and the savers of settings.
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/values/value_lists.h"

namespace ulmar {

// The base of property bags.
class TProperties : public TOwnerEntity {
  ULMAR_CLASS(TProperties, TOwnerEntity)
};

// Each property is a child value element named after it (letter case ignored), created on
// the first write with the value type of the setter used; later writes convert through
// that element's accessors.
class TDynamicProperties : public TProperties {
  ULMAR_CLASS(TDynamicProperties, TProperties)

  bool HasPropertyByName(const std::string& name) override;
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;
  int32_t GetPropertyLongIntByName(const std::string& name) override;
  void SetPropertyLongIntByName(const std::string& name, int32_t value) override;
  bool GetPropertyBooleanByName(const std::string& name) override;
  void SetPropertyBooleanByName(const std::string& name, bool value) override;
  // A new bag holding a copy of every child, in order; the caller owns it.
  TDynamicProperties* MakeSelfCopy();

private:
  TTypeElement* FindValue(const std::string& name);
};

// One published property of an element. The element is not owned and reads none once it
// is gone; the property record is always taken from the element's own class.
class TProperty : public TNameElement {
  ULMAR_CLASS(TProperty, TNameElement)

  TWeakRef<TElement> Instance;
  int32_t PropIndex = -1;  // -1: none selected

  // Binds the element and property index and takes the property's name.
  void Select(TElement* instance, int32_t index);
  void SetInstance(TElement* instance) { Instance = instance; }
  void SetPropIndex(int32_t index);
  const PropInfo* GetPropInfo() const;  // none without element or property
  bool GetIsStored() const;
  TTypeKind GetTypeKind() const;  // tkUnknown without a property
  std::string GetPropString() const;
  void SetPropString(const std::string& text);
  int32_t GetPropLongInt() const;  // the ordinal value; 0 without reader or element

  static void DescribeProperties(PropertyBuilder<TProperty>& b);
};

// A view over one element's published properties: selects one by name or index and reads
// and writes it as text; IsList lists them all as name=value entries.
class TInstanceProperties : public TPropertyList {
  ULMAR_CLASS(TInstanceProperties, TPropertyList)

  int32_t PropCount = 0;

  void BeforeDestruction() override;

  // Not owned. Takes the element's class name + "_Instance" as the view's name.
  void SetInstance(TElement* instance);
  TElement* GetInstance() const { return instance_.Get(); }
  std::string GetInstClassName() const;                // "Unknown class" without an element
  int GetIndexForName(const std::string& name) const;  // ASCII letter case ignored; -1
  void ISetPropIndex(int32_t index);          // a valid index selects; others change nothing
  void SetPropName(const std::string& name);  // an unknown name keeps the selection
  std::string GetPropName() const;
  int32_t GetPropIndex() const;  // -1 without a selection
  TProperty* GetActualProperty() const { return actual_; }
  std::string IGetPropString() const;
  void ISetPropString(const std::string& text);
  TTypeKind GetPropKind() const;
  void SetList(bool flag);

  // The view's own properties first (those of the list classes and of the view), then the
  // element's, then the element base properties of the view itself.
  std::string GetPropertyStringByName(const std::string& name) override;
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  static void DescribeProperties(PropertyBuilder<TInstanceProperties>& b);

private:
  enum class Target { None, View, Instance };
  Target Resolve(const std::string& name);
  void FreeActual();

  TWeakRef<TElement> instance_;
  std::vector<const PropInfo*> list_;
  TProperty* actual_ = nullptr;  // owned
};

}  // namespace ulmar

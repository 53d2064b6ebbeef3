#pragma once
// The class registry: every element class under its name, with a description of its
// published properties, so that elements are created by name and read, written and copied
// property by property without knowing their type.
#include <string>
#include <vector>

#include "model/classes/published_property.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EClassNotFound, Exception);

template <>
struct EnumTraits<TTypeKind> {
  static constexpr const char* TypeName = "TTypeKind";
  static const std::vector<std::string>& Names() { return TypeKindNames(); }
};

// One published property of a registered class; a lost property is one that a stream names
// but the class no longer has.
class TUlmarClassProperty : public TNameElement {
  ULMAR_CLASS(TUlmarClassProperty, TNameElement)

  int32_t PropIndex = 0;  // filled by the stream loader
  bool LostProperty = false;
  TTypeKind LostTypeKind = tkUnknown;

  void SetPropInfo(const PropInfo* record);  // and takes the property's name
  const PropInfo* GetPropInfo() const { return info_; }
  TTypeKind GetTypeKind() const;  // the lost kind when lost, none without a record
  void SetLostProperty(bool flag) { LostProperty = flag; }
  void SetLostTypeKind(TTypeKind kind) { LostTypeKind = kind; }

  static void DescribeProperties(PropertyBuilder<TUlmarClassProperty>& b);

private:
  const PropInfo* info_ = nullptr;
};

class TUlmarClass : public TOwnerEntity {
  ULMAR_CLASS(TUlmarClass, TOwnerEntity)

  const ClassInfo* ElementClass = nullptr;
  int32_t PropCount = 0;

  virtual bool GetPropertyStored(int index);
  // Its children become one TUlmarClassProperty per property, in index order.
  virtual void ShowProperties();
  // Letter case ignored; -1 when absent.
  virtual int PropertyIndex(const std::string& name);

  void SetElementClass(const ClassInfo* cls);
  bool HasPropertyList() const { return !properties_.empty(); }
  std::string GetPropertyName(int index) const;
  const PropInfo* GetPropInfo(int index) const;  // none outside the list
  TTypeKind GetPropertyTypeKind(int index) const;
  const ClassInfo* GetPropertyClass(int index) const;
  bool GetPropertyIsReadOnly(int index) const;
  bool GetPropertyIsWriteOnly(int index) const;
  bool GetPropertyIsReadOrWriteOnly(int index) const;
  bool IsClassName(const std::string& name) const;
  std::string GetElementClassName() const;
  std::string GetAncestorClassName() const;
  std::string GetUnitName() const;
  // Reports every stored class-valued property whose class is no element.
  void SelfCHeck();

  int32_t Sequence() const { return sequence_; }

  static void DescribeProperties(PropertyBuilder<TUlmarClass>& b);

private:
  friend class TUlmarClasses;
  std::vector<const PropInfo*> properties_;
  int32_t sequence_ = 0;  // registration number, kept apart from ID (walks overwrite ID)
};

// A class entry bound to one element, through which its properties are read and written.
class TUlmarInstance : public TUlmarClass {
  ULMAR_CLASS(TUlmarInstance, TUlmarClass)

  TWeakRef<TElement> Instance;  // not owned

  void SetInstance(TElement* element);
  bool GetPropertyStored(int index) override;
  // Raw access in the value form of the property's kind (see published_property.h); false
  // when nothing was done: no instance, no such property, no reader or writer, a kind with
  // nothing to read, or a refused value.
  bool GetPropertyValue(int index, PropValue& value);
  bool SetPropertyValue(int index, const PropValue& value);
  // A new element of the class with the stored properties copied; element-valued ones
  // refer to the same elements; children are not copied.
  TElement* CreateInstanceCopy();
};

class TUlmarClasses : public TOwnerEntity {
  ULMAR_CLASS(TUlmarClasses, TOwnerEntity)

  bool ShowProperties = false;  // new entries build their property descriptors
  bool SortByName = false;

  void AfterConstruction() override;
  // The process-wide registry outlives every container that holds it: freeing it through
  // one (a script's ElementToFree) only lets it go.
  bool IsPossibleToFree(const TEntity* freer = nullptr) override;
  void BeforeDestruction() override;

  virtual void AddUlmarClass(TUlmarClass* entry);
  virtual TUlmarClass* AddClass(const ClassInfo* cls);
  virtual TUlmarClass* GetUlmarClassByName(const std::string& name);
  virtual const ClassInfo* GetClass(const std::string& name);
  // EClassNotFound "Ulmar nenašel třídu " + name.
  virtual const ClassInfo* FindClass(const std::string& name);

  // The bisection over the entries, sorted by AnsiCompareText: the index of a matching
  // entry or -1, and where an entry of that name belongs (-1: append).
  int FindIndex(const std::string& name, int& insertPosition);
  TUlmarClass* LastEntry() const { return last_.Get(); }
  void SetSortByName(bool) {}

  static void DescribeProperties(PropertyBuilder<TUlmarClasses>& b);

private:
  // The entry a name resolves to: of several entries of one name, the first registered.
  int Lookup(const std::string& name);

  TWeakRef<TUlmarClass> last_;
  int32_t counter_ = 0;
};

// The one registry; none until the first registration.
extern TUlmarClasses* UlmarClasses;

void RegisterUlmarClass(const ClassInfo* cls);
const ClassInfo* GetUlmarClass(const std::string& name);   // none when unknown
const ClassInfo* FindUlmarClass(const std::string& name);  // raises when unknown
// By the class name, or by the name with a "T" before it, in any letter case; none (and
// the message "Neregistrovaný element: " + the name last tried) when neither is registered.
TElement* CreateElementByName(const std::string& name);
// A new element of the same class with the stored published properties copied; the caller
// owns it.
TElement* CreateElementCopy(TElement* element);
void CHeckUlmarClasses();

}  // namespace ulmar

#pragma once
// The operators that look at the element under evaluation (parameter slot of the index):
// names as property paths, CLASS, ANCESTOR, EXISTSPROP and IS.
#include <string>

#include "model/core/entity.h"
#include "script/condition/operator.h"

namespace ulmar {

// EXISTSPROP(name); in simple mode, the probe of a property read: whether the kept element
// publishes the kept name.
class TPropExistsOperator : public TOnePtrOperator {
  ULMAR_CLASS(TPropExistsOperator, TOnePtrOperator)

  void Set_SimpleMode(bool mode, TElement* element, const std::string& name);
  void SetSimpleMode(bool mode) { simple_mode_ = mode; }
  void SetaElement(TElement* element) { element_ = element; }
  void SetaPropName(const std::string& name) { prop_name_ = name; }

  void DoIt() override;
  void GetTypeInfo() override;

private:
  bool simple_mode_ = false;
  TWeakRef<TElement> element_;
  std::string prop_name_;
};

// A name: reads the property at the end of a path of "." segments from the element.
class TReadPropOperator : public TOnePtrOperator {
  ULMAR_CLASS(TReadPropOperator, TOnePtrOperator)

  void AfterConstruction() override;  // the probe becomes the first operand

  void SetComparedName(const std::string& name) { compared_name_ = name; }
  const std::string& GetComparedName() const { return compared_name_; }
  // Not owned.
  void SetVars(TEntity* vars) { vars_ = vars; }

  // Walks all segments but the last from the element: WORLD and the variables as the
  // first segment, then object properties, references in text properties and children by
  // name. The element becomes none when a step leads nowhere; the last segment is the
  // property name.
  void FindElementAndProperty(const std::string& path, TElement*& element, std::string& name);

  void DoIt() override;
  void GetTypeInfo() override;  // every type

private:
  std::string compared_name_;
  TWeakRef<TEntity> vars_;
};

// CLASS(name): the element's class has the name (ignoring the case of a to z).
class TClassIsOperator : public TOnePtrOperator {
  ULMAR_CLASS(TClassIsOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

// ANCESTOR(name): the element's class or one of its bases has the name.
class TIsAncestorOperator : public TOnePtrOperator {
  ULMAR_CLASS(TIsAncestorOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

// value IS name: the element that the first operand references is of the named class or a
// class derived from it.
class TIsOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TIsOperator, TTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

}  // namespace ulmar

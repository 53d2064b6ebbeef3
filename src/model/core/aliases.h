#pragma once
// Named references: an entity keeps its named children through a TAliases child.
#include <string>

#include "model/core/entity.h"
#include "model/core/name_element.h"

namespace ulmar {

class TAliasElement : public TOwnerElement {
  ULMAR_CLASS(TAliasElement, TOwnerElement)

  // Not owned; reads none once the element is gone.
  TWeakRef<TElement> AliasedElement;
};

class TAliases : public TEntity {
  ULMAR_CLASS(TAliases, TEntity)

  // The element aliased under the name (letter case ignored), or none.
  TElement* GetAlias(const std::string& name);
  // Nothing for none; otherwise finds or adds the alias of that name and points it there.
  void SetAlias(const std::string& name, TElement* element);
};

}  // namespace ulmar

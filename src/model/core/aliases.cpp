/*
 * Keeps references under names: setting one finds or creates the child of that name and repoints
 * it, so a later call replaces the earlier target.
 */
#include "model/core/aliases.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAliasElement, "aliases")
ULMAR_DEFINE_CLASS(TAliases, "aliases")

TElement* TAliases::GetAlias(const std::string& name) {
  auto* alias = dynamic_cast<TAliasElement*>(FindElementName(name));
  return alias ? alias->AliasedElement.Get() : nullptr;
}

void TAliases::SetAlias(const std::string& name, TElement* element) {
  if (!element) return;
  NamedChild<TAliasElement>(name)->AliasedElement = element;
}

}  // namespace ulmar

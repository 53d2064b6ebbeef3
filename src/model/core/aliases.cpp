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
  auto* alias = dynamic_cast<TAliasElement*>(FindElementName(name));
  if (!alias) {
    alias = New<TAliasElement>();
    alias->SetName(name);
    AddElement(alias);
  }
  alias->AliasedElement = element;
}

}  // namespace ulmar

/*
 * Creates and finds the variables of a line script, kept as children of one entity. A compiled
 * line can hand in its own look-up record, which spares the search by name while the list and the
 * held names are unchanged.
 */
#include "script/line/variables.h"

#include "platform/text/text_case.h"
#include "script/line/element_var.h"

namespace ulmar {

const ClassInfo* BasicVariableClass(const std::string& upperType) {
  if (upperType == "BOOLEAN") return TBooleanElement::StaticClass();
  if (upperType == "CHAR") return TCharElement::StaticClass();
  if (upperType == "FLOAT") return TFloatElement::StaticClass();
  if (upperType == "INTEGER") return TIntegerElement::StaticClass();
  if (upperType == "STRING") return TStringElement::StaticClass();
  return nullptr;
}

TTypeElement* TVariableTable::Find(const std::string& name) const {
  TOwnerEntity* vars = entity_.IfAny();
  if (!vars || name.empty()) return nullptr;
  return ElementAs<TTypeElement>(vars->FindElementName(name));
}

TTypeElement* TVariableTable::Find(const std::string& name, TVariableLookup& lookup) const {
  TOwnerEntity* vars = entity_.IfAny();
  if (!vars || name.empty()) return nullptr;
  const uint64_t version = vars->ListVersion();
  const uint64_t epoch = HeldNamesEpoch();
  // The entity is compared too, since equal version numbers of another table would prove nothing.
  // A remembered "not found" is also a valid answer, and holds until a count changes.
  if (lookup.Valid && lookup.ListVersion == version && lookup.NamesEpoch == epoch &&
      lookup.Vars.Get() == vars)
    return lookup.Found.Get();
  TTypeElement* found = Find(name);
  lookup.Vars = vars;
  lookup.ListVersion = version;
  lookup.NamesEpoch = epoch;
  lookup.Found = found;
  lookup.Valid = true;
  return found;
}

// Does not look for an existing variable of the name; Declare does that before asking for a new
// one.
TTypeElement* TVariableTable::Add(const std::string& name, const std::string& upperType,
                                  const ClassInfo* cls) {
  TTypeElement* var = nullptr;
  if (const ClassInfo* basic = BasicVariableClass(upperType)) {
    var = static_cast<TTypeElement*>(basic->Create());
  } else {
    auto* element = New<TElementVar>();
    element->ElementClass = cls;
    element->aClassName = cls ? cls->Name() : std::string();
    var = element;
  }
  // Names are stored in capitals, whatever the case of the declaration.
  var->SetName(AnsiUpperCase(name));
  Entity()->AddElement(var);
  return var;
}

}  // namespace ulmar

#pragma once
// The variables of a line script: typed value elements named in capitals, the children of
// the interpreter's "VAR:" entity. They live as long as the interpreter.
#include <cstdint>
#include <string>

#include "model/classes/class_info.h"
#include "model/values/type_elements.h"
#include "script/line/line_parts.h"

namespace ulmar {

// The class of a basic variable type ("BOOLEAN", "CHAR", "FLOAT", "INTEGER", "STRING", in
// capitals), none for any other text.
const ClassInfo* BasicVariableClass(const std::string& upperType);

// What a look-up of one name found (the variable or none), kept by the compiled line that
// names it. It stands while the variables' list and the names of held elements are as they
// were: a declaration, a freed or renamed variable changes one of them.
struct TVariableLookup {
  TWeakRef<TOwnerEntity> Vars;
  uint64_t ListVersion = 0;
  uint64_t NamesEpoch = 0;
  TWeakRef<TTypeElement> Found;
  bool Valid = false;
};

class TVariableTable {
public:
  explicit TVariableTable(TEntity& holder) : entity_(holder, "VAR:") {}

  TOwnerEntity* Entity() { return entity_.Get(); }  // created on first use
  TOwnerEntity* IfAny() const { return entity_.IfAny(); }
  // The variable of the name (letter case ignored); none without one.
  TTypeElement* Find(const std::string& name) const;
  // The same, answered from the look-up when it still stands, which is then renewed.
  TTypeElement* Find(const std::string& name, TVariableLookup& lookup) const;
  // A new variable of the basic type, or an element variable of the class for any other type.
  TTypeElement* Add(const std::string& name, const std::string& upperType, const ClassInfo* cls);

private:
  TLinePart entity_;
};

}  // namespace ulmar

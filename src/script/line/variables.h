#pragma once
// The variables of a line script: typed value elements named in capitals, the children of
// the interpreter's "VAR:" entity. They live as long as the interpreter.
#include <string>

#include "model/classes/class_info.h"
#include "model/values/type_elements.h"
#include "script/line/line_parts.h"

namespace ulmar {

// The class of a basic variable type ("BOOLEAN", "CHAR", "FLOAT", "INTEGER", "STRING", in
// capitals), none for any other text.
const ClassInfo* BasicVariableClass(const std::string& upperType);

class TVariableTable {
public:
  explicit TVariableTable(TEntity& holder) : entity_(holder, "VAR:") {}

  TOwnerEntity* Entity() { return entity_.Get(); }  // created on first use
  TOwnerEntity* IfAny() const { return entity_.IfAny(); }
  // The variable of the name (letter case ignored); none without one.
  TTypeElement* Find(const std::string& name) const;
  // A new variable of the basic type, or an element variable of the class for any other type.
  TTypeElement* Add(const std::string& name, const std::string& upperType, const ClassInfo* cls);

private:
  TLinePart entity_;
};

}  // namespace ulmar

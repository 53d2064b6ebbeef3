#pragma once
// The element classes of imported objects that the layer tools look for among a line's
// owners: the element of an imported object (`TRegisteredGeometryElement`, which knows its
// object register and its number) and the sister product's line element
// (`TFenraLineElement`, which carries the line's kind, accuracy and symbol). Both live in
// the exchange folder above, which installs them when it registers its classes; until then
// there are none, and no line has such an owner.
namespace ulmar {

class ClassInfo;

struct ImportedClasses {
  const ClassInfo* RegisteredElement = nullptr;
  const ClassInfo* SisterLineElement = nullptr;
};

// Empty classes restore the default.
void SetImportedClasses(ImportedClasses classes);
const ImportedClasses& GetImportedClasses();

}  // namespace ulmar

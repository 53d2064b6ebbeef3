/*
 * Builds the table that pairs geometry classes with renderers: one function makes a script, sets
 * its NoRect flag and only then passes it to the other, which registers the four pairs. Points and
 * texts share a renderer class but get an object each.
 */
#include "render/geometry_interprets/default_script.h"

#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "render/geometry_interprets/geometry_interprets.h"

namespace ulmar {

TInterpretScript* CreateGeometryInterpretScript(bool noRect) {
  auto* script = New<TInterpretScript>();
  script->SetNoRect(noRect);
  AddGeometryInterprets(script);
  return script;
}

void AddGeometryInterprets(TInterpretScript* script) {
  script->SetNewClassAndInterpret(TAreaElement::StaticClass(), New<TAreaElementInterpret>());
  script->SetNewClassAndInterpret(TPolyLineElement::StaticClass(),
                                  New<TPolyLineElementInterpret>());
  script->SetNewClassAndInterpret(TPointElement::StaticClass(), New<TSelectedGeometryInterpret>());
  script->SetNewClassAndInterpret(TTextElement::StaticClass(), New<TSelectedGeometryInterpret>());
}

}  // namespace ulmar

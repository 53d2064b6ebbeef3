/*
 * Translates two things on the way from a version-3.0 stream to the base loader: class names, and
 * the reference by which a geometry named its object. LoadClass passes the class body on under the
 * translated name. SetProperty catches such a reference, which then either renames the geometry or
 * attaches it to the object; every other value goes on to ModelStreamLoader.
 */
#include "exchange/stream/qov30_stream_loader.h"

#include "geometry/layers/geometry_elements.h"
#include "platform/text/text_case.h"

namespace ulmar {

std::string Qov30ClassName(const std::string& recorded) {
  static const std::pair<const char*, const char*> renamed[] = {
      {"TFenraAreaProps", "TFenraAreaElement"},
      {"TFenraLineProps", "TFenraLineElement"},
      {"TFenraPointProps", "TFenraPointElement"},
      {"TFenraTextProps", "TFenraTextElement"},
  };
  for (const auto& [old_name, name] : renamed)
    if (AnsiSameText(recorded, old_name)) return name;
  return recorded;
}

void Qov30StreamLoader::LoadClass() {
  const std::string name = In().ReadString();
  // The number behind the name is not used, but it has to be read so that the class body starts at
  // the right place.
  In().ReadInteger();
  LoadClassBody(Qov30ClassName(name));
}

void Qov30StreamLoader::SetProperty(int index, LoadedValue& value) {
  LoadedClass* cls = CurrentClass();
  TElement* element = CurrentElement();
  const ClassInfo* objectClass = GetUlmarClass(ObjectClassName);
  const ClassInfo* geometryClass = GetUlmarClass(GeometryClassName);
  if (cls && element && objectClass && geometryClass && index >= 0 &&
      static_cast<size_t>(index) < cls->Properties.size()) {
    const LoadedProperty& property = cls->Properties[index];
    // The recorded kind decides: the geometry classes of today have no property for the
    // object a version-3.0 geometry named.
    if (property.RecordedKind == tkClass && element->InheritsFrom(geometryClass)) {
      // The object comes nested in the value or as an integer that IndexedElement resolves; an
      // item of another type gives null, and the value then goes to the base loader.
      TElement* object = value.Nested                      ? value.Element
                         : IsIntegerValue(value.Item.Type) ? IndexedElement(value.Item.Integer)
                                                           : nullptr;
      if (object && object->InheritsFrom(objectClass)) {
        if (!FenraElements) {
          // With Druh 1, Barva 2, Znacka 3 and Presnost 4 the geometry is named "1,2,3,4".
          element->SetName(object->GetPropertyStringByName("Druh") + "," +
                           object->GetPropertyStringByName("Barva") + "," +
                           object->GetPropertyStringByName("Znacka") + "," +
                           object->GetPropertyStringByName("Presnost"));
        } else if (AttachGeometry) {
          AttachGeometry(element, object);
        } else if (auto* carrier = dynamic_cast<TGeometryElement*>(object)) {
          if (auto* geometry = dynamic_cast<TGeometry*>(element)) carrier->SetGeometry(geometry);
        }
        // The reference is used up here, so the base loader never looks for a property to put it
        // in.
        return;
      }
    }
  }
  ModelStreamLoader::SetProperty(index, value);
}

}  // namespace ulmar

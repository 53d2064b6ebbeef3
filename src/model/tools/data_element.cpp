/*
 * Builds elements from a class name and text pairs. CreateDataElement finds the class, refuses
 * unknown, abstract and tool classes, creates the element and hands the pairs to SetPropertyPairs,
 * which passes silently over properties it may not set.
 */
#include "model/tools/data_element.h"

#include "model/classes/class_info.h"
#include "model/core/class_registry.h"
#include "model/core/element.h"
#include "model/core/property_text.h"
#include "model/tools/tool.h"

namespace ulmar {

void SetPropertyPairs(TElement* element, const TPropertyPairs& props, bool data_only) {
  if (!element) return;
  for (const auto& [name, value] : props) {
    // One leading "@" is dropped, so "@Name" and "Name" address the same property.
    const std::string prop = !name.empty() && name[0] == '@' ? name.substr(1) : name;
    const PropInfo* info = GetPropRecord(element, GetPropIndex(element, prop));
    if (!info || info->ActsOnFiles) continue;
    if (data_only && (!info->HasGetter() || !info->HasSetter() || info->Command ||
                      info->Stored == TStoredKind::Never))
      continue;
    element->SetPropertyStringByName(prop, value);
  }
}

TElement* CreateDataElement(const std::string& class_name, const TPropertyPairs& props,
                            TDataElementResult* result) {
  auto say = [result](TDataElementResult r) {
    if (result) *result = r;
  };
  const ClassInfo* cls = GetUlmarClass(class_name);
  // The name as given wins; only when it finds nothing is "Road" tried as "TRoad".
  if (!cls) cls = GetUlmarClass("T" + class_name);
  if (!cls || cls->IsAbstract()) {
    say(TDataElementResult::UnknownClass);
    return nullptr;
  }
  if (cls->InheritsFrom(TTool::StaticClass())) {
    say(TDataElementResult::Tool);
    return nullptr;
  }
  TElement* element = cls->Create();
  SetPropertyPairs(element, props, true);
  // Reported even when pairs were skipped: it speaks of the element, not of its properties.
  say(TDataElementResult::Made);
  return element;
}

TPropertyPairs PropertyPairsOfLines(const std::vector<std::string>& lines) {
  TPropertyPairs pairs;
  for (const std::string& line : lines) {
    // Splits at the first "=" without trimming: "A = b=c" gives "A " and " b=c".
    const auto eq = line.find('=');
    if (eq == std::string::npos)
      pairs.emplace_back(line, "");
    else
      pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return pairs;
}

}  // namespace ulmar

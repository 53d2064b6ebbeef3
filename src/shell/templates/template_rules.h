#pragma once
// What a map-sheet definition or amendment, a file from outside, may ask for: elements of
// the page layout only, their stored properties only (no command, no file action, no
// script, no element reference) and, in a view, layers of the model kinds that read files.
// Values are escaped so that line breaks survive a line-based file.
#include <string>

namespace ulmar {

class ClassInfo;
class TElement;
struct PropInfo;

// The layout classes, looked up by name and by name with "T" before it; none otherwise.
const ClassInfo* TemplateClass(const std::string& name);
// The property a template may set on the element, or none.
const PropInfo* TemplateProperty(TElement& element, const std::string& name);
// A view's model-script line: a layer of a file kind or a layer parameter.
bool IsTemplateLayerLine(const std::string& name);

// The text without leading and trailing blanks, tabs and line ends.
std::string TrimTemplateText(const std::string& text);
// The file with its extension replaced by (or, without one, given) `extension` (".MSI").
std::string WithTemplateExtension(const std::string& file, const std::string& extension);

// "%" as "%25", CR as "%0D", LF as "%0A"; reading undoes exactly these three.
std::string EscapeTemplateValue(const std::string& value);
std::string UnescapeTemplateValue(const std::string& value);

}  // namespace ulmar

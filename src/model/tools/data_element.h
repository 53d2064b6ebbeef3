#pragma once
// Elements made from name=value pairs that come from outside (layer scripts, the views of
// projects): such pairs never rename or change files, and what they make is data, never a
// tool.
#include <string>
#include <utility>
#include <vector>

namespace ulmar {

class TElement;

using TPropertyPairs = std::vector<std::pair<std::string, std::string>>;

// Sets each pair by name, a leading "@" of the name dropped. A property that acts on files is
// never set; with data_only neither is a command nor one that is not read, written and stored.
void SetPropertyPairs(TElement* element, const TPropertyPairs& props, bool data_only);

enum class TDataElementResult { Made, UnknownClass, Tool };

// A new element of the class (named with or without its leading "T") with the pairs set as
// data; none for a class that is unknown, abstract or a tool's.
TElement* CreateDataElement(const std::string& class_name, const TPropertyPairs& props,
                            TDataElementResult* result = nullptr);

// "name=value" lines as pairs; a line without "=" is a name with an empty value.
TPropertyPairs PropertyPairsOfLines(const std::vector<std::string>& lines);

}  // namespace ulmar

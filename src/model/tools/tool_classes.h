#pragma once
// Registration of the tool framework's classes: element and tool models, tools and
// technologies, tree walks, sorting and grouping, in that order.
namespace ulmar {

void RegisterToolClasses();

}  // namespace ulmar

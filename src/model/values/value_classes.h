#pragma once
// Registration of the typed value elements and their lists, and of the property bag.

namespace ulmar {

void RegisterTypeClasses();      // value_lists.cpp
void RegisterPropertyClasses();  // property_elements.cpp

}  // namespace ulmar

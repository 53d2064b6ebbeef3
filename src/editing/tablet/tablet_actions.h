#pragma once
// How the button lines of a tablet's configuration name the puck's buttons and the editors'
// actions (the codes of kind 79: 1 take a point, 2 delete the point, 3 delete the object,
// 4 store it).
#include <cstdint>
#include <string>

namespace ulmar {

// The button number a button character names: a digit its value, a letter 10 and on
// ("A" or "a" is 10); -1 for any other character (27, no button, among them).
int32_t TabletButtonNumber(char c);

// The action code of an action string: a decimal number is the code itself, else one of
// the names AddPoint (1), DeletePoint (2), DeleteObject (3), StoreObject (4) in any letter
// case, outer blanks left out; 0 for anything else.
int32_t TabletActionCode(const std::string& action);

}  // namespace ulmar

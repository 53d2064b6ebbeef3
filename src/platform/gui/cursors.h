#pragma once
// The screen's cursors by number: the positive numbers are the cursors loaded from files
// (the main tool loads the system register's list into 1, 2, ...), the others the
// platform's own (controls.h). A backend shows a loaded cursor from its file.
#include <string>

#include "platform/gui/controls.h"

namespace ulmar {

// Puts the cursor file (an internal path) under the number; an empty path takes it out.
void SetScreenCursor(TCursor number, const std::string& file);
// The file of a loaded cursor; "" for the platform's own and for numbers never loaded.
std::string ScreenCursorFile(TCursor number);
void ClearScreenCursors();

}  // namespace ulmar

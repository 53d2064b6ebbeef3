#pragma once
// `ulmar edit`: the script window alone, on a script file, until the user closes it.
namespace ulmar {

// The package must be loaded. Exit status 0 when the window was closed, 1 for a file that
// is not a script (.kel, .txt) or cannot be read, or without a display backend, 2 for a
// usage error.
int EditCommand(int argc, char** argv);

}  // namespace ulmar

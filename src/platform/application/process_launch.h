#pragma once
// Starting another program: always from an argument vector, never through a shell, so that
// no character of a file name can change what runs.
#include <string>
#include <vector>

namespace ulmar {

// Starts argv[0] (searched in PATH when it has no "/") with the arguments, detached: the
// caller does not wait for it and leaves no zombie behind. With a working directory (a host
// path) the program starts there; the caller's own directory never changes. False (with
// errno's reason in `error` when given) when the vector is empty or the program cannot be
// started.
bool LaunchDetached(const std::vector<std::string>& argv, std::string* error = nullptr,
                    const std::string& working_directory = std::string());

// A command setting such as "gedit --new-window" split at blanks into words (no quoting,
// no expansion).
std::vector<std::string> SplitCommandWords(const std::string& command);

}  // namespace ulmar

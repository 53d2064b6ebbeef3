#pragma once
// Compiling and running a program text as the script window does: the compiled program
// is kept in the world's object model as "PROGRAM" and run there, and the window's report
// lines ("Compiling...", "    [OK]...", "Running...", "    [OK]...Done") go to `report`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ulmar {

using ReportLine = std::function<void(const std::string& line)>;

// A debugger on a run: the program is compiled with the debug switch and stops at the
// statements of the 0-based source lines; at each stop `onBreak` gets the line and the
// values of the watched variables (the innermost of each name; "" for one without a value)
// while the run waits for it to return.
struct ProgramDebug {
  std::vector<int32_t> breakpoints;
  std::vector<std::string> watches;
  std::function<void(int32_t line, const std::vector<std::string>& values)> onBreak;
};

// The world must exist. 0 when the program compiled and ran to its end; 1 after a compile
// error (reported with its message, line and column), a run-time error, or when another
// compilation is still running. A run-time error's text goes to a message box, or with
// `errorsToReport` to `report` (with its line from 0 when it has one).
int RunProgramText(const std::vector<std::string>& lines, const ReportLine& report,
                   bool errorsToReport = false, const ProgramDebug* debug = nullptr);

}  // namespace ulmar

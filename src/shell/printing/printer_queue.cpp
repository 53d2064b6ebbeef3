/*
 * Runs the CUPS commands `lpstat` and `lp` as child processes and turns their answers into printer
 * names, a printer setting or an error text. Every command passes through Run: the listing and the
 * default lookup collect its output, while the sending side feeds it the PDF as input. Text is
 * UTF-8 towards CUPS and ANSI inside the program, converted at that border. The program's printer
 * is one shared setting that changes only when SetPrinterByPrinters is called.
 */
#include "shell/printing/printer_queue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/canvas/virtual_printer.h"
#include "platform/text/utf8.h"

extern char** environ;

namespace ulmar {
namespace {

// Runs argv[0] from PATH with stdin from `input` (a host path, none when empty) and, with
// `out`, stdout collected there; the exit status, or -1 with `error` set.
int Run(const std::vector<std::string>& argv, const std::string& input, std::string* out,
        std::string& error) {
  // The pointers borrow the strings of argv, which must stay unchanged until the spawn; the null
  // entry ends the vector.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  if (out && ::pipe(pipe_fds) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Without an input the child reads /dev/null, so it cannot consume the program's own standard
  // input.
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                   O_RDONLY, 0);
  if (out) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  }
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed before reading; left open, it would keep read from ever
  // reporting the end of the output.
  if (out) {
    ::close(pipe_fds[1]);
    if (spawned == 0) {
      char buffer[512];
      ssize_t n = 0;
      while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out->append(buffer, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
  }
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (spawned != 0) {
    error = argv[0] + ": " + std::strerror(spawned);
    return -1;
  }
  // Waiting comes after the output is drained, since a child blocked on a full pipe would never
  // exit.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  // A child ended by a signal counts as 128, which callers treat like any nonzero exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// The lines of what `lpstat` says to the arguments, none when CUPS does not answer.
std::vector<std::string> LpstatLines(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"lpstat"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out, error;
  std::vector<std::string> lines;
  if (Run(argv, {}, &out, error) != 0) return lines;
  // "a\nb\n" gives "a" and "b": the final newline adds no line, but an empty line in the middle is
  // kept.
  size_t from = 0;
  while (from < out.size()) {
    size_t end = out.find('\n', from);
    if (end == std::string::npos) end = out.size();
    lines.push_back(Utf8ToAnsi(out.substr(from, end - from)));
    from = end + 1;
  }
  return lines;
}

TPrinterSetting VirtualPrinterSetting() {
  return {kVirtualPrinterName, "PDF", Printer().OutputDirectory};
}

TPrinterSetting& ProgramPrinterSetting() {
  static TPrinterSetting setting = VirtualPrinterSetting();
  return setting;
}

}  // namespace

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names{kVirtualPrinterName};
  for (const std::string& name : LpstatLines({"-e"}))
    if (!name.empty() && name != kVirtualPrinterName) names.push_back(name);
  return names;
}

TPrinterSetting GetPrintersPrinter() {
  // "system default destination: NAME"; "no system default destination" names none.
  for (const std::string& line : LpstatLines({"-d"}))
    if (const size_t colon = line.find(": "); colon != std::string::npos) {
      // In "system default destination: Office" the colon is at 26, so the name starts at 28.
      const std::string name = line.substr(colon + 2);
      if (!name.empty() && name != kVirtualPrinterName) return {name, "CUPS", "lp"};
    }
  return VirtualPrinterSetting();
}

const TPrinterSetting& ProgramPrinter() { return ProgramPrinterSetting(); }

void SetPrinterByPrinters() { ProgramPrinterSetting() = GetPrintersPrinter(); }

std::string SendToPrinter(const std::string& printer, int copies, const std::string& title,
                          const std::string& pdf) {
  std::string error;
  const int status = Run({"lp", "-d", AnsiToUtf8(printer), "-n",
                          std::to_string(copies < 1 ? 1 : copies), "-t", AnsiToUtf8(title)},
                         pdf, nullptr, error);
  // A negative status means that `lp` could not be run or waited for, and error holds the reason;
  // a positive one is reported by number.
  if (status < 0) return error;
  if (status != 0) return "lp: exit status " + std::to_string(status);
  return {};
}

}  // namespace ulmar

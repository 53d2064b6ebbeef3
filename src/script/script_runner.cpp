#include "script/script_runner.h"

#include <filesystem>
#include <fstream>

#include "model/core/world_hooks.h"
#include "model/text/string_settings.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/text/utf8.h"
#include "script/compiler/program_compiler.h"
#include "script/compiler/program_run.h"
#include "script/line/command_line.h"

namespace ulmar {
namespace {

// Message boxes of a program without windows: their texts go to the error stream and
// every box takes its first button. It counts the error boxes: an error that a script run
// inside the script showed (a tool, an interpreter element) fails the run as well.
class StreamUserService : public UserService {
public:
  explicit StreamUserService(std::ostream& err) : err_(err) {}
  DialogAnswer MessageBox(const std::string& text, MessageKind kind, MessageButtons buttons,
                          const std::string&) override {
    err_ << AnsiToUtf8(text) << '\n';
    if (kind == MessageKind::Error) ++errors_;
    return HeadlessUserService::FirstButton(buttons);
  }
  void Beep() override {}
  void BeginHourglass() override {}
  void EndHourglass() override {}

  int Errors() const { return errors_; }

private:
  std::ostream& err_;
  int errors_ = 0;
};

// The internal form of a host directory, without a trailing separator.
std::string InternalDirectory(const std::filesystem::path& directory) {
  std::string text = FromHostPath(directory.string());
  while (text.size() > 1 && text.back() == '\\' && text[text.size() - 2] != ':') text.pop_back();
  return text;
}

// The lines of a text file, without their line ends; none when it cannot be read.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int RunScriptFile(const ScriptRunOptions& options, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  const fs::path script = fs::absolute(options.script).lexically_normal();
  const fs::path directory = script.parent_path();
  const fs::path root = options.root.empty() ? directory : fs::absolute(options.root);
  // A directory (or a device, a pipe) names no script; a missing file is the interpreter's
  // to report.
  std::error_code error;
  const fs::file_status status = fs::status(script, error);
  if (!script.has_filename() || (fs::exists(status) && !fs::is_regular_file(status))) {
    err << "ulmar run: " << options.script << ": not a script file\n";
    return 1;
  }

  StreamUserService user(err);
  UserService* previousUser = &User();
  SetUserService(&user);
  const std::string previousRoot = RootDirectory;
  RootDirectory = InternalDirectory(root);

  auto* main = New<TBasicMainTool>();
  main->OnProtocol = [&err](const std::string& text) { err << AnsiToUtf8(text) << '\n'; };
  // A window's event runs its script file as a line script beside the running one.
  const std::string actual = InternalDirectory(directory);
  main->OnRunScript = [&actual](const std::string& file, TElement*) {
    ElementPtr<TCommandLine> events(New<TCommandLine>());
    events->SetActualDirectory(actual);
    events->SetFileName(file);
    events->DoIt();
  };

  std::vector<std::string> results;
  bool failed = false;
  const std::vector<std::string> lines = FileLines(script);
  if (!lines.empty() && IsProgramText(lines[0])) {
    // what the program writes goes out in order with the window's report
    StreamUserService programUser(out);
    SetUserService(&programUser);
    main->OnProtocol = [&out](const std::string& text) { out << AnsiToUtf8(text) << '\n'; };
    failed = RunProgramText(lines, [&out](const std::string& line) {
               Application().ProcessMessages();  // protocol texts posted before the line
               out << AnsiToUtf8(line) << '\n';
             }) != 0;
    SetUserService(&user);
  } else {
    ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
    interpreter->ByDDE = true;
    interpreter->SetActualDirectory(InternalDirectory(directory));
    interpreter->SetFileName(FromHostPath(script.filename().string()));
    interpreter->DoIt();
    Application().ProcessMessages();  // protocol texts still on their way
    results = interpreter->GetResultLines();
    failed = !interpreter->GetErrorLines().empty() || user.Errors() > 0;
  }
  for (const std::string& line : results) out << AnsiToUtf8(line) << '\n';
  out.flush();

  FreeWorld();
  Application().ClearMessages();
  SetProtocolHook(nullptr);
  SetProcessMessagesHook(nullptr);
  RootDirectory = previousRoot;
  SetUserService(previousUser);
  return failed ? 1 : 0;
}

}  // namespace ulmar

#include "shell/printing/help_jump.h"

#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/text/file_name_text.h"

namespace ulmar {
namespace {

// A context names a page only as a plain name: never a path out of the help's directory.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

void HelpJump(const std::string& context) {
  const std::string file = Application().HelpFile();
  if (file.empty()) return;
  const std::string topic = ExtractFilePath(file) + context + ".html";
  User().ShowHelpFile(PlainName(context) && FileExists(topic) ? topic : file);
}

void ExpertJump(const std::string& context, const std::string& helpFileName) {
  if (!PlainName(helpFileName)) return;
  struct Restore {
    std::string file = Application().HelpFile();
    ~Restore() { Application().SetHelpFile(file); }
  } restore;
  Application().SetHelpFile(ExtractFilePath(Application().ExeName()) + helpFileName);
  HelpJump(context);
}

}  // namespace ulmar

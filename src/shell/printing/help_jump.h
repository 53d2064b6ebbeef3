#pragma once
// Help topics. The help is HTML: a context's topic is the page "<context>.html" beside the
// help file, and the help file itself when the context has no page of its own. Both open in
// the desktop's help viewer (User().ShowHelpFile) and do nothing without a help file.
#include <string>

namespace ulmar {

// The print dialog's topic.
inline constexpr const char* kPrintDialogHelp = "ctx_PrintDialog";

// The topic of the context in the application's help file.
void HelpJump(const std::string& context);
// The topic in the help file of that name in the executable's directory; the application's
// help file is the same afterwards.
void ExpertJump(const std::string& context, const std::string& helpFileName);

}  // namespace ulmar

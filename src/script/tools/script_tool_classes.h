#pragma once
// Registration of the procedure tools of scripts, in their order: the ini files, the script
// runners, the element tools, then the text, number, file and system tools.
namespace ulmar {

void RegisterScriptToolClasses();

}  // namespace ulmar

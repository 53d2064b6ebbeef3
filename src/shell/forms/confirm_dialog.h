#pragma once
// The modal yes/no question that the editors and the forest and cadastre dialogs ask:
// true for Yes. It goes through the user service, so headless runs answer by its policy.
#include <string>

namespace ulmar {

struct t_ConfirmDialog {
  static bool Confirm(const std::string& text);
};

}  // namespace ulmar

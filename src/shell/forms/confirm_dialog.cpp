/*
 * Passes a yes/no question on to the user service.
 */
#include "shell/forms/confirm_dialog.h"

#include "platform/application/user_service.h"

namespace ulmar {

// Without ulmar:: the name would find this method and recurse.
bool t_ConfirmDialog::Confirm(const std::string& text) { return ulmar::Confirm(text); }

}  // namespace ulmar

#pragma once
// The fixture of the forest dialogs' tests: the package with the shell, a headless GUI whose
// responders play the user, and the protocol lines the dialogs post.
#include <string>
#include <vector>

#include "exchange/sister/sister_code_pages.h"
#include "forest_tools_test.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "platform/files/paths.h"
#include "platform/gui/forms.h"
#include "render/params/missing_libraries.h"
#include "shell/shell_classes.h"
#include "support/dialog_answer.h"
#include "support/sample_libraries.h"

namespace ulmar::test {

class ForestDialogTest
    : public PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                         RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                         RegisterShellClasses, RegisterForestToolsClasses> {
protected:
  void BeforeCounting() override { SystemColorPalette(); }
  // The user types into a control of the form and presses a button (by its modal result).
  template <class Form>
  static void Answer(HeadlessGui& gui, std::function<void(Form&)> edit, int button) {
    AnswerDialog<Form>(gui, std::move(edit), button);
  }
  ScopedHeadlessGui gui;
};

}  // namespace ulmar::test

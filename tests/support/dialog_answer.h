#pragma once
// The user of a modal dialog in a headless test: types into the form's controls and presses
// a button (by its modal result).
#include <functional>

#include "platform/gui/forms.h"

namespace ulmar::test {

template <class Form>
void AnswerDialog(HeadlessGui& gui, std::function<void(Form&)> edit, int button) {
  gui.QueueResponder([edit, button](TForm& form) {
    if (auto* typed = dynamic_cast<Form*>(&form); typed && edit) edit(*typed);
    return button;
  });
}

}  // namespace ulmar::test

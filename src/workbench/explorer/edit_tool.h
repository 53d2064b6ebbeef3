#pragma once
// The one-line text editor tool: a small modal form with an edit, an OK button and a combo
// box; DoIt shows it with Text and takes the edited text back when the user confirms.
#include <string>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"

namespace ulmar {

class TT_editForm : public TForm {
public:
  explicit TT_editForm(TComponent* owner = nullptr);
  TEdit* Edit = nullptr;
  TButton* OKButton = nullptr;
  TComboBox* ComboBox = nullptr;
};

class TEditTool : public TTool {
  ULMAR_CLASS(TEditTool, TTool)

  std::string Text;
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TEditTool>& b);
};

}  // namespace ulmar

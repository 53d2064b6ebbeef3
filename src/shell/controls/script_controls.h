#pragma once
// The script-built controls that dialogs are made of so far: a button, an edit, a check box
// and a combo box listing the children of an entity. A script creates one by class name,
// adds it to a form or dialog through ToolToAdd and sets its properties by name; an event
// property holds a script file that the click runs (kind 107 to the main tool).
#include <string>

#include "shell/forms/control_tool.h"

namespace ulmar {

// What the script controls share: the control made with the tool, its font, and the post
// of an event's script.
template <class C>
class TScriptControl : public TControlTool {
public:
  C* Typed() const { return static_cast<C*>(Control()); }
  TFont* GetFont() override { return Control() ? const_cast<TFont*>(&Control()->Font()) : nullptr; }
  std::string GetCaption() override { return Control() ? Control()->Caption() : std::string(); }
  void SetCaption(const std::string& caption) override {
    if (Control()) Control()->SetCaption(caption);
  }

protected:
  C* MakeControl() {
    auto* control = new C(nullptr);
    SetControl(control);
    return control;
  }
  // Kind 107 with the text, without receiver; nothing for "".
  void PostScript(const std::string& script) {
    if (!script.empty()) PostTextMsg(tm_Run, script, nullptr);
  }
};

class TUlmar_Button : public TScriptControl<TButton> {
  ULMAR_CLASS(TUlmar_Button, TControlTool)

  std::string OnClickScript;

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_Button>& b);
};

class TUlmar_Edit : public TScriptControl<TEdit> {
  ULMAR_CLASS(TUlmar_Edit, TControlTool)

  std::string GetText();
  void SetText(const std::string& text);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_Edit>& b);
};

class TUlmar_CheckBox : public TScriptControl<TCheckBox> {
  ULMAR_CLASS(TUlmar_CheckBox, TControlTool)

  std::string OnClickScript;
  bool GetChecked();
  void SetChecked(bool checked);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_CheckBox>& b);
};

// Lists the children of its input by name and gives the chosen one back.
class TUlmar_ComboBox : public TScriptControl<TComboBox> {
  ULMAR_CLASS(TUlmar_ComboBox, TControlTool)

  // An entity's children become the items, the first one chosen; any other input leaves the
  // list empty and the choice as it was.
  void SetInput(TElement* element) override;
  // The chosen item's element; none without a choice, or when the element is gone.
  TElement* GetSelectedElement();
  int32_t GetDropDownCount();
  void SetDropDownCount(int32_t count);
  std::string GetText();
  void SetText(const std::string& text);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ComboBox>& b);
};

}  // namespace ulmar

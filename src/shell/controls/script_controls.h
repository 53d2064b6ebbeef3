#pragma once
// The script-built controls: what they share, and the button, the edit and the check box.
// A script creates one by class name, adds it to a form or dialog through ToolToAdd and
// sets its properties by name; an event property holds a script file that the event runs
// (kind 107 to the main tool, after the control's handler has returned).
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
  // For the members whose Color is their control's.
  int32_t ControlColor() const { return Control() ? int32_t(Control()->Color()) : 0; }
  void SetControlColor(int32_t color) {
    if (Control()) Control()->SetColor(TColor(color));
  }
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

template <>
struct EnumTraits<TLeftRight> {
  static constexpr const char* TypeName = "TLeftRight";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"taLeftJustify", "taRightJustify"};
    return names;
  }
};

// What a check box and a radio button share: the state and the caption's side.
template <class C>
class TCheckControl : public TScriptControl<C> {
public:
  bool GetChecked() { return this->Typed() && this->Typed()->Checked(); }
  void SetChecked(bool checked) {
    if (this->Typed()) this->Typed()->SetChecked(checked);
  }
  TLeftRight GetAlignment() {
    return this->Typed() ? this->Typed()->Alignment : TLeftRight::taRightJustify;
  }
  void SetAlignment(TLeftRight side) {
    if (!this->Typed()) return;
    this->Typed()->Alignment = side;
    this->Typed()->Changed();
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

class TUlmar_CheckBox : public TCheckControl<TCheckBox> {
  ULMAR_CLASS(TUlmar_CheckBox, TControlTool)

  std::string OnClickScript;

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_CheckBox>& b);
};

}  // namespace ulmar

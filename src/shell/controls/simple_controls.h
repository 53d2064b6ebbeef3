#pragma once
// The script-built controls without elements: a label, a panel, a scroll box, a splitter, a
// radio button and a radio group, a string grid, a memo with its line commands and a gauge,
// and the colour dialog tool.
#include <string>

#include "model/tools/tool.h"
#include "platform/gui/grids.h"
#include "shell/controls/script_controls.h"

namespace ulmar {

template <>
struct EnumTraits<TScrollStyle> {
  static constexpr const char* TypeName = "TScrollStyle";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
    return names;
  }
};

class TUlmar_Label : public TScriptControl<TLabel> {
  ULMAR_CLASS(TUlmar_Label, TControlTool)

  bool GetAutoSize() override { return Typed() && Typed()->AutoSize; }
  void SetAutoSize(bool on) override {
    if (Typed()) Typed()->AutoSize = on;
  }
  void CreateControl() override { MakeControl(); }
};

class TUlmar_Panel : public TScriptControl<TPanel> {
  ULMAR_CLASS(TUlmar_Panel, TControlTool)

  std::string OnClickScript;
  int32_t GetColor() override { return ControlColor(); }
  void SetColor(int32_t color) override { SetControlColor(color); }
  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_Panel>& b);
};

class TUlmar_ScrollBox : public TScriptControl<TScrollBox> {
  ULMAR_CLASS(TUlmar_ScrollBox, TControlTool)

  int32_t GetColor() override { return ControlColor(); }
  void SetColor(int32_t color) override { SetControlColor(color); }
  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ScrollBox>& b);
};

class TUlmar_Splitter : public TScriptControl<TSplitter> {
  ULMAR_CLASS(TUlmar_Splitter, TControlTool)

  void CreateControl() override { MakeControl(); }
};

class TUlmar_RadioButton : public TCheckControl<TRadioButton> {
  ULMAR_CLASS(TUlmar_RadioButton, TControlTool)

  void CreateControl() override { MakeControl(); }

  static void DescribeProperties(PropertyBuilder<TUlmar_RadioButton>& b);
};

class TUlmar_RadioGroup : public TScriptControl<TRadioGroup> {
  ULMAR_CLASS(TUlmar_RadioGroup, TControlTool)

  std::string OnClickScript;
  void AddItem(const std::string& item);
  int32_t GetItemIndex() { return Typed() ? Typed()->ItemIndex() : -1; }
  void SetItemIndex(int32_t index);
  int32_t GetColumns() { return Typed() ? Typed()->Columns : 0; }
  void SetColumns(int32_t columns);
  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_RadioGroup>& b);
};

class TUlmar_StringGrid : public TScriptControl<TStringGrid> {
  ULMAR_CLASS(TUlmar_StringGrid, TControlTool)

  void CreateControl() override;
};

class TUlmar_Memo : public TScriptControl<TMemo> {
  ULMAR_CLASS(TUlmar_Memo, TControlTool)

  void Clear(bool);
  void AddLine(const std::string& line);
  // The last line, "" for none; written, it replaces the last line, or is the first.
  std::string GetLastText();
  void SetLastText(const std::string& line);
  TScrollStyle GetScrollBars() { return Typed() ? Typed()->ScrollBars : TScrollStyle::ssNone; }
  void SetScrollBars(TScrollStyle bars);
  bool GetWordWrap() { return Typed() && Typed()->WordWrap; }
  void SetWordWrap(bool wrap);
  // The lines of the text file (a missing one leaves the memo as it is).
  void LoadFromFile(const std::string& path);
  void CreateControl() override { MakeControl(); }

  static void DescribeProperties(PropertyBuilder<TUlmar_Memo>& b);
};

class TUlmar_Gauge : public TScriptControl<TGauge> {
  ULMAR_CLASS(TUlmar_Gauge, TControlTool)

  void CreateControl() override { MakeControl(); }

  static void DescribeProperties(PropertyBuilder<TUlmar_Gauge>& b);
};

// Asks the user for a colour: Result says whether one was chosen, Color holds it (a platform
// colour value), unchanged when the user cancels.
class TUlmar_ColorDialog : public TBooleanTool {
  ULMAR_CLASS(TUlmar_ColorDialog, TBooleanTool)

  int32_t Color = 0;
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ColorDialog>& b);
};

}  // namespace ulmar

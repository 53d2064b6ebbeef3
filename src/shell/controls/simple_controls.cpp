/*
 * Makes the plain window controls that scripts use and carries their published properties to and
 * from them. TControlTool::AfterConstruction calls CreateControl, which makes the control through
 * MakeControl; from then on, properties that belong to the control reach it through Typed().
 * Without a control the setters change nothing and the getters give a fallback such as false or 0.
 * Clicks on a panel or radio group travel the other way, as a posted script. The colour dialog has
 * no lasting control: it builds one in DoIt and keeps the outcome in its own fields.
 */
#include "shell/controls/simple_controls.h"

#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_Label, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Panel, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_ScrollBox, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Splitter, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_RadioButton, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_RadioGroup, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_StringGrid, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Memo, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Gauge, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_ColorDialog, "t_UlmarControls")

// ---- panel ----

void TUlmar_Panel::DescribeProperties(PropertyBuilder<TUlmar_Panel>& b) {
  b.String("OnClickScript", &TUlmar_Panel::OnClickScript, &TUlmar_Panel::OnClickScript);
}

void TUlmar_Panel::CreateControl() {
  TPanel* panel = MakeControl();
  TWeakRef<TUlmar_Panel> self = this;
  // The control can outlive the tool once a parent owns it, since BeforeDestruction then leaves it
  // alone. The weak reference turns a late click into no action instead of a use of a freed tool.
  panel->OnClick = [self](TComponent&) {
    if (TUlmar_Panel* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

// ---- scroll box ----

void TUlmar_ScrollBox::DescribeProperties(PropertyBuilder<TUlmar_ScrollBox>& b) {
  using T = TUlmar_ScrollBox;
  b.Boolean(
      "AutoScroll", [](T& t) { return t.Typed() && t.Typed()->AutoScroll; },
      [](T& t, bool on) {
        if (t.Typed()) t.Typed()->AutoScroll = on;
      });
  b.Boolean(
      "Horiz", [](T& t) { return t.Typed() && t.Typed()->HorzScrollBar; },
      [](T& t, bool on) {
        if (t.Typed()) t.Typed()->HorzScrollBar = on;
      });
  b.Boolean(
      "Vert", [](T& t) { return t.Typed() && t.Typed()->VertScrollBar; },
      [](T& t, bool on) {
        if (t.Typed()) t.Typed()->VertScrollBar = on;
      });
}

void TUlmar_ScrollBox::CreateControl() { MakeControl()->AutoScroll = true; }

// ---- radio button and group ----

void TUlmar_RadioButton::DescribeProperties(PropertyBuilder<TUlmar_RadioButton>& b) {
  using T = TUlmar_RadioButton;
  b.Boolean("Checked", &T::GetChecked, &T::SetChecked);
  b.Enum<TLeftRight>("Allignment", &T::GetAlignment, &T::SetAlignment);
}

void TUlmar_RadioGroup::DescribeProperties(PropertyBuilder<TUlmar_RadioGroup>& b) {
  using T = TUlmar_RadioGroup;
  // Has no getter: each write appends one item, so a list is built by writing NextItem repeatedly.
  b.String("NextItem", nullptr, &T::AddItem).Command();
  b.Integer("ItemIndex", &T::GetItemIndex, &T::SetItemIndex);
  b.Integer("Columns", &T::GetColumns, &T::SetColumns);
  b.String("OnClickScript", &T::OnClickScript, &T::OnClickScript);
}

void TUlmar_RadioGroup::CreateControl() {
  TRadioGroup* group = MakeControl();
  TWeakRef<TUlmar_RadioGroup> self = this;
  group->OnClick = [self](TComponent&) {
    if (TUlmar_RadioGroup* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

// Replaces the whole list with an extended copy. The index is read before SetItems and written
// back after it, so the choice holds whatever the replacement does to it: items A, B with index 1
// become A, B, C with index 1.
void TUlmar_RadioGroup::AddItem(const std::string& item) {
  if (!Typed()) return;
  std::vector<std::string> items = Typed()->Items().Items();
  items.push_back(item);
  const int chosen = Typed()->ItemIndex();
  Typed()->SetItems(items);
  Typed()->SetItemIndex(chosen);
}

void TUlmar_RadioGroup::SetItemIndex(int32_t index) {
  if (Typed()) Typed()->SetItemIndex(index);
}

void TUlmar_RadioGroup::SetColumns(int32_t columns) {
  if (!Typed()) return;
  // Assigned directly, so Changed() has to follow to tell the control of the new column count.
  Typed()->Columns = columns;
  Typed()->Changed();
}

// ---- string grid ----

void TUlmar_StringGrid::CreateControl() {
  // Starts as 2 by 2 with no fixed columns or rows, so all four cells are ordinary ones.
  TStringGrid* grid = MakeControl();
  grid->SetColCount(2);
  grid->SetRowCount(2);
  grid->FixedCols = 0;
  grid->FixedRows = 0;
}

// ---- memo ----

void TUlmar_Memo::DescribeProperties(PropertyBuilder<TUlmar_Memo>& b) {
  using T = TUlmar_Memo;
  // The written value is ignored: writing false clears the memo just as true does.
  b.Boolean("ClearIt", nullptr, &T::Clear).Command();
  b.String("NextText", nullptr, &T::AddLine).Command();
  b.String("LastText", &T::GetLastText, &T::SetLastText).StoredNever();
  b.Enum<TScrollStyle>("Scrollbars", &T::GetScrollBars, &T::SetScrollBars);
  b.Boolean("WordWrap", &T::GetWordWrap, &T::SetWordWrap);
  b.String("LoadFromFile", nullptr, &T::LoadFromFile).Command();
}

void TUlmar_Memo::Clear(bool) {
  if (Typed()) Typed()->SetLines({});
}

void TUlmar_Memo::AddLine(const std::string& line) {
  if (Typed()) Typed()->AddLine(line);
}

std::string TUlmar_Memo::GetLastText() {
  if (!Typed()) return {};
  const std::vector<std::string> lines = Typed()->Lines();
  return lines.empty() ? std::string() : lines.back();
}

// Edits a copy of the lines and hands it back whole, as changing the copy alone would not reach
// the memo. Writing c turns a, b into a, c, where AddLine would give a, b, c.
void TUlmar_Memo::SetLastText(const std::string& line) {
  if (!Typed()) return;
  std::vector<std::string> lines = Typed()->Lines();
  if (lines.empty())
    lines.push_back(line);
  else
    lines.back() = line;
  Typed()->SetLines(lines);
}

void TUlmar_Memo::SetScrollBars(TScrollStyle bars) {
  if (!Typed()) return;
  Typed()->ScrollBars = bars;
  Typed()->Changed();
}

void TUlmar_Memo::SetWordWrap(bool wrap) {
  if (!Typed()) return;
  Typed()->WordWrap = wrap;
  Typed()->Changed();
}

// The checks come before SetLines, so a path without a host form also leaves the present text
// alone. Otherwise the file's lines replace the text rather than extend it.
void TUlmar_Memo::LoadFromFile(const std::string& path) {
  if (!Typed() || !FileExists(path)) return;
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) return;
  const Bytes bytes = ReadWholeFile(*host);
  Typed()->SetLines(SplitLines(std::string(bytes.begin(), bytes.end())));
}

// ---- gauge ----

void TUlmar_Gauge::DescribeProperties(PropertyBuilder<TUlmar_Gauge>& b) {
  using T = TUlmar_Gauge;
  // Colours cross as plain integers by cast. A read of 0 can mean a missing control as well as the
  // colour value 0.
  b.Integer(
      "BackColor", [](T& t) { return t.Typed() ? int32_t(t.Typed()->BackColor()) : 0; },
      [](T& t, int32_t color) {
        if (t.Typed()) t.Typed()->SetBackColor(TColor(color));
      });
  b.Integer(
      "ForeColor", [](T& t) { return t.Typed() ? int32_t(t.Typed()->ForeColor()) : 0; },
      [](T& t, int32_t color) {
        if (t.Typed()) t.Typed()->SetForeColor(TColor(color));
      });
  b.Integer(
      "MaxValue", [](T& t) { return t.Typed() ? t.Typed()->MaxValue() : 0; },
      [](T& t, int32_t value) {
        if (t.Typed()) t.Typed()->SetMaxValue(value);
      });
  b.Integer(
      "MinValue", [](T& t) { return t.Typed() ? t.Typed()->MinValue() : 0; },
      [](T& t, int32_t value) {
        if (t.Typed()) t.Typed()->SetMinValue(value);
      });
  b.Integer(
      "Progress", [](T& t) { return t.Typed() ? t.Typed()->Progress() : 0; },
      [](T& t, int32_t value) {
        if (t.Typed()) t.Typed()->SetProgress(value);
      });
}

// ---- colour dialog ----

void TUlmar_ColorDialog::DescribeProperties(PropertyBuilder<TUlmar_ColorDialog>& b) {
  b.Integer("Color", &TUlmar_ColorDialog::Color, &TUlmar_ColorDialog::Color);
}

void TUlmar_ColorDialog::DoIt() {
  // Cleared first, so a cancelled run does not keep true from an earlier one.
  Result = false;
  TColorDialog dialog(nullptr);
  // Opens the dialog on the present Color, so a second run starts from the colour chosen in the
  // first.
  dialog.Color = TColor(Color);
  if (!dialog.Execute()) return;
  Color = int32_t(dialog.Color);
  Result = true;
}

}  // namespace ulmar

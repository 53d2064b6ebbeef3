// Every script-built control class from a line script: made by class name, a property
// written and read back by name, and its event reaching the main tool as the script's text
// (nothing while the event property is empty).
#include <gtest/gtest.h>

#include <functional>

#include "model/values/type_elements.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/grids.h"
#include "shell/controls/element_list_view.h"
#include "shell/controls/element_lists.h"
#include "shell/controls/element_tree.h"
#include "shell/controls/simple_controls.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

// One row of the class table: the property to write and read back and, for classes with an event,
// how to raise it. A row with an event name must also have a fire function, because the test calls
// it without a check.
struct ControlCase {
  const char* cls;
  const char* property;
  const char* initial;  // read before writing; none: not checked
  // The right-hand side of a script assignment, so it carries its own quotes for text or braces
  // for a number, while the value read back has neither.
  const char* written;
  const char* read;
  const char* event;  // "" for none
  // Readies the control for the event (the input listed, ...), then fires it as the user.
  std::function<void(TControlTool& tool, TEntity* kinds)> prepare;
  std::function<bool(TControlTool& tool)> fire;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter, so a
// failure shows for example "TUlmar_Edit.Text" instead of raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.cls << "." << c.property; }

template <class C>
C& The(TControlTool& tool) {
  // The cast is not checked, so C has to be the control's real class or one of its bases. The
  // table's rows keep to that by pairing each call with its own class.
  return *static_cast<C*>(tool.Control());
}

bool Click(TControlTool& tool) { return tool.Control()->UserClick(); }

// Selects another item or node each time.
bool SelectOther(TControlTool& tool) {
  // The test fires the event twice, and a selection that stays the same might not count as a
  // change. The list view therefore goes to item 1 and then to item 2, and the tree moves between
  // the same two children of its top node.
  if (auto* view = dynamic_cast<TListView*>(tool.Control()))
    return view->UserSelect(view->ItemIndex() == 1 ? 2 : 1);
  auto& tree = The<TTreeView>(tool);
  TTreeNode* top = tree.TopItem(0);
  return tree.UserSelect(top->Item(tree.Selected() == top->Item(1) ? 2 : 1));
}

// Gives the tool the kinds as its Input, so the control has items to select or check.
void Listed(TControlTool& tool, TEntity* kinds) { tool.SetInput(kinds); }

// A null initial value skips the check of the default, and an empty event name ends the test after
// the property. Some classes appear in several rows, either for another property or for another
// event, such as the check list's click and its check script.
const ControlCase kCases[] = {
    {"TUlmar_Button", "Caption", nullptr, "'Přidat'", "Přidat", "OnClickScript", nullptr, Click},
    {"TUlmar_Label", "AutoSize", "True", "'False'", "False", "", nullptr, nullptr},
    {"TUlmar_Panel", "Color", nullptr, "{255}", "255", "OnClickScript", nullptr, Click},
    {"TUlmar_ScrollBox", "AutoScroll", "True", "'False'", "False", "", nullptr, nullptr},
    {"TUlmar_ScrollBox", "Vert", "True", "'False'", "False", "", nullptr, nullptr},
    {"TUlmar_Splitter", "Align", "alLeft", "'alTop'", "alTop", "", nullptr, nullptr},
    {"TUlmar_Edit", "Text", nullptr, "'porost 12a'", "porost 12a", "", nullptr, nullptr},
    {"TUlmar_CheckBox", "Allignment", "taRightJustify", "'taLeftJustify'", "taLeftJustify",
     "OnClickScript", nullptr, Click},
    {"TUlmar_RadioButton", "Checked", "False", "'True'", "True", "", nullptr, nullptr},
    {"TUlmar_RadioGroup", "ItemIndex", "-1", "{-1}", "-1", "OnClickScript",
     [](TControlTool& tool, TEntity*) {
       // A new group has no choices, so it needs items before the user can select one.
       The<TRadioGroup>(tool).SetItems({"a", "b"});
     },
     [](TControlTool& tool) {
       // Starts at -1, so the first call selects item 0 and the second item 1; both are real
       // changes.
       auto& group = The<TRadioGroup>(tool);
       return group.UserSelect(group.ItemIndex() == 0 ? 1 : 0);
     }},
    {"TUlmar_RadioGroup", "Columns", "1", "{2}", "2", "", nullptr, nullptr},
    {"TUlmar_StringGrid", "Width", nullptr, "{200}", "200", "", nullptr, nullptr},
    {"TUlmar_Memo", "Scrollbars", "ssNone", "'ssBoth'", "ssBoth", "", nullptr, nullptr},
    {"TUlmar_Memo", "WordWrap", "True", "'False'", "False", "", nullptr, nullptr},
    {"TUlmar_Gauge", "Progress", "0", "{40}", "40", "", nullptr, nullptr},
    {"TUlmar_Gauge", "ForeColor", "0", "{255}", "255", "", nullptr, nullptr},
    {"TUlmar_ComboBox", "DropDownCount", "8", "{12}", "12", "", nullptr, nullptr},
    {"TUlmar_ListBox", "MultiSelect", "False", "'True'", "True", "OnClickScript", Listed,
     [](TControlTool& tool) { return The<TListBox>(tool).UserSelect(1); }},
    {"TUlmar_CheckListBox", "CheckPropertyName", nullptr, "'AsBoolean'", "AsBoolean",
     "OnClickCheckScript", Listed,
     [](TControlTool& tool) { return The<TListBox>(tool).UserClickCheck(0); }},
    {"TUlmar_CheckListBox", "Color", nullptr, "{65280}", "65280", "OnClickScript", Listed,
     [](TControlTool& tool) { return The<TListBox>(tool).UserSelect(2); }},
    {"TUlmar_TreeView", "StopClassList", nullptr, "'Tgis_Dilec,TNeznama'", "Tgis_Dilec,TNeznama",
     "OnSelectScript",
     [](TControlTool& tool, TEntity* kinds) {
       // The input has to be set before the top node exists, and the node is then expanded because
       // the selection goes to its children.
       tool.SetInput(kinds);
       The<TTreeView>(tool).TopItem(0)->SetExpanded(true);
     },
     SelectOther},
    {"TUlmar_ListView", "ViewStyle", "vsIcon", "'vsReport'", "vsReport", "OnSelectScript", Listed,
     SelectOther},
    {"TUlmar_ListView", "NoAutoNameColumn", "False", "'True'", "True", "OnClickScript", Listed,
     Click},
};

class ControlClassesTest : public ShellTest, public ::testing::WithParamInterface<ControlCase> {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The kinds are added once the base fixture has set up the world, and before the control under
    // test is made.
    kinds = AddKinds();
  }
  TEntity* kinds = nullptr;
};

TEST_P(ControlClassesTest, MadeByNameWithItsPropertyAndItsEvent) {
  const ControlCase& c = GetParam();
  // The control is made through the script's class name, as in a real script, and gets the name c
  // by which the later lines reach it.
  Run({std::string("ACTIVEELEMENT.CREATEELEMENT(") + c.cls + ", c)"});
  auto* tool = dynamic_cast<TControlTool*>(root->FindElementName("c"));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->ClassName(), c.cls);
  ASSERT_NE(tool->Control(), nullptr);
  const std::string property = std::string("ACTIVEELEMENT.c.") + c.property;
  if (c.initial) {
    EXPECT_EQ(Run({property}), std::vector<std::string>{c.initial});
  }
  Run({property + " = " + c.written});
  EXPECT_EQ(Run({property}), std::vector<std::string>{c.read});
  if (!*c.event) return;
  if (c.prepare) c.prepare(*tool, kinds);
  // Runs whatever the preparation may have posted, so that the pending count checked below belongs
  // to the fired event alone.
  Pump();
  EXPECT_TRUE(c.fire(*tool));
  EXPECT_EQ(app->Queue().Pending(), 0u) << "an empty event property posts nothing";
  Run({std::string("ACTIVEELEMENT.c.") + c.event + " = 'udalost.kel'"});
  EXPECT_EQ(Run({std::string("ACTIVEELEMENT.c.") + c.event}),
            std::vector<std::string>{"udalost.kel"});
  // This is the same event as before, but now with a script name set. It is posted, not run at
  // once, so it reaches the script list only through the Pump that follows.
  EXPECT_TRUE(c.fire(*tool));
  Pump();
  // Exactly one entry, although the event was fired twice: the first time the property was still
  // empty.
  EXPECT_EQ(scripts, std::vector<std::string>{"udalost.kel"});
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ControlClassesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores. The class alone would repeat, so the property is added,
                           // as in TUlmar_Memo_WordWrap.
                           return std::string(info.param.cls) + "_" + info.param.property;
                         });

class ControlDefaultsTest : public ShellTest {};

TEST_F(ControlDefaultsTest, EveryListedClassIsRegistered) {
  for (const char* name :
       {"TUlmar_Button",      "TUlmar_Label",      "TUlmar_Panel",       "TUlmar_ScrollBox",
        "TUlmar_Splitter",    "TUlmar_Edit",       "TUlmar_CheckBox",    "TUlmar_RadioButton",
        "TUlmar_RadioGroup",  "TUlmar_StringGrid", "TUlmar_Memo",        "TUlmar_Gauge",
        "TUlmar_ColorDialog", "TUlmar_ComboBox",   "TUlmar_ListBox",     "TUlmar_CheckListBox",
        "TUlmar_TreeView",    "TUlmar_ListView",   "TUlmar_ListColumns", "TUlmar_ListColumn"})
    EXPECT_NE(GetUlmarClass(name), nullptr) << name;
}

TEST_F(ControlDefaultsTest, ANewGridHasTwoByTwoFreeCells) {
  ElementPtr<TUlmar_StringGrid> grid(New<TUlmar_StringGrid>());
  auto& control = static_cast<TStringGrid&>(*grid->Control());
  EXPECT_EQ(control.ColCount(), 2);
  EXPECT_EQ(control.RowCount(), 2);
  EXPECT_EQ(control.FixedCols, 0);
  EXPECT_EQ(control.FixedRows, 0);
}

TEST_F(ControlDefaultsTest, TheMemoCommandsEditItsLines) {
  ElementPtr<TUlmar_Memo> memo(New<TUlmar_Memo>());
  memo->SetName("m");
  root->AddElement(memo.get());
  // Fetches the lines anew at each call, so the checks see the control's present text and not an
  // earlier copy.
  auto lines = [&] { return static_cast<TMemo&>(*memo->Control()).Lines(); };
  EXPECT_EQ(memo->GetLastText(), "");
  Run({"ACTIVEELEMENT.m.LastText = 'první'"});
  EXPECT_EQ(lines(), std::vector<std::string>{"první"});
  // NextText appends a line and LastText overwrites the last one. On an empty memo, as above,
  // LastText adds the first line. Here "druhý" is appended and then replaced by "třetí", so two
  // lines remain.
  Run({"ACTIVEELEMENT.m.NextText = 'druhý'", "ACTIVEELEMENT.m.LastText = 'třetí'"});
  EXPECT_EQ(lines(), (std::vector<std::string>{"první", "třetí"}));
  Run({"ACTIVEELEMENT.m.ClearIt = 'False'"});
  EXPECT_TRUE(lines().empty()) << "any value clears";
  const ulmar::testing::ScratchDir dir;
  const std::string file = dir.File("memo.txt");
  ulmar::testing::ScratchDir::Put(file, "a\r\nb\r\n");
  Run({"ACTIVEELEMENT.m.LoadFromFile = '" + file + "'"});
  EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b"}));
  Run({"ACTIVEELEMENT.m.LoadFromFile = 'chybi.txt'"});
  EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b"})) << "a missing file changes nothing";
}

TEST_F(ControlDefaultsTest, TheColourDialogKeepsTheColourWhenCancelled) {
  ElementPtr<TUlmar_ColorDialog> dialog(New<TUlmar_ColorDialog>());
  dialog->Color = 0x00FF00;
  // The queued function stands in for the user. It first checks that the dialog opens with the
  // tool's colour, then picks another; returning true accepts the choice.
  gui->QueueDialogResponder([](TCommonDialog& d) {
    EXPECT_EQ(static_cast<TColorDialog&>(d).Color, TColor(0x00FF00));
    static_cast<TColorDialog&>(d).Color = 0x0000FF;
    return true;
  });
  dialog->DoIt();
  EXPECT_TRUE(dialog->Result);
  EXPECT_EQ(dialog->Color, 0x0000FF);
  // This one changes the dialog's colour too but returns false, so the change must not reach the
  // tool and Result must drop back to false.
  gui->QueueDialogResponder([](TCommonDialog& d) {
    static_cast<TColorDialog&>(d).Color = 0xFFFFFF;
    return false;
  });
  dialog->DoIt();
  EXPECT_FALSE(dialog->Result);
  EXPECT_EQ(dialog->Color, 0x0000FF);
}

}  // namespace
}  // namespace ulmar::test

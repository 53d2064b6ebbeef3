// A line script builds a dialog of an edit, a check box, a combo box and a button, shows it
// modally and reads what the user entered; the button's script runs, and the modal result
// is the button's that closed it.
#include <gtest/gtest.h>

#include "model/values/type_elements.h"
#include "shell/controls/element_lists.h"
#include "shell/forms/form_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Runs a line script that creates a dialog with four controls, shows it modally and reads its
// result, while a responder queued from C++ plays the user. The responder has to be queued before
// Run, because it is called while D.DOIT() is showing the form. What it enters is read back
// afterwards through the same tools, partly by further script lines. The closing line, D.Result,
// supplies the one string that Run returns.
const std::vector<std::string> kDialogScript{
    "ACTIVEELEMENT.CREATEELEMENT(TUlmarDialog, dotaz)",
    "D:TUlmarDialog",
    "D = ACTIVEELEMENT.dotaz",
    "D.Caption = 'Nový porost'",
    "D.Width = {260}",
    "D.CREATETOOL(TUlmar_Edit, jmeno)",
    "D.CREATETOOL(TUlmar_CheckBox, zalozit)",
    "D.CREATETOOL(TUlmar_ComboBox, druh)",
    "D.CREATETOOL(TUlmar_Button, pridat)",
    "D.TTools.jmeno.Left = {10}",
    "D.TTools.jmeno.Text = 'porost'",
    "D.TTools.zalozit.Top = {40}",
    "D.TTools.zalozit.Caption = 'Založit'",
    "D.TTools.druh.Top = {70}",
    "D.TTools.druh.Input = ACTIVEELEMENT.Druhy",
    "D.TTools.pridat.Top = {100}",
    "D.TTools.pridat.Caption = 'Přidat'",
    "D.TTools.pridat.OnClickScript = 'pridat.kel'",
    "D.DOIT()",
    "D.Result",
};

class ScriptDialogTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto* kinds = New<TOwnerEntity>();
    kinds->SetName("Druhy");
    for (const char* name : {"SM", "BK", "DB"}) kinds->AddElement(TStringElement::Create(name, ""));
    // The entity has to be in place before the script runs, since the combo box takes
    // ACTIVEELEMENT.Druhy as its input.
    root->AddElement(kinds);
    // The script leaves an element named pridano in the model, which is how a test can tell that
    // it ran.
    script_lines["pridat.kel"] = {"ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, pridano)"};
  }
  template <class T>
  T* Control(TUlmarDialog* dialog, const char* name) {
    // Gives null when the dialog has no tool of that name or the tool is of another class, so the
    // names and types passed in must match the CREATETOOL lines of kDialogScript.
    return dynamic_cast<T*>(dialog->GetToolByName(name));
  }
};

TEST_F(ScriptDialogTest, TheScriptReadsWhatTheUserEntered) {
  gui->QueueResponder([this](TForm& form) {
    // The lookup sits inside the responder because the dialog does not exist until the script has
    // created it.
    auto* dialog = dynamic_cast<TUlmarDialog*>(root->FindElementName("dotaz"));
    EXPECT_EQ(form.Caption(), "Nový porost");
    EXPECT_TRUE(form.Modal());
    auto* edit = static_cast<TEdit*>(Control<TUlmar_Edit>(dialog, "jmeno")->Control());
    auto* check = static_cast<TCheckBox*>(Control<TUlmar_CheckBox>(dialog, "zalozit")->Control());
    auto* combo = static_cast<TComboBox*>(Control<TUlmar_ComboBox>(dialog, "druh")->Control());
    auto* button = static_cast<TButton*>(Control<TUlmar_Button>(dialog, "pridat")->Control());
    EXPECT_EQ(edit->Text(), "porost");
    // The list type is spelled out because the four pointers have different types, from which no
    // common element type could be deduced.
    for (TControl* control : std::initializer_list<TControl*>{edit, check, combo, button})
      EXPECT_EQ(control->ParentForm(), &form) << control->Name();
    EXPECT_EQ(combo->Items().Items(), (std::vector<std::string>{"SM", "BK", "DB"}));
    // Assigning the input selects the first child, so SM is current before the user does anything.
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(edit->UserSetText("Smrkový porost 12a"));
    EXPECT_TRUE(check->UserClick());
    EXPECT_TRUE(combo->UserSelect(2));
    // The click queues the button's script and leaves the dialog open; the script's effect can be
    // looked for once the queue has been pumped.
    EXPECT_TRUE(button->UserClick());
    Pump();  // the modal loop delivers the button's script
    EXPECT_NE(root->FindElementName("pridano"), nullptr) << "the button's script ran";
    // The comma operator discards the result of the click and returns mrNone, so the modal result
    // 1 comes from the OK button and not from the responder.
    return static_cast<TUlmarDialog_Form&>(form).b_OK->UserClick(), mrNone;
  });
  EXPECT_EQ(Run(kDialogScript), std::vector<std::string>{"1"});
  auto* dialog = dynamic_cast<TUlmarDialog*>(root->FindElementName("dotaz"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui->ModalForms().size(), 1u);
  EXPECT_EQ(dialog->Result, 1);
  // The dialog and its tools stay in the model after closing, so the entered values can still be
  // read by script.
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.jmeno.Text"}),
            std::vector<std::string>{"Smrkový porost 12a"});
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.zalozit.Checked"}), std::vector<std::string>{"True"});
  EXPECT_EQ(Run({"ACTIVEELEMENT.dotaz.TTools.druh.SelectedElement.NAME"}),
            std::vector<std::string>{"DB"});
  EXPECT_EQ(scripts, std::vector<std::string>{"pridat.kel"});
}

TEST_F(ScriptDialogTest, StornoAndTheCloseBoxAnswerTwo) {
  gui->QueueResponder([](TForm& form) {
    return static_cast<TUlmarDialog_Form&>(form).b_Storno->UserClick(), mrNone;
  });
  EXPECT_EQ(Run(kDialogScript), std::vector<std::string>{"2"});
  // The script creates a dialog named dotaz on every run, so the first one is freed to keep the
  // name unique for the second.
  root->FreeElement(root->FindElementName("dotaz"));
  gui->QueueResponder([](TForm& form) { return form.UserClose(), mrNone; });
  EXPECT_EQ(Run(kDialogScript), std::vector<std::string>{"2"});
  EXPECT_TRUE(scripts.empty()) << "no click, no script";
}

TEST_F(ScriptDialogTest, AClickWithoutAScriptPostsNothing) {
  ElementPtr<TUlmar_Button> button(New<TUlmar_Button>());
  // OnClickScript has not been set yet, so the click leaves the queue empty. With a script name
  // set, one click adds one message, and the script runs at Pump.
  button->Control()->Click();
  EXPECT_EQ(app->Queue().Pending(), 0u);
  button->OnClickScript = "x.kel";
  button->Control()->Click();
  EXPECT_EQ(app->Queue().Pending(), 1u);
  Pump();
  EXPECT_EQ(scripts, std::vector<std::string>{"x.kel"});
}

TEST_F(ScriptDialogTest, TheComboBoxForgetsAChildThatWasFreed) {
  ElementPtr<TUlmar_ComboBox> combo(New<TUlmar_ComboBox>());
  auto* kinds = root->FindElementName("Druhy");
  combo->SetInput(kinds);
  EXPECT_EQ(combo->GetSelectedElement()->GetName(), "SM");
  // Frees SM, the selected child. The selection then reads as none and does not move on to BK.
  static_cast<TEntity*>(kinds)->FreeElementIndex(0);
  EXPECT_EQ(combo->GetSelectedElement(), nullptr);
  combo->SetInput(nullptr);  // no entity: an empty list
  EXPECT_EQ(static_cast<TComboBox*>(combo->Control())->Items().Count(), 0);
}

}  // namespace
}  // namespace ulmar::test

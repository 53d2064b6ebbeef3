// The project dialogs as the main tool shows them: what the user enters reaches the
// project, and Storno changes nothing.
#include <gtest/gtest.h>

#include "main/main_tool_fixture.h"
#include "shell/forms/ulmar_forms.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// The controls of a class on the form, in the order they were placed.
template <class C>
void Collect(TWinControl& parent, std::vector<C*>& found) {
  // The walk goes depth first and puts a control before its own children. Answer fills edits by
  // their position in this list, so a change of the order would send texts into the wrong fields.
  for (TControl* control : parent.Controls()) {
    if (auto* typed = dynamic_cast<C*>(control)) found.push_back(typed);
    // This cast doesn't depend on the one above: a control that is itself of class C may also be a
    // container, and its children are searched as well.
    if (auto* inner = dynamic_cast<TWinControl*>(control)) Collect(*inner, found);
  }
}
template <class C>
std::vector<C*> ControlsOf(TForm& form) {
  std::vector<C*> found;
  Collect(form, found);
  return found;
}

class ProjectDialogsTest : public MainToolTest {
protected:
  // The next dialog gets the texts into its edits, in order, and is closed with OK (or
  // Storno).
  void Answer(const std::vector<std::string>& texts, bool ok = true) {
    // The texts and ok are captured by value, since the dialog opens after Answer has returned and
    // references to its parameters would dangle.
    gui->QueueResponder([this, texts, ok](TForm& form) {
      captions.push_back(form.Caption());
      std::vector<TEdit*> edits = ControlsOf<TEdit>(form);
      // The shorter of the two lists ends the loop. Edits without a text keep what the dialog put
      // there, so Answer({}) confirms a dialog with its defaults; surplus texts are dropped
      // without an error.
      for (size_t i = 0; i < texts.size() && i < edits.size(); ++i)
        EXPECT_TRUE(edits[i]->UserSetText(texts[i]));
      // The cast is unchecked, so Answer may be used just for dialogs derived from
      // TUlmarDialog_Form.
      auto& dialog = static_cast<TUlmarDialog_Form&>(form);
      (ok ? dialog.b_OK : dialog.b_Storno)->UserClick();
      // The click on the button ends the dialog, so the responder itself gives no result.
      return mrNone;
    });
  }
  std::string Plan() { return FromHostPath(std::string(ULMAR_SAMPLES) + "/les/plan.xml"); }

  // The captions of the dialogs answered through Answer, in the order shown. Comparing the whole
  // list also proves that no such dialog came twice or was left out.
  std::vector<std::string> captions;
};

TEST_F(ProjectDialogsTest, TheNewProjectDialogMakesTheProjectAndImportsItsData) {
  main->DoIt();
  // The first edit takes the source path and the second the project's name. The answer must be
  // queued before ProcessMessages, because the dialog opens and is answered within that call.
  Answer({Plan(), "Smrciny"});
  main->PostMsg(tm_NewProject, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_EQ(captions, std::vector<std::string>{"Nový projekt"});
  ASSERT_NE(main->GetProject(), nullptr);
  EXPECT_EQ(main->GetProject()->GetName(), "Smrciny");
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/Smrciny.JPV")));
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/Smrciny.ulm")));
  EXPECT_EQ(DataUnits(), 1);
}

TEST_F(ProjectDialogsTest, StornoInTheNewProjectDialogMakesNothing) {
  main->DoIt();
  Answer({Plan()}, false);
  main->PostMsg(tm_NewProject, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_EQ(main->GetProject(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.JPV")));
}

TEST_F(ProjectDialogsTest, TheForestProjectDialogWritesWhatWasEntered) {
  TULMARLHCProject* project = OpenNewProject();
  main->SaveProjectData();
  Answer({"Lesník"});
  main->PostMsg(tm_SetUpProject, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_EQ(project->Author, "Lesník");
  // A name other than the stored one is entered, as otherwise an ignored Storno would go
  // unnoticed.
  Answer({"Jiný"}, false);
  main->PostMsg(tm_SetUpProject, main, nullptr, false);
  app->ProcessMessages();
  EXPECT_EQ(project->Author, "Lesník");
  EXPECT_EQ(captions, (std::vector<std::string>{"Projekt: LHP", "Projekt: LHP"}));
}

TEST_F(ProjectDialogsTest, TheProjectManagerShowsTheProjectsState) {
  OpenNewProject();
  std::vector<std::string> shown;
  gui->QueueResponder([&shown](TForm& form) {
    shown.push_back(form.Caption());
    for (TEdit* edit : ControlsOf<TEdit>(form)) shown.push_back(edit->Text());
    // Here the returned result closes the dialog, and no button is clicked.
    return mrCancel;
  });
  main->PostMsg(tm_ProjectManager, main, nullptr, false);
  app->ProcessMessages();
  // The caption and three edits make four entries; the assertion also guards the indexing below.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "Stav projektu:LHP");
  EXPECT_EQ(shown[2], "ne");
}

TEST_F(ProjectDialogsTest, ProjectsOfTheRegistryAreOpenedAndDeletedByChoice) {
  main->DoIt();
  // Setting this property makes a project from the path, and its files are written while the
  // messages are processed.
  main->SetPropertyStringByName("NewProjectFromPath", Plan());
  app->ProcessMessages();
  ASSERT_TRUE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  // Another start of the program opens it from the registry.
  Restart();
  Answer({});
  main->OpenProjectByDialog();
  ASSERT_NE(main->GetProject(), nullptr);
  EXPECT_EQ(DataUnits(), 1);
  // The open project stays; once another is open, it can go.
  Answer({});
  // The dialog is confirmed, yet the files stay because LHP is the open project. The refusal comes
  // after the dialog and not in place of it, as the two "Smazat projekt" captions below show.
  main->DeleteProjectByDialog();
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  // With no project open the same confirmed choice deletes the files and the registry's entry for
  // unit 216401.
  main->SetProject(nullptr);
  Answer({});
  main->DeleteProjectByDialog();
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.JPV")));
  EXPECT_EQ(ElementAs<TUlmar01Projects>(Model("PROJECTS"))->GetLHCInfo(216401), nullptr);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Otevřít projekt", "Smazat projekt", "Smazat projekt"}));
}

TEST_F(ProjectDialogsTest, TheJoinAndImportDialogsPassOnWhatWasEntered) {
  main->DoIt();
  Answer({Internal("nikde")});
  // 5 is the result of JoinProjects for a missing directory, handed on unchanged; Storno gives -1
  // instead.
  EXPECT_EQ(main->JoinProjectsByDialog(), 5);
  Answer({}, false);
  EXPECT_EQ(main->JoinProjectsByDialog(), -1);
  TULMARLHCProject* project = OpenNewProject();
  // The project's Comment holds the kind of its source, the same value that CreateProjectByPath
  // sets for an XML path.
  project->Comment = "XML";
  Answer({Plan()});
  main->ImportByDialog();
  app->ProcessMessages();
  EXPECT_EQ(project->ExternalDataDirectory, Plan());
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP.ulm")));
  EXPECT_EQ(captions, (std::vector<std::string>{"Připojení projektů", "Připojení projektů",
                                                "Import dat projektu"}));
}

TEST_F(ProjectDialogsTest, TheIntroDialogOpensTheLastProjectAndKeepsItsChecks) {
  main->DoIt();
  main->SetPropertyStringByName("NewProjectFromPath", Plan());
  app->ProcessMessages();
  Restart();
  main->GetNOptions()->ProjectFile = "Projekty\\LHP.JPV";
  gui->QueueResponder([](TForm& form) {
    std::vector<TCheckBox*> boxes = ControlsOf<TCheckBox>(form);
    EXPECT_EQ(boxes.size(), 2u);
    // An ASSERT can't be used in a lambda that returns a value, so the size check above doesn't
    // stop the responder and the access needs its own guard. The click turns on
    // DontViewProjectIntroDialog; the second box is left alone.
    if (!boxes.empty()) boxes[0]->UserClick();
    // The button is found by its modal result, since it is not one of the OK and Storno members
    // that the other tests use.
    for (TButton* button : ControlsOf<TButton>(form))
      if (button->ModalResult == 3) button->UserClick();
    return mrNone;
  });
  main->SetPropertyBooleanByName("DoProjectIntro", true);
  EXPECT_TRUE(main->GetNOptions()->DontViewProjectIntroDialog);
  EXPECT_FALSE(main->GetNOptions()->AutoOpenLastProject);
  ASSERT_NE(main->GetProject(), nullptr);
  EXPECT_EQ(DataUnits(), 1);
}

TEST_F(ProjectDialogsTest, TheIntroDialogsFirstButtonAsksForANewProject) {
  main->DoIt();
  // Two responders are queued and used in turn: this one for the intro dialog, the next for the
  // dialog it leads to. This one records no caption, so captions ends with a single entry.
  gui->QueueResponder([](TForm& form) {
    static_cast<TUlmarDialog_Form&>(form).b_OK->UserClick();
    return mrNone;
  });
  Answer({}, false);  // the new-project dialog that follows
  main->ShowProjectIntroDialog();
  app->ProcessMessages();
  EXPECT_EQ(captions, std::vector<std::string>{"Nový projekt"});
  EXPECT_EQ(main->GetProject(), nullptr);
}

}  // namespace
}  // namespace ulmar::test

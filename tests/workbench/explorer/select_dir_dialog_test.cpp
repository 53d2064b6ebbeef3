// The directory chooser headless: the list of a directory walked down and up, OK taking the
// directory and the position back, Storno leaving them, a new directory made in the listed
// one (its edit hiding when the focus leaves it), and a name that would lead elsewhere refused.
#include "workbench/explorer/select_dir_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "line/line_script_test_support.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"
#include "workbench_test_support.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

class SelectDirDialogTest : public LineScriptTest {
protected:
  void SetUp() override {
    LoadWorkbenchPackage();  // before the fixture counts the live elements
    LineScriptTest::SetUp();
    std::filesystem::create_directories(dir.Path() / "lesy" / "smrk");
    std::filesystem::create_directories(dir.Path() / "Buk");
    ScratchDir::Put(dir.File("soubor.txt"), "x");
    root = FromHostPath(dir.Path().string());
    tool.reset(New<TSelectDirDialog>());
  }
  void TearDown() override {
    tool.reset();
    LineScriptTest::TearDown();
  }
  static std::vector<std::string> Listed(const Tf_SelectDir& form) {
    std::vector<std::string> names;
    for (int i = 0; i < form.DirList->Items().Count(); ++i)
      names.push_back(form.DirList->Items()[i]);
    return names;
  }

  ScopedHeadlessGui gui;
  ScratchDir dir;
  std::string root;
  ElementPtr<TSelectDirDialog> tool;
};

TEST_F(SelectDirDialogTest, OKTakesTheChosenDirectoryAndThePosition) {
  tool->Directory = root;
  tool->Caption = "Data";
  tool->Left = 40;
  tool->Top = 50;
  gui->QueueResponder([this](TForm& form) {
    auto& f = static_cast<Tf_SelectDir&>(form);
    EXPECT_EQ(f.Caption(), "Data");
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Directory(), root);
    EXPECT_EQ(Listed(f), (std::vector<std::string>{"..", "Buk", "lesy"})) << "no files";
    EXPECT_TRUE(f.DirList->UserSelect(2));
    EXPECT_EQ(f.StatusBar->Panels()[0].Text, root + "\\lesy");
    EXPECT_TRUE(f.DirList->UserDblClick());
    EXPECT_EQ(Listed(f), (std::vector<std::string>{"..", "smrk"}));
    f.SetLeft(70);
    return f.OKButton->UserClick(), mrNone;
  });
  tool->DoIt();
  EXPECT_TRUE(tool->result);
  EXPECT_EQ(tool->Directory, root + "\\lesy");
  EXPECT_EQ(tool->Left, 70);
  EXPECT_EQ(tool->Top, 50);

  // ".." leads up again; Storno keeps what there was
  gui->QueueResponder([this](TForm& form) {
    auto& f = static_cast<Tf_SelectDir&>(form);
    EXPECT_TRUE(f.DirList->UserSelect(0));
    EXPECT_TRUE(f.DirList->UserDblClick());
    EXPECT_EQ(f.Directory(), root);
    return f.CancelButton->UserClick(), mrNone;
  });
  tool->DoIt();
  EXPECT_FALSE(tool->result);
  EXPECT_EQ(tool->Directory, root + "\\lesy");
}

TEST_F(SelectDirDialogTest, LeftZeroKeepsTheFormsOwnPosition) {
  tool->Left = 0;
  tool->Top = 80;
  int left = -1, top = -1;
  gui->QueueResponder([&](TForm& form) {
    left = form.Left();
    top = form.Top();
    return mrCancel;
  });
  tool->DoIt();
  EXPECT_EQ(left, Tf_SelectDir().Left());
  EXPECT_EQ(top, Tf_SelectDir().Top());
}

TEST_F(SelectDirDialogTest, ANewDirectoryIsMadeInTheListedOne) {
  Tf_SelectDir form;
  ASSERT_TRUE(form.SetDirectory(root));
  form.Show();
  EXPECT_FALSE(form.NewDirPanel->Visible());
  ASSERT_TRUE(form.NewDir->UserClick());
  EXPECT_TRUE(form.NewDirPanel->Visible());
  ASSERT_TRUE(form.ed_NewDir->UserSetText("Jedle"));
  ASSERT_TRUE(form.b_NDOK->UserClick());
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Jedle"));
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"..", "Buk", "Jedle", "lesy"}));
  EXPECT_FALSE(form.NewDirPanel->Visible());
  EXPECT_TRUE(user->Texts().empty());

  // a name that leads out of the listed directory, or one there is, is refused with a box
  for (const char* name : {"..\\venku", "a/b", "Buk", ""}) {
    SCOPED_TRACE(name);
    user->Clear();
    form.ShowNewDirEdit(true);
    form.ed_NewDir->SetText(name);
    form.b_NDOK->Click();
    EXPECT_EQ(user->Texts().size(), 1u);
    EXPECT_THROW(form.MakeNewDirectory(), EInOutError);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "venku"));
  EXPECT_FALSE(form.SetDirectory(root + "\\nikde"));
  EXPECT_EQ(form.Directory(), root);
}

TEST_F(SelectDirDialogTest, TheNewDirectoryEditHidesWhenTheFocusLeavesItsPanel) {
  Tf_SelectDir form;
  ASSERT_TRUE(form.SetDirectory(root));
  form.Show();
  ASSERT_TRUE(form.NewDir->UserClick());
  ASSERT_TRUE(form.ed_NewDir->Focused());
  ASSERT_TRUE(form.ed_NewDir->UserSetText("Jedle"));
  // within the panel the edit stays
  form.b_NDOK->SetFocus();
  EXPECT_TRUE(form.NewDirPanel->Visible());
  EXPECT_EQ(form.ed_NewDir->Text(), "Jedle");
  form.DirList->SetFocus();
  EXPECT_FALSE(form.NewDirPanel->Visible());
  EXPECT_EQ(form.ed_NewDir->Text(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Jedle")) << "leaving makes nothing";
}

}  // namespace
}  // namespace ulmar::test

// The model explorer headless: children open lazily and are read afresh, owners mode, the
// status text, the list of children with the class model's columns and of owners, a freed
// element followed out, the menu posting to the main tool, and the pictures of the class
// models beside nodes and entries.
#include "workbench/explorer/explorer.h"

#include <gtest/gtest.h>

#include "line/line_script_test_support.h"
#include "model/core/message_kinds.h"
#include "model/package.h"
#include "model/register/system_register.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "platform/gui/forms.h"
#include "support/scratch_dir.h"
#include "workbench_test_support.h"

namespace ulmar::test {
namespace {

class ExplorerTest : public LineScriptTest {
protected:
  void SetUp() override {
    LoadWorkbenchPackage();  // before the fixture counts the live elements
    LineScriptTest::SetUp();
    tool.reset(New<TExplorer>());
    form = tool->Form();
  }
  void TearDown() override {
    tool.reset();
    LineScriptTest::TearDown();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < form->ListView->Count(); ++i)
      names.push_back(form->ListView->Item(i).Caption);
    return names;
  }
  std::vector<std::string> Columns() {
    std::vector<std::string> captions;
    for (const auto& column : form->ListView->Columns()) captions.push_back(column.Caption);
    return captions;
  }

  ScopedHeadlessGui gui;
  ElementPtr<TExplorer> tool;
  TExplorerForm* form = nullptr;
};

TEST_F(ExplorerTest, ChildrenOpenLazilyAndAreReadAfresh) {
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_TRUE(form->Visible());
  TTreeNode* top = form->TreeView->TopItem(0);
  EXPECT_EQ(top->Count(), 1) << "a placeholder";
  EXPECT_EQ(form->StatusBar->Panels()[0].Text, "R (TTestElem) R+");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_TRUE(form->TreeView->UserToggle(top));
  EXPECT_EQ(top->Count(), 3);
  ASSERT_TRUE(form->TreeView->UserToggle(top));
  Child("D");
  ASSERT_TRUE(form->TreeView->UserToggle(top));
  EXPECT_EQ(top->Count(), 4);
  // A freed child goes from the tree and the list at the next refresh, and is never read.
  R->FreeElement(B);
  EXPECT_EQ(form->ListElement(1), nullptr);
  form->Refresh();
  EXPECT_EQ(top->Count(), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(ExplorerTest, TheListTakesTheClassModelsColumns) {
  TRegisterClassModels* models = World->GetSysReg()->GetClassModels();
  models->SetNewClassName("TTestElem");
  TRegisterClassModel* model = models->GetActualClassModel();
  ASSERT_NE(model, nullptr);
  model->SubClass = "TTestElem";
  auto* property = New<TRegisterPropertyModel>();
  property->SetName("I");
  model->GetPropertyModels()->AddElement(property);
  ASSERT_EQ(models->GetClassModel(TTestElem::StaticClass()), model);
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_EQ(Columns(), (std::vector<std::string>{"Name", "I"}));
  EXPECT_EQ(form->ListView->Item(1).SubItems, std::vector<std::string>{"3"});
}

TEST_F(ExplorerTest, OwnersModeListsOwnersWithTheirCounts) {
  auto* other = New<TOwnerEntity>();
  other->SetName("Vyber");
  World->GetObjectModel()->AddElement(other);
  other->AddElement(A);
  tool->ShowOwners = true;
  tool->SetInput(A);
  tool->DoIt();
  EXPECT_EQ(Columns(), (std::vector<std::string>{"Name", "Count", "Owners"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R", "Vyber"}));
  EXPECT_EQ(form->ListView->Item(1).SubItems, (std::vector<std::string>{"1", "1"}));
  // An element without owners cannot open.
  ElementPtr<TOwnerEntity> alone(New<TOwnerEntity>());
  tool->SetInput(alone.get());
  tool->DoIt();
  EXPECT_FALSE(form->TreeView->TopItem(0)->HasChildren());
}

TEST_F(ExplorerTest, TheMenuAsksTheMainToolAndClosingEndsTheTask) {
  tool->SetInput(R);
  tool->DoIt();
  form->TreeView->UserToggle(form->TreeView->TopItem(0));
  form->TreeView->UserSelect(form->TreeView->TopItem(0)->Item(2));
  EXPECT_EQ(form->StatusBar->Panels()[0].Text, "C (TTestElem) R+");
  const size_t before = app->Queue().Pending();
  auto* item = dynamic_cast<TMenuItem*>(form->PopupMenu->Items().FindComponent("EditProperties"));
  ASSERT_NE(item, nullptr);
  item->Click();
  EXPECT_EQ(app->Queue().Pending(), before + 1);
  ASSERT_TRUE(form->ToggleWatch());
  EXPECT_NE(form->Watch(), nullptr);
  form->Close();
  EXPECT_EQ(form->Watch(), nullptr);
  EXPECT_EQ(app->Queue().Pending(), before + 2);
}

TEST_F(ExplorerTest, TheToolBarHidesTheListOpensTheWatchAndSwitchesTheView) {
  tool->SetInput(R);
  tool->DoIt();
  const struct {
    TButton* button;
    TViewStyle style;
  } views[] = {{form->SpeedButton1, TViewStyle::vsIcon},
               {form->SpeedButton2, TViewStyle::vsList},
               {form->SpeedButton3, TViewStyle::vsReport}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.button->Name());
    ASSERT_TRUE(view.button->UserClick());
    EXPECT_EQ(form->ListView->ViewStyle, view.style);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  }
  ASSERT_TRUE(form->BitBtn1->UserClick());
  EXPECT_TRUE(form->DontShowList());
  EXPECT_FALSE(form->ListView->Visible());
  ASSERT_TRUE(form->BitBtn1->UserClick());
  EXPECT_FALSE(form->DontShowList());
  EXPECT_TRUE(form->ListView->Visible());
  ASSERT_TRUE(form->b_W->UserClick());
  ASSERT_NE(form->Watch(), nullptr);
  EXPECT_EQ(form->Watch()->CommandLine().GetActiveElement(), R);
  ASSERT_TRUE(form->b_W->UserClick());
  EXPECT_EQ(form->Watch(), nullptr);
}

TEST_F(ExplorerTest, NodesAndEntriesCarryTheImagesOfTheirKind) {
  // The register's images: one by an absolute path, one against the root directory, one
  // that is missing and keeps its place.
  ulmar::testing::ScratchDir dir;
  auto picture = [&](const char* name, TColor color) {
    TBitmap bitmap(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) bitmap.SetPixelRGB(x, y, color);
    SaveBmp(bitmap, dir.File(name));
  };
  picture("red.bmp", clRed);
  picture("blue.bmp", clBlue);
  const std::string root = RootDirectory;
  RootDirectory = FromHostPath(dir.Path().string());
  TStringListElement* images = World->GetSysReg()->GetImages();
  images->AddString(FromHostPath(dir.File("red.bmp")));
  images->AddString("missing.bmp");
  images->AddString("blue.bmp");
  TExplorerForm explorer;
  RootDirectory = root;
  ASSERT_EQ(explorer.ImageList.Count(), 3);
  EXPECT_EQ(explorer.ImageList.Image(0).Pixel(4, 4), clRed);
  EXPECT_EQ(explorer.ImageList.Image(1).Pixel(4, 4), explorer.ImageList.TransparentColor);
  EXPECT_EQ(explorer.ImageList.Image(2).Pixel(4, 4), clBlue);
  EXPECT_EQ(explorer.ImageList.TransparentColor, RGB(128, 128, 128));
  EXPECT_EQ(explorer.TreeView->Images(), &explorer.ImageList);
  EXPECT_EQ(explorer.ListView->Images(), &explorer.ImageList);

  // A class model for the test elements and one for the plain owner entities.
  TRegisterClassModels* models = World->GetSysReg()->GetClassModels();
  models->SetNewClassName("TTestElem");
  models->GetActualClassModel()->ImageIndex = 2;
  models->GetActualClassModel()->ImageSelectedIndex = 0;
  models->SetNewClassName("TOwnerEntity");
  models->GetActualClassModel()->ImageIndex = 1;
  models->GetActualClassModel()->ImageSelectedIndex = 1;
  auto* plain = New<TOwnerEntity>();
  plain->SetName("P");
  R->AddElement(plain);
  explorer.SetModel(R);
  explorer.Show();
  TTreeNode* top = explorer.TreeView->TopItem(0);
  EXPECT_EQ(top->ImageIndex(), 2);
  EXPECT_EQ(top->SelectedIndex(), 0);
  ASSERT_TRUE(explorer.TreeView->UserToggle(top));
  ASSERT_EQ(top->Count(), 4);
  const struct {
    int node;
    int image;
    int selected;
  } nodes[] = {{0, 2, 0}, {1, 2, 0}, {3, 1, 1}};
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.node);
    EXPECT_EQ(top->Item(n.node)->ImageIndex(), n.image);
    EXPECT_EQ(top->Item(n.node)->SelectedIndex(), n.selected);
    EXPECT_EQ(explorer.ListView->Item(n.node).ImageIndex, n.image);
  }
  // owners mode: the entries of the owners carry theirs
  explorer.SetShowOwners(true);
  explorer.SetModel(A);
  ASSERT_EQ(explorer.ListView->Count(), 1);
  EXPECT_EQ(explorer.ListView->Item(0).ImageIndex, 2);
  R->FreeElement(plain);
}

}  // namespace
}  // namespace ulmar::test

// The layer-script editor: its row actions as a table, and the dialog driven as a user would.
#include "workbench/layers/layer_import_dialog.h"

#include <cstdlib>
#include <filesystem>

#include "model/values/value_lists.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/text/utf8.h"
#include "support/scratch_dir.h"
#include "workbench_test_support.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

TEST(LayerEditorRows, ActionTable) {
  using Action = std::string (*)(const std::string&);
  struct Case {
    const char* what;
    Action action;
    std::string row, result;
  };
  const std::vector<Case> cases = {
      {"+ added", TogglePlusRow, "LIN=kraj\\*.BLK", "LIN=+kraj\\*.BLK"},
      {"+ removed", TogglePlusRow, "LIN=+kraj\\*.BLK", "LIN=kraj\\*.BLK"},
      {"+ on an empty row", TogglePlusRow, "", "=+"},
      {"* keeps the extension", WildcardRow, "LIN=c:\\data\\kraj\\a.blk", "LIN=*.blk"},
      {"* keeps the +", WildcardRow, "LIN=+c:\\data\\a.BLK", "LIN=+*.BLK"},
      {"* without an extension", WildcardRow, "ARE=c:\\data\\file", "ARE=*"},
      {"shortened path", ShortenPathRow, "ARE=c:\\data\\p.shp", "ARE=p.shp"},
      {"shortened path keeps +", ShortenPathRow, "LIN=+c:\\data\\*.BLK", "LIN=+*.BLK"},
      {"! on an empty name", ToggleBangRow, "=1,2", "!=1,2"},
      {"! turns to -", ToggleBangRow, "!DRUH=1", "-DRUH=1"},
      {"- turns to ! by the ! button", ToggleBangRow, "-DRUH=1", "!DRUH=1"},
      {"! leaves other names", ToggleBangRow, "@COLOR=1", "@COLOR=1"},
      {"- on an empty name", ToggleMinusRow, "", "-="},
      {"- toggles", ToggleMinusRow, "!DRUH=4", "-DRUH=4"},
      {"@", AtRow, "X=5", "@=5"},
      {"@DRUH", DruhRow, "=5", "!DRUH=5"},
      {"@USECOLOR on", UseColorRow, "@COLOR=3", "@USECOLOR=TRUE"},
      {"@USECOLOR off", UseColorRow, "@USECOLOR=true", "@USECOLOR=FALSE"},
      {"@SYMBOL", SymbolRow, "LIN=x", "@SYMBOL=0"},
      {"@USESYMBOL", UseSymbolRow, "@USESYMBOL=TRUE", "@USESYMBOL=FALSE"},
      {"@CONDITION", ConditionRow, "=DRUH>3", "@CONDITION=DRUH>3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.action(c.row), c.result) << c.what;
  EXPECT_EQ(ColorRow(255), "@COLOR=255");
  EXPECT_EQ(ColorRow(std::nullopt), "@COLOR=0");
  EXPECT_EQ(ColorOfRow("@COLOR= 77 "), 77);
  EXPECT_EQ(ColorOfRow("@COLOR=red"), 0);
}

TEST(LayerEditorRows, FilesAndRows) {
  EXPECT_EQ(LayerLineForFile("C:\\data\\A.BLK\\TN.LIN"), "LIN=C:\\data\\A.BLK");
  EXPECT_EQ(LayerLineForFile("C:\\data\\A.BLK\\tn.are"), "ARE=C:\\data\\A.BLK");
  EXPECT_EQ(LayerLineForFile("C:\\data\\p.shp"), "ARE=C:\\data\\p.shp");
  EXPECT_EQ(LayerLineForFile("C:\\data\\m.tif"), "RAS=C:\\data\\m.tif");
  EXPECT_EQ(LayerLineForFile("C:\\data\\t.dbf"), "TAB=C:\\data\\t.dbf");
  EXPECT_EQ(LayerLineForFile("C:\\data\\x.dgn"), "FILE=C:\\data\\x.dgn");

  TLayerRows rows = {"", "A=1", "", "B=2"};
  EXPECT_EQ(PutLayerLine(rows, 0, "X=0"), 0) << "the current row when empty";
  EXPECT_EQ(PutLayerLine(rows, 1, "Y=0"), 2) << "else the first empty row below";
  EXPECT_EQ(PutLayerLine(rows, 3, "Z=0"), 4) << "else a new last row";
  EXPECT_EQ(rows, (TLayerRows{"X=0", "A=1", "Y=0", "B=2", "Z=0"}));

  EXPECT_EQ(InsertLayerRow(rows, 1), 1);
  EXPECT_EQ(rows, (TLayerRows{"X=0", "", "A=1", "Y=0", "B=2", "Z=0"}));
  EXPECT_EQ(DeleteLayerRow(rows, 1), 1);
  EXPECT_EQ(DeleteLayerRow(rows, 4), 3) << "the last row deleted: the one above follows";
  EXPECT_EQ(rows, (TLayerRows{"X=0", "A=1", "Y=0", "B=2"}));
  EXPECT_EQ(MoveLayerRowUp(rows, 2), 1);
  EXPECT_EQ(MoveLayerRowUp(rows, 0), 0);
  EXPECT_EQ(MoveLayerRowDown(rows, 3), 3);
  EXPECT_EQ(MoveLayerRowDown(rows, 0), 1);
  EXPECT_EQ(rows, (TLayerRows{"Y=0", "X=0", "A=1", "B=2"}));
  TLayerRows one = {"A=1"};
  EXPECT_EQ(DeleteLayerRow(one, 0), 0);
  EXPECT_EQ(one, (TLayerRows{""})) << "the only row is emptied";
}

class LayerEditorDialog : public WorkbenchTest {
protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    std::filesystem::create_directories(dir.Path() / "data" / "A.BLK");
    ScratchDir::Put(dir.File("data/parcely.shp"), "x");
    ScratchDir::Put(dir.File("data/cesty.SHP"), "xyz");
    ScratchDir::Put(dir.File("data/A.BLK/tn.lin"), "x");
    data = FromHostPath(dir.File("data"));
  }
  ScratchDir dir;
  ScopedHeadlessGui gui;
  std::string data;
};

int IndexOf(const TItemsControl& c, const std::string& text) {
  for (int i = 0; i < c.Items().Count(); ++i)
    if (c.Items()[i] == text) return i;
  return -1;
}

TEST_F(LayerEditorDialog, TheUserAddsAShapefileAndASubdirectorySearch) {
  ElementPtr<TLayerImportDialog> tool(New<TLayerImportDialog>());
  tool->InitialDir = data;
  TStringListElement* input = TStringListElement::Create({"LIN=kraj\\*.BLK", "@COLOR=3"});
  tool->SetInput(input);
  // Told by the handle: a freed element's memory may well serve the next one made.
  const THandle input_handle = input->Handle();
  std::vector<std::string> hints;
  gui->QueueResponder([&](TForm& f) {
    auto& form = static_cast<TLayerImportForm&>(f);
    EXPECT_EQ(form.Directory(), data + "\\");
    EXPECT_EQ(form.Grid->RowCount(), TLayerImportForm::kRows);
    EXPECT_EQ(form.Grid->Cell(0, 0), "LIN=kraj\\*.BLK");
    // The shapefile filter lists both files; a click shows the size.
    form.FilterComboBox->UserSelect(IndexOf(*form.FilterComboBox, "ArcView Shape Files"));
    EXPECT_EQ(form.FileListBox->Items().Count(), 2);
    form.FileListBox->UserSelect(IndexOf(*form.FileListBox, "cesty.SHP"));
    EXPECT_EQ(form.SizeLabel->Caption(), "3 B");
    // Row 0 is taken: the line goes to the first empty row below.
    form.FileListBox->UserDblClick();
    EXPECT_EQ(form.Grid->Row(), 2);
    EXPECT_EQ(form.Grid->Cell(0, 2), "ARE=" + data + "\\cesty.SHP");
    form.ShortenButton->UserClick();
    EXPECT_EQ(form.Grid->Cell(0, 2), "ARE=cesty.SHP");
    // Back to the first row: a subdirectory search.
    form.Grid->UserSelectCell(0, 0);
    form.PlusButton->UserClick();
    form.UpButton->UserClick();
    EXPECT_EQ(form.Grid->Row(), 0);
    form.DownButton->UserClick();
    EXPECT_EQ(form.Grid->Row(), 1);
    EXPECT_EQ(form.Grid->Cell(0, 1), "LIN=+kraj\\*.BLK");
    // The popup menu edits the current row too.
    form.Grid->UserSelectCell(0, 2);
    form.InsertButton->UserClick();
    form.Grid->SetCell(0, 2, "=1,2");
    form.GridMenu->Items().Find("@DRUH=")->UserClick();
    hints = {form.PlusButton->Hint(), form.FileListBox->Hint()};
    return HeadlessGui::PressEnter(form);
  });
  tool->DoIt();
  ElementPtr<TStringListElement> out(dynamic_cast<TStringListElement*>(tool->GetOutput()));
  ASSERT_TRUE(out);
  EXPECT_EQ(ElementByHandle(input_handle), nullptr) << "the input was freed";
  EXPECT_NE(out->Handle(), input_handle) << "new lines made";
  EXPECT_EQ(out->CreateStringList(),
            (std::vector<std::string>{"3", "+kraj\\*.BLK", "1,2", "cesty.SHP"}));
  EXPECT_EQ(out->GetNameAtIndex(1), "LIN");
  EXPECT_EQ(out->GetNameAtIndex(2), "!DRUH");
  EXPECT_EQ(hints, (std::vector<std::string>{"Pokyn k prohledávání podadresářů",
                                             "Dvojitým kliknutím myši  přidáte vrstvu do "
                                             "předpisu vpravo"}));
}

// The drive box offers the file system's root and the user's home, no drive letters; it
// shows the place of the directory and leads to the place chosen.
TEST_F(LayerEditorDialog, DriveBoxOffersTheRootAndTheHome) {
  std::filesystem::create_directories(dir.Path() / "home");
  const char* saved = std::getenv("HOME");
  const std::string saved_home = saved ? saved : "";
  setenv("HOME", dir.File("home").c_str(), 1);
  ElementPtr<TLayerImportDialog> tool(New<TLayerImportDialog>());
  tool->InitialDir = data;
  ElementPtr<TStringListElement> input(New<TStringListElement>());
  tool->SetInput(input.get());
  gui->QueueResponder([&](TForm& f) {
    auto& form = static_cast<TLayerImportForm&>(f);
    EXPECT_EQ(form.DriveComboBox->Items().Count(), 2);
    EXPECT_EQ(form.DriveComboBox->Items()[0], "/");
    EXPECT_EQ(form.DriveComboBox->Items()[1], Utf8ToAnsi(dir.File("home")));
    EXPECT_EQ(form.DriveComboBox->ItemIndex(), 0);
    form.DriveComboBox->UserSelect(1);
    EXPECT_EQ(form.Directory(), FromHostPath(dir.File("home")) + "\\");
    EXPECT_EQ(form.DriveComboBox->ItemIndex(), 1);
    form.DriveComboBox->UserSelect(0);
    EXPECT_EQ(form.Directory(), FromHostPath("/"));
    return static_cast<int>(mrCancel);
  });
  tool->DoIt();
  if (saved)
    setenv("HOME", saved_home.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(LayerEditorDialog, CancelGivesTheInputBackSplit) {
  ElementPtr<TLayerImportDialog> tool(New<TLayerImportDialog>());
  ElementPtr<TStringListElement> input(New<TStringListElement>());
  input->AddString("ARE=a.shp");
  tool->SetInput(input.get());
  gui->QueueResponder([](TForm& f) {
    auto& form = static_cast<TLayerImportForm&>(f);
    EXPECT_EQ(form.Grid->Cell(0, 0), "ARE=a.shp");
    form.DeleteButton->UserClick();
    return static_cast<int>(mrCancel);
  });
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), input.get());
  EXPECT_EQ(input->GetNameAtIndex(0), "ARE");
  EXPECT_EQ(input->GetString(0), "a.shp");
}

TEST_F(LayerEditorDialog, ColourDialogSetsTheRow) {
  TLayerImportForm form;
  form.SetRows({"@COLOR=12"});
  form.Show();
  int preset = -1;
  gui->QueueDialogResponder([&](TCommonDialog& d) {
    auto& colour = static_cast<TColorDialog&>(d);
    preset = colour.Color;
    colour.Color = 255;
    return true;
  });
  gui->QueueDialogResponder([](TCommonDialog&) { return false; });
  form.ColorButton->UserClick();
  EXPECT_EQ(preset, 12);
  EXPECT_EQ(form.Grid->Cell(0, 0), "@COLOR=255");
  form.ColorButton->UserClick();
  EXPECT_EQ(form.Grid->Cell(0, 0), "@COLOR=0") << "cancelled";
}

}  // namespace
}  // namespace ulmar::test

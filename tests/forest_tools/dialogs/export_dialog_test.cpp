// The forest export dialog: the block placed in the directory once, what OK and Storno leave
// in BlockName and ControlDirectory, the directory choosers, and an export into the block
// chosen that the block reader reads back.
#include "forest_tools/dialogs/export_dialog.h"

#include "dialog_test.h"
#include "exchange/forest_map/lhc_points_texts.h"
#include "exchange/sister/block_reader.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using Form = TExportLHCDialog_Form;

// Drives the export dialog through its form and checks what reaches its properties. Tests that
// need typed text or a certain button queue an answer before DoIt, which then runs the form until
// that answer closes it. Two tests skip the modal run and work on the form that ExportForm
// returns. The last one hands the block name left by the dialog to an exporter and then to a
// reader, so the file on disk links the three.
class ExportDialogTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    dialog.reset(New<TExportLHCDialog>());
  }
  // The dialog is released here and not left to the member's destructor, which would run only
  // after the base's TearDown.
  void TearDown() override {
    dialog.reset();
    ForestDialogTest::TearDown();
  }
  ElementPtr<TExportLHCDialog> dialog;
};

TEST_F(ExportDialogTest, TheDirectoryGoesBeforeARelativeBlockNameOnceAndOnlyOkKeepsIt) {
  struct Case {
    const char* directory;
    const char* block;
    const char* shown;
  };
  // A directory with or without its closing backslash gives the same path, and a block name with a
  // drive of its own ignores the directory. The relative directory "data" is the hard case for the
  // second run, because "data\LES.BLK" still looks relative and must not become
  // "data\data\LES.BLK".
  for (const Case& c : std::vector<Case>{{"", "LES.BLK", "LES.BLK"},
                                         {"C:\\data", "LES.BLK", "C:\\data\\LES.BLK"},
                                         {"C:\\data\\", "LES.BLK", "C:\\data\\LES.BLK"},
                                         {"C:\\data", "D:\\jinde\\LES.BLK", "D:\\jinde\\LES.BLK"},
                                         {"data", "LES.BLK", "data\\LES.BLK"}}) {
    SCOPED_TRACE(c.shown);
    dialog->Directory = c.directory;
    dialog->BlockName = c.block;
    std::string shown;
    for (int run = 0; run < 2; ++run) {
      // The edit only reads the box, so OK confirms exactly what the form offered.
      Answer<Form>(
          *gui, [&](Form& form) { shown = form.ed_BlockName->Text(); }, mrOk);
      dialog->DoIt();
      EXPECT_EQ(shown, c.shown) << "run " << run;
      EXPECT_EQ(dialog->BlockName, c.shown) << "a second run does not add the directory again";
    }
  }
}

TEST_F(ExportDialogTest, StornoEmptiesTheBlockButKeepsTheControlDirectoryAsTyped) {
  dialog->BlockName = "LES.BLK";
  dialog->SetPropertyStringByName("ControlDirectory", "C:\\ridici");
  Answer<Form>(
      *gui,
      [](Form& form) {
        form.ed_ControlDirectory->UserSetText("C:\\jine");
        form.ed_BlockName->UserSetText("X.BLK");
      },
      mrCancel);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  // The two fields part ways on Storno: the typed "X.BLK" and the earlier "LES.BLK" are both gone,
  // while the typed directory stays.
  EXPECT_EQ(dialog->BlockName, "");
  EXPECT_EQ(dialog->GetPropertyStringByName("ControlDirectory"), "C:\\jine");
  // The same dialog runs again, which shows that a name emptied by Storno does not hinder a later
  // OK.
  Answer<Form>(
      *gui, [](Form& form) { form.ed_BlockName->UserSetText("NOVY.BLK"); }, mrOk);
  dialog->DoIt();
  EXPECT_EQ(dialog->BlockName, "NOVY.BLK");
}

TEST_F(ExportDialogTest, TheBackupControlsAreReadThroughTheFormAndDisabled) {
  Form* form = dialog->ExportForm();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->c_Backup->Enabled());
  EXPECT_FALSE(form->ed_Backup->Enabled());
  // Disabled controls refuse the user but not the program: the properties write straight into
  // them, without any modal run.
  dialog->SetPropertyStringByName("Backup", "TRUE");
  dialog->SetPropertyStringByName("BackupName", "BAK");
  EXPECT_TRUE(form->c_Backup->Checked());
  EXPECT_EQ(form->ed_Backup->Text(), "BAK");
  EXPECT_EQ(dialog->GetPropertyStringByName("BackupName"), "BAK");
}

TEST_F(ExportDialogTest, AChooserStartsInAnExistingDirectoryAndItsChoiceReplacesTheText) {
  testing::ScratchDir scratch;
  const std::string existing = FromHostPath(scratch.Path().string());
  Form* form = dialog->ExportForm();
  struct Case {
    std::string text;
    std::string start;
    bool accept;
    std::string after;
  };
  // The rows cover an existing directory, a missing one, for which the chooser starts with no
  // directory, and a chooser that is cancelled.
  for (const Case& c : std::vector<Case>{{existing, existing, true, "C:\\vybrany"},
                                         {"C:\\neni\\tu", "", true, "C:\\vybrany"},
                                         {existing, existing, false, existing}}) {
    SCOPED_TRACE(c.text);
    for (TEdit* edit : {form->ed_BlockName, form->ed_ControlDirectory}) {
      edit->SetText(c.text);
      std::string start;
      // The responder must be queued before the click, since Click opens the chooser and returns
      // only when it has been answered.
      gui->QueueDialogResponder([&](TCommonDialog& chooser) {
        auto& directory = static_cast<TDirectoryDialog&>(chooser);
        start = directory.Directory;
        // The choice is written even when the responder then refuses, so the third row proves that
        // a cancelled chooser's directory is not taken over.
        directory.Directory = "C:\\vybrany";
        return c.accept;
      });
      (edit == form->ed_BlockName ? form->b_TEZ : form->c_ControlDirectory)->Click();
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(edit->Text(), c.after);
    }
  }
}

TEST_F(ExportDialogTest, AnExportWritesTheBlockChosenAndTheBlockReaderReadsItBack) {
  testing::ScratchDir scratch;
  ScopedApplication app;
  CreateWorld();
  InstallWorldHooks();
  dialog->Directory = FromHostPath(scratch.Path().string());
  dialog->BlockName = "LES.BLK";
  dialog->DoIt();  // Enter: OK
  ASSERT_EQ(dialog->Result, 1);
  {
    // The inner block ends the life of the collections, the exporter and the reader before the
    // world is freed below.
    ElementPtr<TTextCollection> texts(New<TTextCollection>());
    auto* text = New<TFenraTextElement>();
    auto* shape = New<TTextElement>();
    // Minimum and maximum are equal, so the text sits at the single point (-1000, -2000) and has
    // no extent.
    shape->SetMinX(-1000);
    shape->SetMinY(-2000);
    shape->SetMaxX(-1000);
    shape->SetMaxY(-2000);
    text->SetGeometry(shape);
    // The accented letter makes the comparison after reading cover the code page conversion as
    // well as the plain characters.
    text->SetText("Buková");
    texts->AddElement(text);
    ElementPtr<TExportLHCTexts> exporter(New<TExportLHCTexts>());
    exporter->BlockName = dialog->BlockName;
    exporter->SetInput(texts.get());
    exporter->DoIt();
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(dialog->BlockName);
    ElementPtr<TGeometryElementCollection> read(reader->ReadTexts());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->ElementsCount(), 1);
    EXPECT_EQ(static_cast<TFenraTextElement*>(read->Get(0))->GetText(), "Buková");
  }
  // Pending messages are handled while the world still exists; the hook, set through a free
  // function, would outlast this test if it were not cleared.
  Application().ProcessMessages();
  FreeWorld();
  SetProcessMessagesHook(nullptr);
}

}  // namespace
}  // namespace ulmar::test

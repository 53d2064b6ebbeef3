/*
 * Drives the palette dialog by calling what its controls would trigger, with lambdas in place of
 * the colour, open and save dialogs, so a test decides what the user picks and sees what was
 * offered. Edits go to the form's rows and raise Modified, which OkClick looks at before asking
 * whether to save. NastavBarvicky is checked through a runner that acts on the form, and drawing
 * through the calls left on a RecordingCanvas.
 */
#include "render/colors/color_form.h"

#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using ColorForm = RenderTest;

TEST_F(ColorForm, ShowsThePaletteRows) {
  TFormColor form;
  form.SetPalette(SystemColorPalette());
  form.SetPaletteFileName("");
  EXPECT_EQ(form.Caption(), "Color palette");
  ASSERT_EQ(form.RowCount(), 16);
  EXPECT_EQ(form.Cell(TFormColor::kIndexColumn, 3), "3");
  EXPECT_EQ(form.Cell(TFormColor::kNameColumn, 3), "Color 3");
  EXPECT_EQ(form.RowColor(11), RGB(255, 0, 0));
  form.SetPaletteFileName("C:\\mapy\\PALETA.TXT");
  EXPECT_EQ(form.Caption(), "C:\\mapy\\PALETA.TXT");
}

TEST_F(ColorForm, SpinEditsChangeTheSelectedRow) {
  TFormColor form;
  form.SetPalette(SystemColorPalette());
  // Row 6 is built in as RGB(128, 64, 64). Selecting it loads the spin edits, and that loading
  // must not count as an edit, or OK would ask to save an untouched palette.
  form.SelectRow(6);
  EXPECT_EQ(form.SpinR(), 128);
  EXPECT_EQ(form.SpinG(), 64);
  EXPECT_EQ(form.SpinB(), 64);
  EXPECT_FALSE(form.Modified());
  form.SetSpinG(200);
  EXPECT_EQ(form.RowColor(6), RGB(128, 200, 64));
  EXPECT_TRUE(form.Modified());
  form.SetSpinB(999);  // the spin edit's range
  EXPECT_EQ(form.RowColor(6), RGB(128, 200, 255));
}

TEST_F(ColorForm, SwatchOpensTheColourDialog) {
  int asked = 0;
  TColorFormDialogs dialogs;
  // The dialog gets the row's present colour as its start value and writes the pick into the same
  // reference; true means accepted.
  dialogs.PickColor = [&](TColor& color) {
    ++asked;
    EXPECT_EQ(color, clBlack);
    color = RGB(1, 2, 3);
    return true;
  };
  TFormColor form(dialogs);
  form.SetPalette(SystemColorPalette());
  form.ClickCell(TFormColor::kNameColumn, 13);
  EXPECT_EQ(asked, 0);
  // No row was selected beforehand, so SpinB showing 3 proves that the swatch click also brings
  // row 13 into the spin edits.
  form.ClickCell(TFormColor::kSwatchColumn, 13);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form.RowColor(13), RGB(1, 2, 3));
  EXPECT_EQ(form.SpinB(), 3);
  EXPECT_TRUE(form.Modified());
}

TEST_F(ColorForm, OrigLoadAndSave) {
  ScratchDir dir;
  const std::string file = FromHostPath(dir.File("PALETA.TXT"));
  // File components run from 0 to 63, so 63 becomes 255. The blank before Red belongs to the name.
  ScratchDir::Put(dir.File("PALETA.TXT"), "63 0 0 Red\r\n0 0 63\r\n");
  TColorFormDialogs dialogs;
  std::string offeredDir;
  dialogs.OpenFile = [&](const std::string& filter, std::string& name) {
    EXPECT_EQ(filter, "PALETA.TXT|PALETA.TXT|Texty (*.TXT)|*.TXT");
    name = file;
    return true;
  };
  const std::string saved = FromHostPath(dir.File("out.txt"));
  dialogs.SaveFile = [&](const std::string&, const std::string& initialDir, std::string& name) {
    offeredDir = initialDir;
    name = saved;
    return true;
  };
  TFormColor form(dialogs);
  form.SetPalette(SystemColorPalette());
  form.LoadClick();
  ASSERT_EQ(form.RowCount(), 2);
  EXPECT_EQ(form.Cell(TFormColor::kNameColumn, 0), " Red");
  // A line without a name is named by its colour value in the dialog.
  EXPECT_EQ(form.Cell(TFormColor::kNameColumn, 1), std::to_string(RGB(0, 0, 255)));
  EXPECT_EQ(form.PaletteFileName(), file);
  EXPECT_FALSE(form.Modified());

  // Row 1 becomes RGB(8, 0, 255) without a name: 8 / 4 = 2 and 255 / 4 = 63 give the numbers of
  // the saved line, and "1 255" its name. Row 0 already has its leading blank, so none is added.
  form.SetNameCell(1, "");
  form.SelectRow(1);
  form.SetSpinR(8);
  form.SaveClick();
  EXPECT_EQ(offeredDir, file.substr(0, file.find_last_of('\\') + 1));
  EXPECT_FALSE(form.Modified());
  // The empty name becomes the row index, a blank and the blue component.
  EXPECT_EQ(ScratchDir::Contents(dir.File("out.txt")), " 63   0   0 Red\r\n  2   0  63 1 255\r\n");

  form.OrigClick();
  EXPECT_EQ(form.RowCount(), 16);
  EXPECT_EQ(form.PaletteFileName(), "");
  EXPECT_EQ(form.Cell(TFormColor::kNameColumn, 15), "Color 15");
}

TEST_F(ColorForm, OkAsksToSaveAChangedPalette) {
  ScratchDir dir;
  int saves = 0;
  TColorFormDialogs dialogs;
  dialogs.SaveFile = [&](const std::string&, const std::string&, std::string& name) {
    ++saves;
    name = FromHostPath(dir.File("p.txt"));
    return true;
  };
  TFormColor form(dialogs);
  form.SetPalette(SystemColorPalette());
  form.OkClick();
  EXPECT_TRUE(user->Records().empty());  // nothing changed: no question
  form.SelectRow(0);
  form.SetSpinR(0);
  user->QueueAnswers({DialogAnswer::No});
  form.OkClick();
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].text, "Paleta byla změněna - uložit?");
  EXPECT_EQ(saves, 0);
  // After No the palette still counts as changed, so the next OK asks again and this time saves.
  user->QueueAnswers({DialogAnswer::Yes});
  form.OkClick();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(form.ModalResult(), TFormColor::mrOk);
}

TEST_F(ColorForm, NastavBarvickyRefillsTheSystemPaletteOnOk) {
  SetColorFormRunner([](TFormColor& form) {
    form.SelectRow(2);
    form.SetSpinR(10);
    form.SetPaletteFileName("C:\\x.txt");
    form.CancelClick();
  });
  NastavBarvicky();
  EXPECT_EQ(SystemColorPalette()->GetColor(2), RGB(0, 128, 0));  // cancelled
  // With row 2 changed, OK asks about saving. No skips just the file: the system palette still
  // takes the colour and the name, and PaletFile the file name.
  user->AnswerAlways(DialogAnswer::No);
  SetColorFormRunner([](TFormColor& form) {
    form.SelectRow(2);
    form.SetSpinR(10);
    form.SetNameCell(2, "Moje");
    form.SetPaletteFileName("C:\\x.txt");
    form.OkClick();
  });
  NastavBarvicky();
  // The runner is set outside the fixture, so it is taken back here and not left for later tests.
  SetColorFormRunner(nullptr);
  EXPECT_EQ(SystemColorPalette()->GetColor(2), RGB(10, 128, 0));
  EXPECT_EQ(SystemColorPalette()->GetColorName(2), "Moje");
  EXPECT_EQ(SystemColorPalette()->ElementsCount(), 16);
  EXPECT_EQ(PaletFile, "C:\\x.txt");
}

TEST_F(ColorForm, CellsAreFramedAndSwatchesFilled) {
  TFormColor form;
  form.SetPalette(SystemColorPalette());
  RecordingCanvas canvas({300, 300});
  // A swatch is filled first and framed after, so the fill can't cover the frame. The last
  // argument picks the frame: true gives width 2 in red, false width 1 in grey.
  form.DrawCell(canvas, TFormColor::kSwatchColumn, 11, {35, 20, 90, 40}, true);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].Op, CanvasOp::FillRect);
  EXPECT_EQ(canvas.Calls()[0].Brush.Color, RGB(255, 0, 0));
  EXPECT_EQ(canvas.Calls()[1].Op, CanvasOp::Rectangle);
  // TColor keeps red in the low byte, so 0x0000FF is red.
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, TColor(0x0000FF));
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 2);
  canvas.ClearCalls();
  form.DrawCell(canvas, TFormColor::kNameColumn, 11, {90, 20, 210, 40}, false);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].Op, CanvasOp::TextOut);
  EXPECT_EQ(canvas.Calls()[0].Text, "Color 11");
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, TColor(0xA0A0A0));
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 1);
}

}  // namespace
}  // namespace ulmar::test

// Every kind of script-built control on one form in Qt: each shows as its widget, the tree
// opens lazily when the user opens a node on screen, a check box ticked in the list view
// runs its change script, and a screenshot of the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "model/values/type_elements.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "shell/forms/form_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// One long script builds the form, and the checks then look at the Qt widgets behind its controls.
// SetUp puts an element named Druhy with four boolean children under root, and several list-like
// controls take it as their input. Place produces the lines that create and position a control,
// the test gathers them into a single Run, and Widget leads from a control's script name back to
// its QWidget. The later steps act on the same form in sequence, so the state left by one, such as
// a freed element or an opened node, is what the next one starts from.
class ScriptControlsQtTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    auto* kinds = New<TOwnerEntity>();
    kinds->SetName("Druhy");
    // BK is the only name that starts with B, so it alone is created true; the later checks on
    // item 1 rest on that and on this order.
    for (const char* name : {"SM", "BK", "DB", "JD"})
      kinds->AddElement(TBooleanElement::Create(name, name[0] == 'B'));
    root->AddElement(kinds);
  }
  void TearDown() override {
    // The form hangs under root and not in a fixture member, so it is looked up by name. If a test
    // stopped before creating it, the lookup gives null and nothing is freed.
    if (TElement* form = root->FindElementName("okno")) root->FreeElement(form);
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }
  // The path is form, tool, control, widget. Neither lookup is tested for null and the tool is
  // cast statically, so the name must belong to a control tool the script has already created.
  QWidget* Widget(const char* name) {
    auto* form = dynamic_cast<TFormTool*>(root->FindElementName("okno"));
    return WidgetOf(*static_cast<TControlTool*>(form->GetToolByName(name))->Control());
  }
  std::unique_ptr<ScopedQtGui> qt;
};

// Places a control: class, name, left, top, width, height.
std::vector<std::string> Place(const char* cls, const char* name, int left, int top, int width,
                               int height) {
  // For the label popis at left 10, the lines start with F.CREATETOOL(TUlmar_Label, popis) and
  // F.TTools.popis.Left = {10}. They address the form as F, so F must be bound before they run.
  const std::string at = std::string("F.TTools.") + name + ".";
  return {std::string("F.CREATETOOL(") + cls + ", " + name + ")",
          at + "Left = {" + std::to_string(left) + "}", at + "Top = {" + std::to_string(top) + "}",
          at + "Width = {" + std::to_string(width) + "}",
          at + "Height = {" + std::to_string(height) + "}"};
}

TEST_F(ScriptControlsQtTest, EveryKindShowsAndTakesTheUsersInput) {
  // These lines must stay in front: they create the form, declare F and bind it, and everything
  // added later goes through F.
  std::vector<std::string> script{
      "ACTIVEELEMENT.CREATEELEMENT(TFormTool, okno)", "F:TFormTool",     "F = ACTIVEELEMENT.okno",
      "F.Caption = 'Všechny ovládací prvky'",         "F.Width = {640}", "F.Height = {430}"};
  // Lines run in the order of the add calls, so a control's properties have to be added after the
  // Place that creates it.
  auto add = [&](std::vector<std::string> lines) {
    script.insert(script.end(), lines.begin(), lines.end());
  };
  add(Place("TUlmar_Label", "popis", 10, 12, 55, 20));
  add({"F.TTools.popis.Caption = 'Porost:'"});
  add(Place("TUlmar_Edit", "jmeno", 70, 8, 150, 24));
  add({"F.TTools.jmeno.Text = '12a'"});
  add(Place("TUlmar_Button", "pridat", 230, 8, 90, 26));
  add({"F.TTools.pridat.Caption = 'Přidat'"});
  add(Place("TUlmar_CheckBox", "zalozit", 10, 40, 150, 22));
  add({"F.TTools.zalozit.Caption = 'Založit'", "F.TTools.zalozit.Checked = 'True'"});
  add(Place("TUlmar_RadioButton", "jen", 170, 40, 150, 22));
  add({"F.TTools.jen.Caption = 'Jen vybrané'"});
  add(Place("TUlmar_RadioGroup", "drevina", 10, 70, 200, 70));
  // ItemIndex comes after both NextItem lines, so there are items to select by then.
  add({"F.TTools.drevina.Caption = 'Dřevina'", "F.TTools.drevina.NextItem = 'Smrk'",
       "F.TTools.drevina.NextItem = 'Buk'", "F.TTools.drevina.ItemIndex = {1}"});
  add(Place("TUlmar_ComboBox", "druh", 220, 70, 140, 24));
  add({"F.TTools.druh.Input = ACTIVEELEMENT.Druhy"});
  add(Place("TUlmar_Memo", "poznamka", 370, 8, 260, 60));
  add({"F.TTools.poznamka.NextText = 'První řádek'", "F.TTools.poznamka.NextText = 'Druhý'"});
  add(Place("TUlmar_Gauge", "prubeh", 370, 75, 260, 20));
  add({"F.TTools.prubeh.Progress = {60}", "F.TTools.prubeh.ForeColor = {32768}"});
  add(Place("TUlmar_StringGrid", "mrizka", 370, 100, 260, 50));
  add(Place("TUlmar_Panel", "panel", 10, 150, 200, 60));
  add({"F.TTools.panel.Caption = 'Panel'", "F.TTools.panel.Color = {16777164}"});
  add(Place("TUlmar_Splitter", "delic", 213, 150, 4, 60));
  add(Place("TUlmar_ScrollBox", "posuv", 220, 150, 140, 60));
  add(Place("TUlmar_ListBox", "seznam", 10, 220, 140, 100));
  add({"F.TTools.seznam.Input = ACTIVEELEMENT.Druhy"});
  add(Place("TUlmar_CheckListBox", "vyber", 160, 220, 140, 100));
  // The ticks are taken from the Value property of the elements, which is why BK is expected
  // ticked and SM not.
  add({"F.TTools.vyber.CheckByProperty = 'True'", "F.TTools.vyber.CheckPropertyName = 'Value'",
       "F.TTools.vyber.Input = ACTIVEELEMENT.Druhy"});
  add(Place("TUlmar_TreeView", "strom", 310, 160, 150, 250));
  add({"F.TTools.strom.Input = ACTIVEELEMENT"});
  add(Place("TUlmar_ListView", "pohled", 470, 160, 160, 250));
  // The added column shows Value and is read below as text(1), while the check box sits in column
  // 0. Visible is set in the very last line, after the controls have been created and filled.
  add({"F.TTools.pohled.ViewStyle = 'vsReport'", "F.TTools.pohled.CheckBoxes = 'True'",
       "F.TTools.pohled.Columns.NextColumnName = 'Hodnota'",
       "F.TTools.pohled.Columns.LastColumn.PropertyName = 'Value'",
       "F.TTools.pohled.Columns.LastColumn.Width = {60}",
       "F.TTools.pohled.OnChangeScript = 'zmena.kel'",
       "F.TTools.pohled.Input = ACTIVEELEMENT.Druhy", "F.Visible = 'True'"});
  // The main script never creates zmeneno itself, so finding it later proves that the change
  // script ran.
  script_lines["zmena.kel"] = {"ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, zmeneno)"};
  Run(script);

  EXPECT_EQ(qobject_cast<QLabel*>(Widget("popis"))->text(), "Porost:");
  EXPECT_EQ(qobject_cast<QLineEdit*>(Widget("jmeno"))->text(), "12a");
  EXPECT_TRUE(qobject_cast<QPushButton*>(Widget("pridat")));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(Widget("zalozit"))->isChecked());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(Widget("jen")));
  // The search covers only the children of the group box, so the separate radio button jen is not
  // counted.
  EXPECT_EQ(qobject_cast<QGroupBox*>(Widget("drevina"))->findChildren<QRadioButton*>().size(), 2);
  EXPECT_EQ(qobject_cast<QComboBox*>(Widget("druh"))->count(), 4);
  // NextText ends its line with a break, hence the trailing newline after the second line.
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(Widget("poznamka"))->toPlainText(),
            QString::fromUtf8(u8"První řádek\nDruhý\n"));
  EXPECT_EQ(qobject_cast<QProgressBar*>(Widget("prubeh"))->value(), 60);
  EXPECT_EQ(qobject_cast<QTableWidget*>(Widget("mrizka"))->columnCount(), 2);
  EXPECT_TRUE(Widget("panel"));
  EXPECT_TRUE(Widget("delic"));
  EXPECT_TRUE(Widget("posuv"));
  EXPECT_EQ(qobject_cast<QListWidget*>(Widget("seznam"))->count(), 4);
  auto* checks = qobject_cast<QListWidget*>(Widget("vyber"));
  ASSERT_EQ(checks->count(), 4);
  EXPECT_EQ(checks->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(checks->item(0)->checkState(), Qt::Unchecked);

  // The user opens the top node on screen: its children are read only now.
  auto* tree = qobject_cast<QTreeWidget*>(Widget("strom"));
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* top = tree->topLevelItem(0);
  EXPECT_EQ(top->childCount(), 1) << "a placeholder";
  // expandItem emits the same expanded signal as a click on the arrow, and the children are loaded
  // within this call: the placeholder gives way to one item per element under root.
  tree->expandItem(top);
  EXPECT_EQ(top->childCount(), root->ElementsCount());
  // Druhy is found by its text, so the test does not depend on its position under root.
  for (int i = 0; i < top->childCount(); ++i)
    if (top->child(i)->text(0) == "Druhy") tree->expandItem(top->child(i));
  tree->setCurrentItem(top);
  QTreeWidgetItem* shown_kinds = nullptr;
  for (int i = 0; i < top->childCount(); ++i)
    if (top->child(i)->text(0) == "Druhy") shown_kinds = top->child(i);
  ASSERT_NE(shown_kinds, nullptr);
  EXPECT_EQ(shown_kinds->childCount(), 4);
  // An element freed and the tree re-synchronised: its item goes, the others stay open.
  Run({"ACTIVEELEMENT.Druhy.JD.FREE()", "ACTIVEELEMENT.okno.TTools.strom.Check = 'True'"});
  // Four kinds less JD leaves three. The pointer was taken before the re-synchronisation, so this
  // also relies on the item being kept and not rebuilt.
  EXPECT_EQ(shown_kinds->childCount(), 3);
  EXPECT_TRUE(shown_kinds->isExpanded());

  auto* view = qobject_cast<QTreeWidget*>(Widget("pohled"));
  // Only strom was told to re-synchronise after JD was freed, so this view still has the four rows
  // it was filled with.
  ASSERT_EQ(view->topLevelItemCount(), 4);
  EXPECT_EQ(view->topLevelItem(1)->text(1), "True");
  // Setting the state in code emits itemChanged as a click would. Pump follows before the check,
  // so a script that is queued and not run at once still counts.
  view->topLevelItem(2)->setCheckState(0, Qt::Checked);
  Pump();
  EXPECT_NE(root->FindElementName("zmeneno"), nullptr) << "the change script ran";

  QApplication::processEvents();
  auto* form = dynamic_cast<TFormTool*>(root->FindElementName("okno"));
  const QImage shot = WidgetOf(*form->Form())->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("shell_controls.png")), "PNG"));
}

}  // namespace
}  // namespace ulmar::test

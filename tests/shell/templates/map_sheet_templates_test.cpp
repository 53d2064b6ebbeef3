// Map-sheet templates: a desktop written as a definition and read back equal, a long text
// with line breaks among its values; the amendment's info view and removals; a sheet built
// for one SMO-10 sheet; and definitions from outside that ask for more than a layout.
#include <algorithm>
#include <fstream>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/sheets/smo.h"
#include "exchange/layers/layer_script.h"
#include "model/classes/published_property.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/gui/dialogs.h"
#include "shell/templates/composition_script.h"
#include "shell/templates/desktop_text_writer.h"
#include "shell/templates/map_sheet_filler.h"
#include "shell/templates/template_generator.h"
#include "shell/templates/template_rules.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Each element as class, name, the properties a template sets and, for a view, its layers.
std::vector<std::string> Describe(TEntity& desktop) {
  // The result starts with the desktop itself and goes on with its direct children in order, so
  // comparing two results also compares the order. Children whose class TemplateClass turns down
  // are left out. A nested desktop gives one entry without its contents; a test that needs those
  // calls this again on the nested one.
  std::vector<std::string> out;
  auto one = [&out](TElement& e) {
    std::string text = e.ClassName() + " " + e.GetName();
    // A property is listed when looking it up by name through TemplateProperty returns this same
    // descriptor. A name that a template may not set, or that resolves to another descriptor, is
    // skipped.
    for (const PropInfo* p : e.ClassType()->Properties())
      if (TemplateProperty(e, p->Name) == p)
        text += " " + p->Name + "=" + e.GetPropertyStringByName(p->Name);
    if (auto* view = dynamic_cast<TView*>(&e))
      if (auto* script = dynamic_cast<TModelScript*>(view->GetModelScript()))
        for (int i = 0; i < script->ElementsCount(); ++i)
          if (auto* layer = dynamic_cast<TLayerScript*>(script->Get(i))) {
            // A layer without parameters comes out as [LIN=a.blk], the form the amendment test
            // searches for.
            text += " [" + layer->GetName() + "=" + layer->Path;
            for (const auto& [n, v] : layer->PropertyPairs()) text += " " + n + "=" + v;
            text += "]";
          }
    out.push_back(text);
  };
  one(desktop);
  for (int i = 0; i < desktop.ElementsCount(); ++i)
    if (TemplateClass(desktop.Get(i)->ClassName())) one(*desktop.Get(i));
  return out;
}

class Templates : public ShellTest {
protected:
  // Binary mode keeps the \r\n of the definitions as given. The stream is a temporary that closes
  // at the end of its statement, so the file is complete when its path is returned. Writing the
  // same name again replaces the content, which several tests use to change a template between two
  // runs.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
    return dir.File(name);
  }
  // The generator is released on return while the desktop passes to the caller's pointer. The
  // result is empty when there is no file to read, so tests assert it before use.
  ElementPtr<TDesktop> Read(const std::string& file, double dx = 0, double dy = 0) {
    ElementPtr<TMSTemplateGenerator> g(New<TMSTemplateGenerator>());
    g->FileName = file;
    g->DeltaX = dx;
    g->DeltaY = dy;
    g->DoIt();
    return ElementPtr<TDesktop>(g->GetDesktop());
  }
  // A sheet: a view at 1:10 000 with two layers, a long text of several lines, a frame.
  ElementPtr<TDesktop> Sheet() {
    ElementPtr<TDesktop> desktop(New<TDesktop>());
    desktop->SetName("LIST");
    desktop->SetByDoubleRect({0, 0, 0.42, 0.297});
    auto* view = New<TView>();
    view->SetName("SMO10");
    view->SetByDoubleRect({0.02, 0.02, 0.4, 0.25});
    view->SetScale(10000);
    auto* script = dynamic_cast<TModelScript*>(view->GetModelScript());
    // The order of these calls is the order in the written file: the !Barva line has to stand
    // between LIN and ARE, as the first test checks.
    script->AddLayerOrParameter("LIN", "data\\cesty.blk");
    script->AddLayerOrParameter("!Barva", "3");
    script->AddLayerOrParameter("ARE", "+porosty\\*.shp");
    desktop->AddElement(view);
    auto* text = New<TText>();
    text->SetName("POZNAMKA");
    std::string long_text;
    // Ninety rounds add 10 characters and every tenth adds 11 (nine visible ones and the line
    // break), so the length is 900 + 110 = 1010. The size check after reading back relies on this
    // and counts ř and á as one byte each.
    for (int i = 0; i < 100; ++i) long_text += (i % 10 == 9) ? "řádek 50%\r\n" : "0123456789";
    text->Text = long_text;
    text->SetByDoubleRect({0.02, 0.26, 0.2, 0.27});
    desktop->AddElement(text);
    auto* frame = New<TDrawRectangle>();
    frame->SetByDoubleRect({0.01, 0.01, 0.41, 0.287});
    frame->PenWidth = 0.0005;
    desktop->AddElement(frame);
    return desktop;
  }

  ScratchDir dir;
  // Collects the messages meant for the user, so an empty Texts() shows that a run reported
  // nothing.
  ScopedHeadlessUser user;
};

TEST_F(Templates, ADesktopWrittenAndReadBackIsEqual) {
  ElementPtr<TDesktop> sheet = Sheet();
  ElementPtr<TDeskTopSaveToText> writer(New<TDeskTopSaveToText>());
  writer->MSDFileName = dir.File("list.msd");
  writer->SetInput(sheet.get());
  writer->DoIt();
  const std::string text = ScratchDir::Contents(dir.File("list.msd"));
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test: the header and the name must open the file.
  EXPECT_EQ(text.rfind("[TDesktop]\r\nNAME=LIST\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("LIN=data\\cesty.blk\r\n!Barva=3\r\nARE=+porosty\\*.shp\r\n"),
            std::string::npos);
  // The percent sign is written as %25 and the line break as %0D%0A, so the whole text stays on
  // one line of the definition and the digits of the next round follow directly.
  EXPECT_NE(text.find("řádek 50%25%0D%0A0123"), std::string::npos);
  ElementPtr<TDesktop> back = Read(dir.File("list.msd"));
  ASSERT_TRUE(back);
  EXPECT_EQ(Describe(*back), Describe(*sheet));
  auto* note = dynamic_cast<TText*>(back->FindElementName("POZNAMKA"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Text.size(), 1010u);  // nothing cut at 250
  EXPECT_EQ(note->Text, dynamic_cast<TText*>(sheet->FindElementName("POZNAMKA"))->Text);
  EXPECT_TRUE(user->Texts().empty()) << ::testing::PrintToString(user->Texts());
}

// What nested desktops hold is written too, depth first, and comes back beside its desktop.
TEST_F(Templates, ANestedDesktopsElementsAreWrittenToo) {
  ElementPtr<TDesktop> sheet = Sheet();
  auto* legend = New<TDesktop>();
  legend->SetName("LEGENDA");
  legend->SetByDoubleRect({0.3, 0.26, 0.41, 0.29});
  auto* note = New<TText>();
  note->SetName("VYSVETLIVKA");
  note->Text = "Porost";
  note->SetByDoubleRect({0.31, 0.27, 0.4, 0.28});
  legend->AddElement(note);
  auto* inner = New<TDesktop>();
  inner->SetName("ZNACKY");
  auto* mark = New<TDrawRectangle>();
  mark->SetName("ZNACKA");
  mark->SetByDoubleRect({0.32, 0.27, 0.33, 0.28});
  inner->AddElement(mark);
  legend->AddElement(inner);
  sheet->AddElement(legend);
  ElementPtr<TDeskTopSaveToText> writer(New<TDeskTopSaveToText>());
  writer->MSDFileName = dir.File("nested.msd");
  writer->SetInput(sheet.get());
  writer->DoIt();
  ElementPtr<TDesktop> back = Read(dir.File("nested.msd"));
  ASSERT_TRUE(back);
  std::vector<std::string> deep = Describe(*sheet);
  // The sheet's description already has the line for legend, and legend's has the line for inner.
  // Skipping the first entry of each nested description keeps those two from being counted twice;
  // the entry is there even for an empty desktop, so begin() + 1 is valid.
  for (TDesktop* d : {legend, inner}) {
    const std::vector<std::string> more = Describe(*d);
    deep.insert(deep.end(), more.begin() + 1, more.end());
  }
  std::vector<std::string> read = Describe(*back);
  // Reading back flattens the tree into one desktop, in an order that differs from the list put
  // together here. Sorting both sides compares the contents, duplicates included, and leaves the
  // order out.
  std::sort(deep.begin(), deep.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, deep);
  auto* text = dynamic_cast<TText*>(back->FindElementName("VYSVETLIVKA"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "Porost");
  EXPECT_NE(back->FindElementName("ZNACKA"), nullptr);
}

// The creator's map sheet is published: a script sets it, and so the input.
TEST_F(Templates, TheCreatorsMapSheetIsSetByAScript) {
  auto* space = New<TMapSpace>();
  space->SetName("list");
  root->AddElement(space);
  // The second line addresses tvurce by name, so it depends on the first having created it under
  // the active element.
  Run({"ACTIVEELEMENT.CREATEELEMENT(TMapCreator, tvurce)",
       "ACTIVEELEMENT.tvurce.MapSpace = ACTIVEELEMENT.list"});
  auto* creator = dynamic_cast<TMapCreator*>(root->FindElementName("tvurce"));
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->GetMapSpace(), space);
  EXPECT_EQ(creator->GetInput(), space);
  EXPECT_EQ(Run({"ACTIVEELEMENT.tvurce.MapSpace.Name"}), std::vector<std::string>{"list"});
}

TEST_F(Templates, TheShiftMovesEveryElementPlaced) {
  // The headers here lack the leading T in two places and the desktop's properties are in
  // capitals, so the test also covers reading those spellings.
  const std::string file =
      Write("a.msd",
            "; a comment\r\n[Text]\r\nTEXT=before the desktop\r\nEND\r\n"
            "[Desktop]\r\nMINX=0\r\nMINY=0\r\nMAXX=1\r\nMAXY=1\r\nEND\r\n\r\n"
            "[TDrawRectangle]\r\nMinX=0.1\r\nMinY=0.1\r\nMaxX=0.2\r\nMaxY=0.2\r\n"
            "END\r\n");
  // With a shift of 10 and 20, the desktop's corner goes from 0 to 10 and the rectangle's from
  // 0.1, 0.1 to 10.1, 20.1. A value of 20.1 for X would mean that the shift was applied a second
  // time through the desktop that holds the rectangle.
  ElementPtr<TDesktop> desktop = Read(file, 10, 20);
  ASSERT_TRUE(desktop);
  EXPECT_DOUBLE_EQ(desktop->GetMinX(), 10);
  ASSERT_EQ(desktop->ElementsCount() > 0, true);
  TRectEntity* frame = nullptr;
  // The block gives the rectangle no name, so it is found by its class.
  for (int i = 0; i < desktop->ElementsCount(); ++i)
    if (auto* r = dynamic_cast<TDrawRectangle*>(desktop->Get(i))) frame = r;
  ASSERT_NE(frame, nullptr);
  EXPECT_DOUBLE_EQ(frame->GetMinX(), 10.1);
  EXPECT_DOUBLE_EQ(frame->GetMinY(), 20.1);
  EXPECT_EQ(desktop->FindElementName("TText"), nullptr);  // the text before it is dropped
  // A missing file is no error and gives no desktop.
  EXPECT_FALSE(Read(dir.File("missing.msd")));
  EXPECT_TRUE(user->Texts().empty()) << ::testing::PrintToString(user->Texts());
}

TEST_F(Templates, TheAmendmentAddsAnInfoViewAndRemovesUpToTheFirstGap) {
  const std::string file = Write("b.msd",
                                 "[TDesktop]\r\nEND\r\n[TText]\r\nNAME=A\r\nEND\r\n"
                                 "[TText]\r\nNAME=B\r\nEND\r\n[TText]\r\nNAME=C\r\nEND\r\n");
  // The amendment shares the definition's base name and lies beside it. The tail of a layer key is
  // dropped: LIN1 and LIN2 both become LIN and AREx becomes ARE, which lets one kind appear
  // several times under different keys. Removal counts up from ELEMENT0 and stops at the first
  // number not found: A and C go, ELEMENT2 is absent, and so ELEMENT3=B is not reached.
  Write("b.MSI",
        "[INFOVIEW]\r\nScale=5000\r\nLIN1=a.blk\r\nLIN2=b.blk\r\nAREx=c.shp\r\n"
        "[REMOVE]\r\nELEMENT0=A\r\nELEMENT1=C\r\nELEMENT3=B\r\n");
  ElementPtr<TDesktop> desktop = Read(file);
  ASSERT_TRUE(desktop);
  EXPECT_EQ(desktop->FindElementName("A"), nullptr);
  EXPECT_EQ(desktop->FindElementName("C"), nullptr);
  EXPECT_NE(desktop->FindElementName("B"), nullptr);
  auto* view = dynamic_cast<TView*>(desktop->FindElementName("INFOVIEW"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetScale(), 5000);
  const std::vector<std::string> d = Describe(*desktop);
  // The info view is added after the definition's own elements, hence the last entry, with its
  // layers in the order of the file.
  EXPECT_NE(d.back().find("[LIN=a.blk] [LIN=b.blk] [ARE=c.shp]"), std::string::npos) << d.back();
  // ELEMENT0 missing removes nothing though ELEMENT1 is there.
  Write("b.MSI", "[REMOVE]\r\nELEMENT1=B\r\n");
  EXPECT_NE(Read(file)->FindElementName("B"), nullptr);
}

TEST_F(Templates, ASheetIsFilledForOneSmoTenSheet) {
  ElementPtr<TDesktop> sheet = Sheet();
  ElementPtr<TDeskTopSaveToText> writer(New<TDeskTopSaveToText>());
  writer->MSDFileName = dir.File("smo10.msd");
  writer->SetInput(sheet.get());
  writer->DoIt();
  // This root hides the fixture's member of the same name for the rest of the test. It holds the
  // tree that ten points into, so it has to outlive every use of ten.
  ElementPtr<TSMO> root(New<TSMO>());
  TSMO_10* ten = root->Add_SMO_50_ByName(24, 52, "AB", "Alpha")->Add_SMO_10_ByCR(2, 6);
  ASSERT_NE(ten, nullptr);
  // The view's scale is kept; a view without one takes the sheet's.
  auto* view = dynamic_cast<TView*>(sheet->FindElementName("SMO10"));
  // Zero means that the view has no scale. The next DoIt overwrites smo10.msd with it, so the
  // 10000 checked on the filled view comes from the SMO-10 sheet and not from the template.
  view->SetScale(0);
  writer->DoIt();
  ElementPtr<TMapCreator> creator(New<TMapCreator>());
  creator->SetMapSpace(ten);
  creator->TemplateName = dir.File("smo10.msd");
  creator->DataDirectory = dir.Path().string();
  creator->FillGraphics = false;
  creator->DoIt();
  // The test takes over the sheet that the creator made; the cast leaves the pointer empty if the
  // output is missing or of another class.
  ElementPtr<TDesktop> filled(dynamic_cast<TDesktop*>(creator->GetOutput()));
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->GetMapSpace(), ten);
  auto* target = dynamic_cast<TView*>(filled->FindElementName("SMO10"));
  ASSERT_NE(target, nullptr);
  // The target view is centred on the sheet: its model centre is the midpoint of the sheet's
  // extent in both directions.
  EXPECT_DOUBLE_EQ(target->GetModelCenterX(), (ten->GetMinX() + ten->GetMaxX()) / 2);
  EXPECT_DOUBLE_EQ(target->GetModelCenterY(), (ten->GetMinY() + ten->GetMaxY()) / 2);
  EXPECT_EQ(target->GetScale(), 10000);
  // Written again and read back, the filled sheet is the same.
  writer->SetInput(filled.get());
  writer->MSDFileName = dir.File("filled.msd");
  writer->DoIt();
  EXPECT_EQ(Describe(*Read(dir.File("filled.msd"))), Describe(*filled));
  // A sheet without the target view is said.
  sheet->FreeElement(view);
  // The view has just been destroyed, so its pointer must not be used from here on. The template
  // is written under the name the creator already has, and its second run therefore meets a
  // definition without the target view.
  writer->SetInput(sheet.get());
  writer->MSDFileName = dir.File("smo10.msd");
  writer->DoIt();
  creator->DoIt();
  ElementPtr<TDesktop> without(dynamic_cast<TDesktop*>(creator->GetOutput()));
  EXPECT_EQ(user->Texts().back(), "Pro " + ten->GetName() + " nebyl nalezen cílový pohled");
}

TEST_F(Templates, ADefinitionAskingForMoreThanALayoutIsRefusedLineByLine) {
  // The messages tell the reasons apart: a class that is not known, a known class that does not
  // belong in a template, a property that exists but may not be set, and a property that is not
  // registered.
  struct Case {
    const char* block;
    const char* message;  // the problem after "<file>, řádek <n>: "
    int line;
  } cases[] = {
      {"[TNoSuchThing]\r\nA=1\r\nEND", "neznámá třída TNoSuchThing", 3},
      {"[TPrint]\r\nFileName=x.pdf\r\nEND", "třída TPrint do šablony nepatří", 3},
      {"[Raster]\r\nEND", "třída Raster do šablony nepatří", 3},
      {"[TView]\r\nREADMODEL=TRUE\r\nEND", "TView: vlastnost READMODEL ze šablony nastavit nelze",
       4},
      {"[TText]\r\nNEXTELEMENT=1\r\nEND", "TText: vlastnost NEXTELEMENT ze šablony nastavit nelze",
       4},
      {"[TView]\r\nELEMENT=TFreeAll\r\nEND", "neznámý řádek modelu pohledu ELEMENT", 4},
      {"[TView]\r\nRUN script.kel\r\nEND", "řádek není parametr (RUN script.kel)", 4},
      {"[TText]\r\nNOSUCH=1\r\nEND", "TText: Neregistrovaná vlastnost NOSUCH", 4},
      {"[TDeskTopFile]\r\nFileName=@SELF@\r\nEND", "soubor @SELF@ zahrnuje sám sebe", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    // Messages of the previous case are dropped, so that Texts()[0] below belongs to this one.
    user->Clear();
    std::string block = c.block;
    const std::string file = dir.File("hostile.msd");
    // The path is known only at run time, so the six-character mark is replaced by it in the block
    // and in the expected message. Cases without the mark pass unchanged.
    if (const size_t at = block.find("@SELF@"); at != std::string::npos) block.replace(at, 6, file);
    std::string message = c.message;
    if (const size_t at = message.find("@SELF@"); at != std::string::npos)
      message.replace(at, 6, file);
    Write("hostile.msd", "[TDesktop]\r\nEND\r\n" + block + "\r\n[TText]\r\nNAME=AFTER\r\nEND\r\n");
    ElementPtr<TDesktop> desktop = Read(file);
    ASSERT_TRUE(desktop);
    ASSERT_FALSE(user->Texts().empty());
    EXPECT_EQ(user->Texts()[0], file + ", řádek " + std::to_string(c.line) + ": " + message);
    // Reading goes on: the section after it is there.
    EXPECT_NE(desktop->FindElementName("AFTER"), nullptr);
    // Checked for every case: a refused section must not leave an element of a barred class on the
    // desktop, whatever was reported about it.
    for (int i = 0; i < desktop->ElementsCount(); ++i)
      EXPECT_TRUE(TemplateClass(desktop->Get(i)->ClassName())) << desktop->Get(i)->ClassName();
  }
}

TEST_F(Templates, ACompositionSetsTextsAsksForThemAndRunsNoForeignTool) {
  ElementPtr<TDesktop> sheet = Sheet();
  for (const char* name : {"NAZEV", "CISLO", "CESTA"}) {
    auto* text = New<TText>();
    text->SetName(name);
    sheet->AddElement(text);
  }
  // A value starting with ?: is put to the user with the quoted text as the offer, and one
  // starting with !: is evaluated, here giving the desktop's name LIST. Other values are taken as
  // they stand. A line without an object name addresses the desktop itself, which is why MaxX
  // resizes it and TFreeAll is looked up as one of its properties.
  const std::string file = Write("list.msc",
                                 "NAZEV.Text=?:'Název listu'\r\n"        // 1
                                 "CISLO.Text=!:Name\r\n"                 // 2
                                 "CESTA.Text=C:\\mapy\\x\r\n"            // 3
                                 "MaxX=0.5\r\n"                          // 4
                                 "TFreeAll=SMO10\r\n"                    // 5
                                 "TMoveElement=Parent\r\n"               // 6
                                 "NIC.Text=x\r\n"                        // 7
                                 "NAZEV.NextElement=1\r\n"               // 8
                                 "a comment without an equals sign\r\n"  // 9
                                 "QUERYTEXTDLG\r\n");                    // 10
  std::vector<std::string> offered;
  // Queued before DoIt, because the dialog opens in the middle of the run at QUERYTEXTDLG. The
  // loop reads Edit0, Edit1 and so on until a number has no field; a single text was asked for, so
  // one offer is expected.
  gui->QueueResponder([&offered](TForm& form) {
    for (int i = 0;
         auto* edit = dynamic_cast<TEdit*>(form.FindComponent("Edit" + std::to_string(i))); ++i)
      offered.push_back(edit->Text());
    dynamic_cast<TEdit*>(form.FindComponent("Edit0"))->UserSetText("Hájenka");
    return mrOk;
  });
  ElementPtr<TMSCInterpret> msc(TMSCInterpret::Create(file));
  msc->SetInput(sheet.get());
  msc->DoIt();
  // The script works on the sheet in place: the output is the input itself and not a second
  // desktop to release.
  EXPECT_EQ(msc->GetOutput(), sheet.get());
  auto text = [&](const char* name) {
    return dynamic_cast<TText*>(sheet->FindElementName(name))->Text;
  };
  EXPECT_EQ(offered, std::vector<std::string>{"Název listu"});
  EXPECT_EQ(text("NAZEV"), "Hájenka");
  EXPECT_EQ(text("CISLO"), "LIST");
  EXPECT_EQ(text("CESTA"), "C:\\mapy\\x");  // no drive letter taken for a prefix
  EXPECT_DOUBLE_EQ(sheet->GetMaxX(), 0.5);
  EXPECT_NE(sheet->FindElementName("SMO10"), nullptr);  // TFreeAll never ran
  const std::string head = "Čtení souboru " + file + "\r\nChyba na řádku ";
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{
                               head + "5: neznámá vlastnost (TFreeAll)",
                               head + "6: neznámý objekt (Parent)",
                               head + "7: neznámý objekt (NIC)",
                               head + "8: neznámá vlastnost (NextElement)",
                           }));
}

// The filler fills the texts asking for an expression and, with graphics, runs the
// composition script beside the template (".M3C" before ".MSC") on the sheet built.
TEST_F(Templates, TheFillerFillsTheTextsAndRunsTheComposition) {
  const std::string file =
      Write("list.msd",
            "[TDesktop]\r\nNAME=LIST\r\nMaxX=0.42\r\nMaxY=0.297\r\nEND\r\n"
            "[TView]\r\nNAME=MAIN\r\nScale=10000\r\nMinX=0.02\r\nMinY=0.02\r\nMaxX=0.4\r\nMaxY=0."
            "25\r\nEND\r\n"
            "[TText]\r\nNAME=LISTNAME\r\nText=!:MapSpace.Name\r\nEND\r\n"
            "[TText]\r\nNAME=BADPATH\r\nText=!:NOSUCH(x).Name\r\nEND\r\n"
            "[TText]\r\nNAME=NAZEV\r\nEND\r\n[TText]\r\nNAME=AUTOR\r\nEND\r\n");
  Write("list.msc",
        "NAZEV.Text=?:'Porostní mapa'\r\nAUTOR.Text=!:Name\r\nQUERYTEXTDLG\r\n"
        "NOSUCH.Text=x\r\n");
  auto* space = New<TMapSpace>();  // the series' own, as an SMO sheet is
  root->AddElement(space);
  space->SetName("Hájenka 3");
  space->SetByDoubleRect({-700000, -1100000, -699000, -1099000});
  std::vector<std::string> offered;
  gui->QueueResponder([&offered](TForm& form) {
    offered.push_back(dynamic_cast<TEdit*>(form.FindComponent("Edit0"))->Text());
    dynamic_cast<TEdit*>(form.FindComponent("Edit0"))->UserSetText("Mapa porostů");
    return mrOk;
  });
  ElementPtr<TMapCreator> creator(New<TMapCreator>());
  creator->SetMapSpace(space);
  creator->TemplateName = file;
  creator->DataDirectory = dir.Path().string();
  creator->DoIt();
  ElementPtr<TDesktop> sheet(dynamic_cast<TDesktop*>(creator->GetOutput()));
  ASSERT_TRUE(sheet);
  auto text = [&](const char* name) {
    return dynamic_cast<TText*>(sheet->FindElementName(name))->Text;
  };
  // Both expressions start from the desktop: MapSpace.Name in the template reaches the name of the
  // space given to the creator, while Name in the composition script gives the desktop's own name.
  EXPECT_EQ(text("LISTNAME"), "Hájenka 3");
  EXPECT_EQ(text("AUTOR"), "LIST");
  EXPECT_EQ(offered, std::vector<std::string>{"Porostní mapa"});
  EXPECT_EQ(text("NAZEV"), "Mapa porostů");
  auto* view = dynamic_cast<TView*>(sheet->FindElementName("MAIN"));
  // The midpoint of the space's extent in X: (-700000 + -699000) / 2 = -699500.
  EXPECT_DOUBLE_EQ(view->GetModelCenterX(), -699500);
  // A path that finds nothing leaves its text and says so; the script's bad line is named.
  EXPECT_EQ(text("BADPATH"), "!:NOSUCH(x).Name");
  // The order is fixed: the filler works through the template's own expressions before it runs the
  // composition script, so BADPATH comes first and the script's line second.
  ASSERT_EQ(user->Texts().size(), 2u) << ::testing::PrintToString(user->Texts());
  EXPECT_EQ(user->Texts()[0].rfind("BADPATH: ", 0), 0u) << user->Texts()[0];
  // The message has the extension in capitals though the test wrote list.msc, so the test expects
  // both spellings to reach the same file.
  EXPECT_EQ(user->Texts()[1], "Čtení souboru " + dir.File("list.MSC") +
                                  "\r\nChyba na řádku 4: neznámý objekt (NOSUCH)");
  // An ".M3C" beside it is run instead; without graphics no script runs at all.
  user->Clear();
  // Both scripts now lie beside the template. This one opens no dialog, so no responder is queued
  // for the run, and the quotes around the value are not part of the text.
  Write("list.M3C", "AUTOR.Text='z M3C'\r\n");
  creator->DoIt();
  ElementPtr<TDesktop> again(dynamic_cast<TDesktop*>(creator->GetOutput()));
  EXPECT_EQ(dynamic_cast<TText*>(again->FindElementName("AUTOR"))->Text, "z M3C");
  creator->FillGraphics = false;
  creator->DoIt();
  ElementPtr<TDesktop> plain(dynamic_cast<TDesktop*>(creator->GetOutput()));
  // The template gives AUTOR no text, so it stays empty when no script runs. LISTNAME is filled
  // all the same, since the template's expressions do not depend on FillGraphics.
  EXPECT_EQ(dynamic_cast<TText*>(plain->FindElementName("AUTOR"))->Text, "");
  EXPECT_EQ(dynamic_cast<TText*>(plain->FindElementName("LISTNAME"))->Text, "Hájenka 3");
}

// A map sheet made from the definition the user chooses joins the world's map sheets.
TEST_F(Templates, AMapSheetIsCreatedFromTheDefinitionChosen) {
  const std::string file =
      Write("a.msd", "[TDesktop]\r\nNAME=LIST A\r\nMaxX=1\r\nMaxY=1\r\nEND\r\n");
  std::string filter;
  // Has to be queued before CreateMapSheet, which opens the dialog while it runs. Returning true
  // accepts the chosen file, and the reference cast throws if a dialog of another class turns up.
  gui->QueueDialogResponder([&](TCommonDialog& dialog) {
    auto& open = dynamic_cast<TOpenDialog&>(dialog);
    filter = open.Filter;
    open.FileName = file;
    return true;
  });
  CreateMapSheet();
  EXPECT_EQ(filter, "Map Sheet Definition (*.MSD)|*.MSD");
  TObjectModel* model = World->GetObjectModel();
  auto* sheets = dynamic_cast<TMapSheets*>(model->FindElementClass(TMapSheets::StaticClass()));
  ASSERT_NE(sheets, nullptr);
  ProcessPendingMessages();  // the main tool hears of it; the sheet is not the message's
  ASSERT_EQ(sheets->ElementsCount(), 1);
  EXPECT_EQ(sheets->Get(0)->GetName(), "LIST A");
  // Cancelled, nothing is added, and the map sheets stay one.
  gui->QueueDialogResponder([](TCommonDialog&) { return false; });
  CreateMapSheet();
  EXPECT_EQ(sheets->ElementsCount(), 1);
  // The same container must be found again: a second call reuses the map sheets already in the
  // model.
  EXPECT_EQ(model->FindElementClass(TMapSheets::StaticClass()), sheets);
}

// Among the values, 50%0A looks escaped already. Its percent sign becomes %25, giving 50%250A, so
// it reads back as typed and not as a line break. Backslashes are left alone, so a path can stand
// in a definition unescaped, and a lone \r or \n survives as well as the pair.
TEST(TemplateValues, EscapeAndUnescape) {
  for (const std::string& value : {std::string("C:\\mapy\\new\\x"), std::string("50%0A"),
                                   std::string("a\r\nb\nc\rd"), std::string(1000, 'x')})
    EXPECT_EQ(UnescapeTemplateValue(EscapeTemplateValue(value)), value);
  EXPECT_EQ(EscapeTemplateValue("a\r\nb%"), "a%0D%0Ab%25");
  EXPECT_EQ(UnescapeTemplateValue("C:\\maps\\x"), "C:\\maps\\x");
}

}  // namespace
}  // namespace ulmar::test

// The host window's project menu, driven headless on a copy of the sample root: a new project
// made from the sample forest plan, another project opened from a file or from the registry
// with its map shown, changed data asked about before another project opens and before the
// system ends, the sample VFK file imported into the cadastre with its parcels drawn (a bad
// file leaves the cadastre as it was), and the view of a project restored when it opens again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "domain/cadastre/parcel_model.h"
#include "geometry/layers/geometry_elements.h"
#include "host_actions.h"
#include "host_program_fixture.h"
#include "platform/gui/dialogs.h"
#include "render/page/projection.h"
#include "render/thematic/thematic_maps.h"
#include "shell/forms/ulmar_forms.h"
#include "shell/host/data_models.h"
#include "shell/host/host_window.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/main/protocol_devices.h"

namespace ulmar::test {
namespace {

class HostProjectMenuTest : public HostProgramTest {
protected:
  void AddTools(THostWindow& w) override {
    AddEditingActions(w);
    AddCadastreImport(w);
  }
  // The item of the project menu (or of another one) clicked as the user clicks it.
  void Choose(const char* caption, const char* menu = "Projekt") {
    TMenuItem* item = window->MainMenu->Items().Find(menu)->Find(caption);
    ASSERT_NE(item, nullptr) << caption;
    ASSERT_TRUE(item->UserClick()) << caption;
    Pump();
  }
  // The next file dialog is accepted with the file (an internal path).
  void AnswerFile(const std::string& file) {
    gui->QueueDialogResponder([file](TCommonDialog& dialog) {
      static_cast<TOpenDialog&>(dialog).FileName = file;
      return true;
    });
  }
  // The next project dialog gets the texts into its edits, in order, and OK.
  void AnswerDialog(const std::vector<std::string>& texts) {
    gui->QueueResponder([texts](TForm& form) {
      std::vector<TEdit*> edits;
      std::function<void(TWinControl&)> collect = [&](TWinControl& parent) {
        for (TControl* control : parent.Controls()) {
          if (auto* edit = dynamic_cast<TEdit*>(control)) edits.push_back(edit);
          if (auto* inner = dynamic_cast<TWinControl*>(control)) collect(*inner);
        }
      };
      collect(form);
      for (size_t i = 0; i < texts.size() && i < edits.size(); ++i)
        EXPECT_TRUE(edits[i]->UserSetText(texts[i]));
      static_cast<TUlmarDialog_Form&>(form).b_OK->UserClick();
      return mrNone;
    });
  }
  // A new project "Smrciny" of the project directory, from the sample forest plan.
  void NewProject() {
    AnswerDialog({FromHostPath(std::string(ULMAR_SAMPLES) + "/les/plan.xml"), "Smrciny"});
    Choose("Nový projekt...");
  }
  std::string ProjectName() {
    return window->Ulmar->Project() ? window->Ulmar->Project()->GetName() : std::string();
  }
  std::string Sample() { return Internal("Ukazka/LES.jpv"); }
  // Whether a box with the text was shown since the mark.
  bool Asked(const std::string& text, size_t since) {
    for (size_t i = since; i < user->Records().size(); ++i)
      if (user->Records()[i].text == text) return true;
    return false;
  }
  TPageProjection& View() { return *window->Ulmar->LinkTool()->GetProjection(); }
  TMainTool& Main() { return *window->Ulmar->MainTool(); }
};

TEST_F(HostProjectMenuTest, TheProjectMenuOffersTheProjectCommandsAndTheVfkImport) {
  std::vector<std::string> captions;
  for (TMenuItem* item : window->ProjectMenu->Items()) captions.push_back(item->Caption());
  EXPECT_EQ(captions,
            (std::vector<std::string>{
                "&Nový projekt...", "&Otevřít projekt...", "Otevřít &soubor projektu...",
                "&Uložit projekt", "&Importovat data projektu...", "-", "&Vlastnosti projektu...",
                "S&tav projektu...", "-", "Importovat &VFK..."}));
  EXPECT_EQ(window->MainMenu->Items().Items().front(), window->ProjectMenu);
}

TEST_F(HostProjectMenuTest, ANewProjectAndAnotherOpenedThroughTheMenuShowTheirMaps) {
  NewProject();
  ASSERT_EQ(ProjectName(), "Smrciny");
  EXPECT_TRUE(std::filesystem::exists(scratch.File("Projekty/Smrciny.ulm")));
  EXPECT_EQ(window->Caption(), "Ulmar - Smrciny");
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000) << "the imported forest is drawn";

  AnswerFile(Sample());
  Choose("Otevřít soubor projektu...");
  ASSERT_EQ(ProjectName(), "LES");
  EXPECT_EQ(window->Caption(), "Ulmar - LES");
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000);
  EXPECT_EQ(window->MapsMenu->Count(), 2) << "the maps menu is built anew";

  // The registry knows the new project: its open dialog brings it back.
  AnswerDialog({});
  Choose("Otevřít projekt...");
  EXPECT_EQ(ProjectName(), "Smrciny");
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000);
  EXPECT_EQ(gui->Dialogs(), std::vector<std::string>{"open"});
}

TEST_F(HostProjectMenuTest, ASaveIsReportedAsDoneOnlyWhenItWasDone) {
  Choose("Uložit projekt");
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "Projekt LES uložen");
  // A directory in the data file's place: the save cannot put the file there.
  std::filesystem::remove(scratch.File("Ukazka/LES.ulm"));
  std::filesystem::create_directory(scratch.File("Ukazka/LES.ulm"));
  const size_t mark = user->Records().size();
  Choose("Uložit projekt");
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "Projekt LES se nepodařilo uložit");
  EXPECT_GT(user->Records().size(), mark) << "the main tool says why";
}

TEST_F(HostProjectMenuTest, TheProjectsDataAreImportedAgainAndShown) {
  NewProject();
  ASSERT_EQ(ProjectName(), "Smrciny");
  window->Ulmar->ClearData();
  Pump();
  ASSERT_EQ(DataForestModel()->ElementsCount(), 0) << "the forest is gone";
  ASSERT_EQ(DrawnPixels(window->Ulmar), 0) << "and so is the map";
  AnswerDialog({FromHostPath(std::string(ULMAR_SAMPLES) + "/les/plan.xml")});
  Choose("Importovat data projektu...");
  EXPECT_GT(DataForestModel()->ElementsCount(), 0);
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000);
}

TEST_F(HostProjectMenuTest, ChangedDataAreAskedAboutBeforeAnotherProjectOpens) {
  NewProject();
  const std::string question = "Data projektu Smrciny byla změněna. Uložit je ?";
  const auto data = scratch.File("Projekty/Smrciny.ulm");
  const auto saved = std::filesystem::last_write_time(data);
  DataForestModel()->SetName("LHC-zmeneno");
  Main().PostMsg(tm_ModelChanged, &Main(), nullptr, false);
  Pump();
  size_t mark = user->Records().size();
  user->QueueAnswers({DialogAnswer::No});
  AnswerFile(Sample());
  Choose("Otevřít soubor projektu...");
  EXPECT_TRUE(Asked(question, mark));
  EXPECT_EQ(ProjectName(), "LES");
  EXPECT_EQ(std::filesystem::last_write_time(data), saved) << "No keeps the file";

  // Unchanged data are not asked about.
  mark = user->Records().size();
  AnswerDialog({});
  Choose("Otevřít projekt...");
  ASSERT_EQ(ProjectName(), "Smrciny");
  EXPECT_FALSE(Asked("Data projektu LES byla změněna. Uložit je ?", mark));
  EXPECT_NE(DataForestModel()->GetName(), "LHC-zmeneno") << "the change was not saved";
}

TEST_F(HostProjectMenuTest, ChangedUserDataAreAskedAboutWhenTheOptionsDoNotSaveThem) {
  Main().GetNOptions()->AutoSaveUserData = false;
  Main().PostMsg(tm_ModelChanged, &Main(), nullptr, false);
  Pump();
  const size_t mark = user->Records().size();
  user->QueueAnswers({DialogAnswer::No, DialogAnswer::No});
  NewProject();
  EXPECT_TRUE(Asked("Uživatelská data byla změněna. Uložit je ?", mark));
  EXPECT_TRUE(Asked("Data projektu LES byla změněna. Uložit je ?", mark));
}

TEST_F(HostProjectMenuTest, TheEndAsksAboutChangedDataAndWhetherToEnd) {
  Main().PostMsg(tm_ModelChanged, &Main(), nullptr, false);
  Pump();
  const size_t mark = user->Records().size();
  user->QueueAnswers({DialogAnswer::No, DialogAnswer::No});
  Choose("Konec", "Mapa");
  EXPECT_TRUE(Asked("Data projektu LES byla změněna. Uložit je ?", mark));
  EXPECT_TRUE(Asked("Opravdu ukončit aplikaci ?", mark));
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(window->Visible()) << "No keeps the window";
  user->QueueAnswers({DialogAnswer::No, DialogAnswer::Yes});
  Choose("Konec", "Mapa");
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(window->Visible());
}

// On the data drawn whole and on a thematic map of the forest.
class SampleVfkTest : public HostProjectMenuTest,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleVfkTest, FillsTheCadastreAndTheMapDrawsItsParcels) {
  ASSERT_EQ(DataParcelModel(), nullptr);
  if (*GetParam()) {
    ASSERT_NE(window->MapsMenu->Find(GetParam()), nullptr);
    window->MapsMenu->Find(GetParam())->Click();
    Pump();
    ASSERT_EQ(window->Ulmar->GetActualMap(), GetParam());
  }
  AnswerFile(FromHostPath(std::string(ULMAR_SAMPLES) + "/katastr/parcely.vfk"));
  Choose("Importovat VFK...");
  EXPECT_EQ(DataParcelCount(), 24);
  EXPECT_EQ(window->Ulmar->ParcelModel(), DataParcelModel());
  EXPECT_TRUE(Main().GetProjectChanged());
  // The view moved to the parcels (S-JTSK Y 700000.., X 1100000..), far from the forest.
  auto* areas = dynamic_cast<TAreaCollection*>(
      ElementAs<TEntity>(DataEntity()->FindElementName("Layers"))->FindElementName("ARE_PAR"));
  ASSERT_NE(areas, nullptr);
  EXPECT_EQ(areas->ElementsCount(), 24);
  EXPECT_TRUE(areas->PointIsInside(View().Center_X, View().Center_Y));
  // Where the forest lies too, the filled parcels lie under it and their boundaries over it.
  auto* layers = ElementAs<TEntity>(DataEntity()->FindElementName("Layers"));
  EXPECT_EQ(layers->Get(0), areas);
  EXPECT_EQ(layers->Get(layers->ElementsCount() - 1)->GetName(), "LIN_PAR");
  if (*GetParam()) {
    std::vector<std::string> shown;
    for (int i = 0; i < window->Ulmar->Maps()->GetActualMap()->ElementsCount(); ++i)
      if (auto* layer =
              dynamic_cast<TThematicLayer*>(window->Ulmar->Maps()->GetActualMap()->Get(i)))
        shown.push_back(layer->LayerName);
    EXPECT_EQ(shown, (std::vector<std::string>{"ARE_DET", "LIN_PAR"}));
  }
  EXPECT_GT(DrawnPixels(window->Ulmar), 1000) << "the parcels are drawn";
  const std::vector<std::string> lines = Main().GetProtocol()->Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("parcel v katastru: 24"), std::string::npos) << lines[1];
  EXPECT_TRUE(Main().GetProtocol()->Form()->Visible()) << "the protocol is shown";
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "Import VFK: parcel v katastru 24");
}

INSTANTIATE_TEST_SUITE_P(Maps, SampleVfkTest, ::testing::Values("", "Dřeviny"),
                         [](const auto& info) { return *info.param ? "ThematicMap" : "Data"; });

// Files the import refuses, each with the cadastre before: none, or the sample's.
struct BadVfk {
  const char* name;
  const char* text;  // "" for a file that does not exist
};

class BadVfkTest : public HostProjectMenuTest, public ::testing::WithParamInterface<BadVfk> {};

TEST_P(BadVfkTest, GivesAMessageAndLeavesTheCadastreAsItWas) {
  const BadVfk& bad = GetParam();
  const std::string file = Internal(std::string(bad.name) + ".vfk");
  if (*bad.text) std::ofstream(scratch.File(std::string(bad.name) + ".vfk")) << bad.text;
  size_t mark = user->Records().size();
  AnswerFile(file);
  Choose("Importovat VFK...");
  EXPECT_GT(user->Records().size(), mark) << "a message";
  EXPECT_EQ(DataParcelModel(), nullptr) << "nothing made for the import stays";
  EXPECT_EQ(ElementAs<TEntity>(DataEntity()->FindElementName("Layers"))->FindElementName("ARE_PAR"),
            nullptr);

  AnswerFile(FromHostPath(std::string(ULMAR_SAMPLES) + "/katastr/parcely.vfk"));
  Choose("Importovat VFK...");
  ASSERT_EQ(DataParcelCount(), 24);
  mark = user->Records().size();
  AnswerFile(file);
  Choose("Importovat VFK...");
  EXPECT_GT(user->Records().size(), mark) << "a message";
  EXPECT_EQ(window->StatusBar->Panels()[0].Text.rfind("Import VFK se nezdařil: ", 0), 0u);
  EXPECT_EQ(DataParcelCount(), 24);
  EXPECT_NE(DataEntity()->FindElementName("PARCELY"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadVfkTest,
    ::testing::Values(BadVfk{"chybi", ""},
                      BadVfk{"uvozovky", "&HVERZE;\"5.1\n&BPAR;ID N30\n&DPAR;1\n&K\n"},
                      BadVfk{"bez_konce",
                             "&HVERZE;\"5.1\"\n&BPAR;ID N30;KATUZE_KOD N6\n"
                             "&DPAR;1;600001\n"},
                      BadVfk{"bez_definice", "&HVERZE;\"5.1\"\n&DPAR;1;600001\n&K\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostProjectMenuTest, AProjectOpensAgainWithTheViewItWasLeftWith) {
  Choose("Přiblížit", "Mapa");
  Choose("Přiblížit", "Mapa");
  View().SetCenterX(View().Center_X + 40);
  const double x = View().Center_X, y = View().Center_Y, scale = View().Scale;
  Choose("Uložit projekt");
  EXPECT_TRUE(std::filesystem::exists(scratch.File("Ukazka/LES.JPW")));

  NewProject();
  ASSERT_EQ(ProjectName(), "Smrciny");
  EXPECT_NE(View().Scale, scale) << "a new project is shown whole";
  // Smrciny's own view, left without a save, comes back as well.
  Choose("Oddálit", "Mapa");
  const double smrcinyScale = View().Scale;

  AnswerFile(Sample());
  Choose("Otevřít soubor projektu...");
  ASSERT_EQ(ProjectName(), "LES");
  EXPECT_DOUBLE_EQ(View().Center_X, x);
  EXPECT_DOUBLE_EQ(View().Center_Y, y);
  EXPECT_DOUBLE_EQ(View().Scale, scale);
  EXPECT_DOUBLE_EQ(window->Ulmar->GetScale(), scale);

  AnswerDialog({});
  Choose("Otevřít projekt...");
  ASSERT_EQ(ProjectName(), "Smrciny");
  EXPECT_DOUBLE_EQ(View().Scale, smrcinyScale);
}

}  // namespace
}  // namespace ulmar::test

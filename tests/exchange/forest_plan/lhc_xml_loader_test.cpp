// A forest plan read from its exchange XML: the forest tree, the map layers, the stand
// groups' colours from their storeys or the work-level areas, the detail lines of the old
// format, and the records passed over for want of their key attributes.
#include "exchange/forest_plan/lhc_xml_loader.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "../sister/export/export_fixture.h"
#include "domain/forest/forest_model.h"
#include "domain/forest/forest_unit_selector.h"
#include "exchange/domain_interprets/species_interpret.h"
#include "model/values/value_lists.h"

namespace ulmar::test {
namespace {

// A square ring of world corners (x, y) .. (x + size, y + size) as "Y$X" vertices.
std::string Ring(double x, double y, double size) {
  std::string out = "<L>";
  for (auto [px, py] : Points{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}})
    out += "<B S=\"" + std::to_string(py) + "$" + std::to_string(px) + "\"/>";
  return out + "</L>";
}

std::string Area(double x, double y, double size) { return "<P>" + Ring(x, y, size) + "</P>"; }

// Compartment 12 with sub-compartment "a" (stand 1: groups 1a with a hole, 1b, 1c) and a
// sub-compartment numbered 1, whose stand "b" names it; a few map objects.
std::string Plan(const std::string& line_layer) {
  const double o = 1000;
  return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
         "<!DOCTYPE LHC>\r\n"
         "<LHC LHC_KOD=\"216401\" LHC_NAZ=\"Horní les\">\r\n"
         " <!-- porostní mapa -->\r\n"
         " <ODD ODD=\"12\">\r\n"
         "  <DIL DIL=\"a\">\r\n"
         "   <POR POR=\"1\">\r\n"
         "    <PSK PSK=\"1a\"><PSK_OBRAZ><P>" +
         Ring(o, o, 100) + Ring(o + 40, o + 40, 20) +
         "</P></PSK_OBRAZ>\r\n"
         "     <KPO PLO_DRUH=\"5\" PLO_BARVA=\"4\"/>\r\n"
         "     <ETZ VEK=\"35\" ZAKM=\"8\"><DRV DR=\"BK\" ZAST=\"3\"/><DRV DR=\"SM\" "
         "ZAST=\"7\"/></ETZ><ETZ VEK=\"80\" ZAKM=\"5\"/>\r\n"
         "    </PSK>\r\n"
         "    <PSK PSK=\"1b\">" +
         Area(o + 200, o, 50) +
         "</PSK>\r\n"
         "    <PSK PSK=\"1c\">" +
         Area(o + 300, o, 50) +
         "<ETZ VEK=\"0\" ZAKM=\"9\"/></PSK>\r\n"
         "   </POR>\r\n"
         "  </DIL>\r\n"
         "  <DIL DIL=\"1\"><POR POR=\"b\"><PSK PSK=\"1\">" +
         Area(o + 400, o, 50) +
         "</PSK></POR><POR><OP OP=\"2\"/></POR></DIL>\r\n"
         " </ODD>\r\n"
         " <KLO " +
         line_layer + "LIN_DRUH=\"7\" LIN_BARVA=\"3\">" + Ring(o, o - 10, 5) +
         "</KLO>\r\n"
         " <KBO BOD_DRUH=\"3\" BOD_ZNACKA=\"21\"><B S=\"1005$1010\"/></KBO>\r\n"
         " <KTO TXT_STYL=\"2\" TEXT=\"Lipová\"><B S=\"1020$1030\"/></KTO>\r\n"
         "</LHC>\r\n";
}

class LhcXmlLoader : public ExportTest {
protected:
  void SetUp() override {
    ExportTest::SetUp();
    model.reset(New<Tgis_ForestModel>());
    layers.reset(New<TOwnerEntity>());
  }
  void TearDown() override {
    layers.reset();
    model.reset();
    ExportTest::TearDown();
  }
  void Load(const std::string& xml, bool ignore_layer_names = false) {
    WriteFile("plan.xml", xml);
    ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
    loader->FileName = Dir("plan.xml");
    loader->SetLHCModel(model.get());
    loader->SetLayers(layers.get());
    loader->IgnoreL_ = ignore_layer_names;
    loader->DoIt();
    new_format = loader->NewFormat;
    EXPECT_EQ(loader->GetXMLSize(), static_cast<int64_t>(xml.size()));
  }
  TEntity* Layer(const std::string& name) {
    return dynamic_cast<TEntity*>(layers->FindElementName(name));
  }
  Tgis_PorostniSkupina* Group(int odd, const std::string& dil, const std::string& por,
                              const std::string& psk) {
    model->SetActualLHC(nullptr);
    if (!model->GetLHCCislo(216401) || !model->GetLSCislo(1) || !model->GetOddeleniCislo(odd) ||
        !model->GetDilecName(dil) || !model->GetPorostName(por))
      return nullptr;
    return model->GetSkupinaName(psk);
  }
  ElementPtr<Tgis_ForestModel> model;
  ElementPtr<TOwnerEntity> layers;
  bool new_format = false;
};

TEST_F(LhcXmlLoader, TheForestTreeWithItsLayers) {
  Load(Plan("L_=\"HRANICE\" "));
  ASSERT_EQ(model->ElementsCount(), 1);
  Tgis_PorostniSkupina* a = Group(12, "a", "1", "1a");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(Group(12, "a", "1", "1b"), nullptr);
  // A sub-compartment numbered 1 takes its name from the stand; a stand without a name is "a".
  EXPECT_NE(Group(12, "B", "b", "1"), nullptr);
  EXPECT_NE(Group(12, "A", "a", "2"), nullptr) << "OP is read as OST";

  // The stand groups with their shapes: 1a's outer ring and its hole.
  TEntity* det = Layer("ARE_DET");
  ASSERT_NE(det, nullptr);
  EXPECT_EQ(det->ElementsCount(), 5) << "a group without a shape too";
  EXPECT_EQ(det->Get(0), a);
  auto* shape = dynamic_cast<TAreaElement*>(a->GetGeometry());
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(shape->GetHoles(), nullptr);
  EXPECT_EQ(shape->GetHoles()->ElementsCount(), 1);
  EXPECT_DOUBLE_EQ(std::fabs(shape->GetArea()), 100 * 100 - 20 * 20);
  EXPECT_TRUE(shape->XYIsInside(-1010, -1010));
  EXPECT_FALSE(shape->XYIsInside(-1050, -1050)) << "in the hole";
  EXPECT_DOUBLE_EQ(shape->GetMinX(), -1100);

  // Map objects in their layers, with the record's values.
  EXPECT_TRUE(new_format);
  auto* line = dynamic_cast<TFenraLineElement*>(Layer("HRANICE")->Get(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Druh, 7);
  EXPECT_EQ(line->Barva, 3);
  EXPECT_EQ(static_cast<TPolyElement*>(line->GetGeometry())->GetCoordsCount(), 5);
  EXPECT_EQ(Layer("LIN_DET"), nullptr) << "a file with layer names has its own lines";
  auto* point = dynamic_cast<TFenraPointElement*>(Layer("PNT_SLU")->Get(0));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Druh, 3);
  EXPECT_EQ(point->Znacka, 21);
  EXPECT_DOUBLE_EQ(point->GetGeometry()->GetMinX(), -1010);
  EXPECT_DOUBLE_EQ(point->GetGeometry()->GetMinY(), -1005);
  auto* text = dynamic_cast<TFenraTextElement*>(Layer("TXT_TXT")->Get(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Lipová");
  EXPECT_EQ(text->Druh, 2);
  EXPECT_EQ(text->Barva, 13);
  EXPECT_EQ(text->CodePage, cpWindows);
  EXPECT_DOUBLE_EQ(text->Height, 5.0);
  EXPECT_DOUBLE_EQ(text->GetStartPoint()->GetX(), -1030);
  // The area object between 1a's shape and its storeys keeps no storey.
  auto* other = dynamic_cast<TFenraAreaElement*>(Layer("ARE_SRF")->Get(0));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Barva, 4);
  EXPECT_EQ(other->FindElementName("ETZ"), nullptr);
  auto* storeys = dynamic_cast<TStringListElement*>(a->FindElementName("ETZ"));
  ASSERT_NE(storeys, nullptr);
  EXPECT_EQ(storeys->ElementsCount(), 2);
  EXPECT_EQ(storeys->GetStringByName("80"), "5");
  // The species of its storeys, by share; the main one has the largest.
  auto* species = dynamic_cast<TStringListElement*>(a->FindElementName("DRV"));
  ASSERT_NE(species, nullptr);
  EXPECT_EQ(species->ElementsCount(), 2);
  EXPECT_EQ(species->GetStringByName("BK"), "3");
  EXPECT_EQ(MainSpecies(a), "SM");
  EXPECT_EQ(MainSpecies(Group(12, "a", "1", "1b")), "") << "a group without species";
}

TEST_F(LhcXmlLoader, StandGroupsColouredByTheirStoreys) {
  Load(Plan(""));
  struct Case {
    const char *dil, *por, *psk;
    int32_t barva, znacka, vek_st;
  };
  for (const Case& c : std::vector<Case>{{"a", "1", "1a", 10, 10024, 8},  // two storeys
                                         {"a", "1", "1b", 15, 1, 0},      // none
                                         {"a", "1", "1c", 15, 0, 0}}) {   // age 0 keeps it
    Tgis_PorostniSkupina* group = Group(12, c.dil, c.por, c.psk);
    ASSERT_NE(group, nullptr) << c.psk;
    EXPECT_EQ(group->Barva, c.barva) << c.psk;
    EXPECT_EQ(group->Znacka, c.znacka) << c.psk;
    EXPECT_EQ(group->VEK_ST, c.vek_st) << c.psk;
  }
}

TEST_F(LhcXmlLoader, LayerNamesIgnoredGiveTheDetailLines) {
  Load(Plan("L_=\"HRANICE\" "), true);
  EXPECT_FALSE(new_format);
  EXPECT_EQ(Layer("HRANICE"), nullptr);
  ASSERT_NE(Layer("LIN_SLU"), nullptr);
  EXPECT_EQ(Layer("LIN_SLU")->ElementsCount(), 1);
  TEntity* lines = Layer("LIN_DET");
  ASSERT_NE(lines, nullptr);
  // One line a ring of the four groups with shapes, 1a's hole among them.
  ASSERT_EQ(lines->ElementsCount(), 5);
  auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Druh, 1);
  EXPECT_EQ(line->GetGeometry()->GetOwnersCount(), 2) << "the group's ring shares it";
}

TEST_F(LhcXmlLoader, WorkLevelAreasOfTwoColoursColourTheGroupsUnderThem) {
  const double o = 1000;
  const std::string groups =
      "<LHC LHC_KOD=\"216401\"><ODD ODD=\"1\"><DIL DIL=\"a\"><POR POR=\"1\">"
      "<PSK PSK=\"1\">" +
      Area(o, o, 100) + "</PSK><PSK PSK=\"2\">" + Area(o + 100, o, 100) +
      "<ETZ VEK=\"35\" ZAKM=\"8\"/></PSK></POR></DIL></ODD>";
  // Work-level areas a little inside each group, by kind or by layer name.
  auto work = [&](int barva1, int barva2) {
    return groups + "<KPO PLO_DRUH=\"110\" PLO_BARVA=\"" + std::to_string(barva1) +
           "\" PLO_ZNACKA=\"7\">" + Area(o + 10, o + 10, 80) +
           "</KPO><KPO L_=\"are_det\" PLO_BARVA=\"" + std::to_string(barva2) + "\">" +
           Area(o + 110, o + 10, 80) + "</KPO></LHC>";
  };
  Load(work(3, 5));
  EXPECT_EQ(Layer("ARE_DETW"), nullptr) << "freed once used";
  EXPECT_EQ(Group(1, "a", "1", "1")->Barva, 3);
  EXPECT_EQ(Group(1, "a", "1", "1")->Znacka, 7);
  EXPECT_EQ(Group(1, "a", "1", "2")->Barva, 5);

  // Work-level areas all of one colour: the storeys decide.
  layers->FreeAll();
  model->FreeAll();
  Load(work(3, 3));
  EXPECT_EQ(Group(1, "a", "1", "1")->Barva, 15);
  EXPECT_EQ(Group(1, "a", "1", "2")->Barva, 11);  // 35 years: decade 4
  EXPECT_EQ(Group(1, "a", "1", "2")->Znacka, 1);  // one full storey
}

TEST_F(LhcXmlLoader, RecordsWithoutTheirKeysArePassedOver) {
  Load(
      "<LHC LHC_KOD=\"216401\">\r\n<ODD ODD=\"3\"><DIL DIL=\"a\"><POR POR=\"1\">"
      "<PSK><ETZ VEK=\"50\" ZAKM=\"7\"/></PSK><PSK PSK=\"1\"/></POR></DIL></ODD>\r\n"
      "<ODD><DIL DIL=\"c\"><POR POR=\"1\"><PSK PSK=\"9\"/></POR></DIL></ODD>\r\n"
      "<ODD ODD=4>\r\n<DIL DIL=\"d\"/></ODD></LHC>");
  Tgis_LHC* lhc = model->GetLHCCislo(216401);
  ASSERT_NE(lhc, nullptr);
  Tgis_LS* ls = model->GetLSCislo(1);
  ASSERT_NE(ls, nullptr);
  EXPECT_EQ(ls->GetItems()->ElementsCount(), 1) << "no compartment 0";
  EXPECT_EQ(model->GetOddeleniCislo(0), nullptr);
  ASSERT_NE(Group(3, "a", "1", "1"), nullptr);
  Tgis_Porost* stand = model->GetPorostName("1");
  EXPECT_EQ(stand->GetItems()->ElementsCount(), 1) << "no stand group \"\"";
  EXPECT_EQ(Group(3, "a", "1", "1")->FindElementName("ETZ"), nullptr)
      << "the storey of the group passed over went nowhere";
  EXPECT_TRUE(HasText("Záznam ODD bez atributu ODD se vynechává"));
  EXPECT_TRUE(HasText("Záznam PSK bez atributu PSK se vynechává"));
  // An attribute without quotes is reported with its line and dropped.
  const std::vector<std::string> shown = user->Texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "CHYBA při načítání atributu \"ODD\", nenalezen úvodní apostrof nebo uvozovka\r\n"
            "řádek č.4");
}

// Attribute names count in any letter case, and a record's attributes never reach the next
// record, though the reader keeps their room from tag to tag.
TEST_F(LhcXmlLoader, EachRecordReadsOnlyItsOwnAttributes) {
  Load(
      "<LHC lhc_kod=\"216401\">\r\n<ODD Odd=\"3\"><DIL DIL=\"a\"><POR POR=\"1\">"
      "<PSK PSK=\"1\" PSK_P0=\"0.8\" PSK_KATEG=\"10\"/><PSK/>"
      "<ETZ VEK=\"50\" ZAKM=\"7\"/></POR></DIL></ODD></LHC>");
  ASSERT_NE(model->GetLHCCislo(216401), nullptr);
  ASSERT_NE(Group(3, "a", "1", "1"), nullptr);
  EXPECT_EQ(model->GetPorostName("1")->GetItems()->ElementsCount(), 1);
  EXPECT_TRUE(HasText("Záznam PSK bez atributu PSK se vynechává"))
      << "the second PSK took the first one's name";
  EXPECT_EQ(Group(3, "a", "1", "1")->FindElementName("ETZ"), nullptr)
      << "the storey after the group passed over went to the group before";
}

// A line object without its own line, an area without a polygon record and a vertex that is
// no pair of numbers take nothing from the objects before them.
TEST_F(LhcXmlLoader, VerticesGoOnlyToTheObjectTheyBelongTo) {
  Load(
      "<LHC LHC_KOD=\"1\">"
      "<KLO>" +
      Ring(1000, 1000, 10) +
      "</KLO><KLO><B S=\"5$5\"/></KLO>"
      "<KPO PLO_DRUH=\"3\">" +
      Area(1000, 1000, 10) + "</KPO><KPO PLO_DRUH=\"3\">" + Ring(2000, 2000, 10) +
      "</KPO>"
      "<KBO BOD_UHELZN=\"30\"><B S=\"1$x\"/><B S=\"7$8\"/></KBO></LHC>");
  TEntity* lines = Layer("LIN_SLU");
  ASSERT_EQ(lines->ElementsCount(), 2);
  EXPECT_EQ(ShapeOf(static_cast<TFenraLineElement*>(lines->Get(0)))->GetCoordsCount(), 5);
  EXPECT_EQ(static_cast<TFenraLineElement*>(lines->Get(1))->GetGeometry(), nullptr);
  TEntity* areas = Layer("ARE_SRF");
  ASSERT_EQ(areas->ElementsCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* shape =
        dynamic_cast<TAreaElement*>(static_cast<TFenraAreaElement*>(areas->Get(i))->GetGeometry());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetHoles() ? shape->GetHoles()->ElementsCount() : 0, 0) << i;
  }
  auto* point = static_cast<TFenraPointElement*>(Layer("PNT_SLU")->Get(0));
  EXPECT_DOUBLE_EQ(point->GetGeometry()->GetMinX(), -8);
  EXPECT_DOUBLE_EQ(point->GetGeometry()->Angle, 30);
  EXPECT_TRUE(HasText("Bod B S=\"1$x\" není dvojice souřadnic, vynechává se"));
}

TEST_F(LhcXmlLoader, AMissingFileIsSaidAndAnEmptyNameDoesNothing) {
  ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
  loader->SetLHCModel(model.get());
  loader->FileName = "0";
  loader->DoIt();
  EXPECT_TRUE(user->Texts().empty());
  loader->FileName = Dir("none.xml");
  loader->DoIt();
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "Soubor " + dir.File("none.xml") + " neexistuje");
  EXPECT_EQ(model->ElementsCount(), 0);
  loader->SetTempDirectory("C:\\tmp");
  EXPECT_EQ(loader->GetPropertyStringByName("TempDirectory"), "C:\\tmp\\");
}

// The least selector: the first group of the class whose area holds the point.
TEST_F(LhcXmlLoader, TheStandGroupUnderAPoint) {
  Load(Plan(""));
  ForestUnitSelector& selector = CurrentForestUnitSelector();
  const ClassInfo* groups = Tgis_PorostniSkupina::StaticClass();
  struct Case {
    double x, y;
    const char* psk;  // none: nothing there
  };
  for (const Case& c : std::vector<Case>{{1010, 1010, "1a"},
                                         {1050, 1050, nullptr},
                                         {1210, 1010, "1b"},
                                         {1410, 1010, "1"},
                                         {5000, 5000, nullptr}}) {
    Tgis_ForestUnit* found = selector.Select(model.get(), groups, -c.x, -c.y);
    EXPECT_EQ(found ? found->GetName() : "", c.psk ? c.psk : "") << c.x << " " << c.y;
  }
  EXPECT_EQ(selector.Select(model.get(), nullptr, -1010, -1010), nullptr);
  EXPECT_EQ(selector.Select(model.get(), Tgis_Porost::StaticClass(), -1010, -1010), nullptr)
      << "a stand without a shape of its own";
}

// The same plan as xmllint wrote it in UTF-8 and in Windows-1250 reads alike.
TEST_F(LhcXmlLoader, APlanInUtf8) {
  for (const char* name : {"plan_utf8.xml", "plan_1250.xml"}) {
    SCOPED_TRACE(name);
    layers.reset(New<TOwnerEntity>());
    model.reset(New<Tgis_ForestModel>());
    std::ifstream in(std::string(ULMAR_TEST_DATA) + "/xml/" + name, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Load(xml);
    auto* text = dynamic_cast<TFenraTextElement*>(Layer("TXT_TXT")->Get(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Dílec Lipová");
    ASSERT_NE(Group(12, "a", "1", "1a"), nullptr);
    EXPECT_TRUE(protocol.empty());
  }
}

// A storey whose age has no quotes keeps its stocking; only the age is dropped, once said.
TEST_F(LhcXmlLoader, AnUnquotedAttributeDropsItselfAlone) {
  Load(
      "<LHC LHC_KOD=\"216401\"><ODD ODD=\"3\"><DIL DIL=\"a\"><POR POR=\"1\">"
      "<PSK PSK=\"1\">\n<ETZ VEK=35 ZAKM=\"8\"/></PSK></POR></DIL></ODD></LHC>");
  Tgis_PorostniSkupina* group = Group(3, "a", "1", "1");
  ASSERT_NE(group, nullptr);
  auto* storeys = dynamic_cast<TStringListElement*>(group->FindElementName("ETZ"));
  ASSERT_NE(storeys, nullptr);
  ASSERT_EQ(storeys->ElementsCount(), 1);
  EXPECT_EQ(storeys->GetString(0), "8");
  EXPECT_EQ(user->Texts(),
            std::vector<std::string>{"CHYBA při načítání atributu \"VEK\", nenalezen úvodní "
                                     "apostrof nebo uvozovka\r\nřádek č.2"});
  EXPECT_TRUE(protocol.empty());
}

// Records deep inside elements of no meaning to the plan are still read.
TEST_F(LhcXmlLoader, DeepNestingReadsWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string xml = "<LHC LHC_KOD=\"216401\">";
  for (int i = 0; i < kDepth; ++i) xml += "<X>";
  xml += "<ODD ODD=\"7\"/>";
  for (int i = 0; i < kDepth; ++i) xml += "</X>";
  Load(xml + "</LHC>");
  EXPECT_NE(model->GetOddeleniCislo(7), nullptr);
}

}  // namespace
}  // namespace ulmar::test

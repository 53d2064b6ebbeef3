// A forest plan read from its exchange XML and saved: the bytes of the model stream against a
// committed file.
#include <fstream>
#include <iterator>

#include "../sister/export/export_fixture.h"
#include "domain/forest/forest_model.h"
#include "exchange/forest_plan/lhc_xml_loader.h"
#include "exchange/stream/model_stream_saver.h"

namespace ulmar::test {
namespace {

// Two compartments: stand groups with storeys, one with a hole, one without a shape; a line,
// a point and a text of the map.
std::string Plan() {
  // The accented letters are single windows-1250 bytes, as the XML declaration promises, so they
  // do not depend on the encoding of this source. A hex escape takes in every hex digit behind it:
  // a letter from a to f right after \xED would need a split literal. Each ring repeats its first
  // point at the end; the first stand group's outer ring runs from 1000 to 1100, its hole from
  // 1040 to 1060.
  return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
         "<LHC LHC_KOD=\"216401\" LHC_NAZ=\"Horn\xED les\">\r\n"
         " <ODD ODD=\"12\"><DIL DIL=\"a\"><POR POR=\"1\">\r\n"
         "  <PSK PSK=\"1a\" PSK_P0=\"0.81\" PSK_KATEG=\"10\"><PSK_OBRAZ><P>"
         "<L><B S=\"1000$1000\"/><B S=\"1000$1100\"/><B S=\"1100$1100\"/><B S=\"1100$1000\"/>"
         "<B S=\"1000$1000\"/></L>"
         "<L><B S=\"1040$1040\"/><B S=\"1040$1060\"/><B S=\"1060$1060\"/><B S=\"1060$1040\"/>"
         "<B S=\"1040$1040\"/></L></P></PSK_OBRAZ>\r\n"
         "   <KPO PLO_DRUH=\"5\" PLO_BARVA=\"4\"/>\r\n"
         "   <ETZ ETAZ=\"1\" VEK=\"35\" ZAKM=\"8\"/><ETZ ETAZ=\"2\" VEK=\"80\" "
         "ZAKM=\"5\"/></PSK>\r\n"
         "  <PSK PSK=\"1b\"><ETZ VEK=\"0\" ZAKM=\"9\"/></PSK>\r\n"
         " </POR></DIL></ODD>\r\n"
         " <ODD ODD=\"13\"><DIL DIL=\"b\"><POR POR=\"2\"><PSK PSK=\"1\"><PSK_OBRAZ><P>"
         "<L><B S=\"1200$1000\"/><B S=\"1200$1050\"/><B S=\"1250$1050\"/><B S=\"1250$1000\"/>"
         "<B S=\"1200$1000\"/></L></P></PSK_OBRAZ>"
         "<ETZ ETAZ=\"1\" VEK=\"120\" ZAKM=\"7\"/></PSK></POR></DIL></ODD>\r\n"
         " <KLO LIN_DRUH=\"7\" LIN_BARVA=\"3\"><L><B S=\"990$1000\"/><B "
         "S=\"990$1100\"/></L></KLO>\r\n"
         " <KBO BOD_DRUH=\"3\" BOD_ZNACKA=\"21\"><B S=\"1005$1010\"/></KBO>\r\n"
         " <KTO TXT_STYL=\"2\" TEXT=\"Lipov\xE1\"><B S=\"1020$1030\"/></KTO>\r\n"
         "</LHC>\r\n";
}

std::string Expected() {
  // Binary mode keeps the line ends as they are. A file that cannot be opened reads as an empty
  // string, so the failure shows in the comparison and not here.
  std::ifstream in(std::string(ULMAR_TEST_DATA) + "/model_stream/forest_plan.ulm",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SavedForestPlan : public ExportTest {
protected:
  void SetUp() override {
    ExportTest::SetUp();
    root.reset(New<TOwnerEntity>());
    root->SetName("DATA");
    auto* model = New<Tgis_ForestModel>();
    auto* layers = New<TOwnerEntity>();
    layers->SetName("VRSTVY");
    // Both branches hang under root before the loader fills them, so what it reads belongs to the
    // tree that is saved.
    root->AddElement(model);
    root->AddElement(layers);
    WriteFile("plan.xml", Plan());
    ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
    loader->FileName = Dir("plan.xml");
    loader->SetLHCModel(model);
    loader->SetLayers(layers);
    loader->DoIt();
  }
  void TearDown() override {
    // A member would otherwise live until the fixture object is destroyed, which is after
    // TearDown; the tree has to go before the base fixture closes down.
    root.reset();
    ExportTest::TearDown();
  }
  ElementPtr<TOwnerEntity> root;
};

TEST_F(SavedForestPlan, StreamIsTheCommittedFileByteForByte) {
  const Bytes bytes = ModelStreamBytes(root.get(), "LHP.ulm");
  const std::string saved(bytes.begin(), bytes.end());
  const std::string expected = Expected();
  // What differs is left beside the test's other output, to be compared by hand.
  const std::string actual = ::testing::TempDir() + "forest_plan.ulm";
  if (saved != expected) std::ofstream(actual, std::ios::binary) << saved;
  // The sizes are compared apart because a failure then prints two numbers, while the plain
  // true/false check below keeps the whole stream out of the log.
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected) << "the stream differs; it is in " << actual;
  // This save walks a tree that has been saved before: whatever the first one left on the elements
  // must not change the bytes.
  EXPECT_EQ(AsText(ModelStreamBytes(root.get(), "LHP.ulm")), saved) << "a second save";
}

}  // namespace
}  // namespace ulmar::test

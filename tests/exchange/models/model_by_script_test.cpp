// Models built from layer scripts over a small data directory made here: a block written by
// the block writers and a shapefile written by ogr2ogr; windows, groups and dynamic models.
#include "exchange/models/model_by_script.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "../stream_test_support.h"
#include "cartography/rasters/raster.h"
#include "exchange/layers/script_tools.h"
#include "exchange/models/dynamic_model.h"
#include "exchange/register/registers.h"
#include "exchange/shapefile/shapefile_import.h"
#include "exchange/sister/block_writer.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "model/world/world.h"
#include "platform/files/paths.h"
#include "render/scripts/interpret_layer.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// World vertices; the elements hold them negated.
TFenraLineElement* Line(int32_t id, int16_t druh, std::vector<std::pair<double, double>> world) {
  // For example, the world vertex (1000, 2000) is stored as (-1000, -2000). The rectangle is
  // computed from the vertices, so it is recalculated after the last one is added and before the
  // line takes the shape.
  auto* shape = New<TPolyLineElement>();
  for (auto [x, y] : world) shape->AddXY(-x, -y);
  shape->RecalculateRect();
  auto* line = New<TFenraLineElement>();
  line->ID = id;
  line->Cislo = id;
  line->Druh = druh;
  line->SetGeometry(shape);
  return line;
}

// A point has no vertex list: its position goes straight into the shape's minimum corner, negated
// like the vertices of a line, so there is no rectangle to recalculate.
TFenraPointElement* Point(int32_t id, int16_t druh, double x, double y) {
  auto* shape = New<TPointElement>();
  shape->SetMinX(-x);
  shape->SetMinY(-y);
  auto* point = New<TFenraPointElement>();
  point->ID = id;
  point->Cislo = id;
  point->Druh = druh;
  point->SetGeometry(shape);
  return point;
}

// A block of two lines far apart (kinds 5 and 6) and a point, with its rectangle in
// "INFO.TXT".
void WriteBlock(const std::string& dir, double x0 = 1000, double y0 = 2000) {
  {
    // The inner scope lets go of the line writer before the point writer opens the same directory
    // and before "INFO.TXT" is added.
    ElementPtr<TFenraLinWriter> w(New<TFenraLinWriter>());
    w->Open(dir, true);
    w->NoTopology = true;
    // With the default origin the first line runs from (1000, 2000) to (1010, 2000) and the second
    // from (1090, 2090) to (1100, 2100). They sit in opposite corners of the block, so a window
    // can cover one and miss the other.
    ElementPtr<TFenraLineElement> a(Line(1, 5, {{x0, y0}, {x0 + 10, y0}}));
    a->Symbol = 1001;  // a point symbol at its reference point
    ElementPtr<TFenraLineElement> b(Line(2, 6, {{x0 + 90, y0 + 90}, {x0 + 100, y0 + 100}}));
    EXPECT_TRUE(w->WriteLin2(a.get()));
    EXPECT_TRUE(w->WriteLin2(b.get()));
  }
  {
    ElementPtr<TFenraPointWriter> w(New<TFenraPointWriter>());
    w->Open(dir, true);
    ElementPtr<TFenraPointElement> p(Point(1, 9, x0 + 50, y0 + 50));
    EXPECT_TRUE(w->WritePoint(p.get()));
  }
  // `dir` is a path with backslashes, so it is converted before the host file is written. The
  // rectangle runs from the origin to 100 units beyond it on both axes, which takes in both lines
  // and the point.
  const auto host = ToHostPath(dir + "\\INFO.TXT");
  ScratchDir::Put(*host, "OPSANYOBDELNIKBLOKU=" + std::to_string(x0) + " " + std::to_string(y0) +
                             " " + std::to_string(x0 + 100) + " " + std::to_string(y0 + 100) +
                             "\r\n");
}

// Gives the exit code of a shell command with its output discarded. A command ended by a signal,
// or one that could not be started, gives -1, so a caller comparing with 0 sees a failure. The
// shell parses the string, so callers quote their paths.
int Run(const std::string& command) {
  const int raw = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Two parcels with a name each, as GDAL writes a shapefile.
void WriteShapefile(const ScratchDir& dir, const std::string& name) {
  // The GeoJSON source stays beside the "data" directory, outside the tree that the layer scripts
  // search; the converted shapefile goes into it.
  const std::string json = dir.File(name + ".geojson");
  ScratchDir::Put(json,
                  R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"NAZEV":"Les","KOD":1},"geometry":{"type":"Polygon",
 "coordinates":[[[-1000,-2000],[-1000,-1990],[-990,-1990],[-990,-2000],[-1000,-2000]]]}},
{"type":"Feature","properties":{"NAZEV":"Pole","KOD":2},"geometry":{"type":"Polygon",
 "coordinates":[[[-980,-2000],[-980,-1990],[-970,-1990],[-970,-2000],[-980,-2000]]]}}]})");
  // A failed conversion leaves this function alone: an ASSERT returns from the function it stands
  // in, so the calling SetUp goes on, with the failure recorded.
  ASSERT_EQ(
      Run("ogr2ogr -f 'ESRI Shapefile' '" + dir.File("data/" + name + ".shp") + "' '" + json + "'"),
      0);
}

// Gives each test its own world and scratch directory, with the block under "data\kraj" and the
// shapefile in "data". A test passes text lines to Script(), hands the result to Build(), and
// walks the model with Group() and Result().
class ModelByScript : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    CreateWorld();
    // Creates "data" as well as "kraj". Both have to exist before the block is written and before
    // ogr2ogr puts its output into "data".
    std::filesystem::create_directories(dir.Path() / "data" / "kraj");
    data = FromHostPath(dir.File("data"));
    WriteBlock(data + "\\kraj\\A.BLK");
    WriteShapefile(dir, "parcely");
  }
  // Undoes SetUp in reverse: the world goes while the base fixture is still up.
  void TearDown() override {
    FreeWorld();
    StreamTest::TearDown();
  }
  // Turns script lines into a TModelScript. A "KIND=path" line starts a layer, and the "!" and "@"
  // lines after it belong to that layer. The data directory is set before DoIt() because the paths
  // in the lines are relative to it. The caller takes the result into an ElementPtr; it is null if
  // the output is no model script.
  TModelScript* Script(const std::vector<std::string>& lines) {
    ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
    creator->DataDirectory = data;
    ElementPtr<TStringListElement> input(TStringListElement::Create(lines));
    creator->SetInput(input.get());
    creator->DoIt();
    return dynamic_cast<TModelScript*>(creator->GetOutput());
  }
  // Runs the model builder over a script and passes the result to the caller to own. `set` is
  // called before DoIt(), so windows and switches set there affect this build. The script is not
  // used up: several tests build from the same one more than once.
  TRectEntity* Build(TModelScript* script,
                     const std::function<void(TModelByScriptCreator&)>& set = nullptr) {
    ElementPtr<TModelByScriptCreator> creator(New<TModelByScriptCreator>());
    creator->SetNoProgress(true);  // no main tool here to take the reports
    if (set) set(*creator);
    creator->SetInput(script);
    creator->DoIt();
    return dynamic_cast<TRectEntity*>(creator->GetOutput());
  }
  // Null when child `i` is not a layer group, as with Compatibility30, where results stand in the
  // model without one.
  static TInterpretLayer* Group(TEntity* model, int i) {
    return dynamic_cast<TInterpretLayer*>(model->Get(i));
  }
  static TEntity* Result(TEntity* group, int i) { return dynamic_cast<TEntity*>(group->Get(i)); }
  ScratchDir dir;
  std::string data;
};

// Four lines give three layers, since "@UseColor=TRUE" sets a property of the PNT layer above it.
// The leading "+" in the first path makes the search go down into subdirectories, which is how
// "kraj\A.BLK" is found from "data".
TEST_F(ModelByScript, BlocksAndShapefileWithTheirAttributes) {
  ElementPtr<TModelScript> script(
      Script({"lin=+*.BLK", "ARE=parcely.shp", "PNT=kraj\\*.BLK", "@UseColor=TRUE"}));
  ASSERT_TRUE(script);
  ElementPtr<TRectEntity> model(Build(script.get()));
  ASSERT_TRUE(model);
  ASSERT_EQ(model->ElementsCount(), 3) << "one group a layer";

  TInterpretLayer* lines = Group(model.get(), 0);
  ASSERT_TRUE(lines);
  // The name drops the "+" while the path keeps it.
  EXPECT_EQ(lines->Name, "*.BLK");
  EXPECT_EQ(lines->Path, "+*.BLK");
  EXPECT_EQ(lines->LayerType, "LIN") << "the lower-case kind reads its layer";
  ASSERT_EQ(lines->ElementsCount(), 1);
  TEntity* read = Result(lines, 0);
  ASSERT_EQ(read->ElementsCount(), 2);
  auto* first = dynamic_cast<TFenraLineElement*>(read->Get(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetPropertyStringByName("Druh"), "5");
  EXPECT_EQ(first->GetPropertyStringByName("Cislo"), "1");
  EXPECT_EQ(first->GetBlockName(), data + "\\kraj\\A.BLK");

  TInterpretLayer* areas = Group(model.get(), 1);
  ASSERT_EQ(areas->ElementsCount(), 1);
  TEntity* parcels = Result(areas, 0);
  ASSERT_EQ(parcels->ElementsCount(), 2);
  EXPECT_EQ(parcels->Get(0)->GetPropertyStringByName("NAZEV"), "Les");
  EXPECT_EQ(parcels->Get(1)->GetPropertyStringByName("NAZEV"), "Pole");
  EXPECT_EQ(parcels->Get(1)->GetPropertyStringByName("KOD"), "2");

  TInterpretLayer* points = Group(model.get(), 2);
  ASSERT_EQ(points->ElementsCount(), 1);
  auto* point_set = dynamic_cast<TGeometryElementCollection*>(Result(points, 0));
  ASSERT_TRUE(point_set);
  EXPECT_EQ(point_set->ElementsCount(), 1);
  EXPECT_TRUE(point_set->UseColor) << "the @ property set on the result";

  // The model's rectangle holds the block (internal values are the negated world).
  EXPECT_LE(model->GetMinX(), -1100);
  // The block spans world x from 1000 to 1100, so -1100 to -1000 inside. The checks are one-sided
  // because other layers may widen the rectangle, and 1e-9 allows for rounding.
  EXPECT_GE(model->GetMaxX(), -1000 - 1e-9);
}

// The block holds lines of kinds 5 and 6, so the "!DRUH=6" filter leaves the second one.
TEST_F(ModelByScript, KindFilterAndCompatibility30) {
  ElementPtr<TModelScript> script(Script({"LIN=kraj\\A.BLK", "!DRUH=6"}));
  ElementPtr<TRectEntity> model(Build(script.get(), [](auto& c) { c.Compatibility30 = true; }));
  ASSERT_EQ(model->ElementsCount(), 1);
  auto* lines = dynamic_cast<TGeometryElementCollection*>(model->Get(0));
  ASSERT_TRUE(lines) << "the result stands in the model itself";
  ASSERT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(lines->Get(0)->GetPropertyStringByName("Druh"), "6");
}

TEST_F(ModelByScript, WindowAppliesOnceSetAlsoWithAZeroBound) {
  ElementPtr<TModelScript> script(Script({"LIN=kraj\\A.BLK"}));
  // Builds the shared script afresh with the given settings and returns the number of lines read.
  // The value -1 stands for an empty group, which keeps a skipped block apart from a block that
  // was read but yielded 0 objects.
  auto count = [&](const std::function<void(TModelByScriptCreator&)>& set) {
    ElementPtr<TRectEntity> model(Build(script.get(), set));
    TInterpretLayer* group = Group(model.get(), 0);
    EXPECT_TRUE(group);
    if (!group || group->ElementsCount() == 0) return -1;  // the block was skipped
    return Result(group, 0)->ElementsCount();
  };
  EXPECT_EQ(count(nullptr), 2) << "no window";
  // The block lies at negative internal coordinates, x from -1100 to -1000, so this window misses
  // it. Its two minimum bounds are 0, and the result shows that 0 counts as a bound and not as
  // "not set".
  EXPECT_EQ(count([](auto& c) { c.SetMinX(0), c.SetMinY(0), c.SetMaxX(1000), c.SetMaxY(1000); }),
            -1)
      << "a window with zero bounds away from the block applies";
  // Over the first line only; y up to 0.
  auto partial = [](TModelByScriptCreator& c) {
    // Inside, the first line covers x from -1010 to -1000 at y -2000 and falls within this window.
    // The second covers x from -1100 to -1090 and falls outside. Without CutLayer the block is
    // accepted or skipped as a whole, hence 2 and then 1.
    c.SetMinX(-1020), c.SetMinY(-2010), c.SetMaxX(-995), c.SetMaxY(0);
  };
  EXPECT_EQ(count(partial), 2) << "the block overlaps: read whole";
  EXPECT_EQ(count([&](auto& c) { partial(c), c.CutLayer = true; }), 1) << "cut to the window";
  // Width, height and the shift.
  ElementPtr<TModelByScriptCreator> c(New<TModelByScriptCreator>());
  // The shift moves the whole window: the minimum becomes 10 + 5 = 15, the maximum 15 + 100 = 115,
  // and the centre (15 + 115) / 2 = 65. Setting bounds through property strings also turns
  // WindowSet on.
  c->SetPropertyStringByName("MinX", "10");
  c->SetPropertyStringByName("Width", "100");
  c->SetPropertyStringByName("DeltaX", "5");
  EXPECT_EQ(c->GetMinX(), 15);
  EXPECT_EQ(c->GetMaxX(), 115);
  EXPECT_EQ(c->GetCenterX(), 65);
  EXPECT_TRUE(c->WindowSet);
}

TEST_F(ModelByScript, WindowSetComesBackAsItWasSaved) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    ElementPtr<TModelByScriptCreator> c(New<TModelByScriptCreator>());
    // Setting bounds turns WindowSet on, so the flag is assigned after them. With `false`, the
    // loaded object must keep its bounds and still have the flag off, even though bounds were
    // restored.
    c->SetMinX(10), c->SetMinY(20), c->SetMaxX(110), c->SetMaxY(120);
    c->WindowSet = set;
    ElementPtr<TElement> loaded(
        LoadModelStream(AsText(ModelStreamBytes(c.get(), "m.ulm")), "m.ulm"));
    auto* back = dynamic_cast<TModelByScriptCreator*>(loaded.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->WindowSet, set);
    EXPECT_EQ(back->GetMinX(), 10);
    EXPECT_EQ(back->GetMaxY(), 120);
  }
}

TEST_F(ModelByScript, PathsThatReadNothing) {
  const std::string raster = dir.File("data/spatny.tif");
  ScratchDir::Put(raster, "no tiff");
  // Eight layers, as "@Value" belongs to the one before it. TNeniTakova and TXMLSave add nothing
  // to the model, which leaves six children: the LIN, ARE and RAS groups at 0 to 2, the string
  // element at 3, and the TAB and FILE groups at 4 and 5.
  ElementPtr<TModelScript> script(
      Script({"LIN=kraj\\A.BLK", "ARE=kraj\\chybi.shp", "RAS=spatny.tif", "ELEMENT=TNeniTakova",
              "ELEMENT=TXMLSave", "ELEMENT=TStringElement", "@Value=ahoj", "TAB=tabulka.dbf",
              "FILE=x.dgn"}));
  // Two paths in one layer: the block and a missing file.
  auto* first = dynamic_cast<TLayerScript*>(script->Get(0));
  // The missing file goes in front of the block's path, so the block is read only if the layer
  // carries on after a path that gave nothing.
  first->InsertElement(0, TPathElement::Create("PATH", data + "\\chybi.shp"));
  ElementPtr<TRectEntity> model(Build(script.get()));
  ASSERT_EQ(model->ElementsCount(), 6);
  EXPECT_EQ(Group(model.get(), 0)->ElementsCount(), 1) << "the block only";
  EXPECT_EQ(Group(model.get(), 1)->ElementsCount(), 0) << "a group also when nothing was read";
  EXPECT_EQ(Group(model.get(), 2)->ElementsCount(), 0) << "the raster was skipped";
  // Counts messages that begin with this text, as rfind() with position 0 matches at the start
  // alone. Exactly one is expected for the bad raster.
  EXPECT_EQ(std::count_if(protocol.begin(), protocol.end(),
                          [&](const std::string& t) {
                            return t.rfind("Rastr nelze otevřít: " + raster, 0) == 0;
                          }),
            1);
  EXPECT_TRUE(HasText("Vrstva ELEMENT nevytváří nástroje: TXMLSave"));
  // An ELEMENT layer puts its object straight into the model, with no group around it.
  auto* element = dynamic_cast<TStringElement*>(model->Get(3));
  ASSERT_TRUE(element) << "an unregistered class and a tool add nothing";
  EXPECT_EQ(element->Value, "ahoj");
  // Neither "tabulka.dbf" nor "x.dgn" is created here, yet each layer yields an element.
  EXPECT_TRUE(dynamic_cast<TDBTableElement*>(Result(Group(model.get(), 4), 0)));
  EXPECT_TRUE(dynamic_cast<TFileElement*>(Result(Group(model.get(), 5), 0)));
}

// Layer scripts come from outside: an element they make never renames a file.
TEST_F(ModelByScript, ElementLayersNeverRenameFiles) {
  // Both targets really exist, so a rename would have something to act on and would show on disk.
  std::filesystem::create_directories(dir.Path() / "data" / "adresar");
  ScratchDir::Put(dir.File("data/soubor.txt"), "x");
  const struct {
    const char* cls;
    const char* target;
  } cases[] = {{"TFileElement", "soubor.txt"},
               {"TTextFileElement", "soubor.txt"},
               {"TSourceUnitElement", "soubor.txt"},
               {"TDirectoryElement", "adresar"}};
  for (const auto& c : cases) {
    ElementPtr<TModelScript> script(
        Script({std::string("ELEMENT=") + c.cls, "@FileName=" + data + "\\" + c.target,
                "@Name=prejmenovano"}));
    ElementPtr<TRectEntity> model(Build(script.get()));
    // Makes sure the element was created; otherwise the file checks below would pass for a layer
    // that did nothing.
    ASSERT_EQ(model->ElementsCount(), 1) << c.cls;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / c.target)) << c.cls;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "prejmenovano")) << c.cls;
  }
}

// Counts everything below an element, not the element itself. Null and elements that are not
// entities give 0, because the cast yields null and the loop does not start.
int Descendants(TElement* element) {
  auto* entity = dynamic_cast<TEntity*>(element);
  int count = 0;
  for (int i = 0; entity && i < entity->ElementsCount(); ++i)
    count += 1 + Descendants(entity->Get(i));
  return count;
}

TEST_F(ModelByScript, DirectoryElementsOfLayersReadWithinTheLimit) {
  // Three directories with three files each: 3 * (1 + 3) = 12 entries.
  for (const char* sub : {"a", "b", "c"}) {
    std::filesystem::create_directories(dir.Path() / "data" / "strom" / sub);
    for (const char* file : {"1", "2", "3"})
      ScratchDir::Put(dir.File(std::string("data/strom/") + sub + "/" + file), "x");
  }
  // The limit is a static shared by all builders, so the old value is put back right after the
  // build, before an ASSERT can leave the test.
  const int64_t was = TModelByScriptCreator::MaxDirectoryEntries;
  TModelByScriptCreator::MaxDirectoryEntries = 5;
  ElementPtr<TModelScript> script(
      Script({"ELEMENT=TDirectoryElement", "@FileName=" + data + "\\strom"}));
  ElementPtr<TRectEntity> model(Build(script.get()));
  TModelByScriptCreator::MaxDirectoryEntries = was;
  ASSERT_EQ(model->ElementsCount(), 1);
  EXPECT_EQ(Descendants(model->Get(0)), 5) << "of the 12 entries below";
  EXPECT_TRUE(HasText("Vrstva ELEMENT načetla jen prvních 5 položek adresářů: TDirectoryElement"));
  // Within the limit the whole tree is read.
  ElementPtr<TRectEntity> whole(Build(script.get()));
  EXPECT_EQ(Descendants(whole->Get(0)), 12);
}

// Of the two lines only the first was written with a symbol, 1001, so one point comes back,
// carrying that symbol and the line's number 1. The block's own point object is not part of this
// result.
TEST_F(ModelByScript, LineSymbolLayersReadTheLinesPointSymbols) {
  ElementPtr<TModelScript> script(Script({"LINSYM=kraj\\A.BLK"}));
  ElementPtr<TRectEntity> model(Build(script.get()));
  ASSERT_EQ(model->ElementsCount(), 1);
  ASSERT_EQ(Group(model.get(), 0)->ElementsCount(), 1);
  TEntity* read = Result(Group(model.get(), 0), 0);
  ASSERT_EQ(read->ElementsCount(), 1) << "only the line with a point symbol";
  auto* symbol = dynamic_cast<TFenraPointElement*>(read->Get(0));
  ASSERT_TRUE(symbol);
  EXPECT_EQ(symbol->Znacka, 1001);
  EXPECT_EQ(symbol->Cislo, 1);
  EXPECT_TRUE(protocol.empty());
}

TEST_F(ModelByScript, RastersSwitchedOff) {
  ElementPtr<TModelScript> script(Script({"RAS=spatny.tif"}));
  // UseRasters outlives the test, so it is restored before the checks. The layer still gets its
  // group, but an empty one, and no message about an unreadable raster appears.
  const bool was = UseRasters;
  UseRasters = false;
  ElementPtr<TRectEntity> model(Build(script.get()));
  UseRasters = was;
  EXPECT_EQ(Group(model.get(), 0)->ElementsCount(), 0);
  EXPECT_FALSE(HasText("Rastr nelze otevřít"));
}

// Adds a second block in its own directory, "jiny", far from the first, so that a "+*.BLK" layer
// splits into two scripts. In the resulting dynamic model "jiny" has index 0 and "kraj" index 1.
class DynamicModels : public ModelByScript {
protected:
  void SetUp() override {
    ModelByScript::SetUp();
    std::filesystem::create_directories(dir.Path() / "data" / "jiny");
    WriteBlock(data + "\\jiny\\B.BLK", 3000, 4000);
  }
  // Tells whether the register of a block is still loaded. Registers are named by the full path,
  // so `block` is given relative to "data".
  bool HasRegister(const std::string& block) {
    const auto names = BlockRegisterNames();
    return std::find(names.begin(), names.end(), data + "\\" + block) != names.end();
  }
  // The dynamic model that the tool splits the script into; the caller owns it.
  static TDynamicModel* Split(TModelScript* script) {
    ElementPtr<TModelScriptToDynamicModel> tool(New<TModelScriptToDynamicModel>());
    tool->SetInput(script);
    tool->DoIt();
    return dynamic_cast<TDynamicModel*>(tool->GetOutput());
  }
};

// While the dynamic model is inactive, Get(i) returns the script of directory i; once Active is
// set, it returns the model built from that script. The test follows one built model and its block
// register through being held, released and replaced.
TEST_F(DynamicModels, OneScriptPerDirectoryAndOneBuildPerIndex) {
  ElementPtr<TModelScript> script(Script({"LIN=+*.BLK", "!DRUH=5"}));
  ElementPtr<TDynamicModel> dynamic(Split(script.get()));
  ASSERT_TRUE(dynamic);
  ASSERT_EQ(dynamic->ElementsCount(), 2);
  EXPECT_EQ(dynamic->Get(0)->GetName(), data + "\\jiny\\");
  EXPECT_EQ(dynamic->Get(1)->GetName(), data + "\\kraj\\");
  EXPECT_EQ(dynamic->GetActualIndex(), -1);
  auto* one = dynamic_cast<TLayerScript*>(dynamic->Script(1)->Get(0));
  ASSERT_TRUE(one);
  // The wildcard has been resolved: the split script names the one file found in its directory.
  EXPECT_EQ(one->Paths(), std::vector<std::string>{data + "\\kraj\\A.BLK"});
  EXPECT_EQ(one->GetProperties(), dynamic_cast<TLayerScript*>(script->Get(0))->GetProperties())
      << "the property list is shared";

  // Set before the first Get() on the active model, since that call is what starts a build.
  dynamic->NoProgress = true;
  dynamic->Active = true;
  TElement* kraj = dynamic->Get(1);
  ASSERT_TRUE(kraj);
  // The handle lets the test ask later whether the model still exists without touching a pointer
  // that may have been freed: ElementByHandle() gives null once it is gone.
  const THandle handle = kraj->Handle();
  EXPECT_EQ(dynamic->Get(1), kraj);
  EXPECT_EQ(kraj->Handle(), handle) << "asked twice, built once";
  EXPECT_EQ(dynamic->GetActualIndex(), 1);
  EXPECT_EQ(Result(Group(static_cast<TEntity*>(kraj), 0), 0)->ElementsCount(), 1)
      << "the filter of the shared properties";

  // Someone keeps the model of "kraj" while the other directory is built.
  ElementPtr<TOwnerEntity> holder(New<TOwnerEntity>());
  // This holder is what keeps the "kraj" model alive; Get(0) below makes the dynamic model let go
  // of it in favour of "jiny".
  holder->AddElement(kraj);
  TElement* jiny = dynamic->Get(0);
  ASSERT_NE(jiny, nullptr);
  ASSERT_EQ(ElementByHandle(handle), kraj) << "a held model stays valid";
  auto* line =
      dynamic_cast<TFenraLineElement*>(Result(Group(static_cast<TEntity*>(kraj), 0), 0)->Get(0));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetBlockName(), data + "\\kraj\\A.BLK") << "its register is kept";
  EXPECT_TRUE(HasRegister("jiny\\B.BLK"));

  // Let go of it: its register goes once nothing holds its objects; the other stays.
  holder.reset();
  // The model dies with its holder, while its register is dropped by the sweep that follows.
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  dynamic->SweepRegisters();
  EXPECT_FALSE(HasRegister("kraj\\A.BLK"));
  EXPECT_TRUE(HasRegister("jiny\\B.BLK"));

  // A model nobody keeps is freed with its register when another index is asked for.
  dynamic->Get(1);
  EXPECT_FALSE(HasRegister("jiny\\B.BLK"));
  EXPECT_TRUE(HasRegister("kraj\\A.BLK"));
  dynamic->Active = false;
  EXPECT_TRUE(dynamic_cast<TModelScript*>(dynamic->Get(0)));
  // Freed while active, it builds nothing more and drops its model with its register.
  dynamic->Active = true;
  dynamic.reset();
  EXPECT_FALSE(HasRegister("kraj\\A.BLK"));
}

// Index 1 is built before saving, so there is a live model that could wrongly end up in the stream
// or be dropped by the saving.
TEST_F(DynamicModels, AnActiveDynamicModelIsSavedAsItsScripts) {
  ElementPtr<TModelScript> script(Script({"LIN=+*.BLK"}));
  ElementPtr<TDynamicModel> dynamic(Split(script.get()));
  ASSERT_TRUE(dynamic);
  ASSERT_EQ(dynamic->ElementsCount(), 2);
  dynamic->NoProgress = true;
  dynamic->Active = true;
  TElement* built = dynamic->Get(1);
  ASSERT_TRUE(built);
  const THandle handle = built->Handle();

  // Shared by both stream formats. It reads the children through Script(i), because Get(i) on an
  // active dynamic model would start a build and spoil the check that none is present. An ASSERT
  // here leaves the lambda, not the test.
  auto check = [&](TElement* loaded, const std::string& stream) {
    auto* back = dynamic_cast<TDynamicModel*>(loaded);
    ASSERT_TRUE(back) << stream;
    ASSERT_EQ(back->ElementsCount(), 2) << stream;
    for (int i = 0; i < 2; ++i) {
      TModelScript* one = back->Script(i);
      ASSERT_TRUE(one) << stream << " child " << i;
      EXPECT_EQ(one->GetName(), dynamic->Script(i)->GetName()) << stream;
    }
    EXPECT_EQ(back->GetActualModel(), nullptr) << stream << ": nothing was built on loading";
    // Saving built nothing and dropped nothing.
    EXPECT_EQ(ElementByHandle(handle), built) << stream;
    EXPECT_EQ(dynamic->GetActualIndex(), 1) << stream;
  };
  const Bytes bytes = ModelStreamBytes(dynamic.get(), "d.ulm");
  const std::string text = AsText(bytes);
  // A stream names the classes of its elements, so finding either of these would mean that the
  // built groups or lines had been written.
  for (const char* built_class : {"TInterpretLayer", "TFenraLineElement"})
    EXPECT_EQ(text.find(built_class), std::string::npos) << built_class;
  {
    ElementPtr<TElement> loaded(LoadModelStream(text, "d.ulm"));
    check(loaded.get(), "model stream");
    auto* back = dynamic_cast<TDynamicModel*>(loaded.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Active);
    back->Active = false;  // its scripts name data that a loaded model need not read
  }
  MemoryWriter old;
  SaveOldElementStream(dynamic.get(), old);
  // The reader works on the bytes held by `old`, which is declared first and therefore outlives
  // it.
  MemoryReader source(old.View());
  ElementPtr<TElement> loaded(LoadOldElementStream(source));
  check(loaded.get(), "old stream");
}

}  // namespace
}  // namespace ulmar::test

// Layer-script lines into the script tree and back, and the paths resolved on a real tree.
#include "exchange/layers/layer_script.h"

#include <filesystem>

#include "../stream_test_support.h"
#include "exchange/layers/layer_kinds.h"
#include "exchange/layers/script_tools.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// A plain copy of one TLayerScript, so that expected and read layers compare by value; path is the
// text of the line, not the files it was resolved to.
struct Layer {
  std::string kind, path;
  TLayerProps props;
  bool operator==(const Layer&) const = default;
};

// A null script and a script without layers both give an empty list, so a test of its own below
// checks that the output is null.
std::vector<Layer> LayersOf(TModelScript* script) {
  std::vector<Layer> layers;
  if (!script) return layers;
  for (int i = 0; i < script->ElementsCount(); ++i)
    if (auto* l = dynamic_cast<TLayerScript*>(script->Get(i)))
      layers.push_back({l->Name, l->Path, l->PropertyPairs()});
  return layers;
}

class LayerScripts : public StreamTest {};

struct LinesCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<Layer> creator;  // TModelScriptCreator
  // AddLayerOrParameter refuses FILE and TAB, and a property after a refused first line has no
  // layer to go to: +x=1 is lost with FILE=readme.txt.
  std::vector<Layer> direct;   // TModelScript.AddLayerOrParameter
};

TEST_F(LayerScripts, LinesBecomeLayersAndProperties) {
  const std::vector<LinesCase> cases = {
      {"a layer and its properties",
       {"LIN=kraj\\*.BLK", "!DRUH=1,2", "@COLOR = 5"},
       {{"LIN", "kraj\\*.BLK", {{"!DRUH", "1,2"}, {"@COLOR", "5"}}}},
       {{"LIN", "kraj\\*.BLK", {{"!DRUH", "1,2"}, {"@COLOR", "5"}}}}},
      {"a lower-case kind is kept in upper case",
       {"lin=c:\\data\\*.blk", "are = a.shp"},
       {{"LIN", "c:\\data\\*.blk", {}}, {"ARE", "a.shp", {}}},
       {{"LIN", "c:\\data\\*.blk", {}}, {"ARE", "a.shp", {}}}},
      {"a property before the first layer is ignored",
       {"@COLOR=1", "PNT=p.BLK", "-DRUH=3"},
       {{"PNT", "p.BLK", {{"-DRUH", "3"}}}},
       {{"PNT", "p.BLK", {{"-DRUH", "3"}}}}},
      {"FILE and TAB are layers for the creator only",
       {"FILE=readme.txt", "+x=1", "tab=t.dbf", "RAS=r.tif", "<a=b", ">c=d"},
       {{"FILE", "readme.txt", {{"+x", "1"}}},
        {"TAB", "t.dbf", {}},
        {"RAS", "r.tif", {{"<a", "b"}, {">c", "d"}}}},
       {{"RAS", "r.tif", {{"<a", "b"}, {">c", "d"}}}}},
      {"other lines are ignored",
       {"foo=bar", "=x", "# remark", "", "ELEMENT=TStringElement", "@Value=v"},
       {{"ELEMENT", "TStringElement", {{"@Value", "v"}}}},
       {{"ELEMENT", "TStringElement", {{"@Value", "v"}}}}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
    // Setting NextLayer adds a line each time instead of replacing the one before.
    for (const std::string& line : c.lines) creator->SetPropertyStringByName("NextLayer", line);
    creator->DoIt();
    ElementPtr<TModelScript> script(dynamic_cast<TModelScript*>(creator->GetOutput()));
    EXPECT_EQ(LayersOf(script.get()), c.creator);

    ElementPtr<TModelScript> direct(New<TModelScript>());
    for (const std::string& line : c.lines) {
      // The split is at the first =, so a value may contain more of them. For "are = a.shp" it
      // gives "are " and " a.shp", which are trimmed before the call; the creator gets the raw
      // line and has to do the same itself. "# remark" has no = and never reaches the script.
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string name = line.substr(0, eq), value = line.substr(eq + 1);
      direct->AddLayerOrParameter(BezVnejsichMezer(name), BezVnejsichMezer(value));
    }
    EXPECT_EQ(LayersOf(direct.get()), c.direct);
  }
}

TEST_F(LayerScripts, NoLayerLineNoOutput) {
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  ElementPtr<TStringListElement> lines(TStringListElement::Create({"@COLOR=1", "x=y"}));
  creator->SetInput(lines.get());
  creator->DoIt();
  // Lines without a layer give null, not an empty script, so a caller has to test the output
  // before using it.
  EXPECT_EQ(creator->GetOutput(), nullptr);
}

TEST_F(LayerScripts, LinesScriptLinesIdentity) {
  // Only lines in their final form can come back unchanged: kinds in upper case and no spaces
  // around =, since reading would change both.
  const std::vector<std::string> lines = {"LIN=+kraj\\*.BLK", "@COLOR=5",   "!DRUH=1,2",
                                          "ARE=parcely.shp",  "FILE=a.txt", "-DRUH=7"};
  ScratchDir dir;
  // A block is a directory; this one gives +kraj\*.BLK exactly one match.
  std::filesystem::create_directories(dir.Path() / "kraj" / "a.BLK");
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  creator->DataDirectory = FromHostPath(dir.Path().string());
  ElementPtr<TStringListElement> input(TStringListElement::Create(lines));
  creator->SetInput(input.get());
  creator->DoIt();
  ElementPtr<TModelScript> script(dynamic_cast<TModelScript*>(creator->GetOutput()));
  ASSERT_TRUE(script);
  // Paths were resolved in between; they are not listed.
  ASSERT_EQ(dynamic_cast<TLayerScript*>(script->Get(0))->Paths().size(), 1u);
  EXPECT_EQ(LinesOfScript(script.get()), lines);
}

class PathResolution : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    // The .BLK entries are directories, the ones put below are files, and the names mix upper and
    // lower case: the table of paths relies on matching that ignores case and on the layer's kind
    // deciding whether a block directory counts.
    for (const char* d : {"data/kraj/a.blk", "data/kraj/B.BLK", "data/kraj/sub/c.BLK",
                          "data/kraj/sub/deep/D.blk", "data/jiny/e.BLK"})
      std::filesystem::create_directories(dir.Path() / d);
    for (const char* f :
         {"data/kraj/x.txt", "data/kraj/Y.TXT", "data/kraj/sub/z.txt", "data/one.shp"})
      ScratchDir::Put(dir.File(f), "x");
    base = FromHostPath(dir.File("data"));
  }
  std::vector<std::string> Resolve(const std::string& kind, const std::string& path) {
    ElementPtr<TLayerScript> layer(New<TLayerScript>());
    layer->SetName(kind);
    layer->Path = path;
    // With a property added before the filling, the layer already has its property list, and the
    // paths must be put in front of it rather than after.
    layer->AddProperty("@COLOR=3");
    layer->FillWildNames(base);
    // The paths stand before the property list.
    const int count = layer->ElementsCount();
    EXPECT_EQ(layer->IndexOf(layer->GetProperties()), count - 1);
    return layer->Paths();
  }
  std::string In(const std::string& rel) { return base + "\\" + rel; }
  ScratchDir dir;
  std::string base;
};

TEST_F(PathResolution, TableOfPaths) {
  const std::string abs = FromHostPath(dir.File("data"));
  struct Case {
    const char* what;
    std::string kind, path;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"subdirectories searched, sorted without regard to case",
       "LIN",
       "+kraj\\*.BLK",
       {In("kraj\\a.blk"), In("kraj\\B.BLK"), In("kraj\\sub\\c.BLK"),
        In("kraj\\sub\\deep\\D.blk")}},
      {"the whole data directory",
       "PNT",
       "+*.blk",
       {In("jiny\\e.BLK"), In("kraj\\a.blk"), In("kraj\\B.BLK"), In("kraj\\sub\\c.BLK"),
        In("kraj\\sub\\deep\\D.blk")}},
      {"one directory's wildcard", "ARE", "kraj\\*.BLK", {In("kraj\\a.blk"), In("kraj\\B.BLK")}},
      {"files for other kinds", "FILE", "kraj\\*.txt", {In("kraj\\x.txt"), In("kraj\\Y.TXT")}},
      {"block directories are no files", "FILE", "kraj\\*.BLK", {}},
      {"a file search below",
       "TAB",
       "+kraj\\*.TXT",
       {In("kraj\\sub\\z.txt"), In("kraj\\x.txt"), In("kraj\\Y.TXT")}},
      {"a wildcard below an absolute directory",
       "LIN",
       abs + "\\kraj\\*.blk",
       {In("kraj\\a.blk"), In("kraj\\B.BLK")}},
      {"an absolute path stays as written, existing or not",
       "ARE",
       abs + "\\none.shp",
       {abs + "\\none.shp"}},
      {"a POSIX path is absolute", "ARE", dir.File("data/one.shp"), {dir.File("data/one.shp")}},
      {"a relative file", "ARE", "one.shp", {In("one.shp")}},
      {"a relative directory", "ARE", "kraj\\x.shp", {In("kraj\\x.shp")}},
      {"a missing directory finds nothing", "LIN", "+chybi\\*.BLK", {}},
      {"nothing matches", "LIN", "kraj\\*.XYZ", {}},
      {"an empty path", "LIN", "", {}},
  };
  // Order counts in the comparison. Whole paths are sorted, so kraj\sub\z.txt comes before
  // kraj\x.txt, s being before x. A path without a wildcard is not looked up on disk: kraj\x.shp
  // was never created and is still returned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Resolve(c.kind, c.path), c.paths);
  }
}

TEST_F(PathResolution, ElementLayersAndRepeatedFilling) {
  ElementPtr<TLayerScript> element(New<TLayerScript>());
  element->SetName("ELEMENT");
  // For the kind ELEMENT the path is the name of a class, so no file search may be made of it.
  element->Path = "TStringElement";
  element->FillWildNames(base);
  EXPECT_TRUE(element->Paths().empty());

  ElementPtr<TLayerScript> layer(New<TLayerScript>());
  layer->SetName("LIN");
  layer->Path = "kraj\\*.BLK";
  layer->FillWildNames(base);
  // A second filling must replace the paths of the first; added to them, they would be 4 instead
  // of 2.
  layer->FillWildNames(base);
  EXPECT_EQ(layer->Paths().size(), 2u) << "the earlier paths are freed";
  // The flag shows in Path itself as a leading +, so setting it rewrites the path text. The
  // filling afterwards finds 4 blocks: a.blk and B.BLK as before, and c.BLK and D.blk from the
  // directories below.
  layer->SetGoIntoDirs(true);
  EXPECT_EQ(layer->Path, "+kraj\\*.BLK");
  EXPECT_TRUE(layer->GetPropertyBooleanByName("GoIntoDirs"));
  layer->FillWildNames(base);
  EXPECT_EQ(layer->Paths().size(), 4u);
  layer->SetGoIntoDirs(false);
  EXPECT_EQ(layer->GetPropertyStringByName("Description"), "kraj\\*.BLK");
  // FreeAll empties more than the child elements: Path is cleared too, so the layer needs a new
  // path before it can be filled again.
  layer->FreeAll();
  EXPECT_EQ(layer->ElementsCount(), 0);
  EXPECT_EQ(layer->Path, "");
  EXPECT_EQ(layer->GetProperties(), nullptr);
}

TEST_F(LayerScripts, NumericProperties) {
  ElementPtr<TLayerScript> layer(New<TLayerScript>());
  // Asking for a number that is not there gives 0 and must not create the property list as a side
  // effect.
  EXPECT_EQ(layer->GetIntegerProp("@COLOR"), 0);
  EXPECT_EQ(layer->GetProperties(), nullptr);
  layer->SetIntegerProp("@COLOR", 12);
  layer->SetDoubleProp("@SCALE", 2.5);
  layer->AddPropertyByName("@CONDITION");
  EXPECT_EQ(layer->GetIntegerProp("@COLOR"), 12);
  EXPECT_EQ(layer->GetDoubleProp("@SCALE"), 2.5);
  EXPECT_EQ(layer->GetIntegerProp("@NONE"), 0);
  EXPECT_EQ(layer->PropertyPairs().back(), (std::pair<std::string, std::string>("@CONDITION", "")));
}

TEST(LayerKinds, ExtensionsAndKinds) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {".ARE", "ARE"},  {".SHP", "ARE"}, {".LIN", "LIN"}, {".CRD", "LIN"}, {".PNT", "PNT"},
      {".TBX", "TXT"},  {".TTX", "TXT"}, {".RAS", "RAS"}, {".RAK", "RAS"}, {".TIF", "RAS"},
      {".CIT", "RAS"},  {".BMP", "RAS"}, {".DBF", "TAB"}, {".DB", "TAB"},  {".DGN", "FILE"},
      {".shp", "FILE"}, {"", "FILE"}};
  // The extension is compared with its case: .SHP gives ARE, but .shp falls through to FILE.
  for (const auto& [ext, kind] : table) EXPECT_EQ(LayerTypeForExt(ext), kind) << ext;
  // TAB passes here although AddLayerOrParameter takes no tab= line, so the two do not accept the
  // same kinds.
  for (const char* k : {"LIN", "ARE", "PNT", "TXT", "LINSYM", "ELEMENT", "RAS", "TAB"})
    EXPECT_TRUE(OKLayerType(k)) << k;
  for (const char* k : {"lin", "FILE", ""}) EXPECT_FALSE(OKLayerType(k)) << k;
  // Having a layer kind is not enough: .SHP gives ARE above and is still refused here, as is the
  // lower-case .are.
  for (const char* e : {".ARE", ".LIN", ".PNT", ".TBX", ".TTX", ".CRD"}) EXPECT_TRUE(FenraLayer(e));
  for (const char* e : {".SHP", ".are", ".BLK"}) EXPECT_FALSE(FenraLayer(e));
}

}  // namespace
}  // namespace ulmar::test

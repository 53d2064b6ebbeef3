// Thematic maps: linking data layers by name, the renderer settings each kind of layer
// writes, joining and detaching a user's set, clearing before a save, the paths that only
// navigate, and switching maps on a recording canvas.
#include "render/thematic/thematic_maps.h"

#include <string>
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "interpret_test_support.h"
#include "model/world/world.h"
#include "render/general_interprets/general_interprets.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/universal/universal_interpret.h"

namespace ulmar::test {
namespace {

// A lookup by the element's name, as the lookup tables of scripts give it.
class TSpeciesNames : public TResultTool {
  // The tool writes its answer into Result, where the text renderer picks it up as the label.
  // Names other than "1" and "2" give "?".
  ULMAR_CLASS(TSpeciesNames, TResultTool)

  void DoIt() override {
    // A null input becomes an empty key, so the answer is "?" and no null pointer is read.
    const std::string key = GetInput() ? GetInput()->GetName() : "";
    Result = key == "1" ? "Smrk" : key == "2" ? "Borovice" : "?";
  }
};
ULMAR_DEFINE_CLASS(TSpeciesNames, "test")

constexpr const char* kDataPath = "WORLD.ObjectModel.FINDELEMENTBYNAME(DATA)";

class ThematicMaps : public InterpretTest {
protected:
  // The world has to stand before DATA is added to its object model, and the set needs its
  // LayersPath before a test makes maps, because a new map takes the path over from the set.
  void SetUp() override {
    InterpretTest::SetUp();
    CreateWorld();
    data = New<TOwnerEntity>();
    data->SetName("DATA");
    World->GetObjectModel()->AddElement(data);
    // The two roads span 0 to 100 in x and 0 to 50 in y. Tests rely on these extents and on the
    // line counts, two in CESTY and one in HRANICE.
    roads = Layer("CESTY", {{{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}});
    borders = Layer("HRANICE", {{{0, 0}, {0, 100}}});
    maps.reset(New<TThematicMaps>());
    maps->LayersPath = kDataPath;
  }
  // The set goes first, since its linked layers refer to elements that live in the world.
  void TearDown() override {
    maps.reset();
    FreeWorld();
    InterpretTest::TearDown();
  }
  // Each inner vertex list becomes one polyline of the layer. The layer hangs under DATA, where
  // the maps look layers up by name.
  TRectEntity* Layer(const std::string& name, const std::vector<std::vector<TDoubleCoord>>& lines) {
    auto* layer = New<TRectEntity>();
    layer->SetName(name);
    for (const auto& vertices : lines) layer->AddAndUpdateRect(Shape<TPolyLineElement>(vertices));
    data->AddElement(layer);
    return layer;
  }
  // SetNewMap returns nothing used here, so the map is fetched with GetLastMap straight
  // afterwards. This works only because the new map has become the last one.
  TThematicMap* Map(TThematicMaps* in, const std::string& name) {
    in->SetNewMap(name);
    return in->GetLastMap();
  }
  // Makes a line layer with its own polyline renderer; tests then change single settings on it.
  // The unchecked cast holds because SetNewLayer has just made the last layer.
  TThematicLayer* Add(TThematicMap* map, const std::string& name, int32_t color = 0) {
    map->SetNewLayer(name);
    auto* layer = static_cast<TThematicLayer*>(map->GetLastLayer());
    layer->SetLayClassName("TPolyLineElement");
    layer->LayerType = "LIN";
    layer->SetInterpretName("TPolyLineElementInterpret");
    layer->SetColor(color);
    return layer;
  }
  // The renderer can sit among the layer's children, so it is skipped. What remains is the number
  // of links to data.
  static int DataChildren(TThematicLayer* layer) {
    int count = 0;
    for (int i = 0; i < layer->ElementsCount(); ++i)
      if (layer->Get(i) != layer->GetInterpret()) ++count;
    return count;
  }
  // Names come in child order, so comparing the list checks the placement as well as the content.
  std::vector<std::string> Names(TEntity* e) {
    std::vector<std::string> names;
    for (int i = 0; i < e->ElementsCount(); ++i) names.push_back(e->Get(i)->GetName());
    return names;
  }
  // The pens of every line drawn through the map.
  std::vector<TColor> Draw(TThematicMap* map) {
    // The script gets one pass and no class entries, so whatever is drawn comes from the renderers
    // of the map's own layers.
    ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
    uni->SetScript(New<TInterpretScript>());
    uni->GetScript()->SetPassesCount(1);
    // The canvas keeps recording across draws. Without this, pens of an earlier map would appear
    // in the result.
    canvas.ClearCalls();
    uni->Reset(device);
    uni->SetInput(map);
    uni->DoIt();
    uni->Close();
    std::vector<TColor> pens;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == CanvasOp::Polyline || c.Op == CanvasOp::LineTo) pens.push_back(c.Pen.Color);
    return pens;
  }

  // Raw pointers into the tree under the world; they must not be used after FreeWorld.
  TOwnerEntity* data = nullptr;
  TRectEntity* roads = nullptr;
  TRectEntity* borders = nullptr;
  ElementPtr<TThematicMaps> maps;
};

TEST_F(ThematicMaps, ResetLinksLayersByNameIgnoringCaseOnce) {
  TThematicMap* map = Map(maps.get(), "Cesty");
  TThematicLayer* layer = Add(map, "cesty");
  EXPECT_EQ(layer->LayerName, "cesty");
  // This map was never given a path by the test. It has the one SetUp put on the set.
  EXPECT_EQ(map->LayersPath, kDataPath);
  EXPECT_EQ(layer->DataLayer(), nullptr);  // nothing before a reset
  maps->SetReset(true);
  // The second reset must find the existing link and not add another, hence the count of 1 below.
  maps->SetReset(true);
  EXPECT_EQ(layer->DataLayer(), roads);
  EXPECT_EQ(DataChildren(layer), 1);
  EXPECT_NE(layer->GetInterpret(), nullptr);  // the renderer is no data link
  // The layer and the map have no shapes of their own; both extents come through the link to the
  // roads.
  EXPECT_EQ(layer->GetMaxX(), 100);
  EXPECT_EQ(map->GetMaxY(), 50);
  EXPECT_TRUE(protocol.empty());
  maps->SetReset(false);  // does nothing
  EXPECT_EQ(DataChildren(layer), 1);
}

TEST_F(ThematicMaps, AMissingLayersEntityIsReportedAndTheMapKeepsItsLayers) {
  TThematicMap* map = Map(maps.get(), "Prazdna");
  // The map's own path overrides the one taken from the set, so only this map fails to find its
  // layers.
  map->LayersPath = "WORLD.ObjectModel.FINDELEMENTBYNAME(NIC)";
  TThematicLayer* layer = Add(map, "CESTY");
  maps->SetReset(true);
  EXPECT_EQ(protocol,
            std::vector<std::string>{"ThematicMap Prazdna: Layers entity "
                                     "WORLD.ObjectModel.FINDELEMENTBYNAME(NIC) not found"});
  EXPECT_EQ(map->ElementsCount(), 1);
  EXPECT_EQ(layer->DataLayer(), nullptr);
}

TEST_F(ThematicMaps, LayersPathsOnlyNavigate) {
  std::string staleNumber;
  {
    ElementPtr<TOwnerEntity> stale(New<TOwnerEntity>());
    // The number outlives its element, which is released at the end of the block, so the path then
    // names a handle that finds nothing.
    staleNumber = std::to_string(stale->Handle());
  }
  auto* point = New<TCoordinate>();
  data->AddElement(point);
  // The first four paths must resolve: spaces and letter case are ignored, and a decimal handle
  // works as a path. The others must give null, among them 99999999999, which is beyond the 32-bit
  // limit of 4294967295, and script text that would create, run or assign something.
  struct Case {
    std::string path;
    TEntity* found;
  } cases[] = {
      {kDataPath, data},
      {"  world . ObjectModel . FindElementByName( data ) ", data},
      {"WORLD", World},
      {std::to_string(data->Handle()), data},
      {staleNumber, nullptr},
      {std::to_string(point->Handle()), nullptr},  // no entity
      {"99999999999", nullptr},
      {"", nullptr},
      {"ACTIVEELEMENT", nullptr},
      {"WORLD.ObjectModel.CREATEELEMENT(TOwnerEntity, HACKED)", nullptr},
      {"CREATETOOL(TRunProcess).DoIt", nullptr},
      {"WORLD.ObjectModel.Name := HACKED", nullptr},
      {"WORLD.Nothing.FINDELEMENTBYNAME(DATA)", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEntityByPath(c.path), c.found) << c.path;
  // A null result alone would not show that a refused path had no effect. These two checks prove
  // that no element was created and the object model kept its name.
  EXPECT_EQ(World->GetObjectModel()->FindElementName("HACKED"), nullptr);
  EXPECT_EQ(World->GetObjectModel()->GetName(), "Object model");
}

TEST_F(ThematicMaps, SettingsWrittenIntoTheRendererByLayerKind) {
  TThematicMap* map = Map(maps.get(), "M");
  struct Case {
    // The type is compared without regard to case, and only "LIN" passes LinePoints on. For "PLO"
    // or an empty type the renderer still reads false although the layer was set to true.
    const char* type;
    bool linePoints;  // what the renderer's LinePoints reads after the layer set it true
  } cases[] = {{"LIN", true}, {"lin", true}, {"PLO", false}, {"", false}};
  for (const Case& c : cases) {
    TThematicLayer* layer = Add(map, "CESTY");
    layer->LayerType = c.type;
    layer->SetLinePoints(true);
    EXPECT_EQ(layer->GetInterpret()->GetPropertyBooleanByName("LinePoints"), c.linePoints)
        << c.type;
    // The unknown name drops the current renderer, so the next line has to build a new one. The
    // second check then shows that the layer keeps its settings and writes them again.
    layer->SetInterpretName("TPolyLineElementInterpret_");  // unknown: no renderer
    layer->SetInterpretName("TPolyLineElementInterpret");   // a new one gets the settings
    EXPECT_EQ(layer->GetInterpret()->GetPropertyBooleanByName("LinePoints"), c.linePoints)
        << c.type;
  }
}

TEST_F(ThematicMaps, ATextLayerLabelsThroughTheGeneralTextRenderer) {
  TThematicMap* map = Map(maps.get(), "M");
  TThematicLayer* layer = Add(map, "CESTY");
  layer->SetPropertyName("Name");
  layer->SetTextSize(0.003);
  // This replaces the line renderer with a text renderer. Property name and size were set before
  // it, so the checks below show that earlier settings are carried over.
  layer->SetAsText(true);
  auto* r = dynamic_cast<TGeneralTextInterpret*>(layer->GetInterpret());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetProcessClassName(), "TPolyLineElement");
  EXPECT_EQ(r->PropText, "Name");
  EXPECT_EQ(r->PropX, "X");
  EXPECT_EQ(r->PropY, "Y");
  EXPECT_DOUBLE_EQ(r->ValHeight, 0.003);
  EXPECT_EQ(r->ValFont, "Arial");
  EXPECT_TRUE(r->AbsSize);
  EXPECT_TRUE(r->UseColor);
  // The same `r` is read again: a later change reaches the existing renderer at once, with no
  // reset.
  layer->SetPropertyName("Cislo");
  EXPECT_EQ(r->PropText, "Cislo");
  layer->SetFillBackGround(true);  // no text setting
  EXPECT_FALSE(r->GetPropertyBooleanByName("FillBackGround"));
}

TEST_F(ThematicMaps, ActualMapByNameAndLastMap) {
  EXPECT_EQ(maps->GetLastMap(), nullptr);
  TThematicMap* a = Map(maps.get(), "Dreviny");
  TThematicMap* b = Map(maps.get(), "Vek");
  // The lookup ignores case, and an unmatched name gives null with no fallback to the last map.
  maps->MapName = "DREVINY";
  EXPECT_EQ(maps->GetActualMap(), a);
  maps->MapName = "nic";
  EXPECT_EQ(maps->GetActualMap(), nullptr);
  EXPECT_EQ(maps->GetLastMap(), b);
}

TEST_F(ThematicMaps, SwitchingMapsChangesTheLayersDrawnAndTheirColours) {
  TThematicMap* a = Map(maps.get(), "A");
  Add(a, "CESTY", 255);
  TThematicMap* b = Map(maps.get(), "B");
  Add(b, "CESTY", 0xFF0000);
  TThematicLayer* off = Add(b, "HRANICE", 0x00FF00);
  maps->SetReset(true);
  // One pen per line drawn: CESTY has two roads, so its colour appears twice, while HRANICE adds
  // one entry after them in layer order.
  EXPECT_EQ(Draw(a), (std::vector<TColor>{255, 255}));
  EXPECT_EQ(Draw(b), (std::vector<TColor>{0xFF0000, 0xFF0000, 0x00FF00}));
  // The switch is read while drawing, so it works without another reset.
  off->SwitchedOff = true;
  EXPECT_EQ(Draw(b), (std::vector<TColor>{0xFF0000, 0xFF0000}));
}

TEST_F(ThematicMaps, ALookupToolGivesATextLayersLabels) {
  TThematicMap* map = Map(maps.get(), "Dreviny");
  TThematicLayer* layer = Add(map, "CESTY");
  layer->SetTextSize(0.002);
  layer->SetAsText(true);
  auto* r = static_cast<TGeneralTextInterpret*>(layer->GetInterpret());
  ElementPtr<TSpeciesNames> names(New<TSpeciesNames>());
  // The tool is handed over as a handle number, the way a property of that kind is set by name,
  // and the next check confirms that it resolves to the same object.
  r->SetPropertyLongIntByName("ToolText", names->Handle());
  ASSERT_EQ(r->GetToolText(), names.get());
  // The roads' names are the keys: "1" becomes "Smrk" and "2" becomes "Borovice".
  roads->Get(0)->SetName("1");
  roads->Get(1)->SetName("2");
  maps->SetReset(true);
  Draw(map);
  std::vector<std::string> labels;
  for (const CanvasCall& c : canvas.Calls())
    if (c.Op == CanvasOp::TextOut) labels.push_back(c.Text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Smrk", "Borovice"}));
  // The renderer lives on until TearDown while `names` ends with this test, so the tool is taken
  // off first.
  r->SetToolText(nullptr);
}

// The two sets overlap on purpose: both have a map "Cesty" with a layer CESTY, while NOVA, the
// text layer and the map "Jina" exist only on the user's side.
class ConnectedMaps : public ThematicMaps {
protected:
  void SetUp() override {
    ThematicMaps::SetUp();
    user = New<TThematicMaps>();
    user->SetName("USER");
    user->LayersPath = kDataPath;
    data->AddElement(user);  // the user's set lives with the data
    own = Map(maps.get(), "Cesty");
    Add(own, "HRANICE");
    Add(own, "CESTY");
    TThematicMap* mine = Map(user, "Cesty");
    Add(mine, "NOVA");
    Add(mine, "CESTY");
    Add(mine, "CESTY")->SetAsText(true);
    Map(user, "Jina");
    Add(user->GetLastMap(), "X");
  }
  TThematicMaps* user = nullptr;
  TThematicMap* own = nullptr;
};

TEST_F(ConnectedMaps, LinksAreNamedAndPlacedBesideTheSameLayers) {
  maps->ConnectMaps(user);
  // NOVA has no partner and goes to the front, the plain CESTY link goes just before CESTY, and
  // the text link goes just after it with "_txt" added.
  EXPECT_EQ(Names(own), (std::vector<std::string>{"NOVA_CONNECT", "HRANICE", "CESTY_CONNECT",
                                                  "CESTY", "CESTY_CONNECT_txt"}));
  auto* link = static_cast<TThematicConnection*>(own->Get(2));
  EXPECT_EQ(link->ConnectionType, 1);
  EXPECT_EQ(link->ElementsCount(), 1);
  // The link holds the user's own layer, child 1 of the user's first map, and not a copy.
  EXPECT_EQ(link->Get(0), static_cast<TEntity*>(user->Get(0))->Get(1));
  // "Jina" had no counterpart, so a map of that name was made. "_CONNECT" is the set's entry for
  // the joined set.
  EXPECT_EQ(Names(maps.get()), (std::vector<std::string>{"Cesty", "Jina", "_CONNECT"}));
  auto* connect = static_cast<TThematicConnection*>(maps->FindElementName("_CONNECT"));
  EXPECT_EQ(connect->ConnectionType, 0);
  EXPECT_EQ(Names(static_cast<TEntity*>(maps->FindElementName("Jina"))),
            std::vector<std::string>{"X_CONNECT"});
  // Twice: no second copy anywhere.
  maps->ConnectMaps(user);
  // Two own layers plus three links.
  EXPECT_EQ(own->ElementsCount(), 5);
  EXPECT_EQ(link->ElementsCount(), 1);
  EXPECT_EQ(connect->ElementsCount(), 1);
}

TEST_F(ConnectedMaps, DetachingReleasesTheLinksAndTheSetsEntry) {
  maps->ConnectMaps(user);
  maps->DisConnectMaps(user);
  auto* connect = static_cast<TThematicConnection*>(maps->FindElementName("_CONNECT"));
  EXPECT_EQ(connect->ElementsCount(), 0);
  // The links stay in the map as empty shells. Joining again refills them, which is why the count
  // is still 5 at the end.
  for (int i = 0; i < own->ElementsCount(); ++i)
    if (auto* link = dynamic_cast<TThematicConnection*>(own->Get(i))) {
      EXPECT_EQ(link->ElementsCount(), 0) << link->GetName();
    }
  EXPECT_EQ(user->ElementsCount(), 2);  // the user's set and its layers stay whole
  EXPECT_EQ(static_cast<TEntity*>(user->Get(0))->ElementsCount(), 3);
  maps->ConnectMaps(user);  // and join again
  EXPECT_EQ(connect->ElementsCount(), 1);
  EXPECT_EQ(own->ElementsCount(), 5);
}

TEST_F(ConnectedMaps, ClearBeforeASaveLeavesOnlyNames) {
  maps->ConnectMaps(user);
  // A connection that ConnectMaps did not make, with its type left at the default; the clear must
  // remove it altogether.
  auto* low = New<TThematicConnection>();
  low->SetName("stary");
  own->AddElement(low);
  maps->SetReset(true);
  // Writing the property acts as a command, the same one that SetClearIt gives.
  maps->SetPropertyBooleanByName("ClearIt", true);
  EXPECT_EQ(own->FindElementName("stary"), nullptr);
  for (int i = 0; i < own->ElementsCount(); ++i) {
    auto* e = static_cast<TEntity*>(own->Get(i));
    // Layers are checked by their data link only, because they may still hold a renderer.
    // Everything else must be empty.
    if (auto* layer = dynamic_cast<TThematicLayer*>(e)) {
      EXPECT_EQ(layer->DataLayer(), nullptr) << layer->GetName();
    } else {
      EXPECT_EQ(e->ElementsCount(), 0) << e->GetName();
    }
  }
  EXPECT_EQ(static_cast<TEntity*>(maps->FindElementName("_CONNECT"))->ElementsCount(), 0);
  EXPECT_EQ(roads->GetOwnersCount(), 1);  // only DATA holds it now
}

TEST_F(ConnectedMaps, AUsersSetJoinsOnceOnEveryResetAndLeavesOnAClear) {
  maps->UserMapsPath = "WORLD.ObjectModel.FINDELEMENTBYNAME(DATA).FINDELEMENTBYNAME(USER)";
  maps->SetReset(true);
  maps->SetReset(true);
  // Joining by path adds the user's maps whole, after the own ones, so "Cesty" stands twice
  // instead of being merged as ConnectMaps does.
  EXPECT_EQ(Names(maps.get()), (std::vector<std::string>{"Cesty", "Cesty", "Jina"}));
  auto* joined = static_cast<TThematicMap*>(maps->Get(1));
  EXPECT_TRUE(joined->UserMap);
  EXPECT_EQ(static_cast<TThematicLayer*>(joined->Get(1))->DataLayer(), roads);
  // Cleared for a save, the set no longer holds them; the user's set does.
  maps->SetClearIt(true);
  EXPECT_EQ(Names(maps.get()), std::vector<std::string>{"Cesty"});
  EXPECT_EQ(user->ElementsCount(), 2);
  // `joined` can still be read because the user's set holds it. The clear also reached its layers
  // before letting it go.
  EXPECT_EQ(static_cast<TThematicLayer*>(joined->Get(1))->DataLayer(), nullptr);
  // The path survives the clear, so the next reset joins the set again.
  maps->SetReset(true);
  EXPECT_EQ(Names(maps.get()), (std::vector<std::string>{"Cesty", "Cesty", "Jina"}));
}

}  // namespace
}  // namespace ulmar::test

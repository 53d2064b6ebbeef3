// Continual loading: the pieces that the view shows are loaded from "CONTINUAL\" and wired
// into the data, those it no longer shows are freed, the scale threshold chooses detailed or
// overview pieces, locked models stay, and a newer view cancels the running pass, which
// then raises no end of its own.
#include <gtest/gtest.h>

#include "domain/forest/forest_units.h"
#include "exchange/stream/model_stream_saver.h"
#include "host/host_fixture.h"
#include "model/values/type_elements.h"
#include "model/values/value_lists.h"
#include "shell/host/continual_loading.h"
#include "shell/host/data_models.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

// Builds by hand the model that the loader works on. "CONT" holds the pieces under "LHC", the unit
// and "R", sorted into "ODD", "KART" and "G". Lists of the same three names under "LOAD" show what
// is loaded now. The piece files are written to the scratch root.
class ContinualLoadingTest : public HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    // The order matters: the switch-on makes the world, ClearData() renews the data, and only then
    // can "LAYERS" be looked up and kept.
    Activate();
    host->ClearData();  // the forest model and the data's layers
    layers = ElementAs<TEntity>(DataEntity()->FindElementName("LAYERS"));
    // The data layer that the pieces' own "ARE_DET" children join. It starts empty, so its element
    // count tells how many piece areas are in the data.
    area_layer = New<TOwnerEntity>();
    area_layer->SetName("ARE_DET");
    layers->AddElement(area_layer);
    std::filesystem::create_directories(scratch.File("Projekty/CONTINUAL"));
    cont = Entity(World->GetObjectModel(), "CONT");
    for (const char* name : {"LOADLOCK", "LID", "LOCK"}) Entity(cont, name);
    load = Entity(cont, "LOAD");
    for (const char* name : {"ODD", "KART", "G"}) Entity(load, name);
    // The unit spans 0 to 2000 both ways, so it meets each view used here and the choice falls to
    // the pieces inside it.
    TEntity* unit = Rect(Entity(cont, "LHC"), "216401", 0, 0, 2000, 2000);
    pieces = Entity(unit, "R");
    for (const char* name : {"ODD", "KART", "G"}) Entity(pieces, name);
  }

  // Makes a named child and returns it for further nesting; the pointer is good as long as the
  // owner keeps the child.
  static TEntity* Entity(TEntity* owner, const std::string& name) {
    auto* made = New<TOwnerEntity>();
    made->SetName(name);
    owner->AddElement(made);
    return made;
  }
  static TRectEntity* Rect(TEntity* owner, const std::string& name, double x1, double y1, double x2,
                           double y2) {
    auto* made = New<TRectEntity>();
    made->SetName(name);
    made->SetMinX(x1);
    made->SetMinY(y1);
    made->SetMaxX(x2);
    made->SetMaxY(y2);
    owner->AddElement(made);
    return made;
  }
  // A compartment piece over the square: its file holds the compartment (district 3) and an
  // area for the data layer "ARE_DET".
  TRectEntity* CompartmentPiece(const std::string& file, int32_t number, double x) {
    // The model lives just long enough to be saved. What stays in memory is an empty rectangle, so
    // NoElements() is true until the loader reads the file back.
    ElementPtr<TOwnerEntity> model(New<TOwnerEntity>());
    TEntity* piece_layers = Entity(model.get(), "LAYERS");
    Rect(Entity(piece_layers, "ARE_DET"), "plocha", x, 0, x + 100, 100);
    auto* compartment = New<Tgis_Oddeleni>();
    compartment->Cislo = number;
    compartment->AddGeometry(RectangleRing(x, 0, x + 100, 100));
    Entity(model.get(), "OD")->AddElement(compartment);
    auto* district = New<TIntegerElement>();
    district->Value = 3;
    Entity(model.get(), "LS")->AddElement(district);
    SaveModelStream(model.get(), Internal("Projekty/CONTINUAL/" + file));
    // The rectangle's name is the file's name; nothing else in the model points to the file.
    return Rect(ElementAs<TEntity>(pieces->FindElementName("ODD")), file, x, 0, x + 100, 100);
  }
  // An overview piece: a model whose child "ARE_DET" joins that data layer.
  TRectEntity* OverviewPiece(const std::string& file) {
    ElementPtr<TOwnerEntity> model(New<TOwnerEntity>());
    Rect(Entity(model.get(), "ARE_DET"), "prehled", 0, 0, 2000, 2000);
    SaveModelStream(model.get(), Internal("Projekty/CONTINUAL/" + file));
    // Sits under "G" and spans the whole unit, so any view inside the unit meets it.
    return Rect(ElementAs<TEntity>(pieces->FindElementName("G")), file, 0, 0, 2000, 2000);
  }
  int Loaded(const char* list) {
    return ElementAs<TEntity>(load->FindElementName(list))->ElementsCount();
  }
  // A view 100 wide and high with its left edge at x. The default scale of 1000 lies far below the
  // threshold, so detailed pieces are chosen.
  void Check(double x, double scale = 1000) {
    host->ContinualLoading().Check(TDoubleRect{x, 0, x + 100, 100}, scale);
  }

  // These point into the world's model and are good until the world is freed.
  TEntity* layers = nullptr;
  TEntity* area_layer = nullptr;
  TEntity* cont = nullptr;
  TEntity* load = nullptr;
  TEntity* pieces = nullptr;
};

// West covers x from 0 to 100 and east from 1000 to 1100. The views 0 to 100 and 1000 to 1100
// therefore show one piece each, and moving between them must load one and free the other.
TEST_F(ContinualLoadingTest, PiecesLoadAndFreeAsTheViewMoves) {
  TRectEntity* west = CompartmentPiece("odd12.ulm", 12, 0);
  TRectEntity* east = CompartmentPiece("odd13.ulm", 13, 1000);
  Check(0);
  EXPECT_EQ(Loaded("ODD"), 1);
  EXPECT_FALSE(west->NoElements()) << "the loaded model is the piece's child";
  EXPECT_TRUE(east->NoElements());
  EXPECT_EQ(area_layer->ElementsCount(), 1) << "the piece's layer joined the data layer";
  Tgis_LS* district = DataForestModel()->GetLSCislo(3);
  ASSERT_NE(district, nullptr) << "the compartment's district was made";
  EXPECT_EQ(district->CheckItems()->ElementsCount(), 1);
  EXPECT_LE(district->GetMinX(), 0) << "the district's rectangle grew by the compartment";

  Check(1000);
  EXPECT_EQ(Loaded("ODD"), 1);
  EXPECT_TRUE(west->NoElements()) << "freed, its model left the piece";
  EXPECT_FALSE(east->NoElements());
  // Still 1 after the move: the west area left the layer and the east one joined it. A count of 2
  // would mean that freeing forgot the layer.
  EXPECT_EQ(area_layer->ElementsCount(), 1);
  // Both files name district 3, so the district found before the move is still in use and holds
  // one compartment, now the east one.
  EXPECT_EQ(district->CheckItems()->ElementsCount(), 1);
  EXPECT_EQ(Count("OnContinualLoadStart"), 2);
  EXPECT_EQ(Count("OnContinualLoadEnd"), 2);
  EXPECT_EQ(ElementAs<TEntity>(cont->FindElementName("LID"))->ElementsCount(), 0);
}

// Runs the same scale of 50000 twice. Without a setup the limit is 50000 and 50000 < 50000 is
// false, so the overview comes. With "GScale" at 60000 the comparison is true and the compartment
// comes.
TEST_F(ContinualLoadingTest, TheThresholdIsStrictAndSetupMayMoveIt) {
  TRectEntity* detail = CompartmentPiece("odd12.ulm", 12, 0);
  TRectEntity* overview = OverviewPiece("prehled.ulm");
  Check(0, TContinualLoading::kDefaultGScale);
  EXPECT_TRUE(detail->NoElements()) << "50000 is not below 50000: overview";
  EXPECT_EQ(Loaded("G"), 1);
  EXPECT_FALSE(overview->NoElements());
  auto* setup = New<TStringListElement>();
  setup->SetName("Setup");
  setup->SetStringByName("GScale", "60000");
  // Added between two checks on a running host, so the second check must read the limit anew.
  cont->AddElement(setup);
  Check(0, TContinualLoading::kDefaultGScale);
  EXPECT_FALSE(detail->NoElements()) << "below 60000: detailed";
  EXPECT_EQ(Loaded("G"), 0) << "the overview left the data";
  EXPECT_FALSE(overview->NoElements()) << "and stays in memory with its piece";
}

TEST_F(ContinualLoadingTest, ALockedModelIsNeverFreedAndALoadedPieceIsNotLoadedAgain) {
  TRectEntity* west = CompartmentPiece("odd12.ulm", 12, 0);
  Check(0);
  // Kept to compare identity: a reload would put another model object under the piece.
  TElement* model = west->Get(0);
  Check(0);
  EXPECT_EQ(west->Get(0), model) << "a piece with a model is not loaded again";
  // Being listed under "LOCK" is the whole lock; the model stays the piece's child as well.
  ElementAs<TEntity>(cont->FindElementName("LOCK"))->AddElement(model);
  Check(1000);
  EXPECT_EQ(west->Get(0), model) << "locked: kept whatever the view";
  EXPECT_EQ(Loaded("ODD"), 1);
}

// The first view, 0 to 600, meets west and middle; the newer one, 1000 to 1100, meets east alone.
// The first pass is overtaken after loading west, so middle must never load, and the second pass
// has to free west.
TEST_F(ContinualLoadingTest, ANewerViewCancelsTheRunningPassWhichThenRunsNoFurther) {
  TRectEntity* west = CompartmentPiece("odd12.ulm", 12, 0);
  TRectEntity* east = CompartmentPiece("odd13.ulm", 13, 1000);
  TRectEntity* middle = CompartmentPiece("odd14.ulm", 14, 500);
  // While the first pass processes messages after its first piece, the view moves east.
  bool moved = false;
  Pump();
  // Events left from the activation are dropped, and the projection handler is taken off below, so
  // the list compared later holds loading events alone.
  events.clear();
  host->OnProjectionCHanged = nullptr;
  bool inside_older_pass = false;
  std::vector<bool> started_inside;
  host->OnContinualLoadStart = [&] {
    events.push_back("OnContinualLoadStart");
    started_inside.push_back(inside_older_pass);
    if (moved) return;
    moved = true;
    // Queued and not called here, so the move arrives when the pass processes its messages, in the
    // middle of its work.
    app->QueueCall([&] {
      // The flag is up just while the newer Check() runs inside the older pass. If Check() began
      // its pass at once, the start handler would record true; it records false because the new
      // pass waits for the old one to return.
      inside_older_pass = true;
      Check(1000);
      inside_older_pass = false;
    });
  };
  // Both passes are over when this call returns, so the checks need no pump.
  host->ContinualLoading().Check(TDoubleRect{0, 0, 600, 100}, 1000);
  EXPECT_EQ(events, (std::vector<std::string>{"OnContinualLoadStart", "OnContinualLoadStart",
                                              "OnContinualLoadEnd"}));
  EXPECT_EQ(started_inside, (std::vector<bool>{false, false}))
      << "the newer pass begins when the older has returned, never inside it";
  EXPECT_EQ(host->ContinualLoading().PassesStarted(), 2);
  EXPECT_EQ(host->ContinualLoading().PassesEnded(), 1);
  EXPECT_FALSE(host->ContinualLoading().Running());
  // The first pass stopped after one piece, the second freed it and loaded the east one.
  EXPECT_TRUE(west->NoElements());
  EXPECT_TRUE(middle->NoElements());
  EXPECT_FALSE(east->NoElements());
  EXPECT_EQ(ElementAs<TEntity>(cont->FindElementName("LID"))->ElementsCount(), 0);
}

}  // namespace
}  // namespace ulmar::test

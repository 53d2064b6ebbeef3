// Duplicate areas, points and multiple ownership removed from a layer.
#include "geometry/duplicates/duplicate_geometry.h"

#include "layer_fixtures.h"
#include "model/values/property_elements.h"

namespace ulmar::test {
namespace {

// Each test fills `layer`, runs one of the duplicate tools over it, and then compares the names
// left in the layer or the texts collected by `user`. The helpers give an element a name to
// recognise it by and a KOD property, which the tools compare when KOD is named in their Params.
class Duplicates : public LayerTest {
protected:
  void SetUp() override {
    LayerTest::SetUp();
    layer->SetName("vrstva");
  }
  TPropertyGeometryElement* Area(const Pts& p, const std::string& name, const std::string& kod) {
    TPropertyGeometryElement* e = AreaElement(p, nullptr, name);
    e->SetProperties(New<TDynamicProperties>());
    e->SetPropertyStringByName("KOD", kod);
    return e;
  }
  TPropertyGeometryElement* Point(double x, double y, const std::string& name,
                                  const std::string& kod) {
    TPropertyGeometryElement* e = PointElement(x, y);
    e->SetName(name);
    e->SetProperties(New<TDynamicProperties>());
    e->SetPropertyStringByName("KOD", kod);
    return e;
  }
  // Builds a new tool per call, so no counts or settings carry over between cases. All settings
  // have to be in place before DoIt. With without_prompt false the recorded boxes are left for the
  // caller to check.
  std::vector<std::string> RunAreas(const std::string& params, bool down = false,
                                    bool without_prompt = true) {
    ElementPtr<TFreeDuplicateGeometryAreas> tool(New<TFreeDuplicateGeometryAreas>());
    tool->SetParams(params);
    tool->down = down;
    tool->WithoutPrompt = without_prompt;
    tool->SetInput(layer.get());
    tool->DoIt();
    EXPECT_EQ(tool->ElementsCount(), 0) << "the tree and the entities go at the end";
    if (without_prompt) {
      EXPECT_TRUE(user->Records().empty()) << "no box at all";
    }
    return Names(layer.get());
  }
  // The ring starts at the lower left corner and repeats it at the end, so the outline is closed.
  // Two calls with the same arguments give equal vertices, which is what makes two areas
  // duplicates here.
  static Pts Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
  }
};

// Of two equal areas, the one the pass meets first stays. Forward, a comes before b, so b goes;
// with `down` set, b is met first and a goes. The third area spans 20..30 on X and overlaps
// nothing, so it shows that unrelated areas survive.
TEST_F(Duplicates, EqualAreasAgreeingInParamsLoseTheLaterInPassOrder) {
  struct Case {
    std::string what;
    std::string kod_b;
    bool down;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"forward pass", "1", false, {"a", "c"}},
      {"backward pass", "1", true, {"b", "c"}},
      {"different KOD: both stay", "2", false, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    // The layer is shared by all the cases, and elements left from the one before would count as
    // duplicates too.
    layer->FreeAll();
    Area(Square(0, 0, 10), "a", "1");
    Area(Square(0, 0, 10), "b", c.kod_b);
    Area(Square(20, 0, 10), "c", "1");
    EXPECT_EQ(RunAreas("KOD", c.down), c.kept) << c.what;
  }
}

// KOD is "1" on a and "2" on b, so the equal outlines are not enough and the pair ends up in the
// last number of the message. There is a single text, unlike the run with empty Params, where a
// Yes/No box precedes the second record.
TEST_F(Duplicates, ParamsDecideBetweenErrAndErrN) {
  Area(Square(0, 0, 10), "a", "1");
  Area(Square(0, 0, 10), "b", "2");
  RunAreas("KOD", false, false);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(
      user->Texts()[0],
      "vrstva Bylo odstraněno 0 interních a 1 externích překryvů. 1 nelze řešit automaticky.");
}

TEST_F(Duplicates, APartlyOverlappingNeighbourIsNotRemoved) {
  // b's label point lies inside a, but b is another parcel.
  Area(Square(0, 0, 10), "a", "1");
  TPropertyGeometryElement* b = Area(Square(5, 5, 10), "b", "1");
  // a covers 0..10 and b 5..15 on both axes, so (7, 7) lies in both. Params are empty here, so it
  // is the differing outline that keeps b, not a property.
  b->GetGeometry()->SetAbsRefX(7);
  b->GetGeometry()->SetAbsRefY(7);
  EXPECT_EQ(RunAreas(""), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Duplicates, AnEmptyParamsDeletesOnlyWhenConfirmed) {
  for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
    layer->FreeAll();
    user->Clear();
    // The answer is queued before the run because the tool asks in the middle of DoIt. After No
    // both areas stay, after Yes the later one goes.
    user->QueueAnswers({answer});
    Area(Square(0, 0, 10), "a", "1");
    Area(Square(0, 0, 10), "b", "2");  // Params empty: KOD is not compared
    const std::vector<std::string> kept = RunAreas("", false, false);
    const std::vector<std::string> expected = answer == DialogAnswer::Yes
                                                  ? std::vector<std::string>{"a"}
                                                  : std::vector<std::string>{"a", "b"};
    EXPECT_EQ(kept, expected);
    ASSERT_EQ(user->Records().size(), 2u);
    EXPECT_EQ(user->Records()[0].buttons, MessageButtons::YesNo);
  }
}

// The parts span 0..10, 2..5 and 10..15 on X. The second lies wholly in the first and goes; the
// third shares just the edge x = 10.
TEST_F(Duplicates, AMultiAreaLosesAPartInsideAnother) {
  auto* multi = New<TMultiAreaElement>();
  for (const Pts& p : {Square(0, 0, 10), Square(2, 2, 3), Square(10, 0, 5)}) {
    auto* part = MakePoly<TAreaElement>(p);
    PlaceAreaLabelPoint(part);
    multi->AddAndUpdateRect(part);
  }
  Carry(multi, nullptr, "m");
  RunAreas("");
  // The part inside the first goes; the one that only touches its outline stays.
  ASSERT_EQ(multi->ElementsCount(), 2);
  // A MinX of 10 identifies the third square, which moved from index 2 to index 1 when the 2..5
  // part left.
  EXPECT_EQ(multi->GetAreaElement(1)->GetMinX(), 10);
}

// The tool's name is put in front of its message, so "A" and "P" show which tool spoke. The areas
// tool runs twice: first without input, then on a layer that holds a lone line, which is neither
// an area nor a point.
TEST_F(Duplicates, MissingInputAndNoAreas) {
  ElementPtr<TFreeDuplicateGeometryAreas> areas(New<TFreeDuplicateGeometryAreas>());
  areas->SetName("A");
  areas->DoIt();
  LineElement({{0, 0}, {1, 1}});
  areas->SetInput(layer.get());
  areas->DoIt();
  ElementPtr<TFreeDuplicateGeometryPoints> points(New<TFreeDuplicateGeometryPoints>());
  points->SetName("P");
  points->SetInput(layer.get());
  points->DoIt();
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"AInput není nastaven nebo není entitou",
                                                     "AVrstva neobsahuje plochy",
                                                     "PVrstva neobsahuje body nebo texty"}));
  user->Clear();
  // WithoutPrompt also silences the missing-input message that the first run showed.
  areas->WithoutPrompt = true;
  areas->SetInput(nullptr);
  areas->DoIt();
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(Duplicates, PointsWithinTheTolerance) {
  struct Case {
    std::string what;
    double dx;
    std::string kod_b;
    std::vector<std::string> kept;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"0.5 apart",
       0.5,
       "1",
       {"a"},
       "vrstva Bylo odstraněno 1 duplicit - 0 nelze řešit automaticky."},
      {"exactly 1.0 apart",
       1.0,
       "1",
       {"a", "b"},
       "vrstva Bylo odstraněno 0 duplicit - 0 nelze řešit automaticky."},
      {"0.5 apart, other KOD",
       0.5,
       "2",
       {"a", "b"},
       "vrstva Bylo odstraněno 0 duplicit - 1 nelze řešit automaticky."},
  };
  for (const Case& c : cases) {
    layer->FreeAll();
    user->Clear();
    Point(100.25, 50, "a", "1");
    Point(100.25 + c.dx, 50, "b", c.kod_b);
    ElementPtr<TFreeDuplicateGeometryPoints> tool(New<TFreeDuplicateGeometryPoints>());
    tool->SetParams("KOD");
    tool->SetInput(layer.get());
    tool->DoIt();
    // The test sets no tolerance, so this pins the default that the three cases are built around.
    EXPECT_EQ(tool->Tolerance, 1.0) << c.what;
    EXPECT_EQ(Names(layer.get()), c.kept) << c.what;
    EXPECT_EQ(user->Texts(), std::vector<std::string>{c.message}) << c.what;
  }
}

// The layer holds a, b, a, plain, plain. Dropping the two repeats leaves a, b, plain, hence a
// MultipleOwnership of 2 with no duplicate lines. The plain element has no name and is listed
// under its class name.
TEST_F(Duplicates, ElementsHeldTwiceKeepTheirFirstPlace) {
  TPropertyGeometryElement* a = LineElement({{0, 0}, {1, 0}}, nullptr, "a");
  LineElement({{0, 1}, {1, 1}}, nullptr, "b");
  layer->AddElement(a);
  // A plain child keeps no owner list: compaction must not free it.
  ElementPtr<TElement> plain(New<TElement>());
  layer->AddElement(plain.get());
  layer->AddElement(plain.get());
  ElementPtr<TFreeDuplicateGeometryLines> tool(New<TFreeDuplicateGeometryLines>());
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(Names(layer.get()), (std::vector<std::string>{"a", "b", "TElement"}));
  EXPECT_EQ(tool->MultipleOwnership, 2);
  EXPECT_EQ(user->Texts(),
            std::vector<std::string>{"vrstva Bylo odstraněno 0 duplicit, 2 násobných vlastnictví"});
  // ElementPtr releases the plain element at the end of this scope while the layer lives on, so
  // the layer has to let go of it first.
  layer->RemoveElement(plain.get());
}

// The points are 0.25 apart, within the 0.5 passed, and share KOD "1", so b goes. No text appears,
// unlike in the point runs above that leave WithoutPrompt unset.
TEST_F(Duplicates, RunFromALineScriptByName) {
  Point(0, 0, "a", "1");
  Point(0.25, 0, "b", "1");
  RunScript({"ACTIVEELEMENT.TFreeDuplicateGeometryPoints('KOD', {0.5}, 'TRUE')"});
  EXPECT_EQ(Names(layer.get()), std::vector<std::string>{"a"});
  EXPECT_TRUE(user->Texts().empty());
}

}  // namespace
}  // namespace ulmar::test

// The element killer: every child of a class deleted from the entity a path names, after
// the user says yes; what it freed, what another owner kept, and the messages of a path that
// leads nowhere and of an unknown class.
#include <gtest/gtest.h>

#include "editing/picking/element_killers.h"
#include "editor_harness.h"
#include "selection_support.h"

namespace ulmar::test {

namespace {

// Runs TAllElementKiller on a layer of three lines and three areas and judges each run by what
// stays in the layer, the killer's two counters, the dialog texts and the messages that reached
// owner and the main tool. Dialog answers are set with Answer before the run, since DoIt asks
// while it works. RunKiller pumps after DoIt, so the checks see the state once pending messages
// are handled. The killer is set up through setters, through properties by name and through script
// lines.
class ElementKillerTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    main = New<TRecordingMainTool>();
    layer = MakeLayer("vrstva");
    // Lines and areas alternate, so that deleting from the end must skip none.
    for (int i = 0; i < 3; ++i) {
      // The lines reach y = 2 at most and the areas y = 12, so the layer's extent shows whether
      // the areas were taken out of it.
      AddElement(layer, "linie" + std::to_string(i), MakeLine({{0, 0}, {10, double(i)}}));
      auto* area = New<TPropertyGeometryElement>();
      area->SetName("plocha" + std::to_string(i));
      area->SetGeometry(MakeArea({{0, 0}, {0, 10}, {10, double(10 + i)}}));
      layer->AddAndUpdateRect(area);
    }
    killer = New<TAllElementKiller>();
    owner->AddElement(killer);
    killer->ConfirmText = "Smazat?";
  }
  // The names of the layer's children.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < layer->ElementsCount(); ++i) names.push_back(layer->Get(i)->GetName());
    return names;
  }
  void RunKiller() {
    killer->DoIt();
    Pump();
  }

  TRecordingMainTool* main = nullptr;
  TRectEntity* layer = nullptr;
  TAllElementKiller* killer = nullptr;
};

TEST_F(ElementKillerTest, YesDeletesEveryChildOfTheClassAndNoDeletesNothing) {
  killer->SetPropertyStringByName("GlobalPath", "WORLD.ObjectModel.R.vrstva");
  killer->SetPropertyStringByName("ElementClassName", "TPropertyGeometryElement");

  // A refusal ends the run at the confirmation: no total is shown, which is why one answer is
  // enough here.
  Answer({DialogAnswer::No});
  RunKiller();
  EXPECT_EQ(questions, (std::vector<std::string>{"Smazat?"}));
  EXPECT_EQ(layer->ElementsCount(), 6);
  EXPECT_EQ(owner->Count(tm_BreakAndReview), 0);
  EXPECT_EQ(main->Count(tm_ModelChanged), 0);

  // Two dialogs follow one another: Yes answers the confirmation, Ok closes the report of the
  // total.
  Answer({DialogAnswer::Yes, DialogAnswer::Ok});
  RunKiller();
  EXPECT_EQ(Names(), (std::vector<std::string>{"linie0", "linie1", "linie2"}));
  EXPECT_EQ(questions.back(), "Bylo odstraněno celkem 3 elementů");
  EXPECT_EQ(killer->FreedCount, 3);
  EXPECT_EQ(killer->KeptCount, 0);
  EXPECT_EQ(owner->Count(tm_BreakAndReview), 1);
  EXPECT_EQ(main->Count(tm_ModelChanged), 1);
  // The top falls from 12 (the area with i = 2) to 2 (the line with i = 2).
  EXPECT_EQ(layer->GetMaxY(), 2) << "the layer's extent is that of what is left";
}

TEST_F(ElementKillerTest, AChildThatAnotherOwnerKeepsIsReportedApart) {
  auto* keeper = New<TRectEntity>();
  root->AddElement(keeper);
  TElement* shared = layer->Get(0);
  // The first line now has two owners, the layer and the keeper, so taking it out of the layer
  // must not free it.
  keeper->AddElement(shared);
  killer->SetGlobalPath("WORLD.ObjectModel.R.vrstva");
  // The class matches its descendants too: the three TPropertyGeometryElement areas go along with
  // the lines. That gives 5 freed + 1 kept = 6, the total in the report.
  killer->SetElementClassName("TGeometryElement");
  Answer({DialogAnswer::Yes, DialogAnswer::Ok});
  RunKiller();
  EXPECT_EQ(layer->ElementsCount(), 0);
  EXPECT_EQ(killer->FreedCount, 5);
  EXPECT_EQ(killer->KeptCount, 1);
  EXPECT_EQ(questions.back(),
            "Bylo odstraněno celkem 6 elementů\r\nz toho 1 jen vyjmuto (patří i jinam)");
  ASSERT_EQ(keeper->ElementsCount(), 1);
  EXPECT_EQ(keeper->Get(0)->GetName(), "linie0") << "it lives on where it was kept";
}

TEST_F(ElementKillerTest, APathToNothingAndAnUnknownClassAreReported) {
  killer->SetElementClassName("TGeometryElement");
  struct Row {
    const char* path;
    const char* message;
  } rows[] = {
      {"", "Nemohu nalézt cestu: "},
      {"WORLD.ObjectModel.R.nic", "Nemohu nalézt cestu: WORLD.ObjectModel.R.nic"},
      {"WORLD.ObjectModel.R.vrstva.Name", "Nemohu nalézt cestu: WORLD.ObjectModel.R.vrstva.Name"},
  };
  // The last row goes on from an existing layer to its Name, and is refused like a path that is
  // not there. A single Ok is set because the error message is the only dialog.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    killer->SetGlobalPath(r.path);
    Answer({DialogAnswer::Ok});
    RunKiller();
    EXPECT_EQ(questions.back(), r.message) << "no question is asked";
    EXPECT_EQ(layer->ElementsCount(), 6);
  }

  // An unknown class deletes nothing, and the run says so.
  killer->SetGlobalPath("WORLD.ObjectModel.R.vrstva");
  killer->SetElementClassName("TNeznama");
  // The unknown class is reported when the name is set, before any run; the pump lets the message
  // reach the main tool's protocol.
  Pump();
  ASSERT_FALSE(main->Protocol.empty());
  EXPECT_EQ(main->Protocol.back(), "ElementKiller - unknown class: TNeznama");
  // The confirmation is still asked and a total of 0 reported, but with nothing deleted neither
  // tm_ModelChanged nor tm_BreakAndReview is sent.
  Answer({DialogAnswer::Yes, DialogAnswer::Ok});
  RunKiller();
  EXPECT_EQ(questions.back(), "Bylo odstraněno celkem 0 elementů");
  EXPECT_EQ(layer->ElementsCount(), 6);
  EXPECT_EQ(main->Count(tm_ModelChanged), 0);
  EXPECT_EQ(owner->Count(tm_BreakAndReview), 0);
}

TEST_F(ElementKillerTest, ScriptsFindAndDeleteThroughTheToolsByClassName) {
  // The point (1, 5) lies inside the first area, the triangle (0,0), (0,10), (10,10), since there
  // y is greater than x. The lines are passed over by an area pick-up.
  const auto found = Run({"ACTIVEELEMENT.CREATEELEMENT(TPickUpAreaElement, hledej)",
                          "ACTIVEELEMENT.hledej.Input = ACTIVEELEMENT.vrstva",
                          "ACTIVEELEMENT.hledej.X = {1}", "ACTIVEELEMENT.hledej.Y = {5}",
                          "ACTIVEELEMENT.hledej.DOIT()", "ACTIVEELEMENT.hledej.Found"});
  EXPECT_EQ(found, (std::vector<std::string>{"True"}));
  Answer({DialogAnswer::Yes, DialogAnswer::Ok});
  Run({"ACTIVEELEMENT.CREATEELEMENT(TAllElementKiller, mazani)",
       "ACTIVEELEMENT.mazani.GlobalPath = 'WORLD.ObjectModel.R.vrstva'",
       "ACTIVEELEMENT.mazani.ElementClassName = 'TPropertyGeometryElement'",
       "ACTIVEELEMENT.mazani.ConfirmText = 'Smazat plochy?'", "ACTIVEELEMENT.mazani.DOIT()"});
  Pump();
  // The first question is the confirmation set by the script; the report of the total comes after
  // it.
  EXPECT_EQ(questions.front(), "Smazat plochy?");
  EXPECT_EQ(Names(), (std::vector<std::string>{"linie0", "linie1", "linie2"}));
}

TEST_F(ElementKillerTest, AnEmptyPathKeepsTheLineItHad) {
  killer->SetGlobalPath("WORLD.ObjectModel.R.vrstva");
  // The two getters part here: GetGlobalPath gives the empty string, while the command line made
  // for the earlier path stays in place with its text.
  killer->SetGlobalPath("");
  ASSERT_NE(killer->GetCommandLine(), nullptr);
  EXPECT_EQ(killer->GetCommandLine()->GetLine(), "WORLD.ObjectModel.R.vrstva");
  EXPECT_EQ(killer->GetGlobalPath(), "");
}

}  // namespace

}  // namespace ulmar::test

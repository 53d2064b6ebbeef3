// The stand label visibility tool: of a stand's linked labels only the first stays visible;
// a stand set by hand (a label hidden or unlinked) is left alone; problems are told by the
// output's name.
#include <gtest/gtest.h>

#include "annotation_fixture.h"
#include "editing/annotations/stand_label_visibility.h"

namespace ulmar::test {
namespace {

class StandLabelVisibility : public AnnotationTest {
protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    if (IsSkipped()) return;
    // Stand 1 in three areas (two groups, one of them a multi area), stand 2 in one.
    one = Stand("1");
    Group(one, "1a", Square(0, 0, 100));
    Group(one, "1b", Multi({Square(200, 0, 100), Square(400, 0, 100)}));
    two = Stand("2");
    Group(two, "2a", Square(0, 200, 100));
    groups = Run(Creator());
    TCreateTextAnnotation* tool = Creator("Porost");
    tool->SetLinkToCollection(groups);
    stand_labels = Run(tool);
    visibility.reset(New<TSetPorostTextVisibility>());
    visibility->SetPropertyStringByName("GACollection", std::to_string(stand_labels->Handle()));
  }
  void TearDown() override {
    visibility.reset();
    AnnotationTest::TearDown();
  }
  std::vector<bool> Visible() {
    std::vector<bool> v;
    for (TGeometryTextAnnotation* l : Labels(stand_labels)) v.push_back(l->Visible);
    return v;
  }
  static std::vector<std::string> Names(TEntity* stands) {
    std::vector<std::string> names;
    names.reserve(stands->ElementsCount());
    for (int i = 0; i < stands->ElementsCount(); ++i) names.push_back(stands->Get(i)->GetName());
    return names;
  }

  Tgis_Porost* one = nullptr;
  Tgis_Porost* two = nullptr;
  TGeometryAnnotationCollection* groups = nullptr;
  TGeometryAnnotationCollection* stand_labels = nullptr;
  ElementPtr<TSetPorostTextVisibility> visibility;
};

TEST_F(StandLabelVisibility, OnlyTheFirstLabelOfAStandStaysVisible) {
  ASSERT_EQ(Visible(), (std::vector<bool>{true, true, true, true}));
  visibility->DoIt();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(visibility->GetOutput()->GetName(), "Set porost text visibility");
  // Stand 1 once, at its first label; stand 2 has one area: in neither.
  EXPECT_EQ(Names(visibility->GetSolved()), std::vector<std::string>{"1"});
  EXPECT_EQ(visibility->GetTouched()->ElementsCount(), 0);
  // Again: its labels are hidden now, as if by hand.
  visibility->SolvedText = "Hotovo";
  visibility->DoIt();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(visibility->GetSolved()->GetName(), "Hotovo");
  EXPECT_EQ(visibility->GetSolved()->ElementsCount(), 0);
  EXPECT_EQ(Names(visibility->GetTouched()), std::vector<std::string>{"1"});
  EXPECT_EQ(visibility->ElementsCount(), 1) << "the former output went";
}

TEST_F(StandLabelVisibility, AStandWithAnUnlinkedLabelIsLeftAlone) {
  Labels(stand_labels)[2]->SetUnLink(true);
  visibility->DoIt();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Names(visibility->GetTouched()), std::vector<std::string>{"1"});
}

// An area without a stand label (here its label was deleted) has nothing to hide: the
// stand is solved over the areas that have one.
TEST_F(StandLabelVisibility, AnUnlabelledAreaIsPassedBy) {
  Labels(stand_labels)[0]->Free();
  visibility->DoIt();
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Names(visibility->GetSolved()), std::vector<std::string>{"1"});
}

TEST_F(StandLabelVisibility, ProblemsAreToldByTheOutputsName) {
  ElementPtr<TGeometryAnnotationCollection> empty(New<TGeometryAnnotationCollection>());
  struct Case {
    TElement* input;
    const char* name;
  } cases[] = {{nullptr, "Chybí vrstva autotextů"},
               {layer.get(), "Chybí vrstva autotextů"},
               {empty.get(), "Vrstva autotextů je prázdná"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    visibility->SetInput(c.input);
    visibility->DoIt();
    EXPECT_EQ(visibility->GetOutput()->GetName(), c.name);
    EXPECT_EQ(visibility->GetOutput()->GetPropertyStringByName("Count"), "0");
  }
  EXPECT_TRUE(user->Texts().empty());
}

}  // namespace
}  // namespace ulmar::test

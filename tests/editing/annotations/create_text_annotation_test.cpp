// The creation tool: a label per area (per part of a multi area), centred on it and sized by
// the stroke font; a re-run that changes nothing; leader lines for labels moved off their
// areas; labels re-tied to replaced areas, dropped when nothing is left; the style rules;
// labels linked to those of another layer.
#include <gtest/gtest.h>

#include <cstdio>

#include "annotation_fixture.h"
#include "model/core/class_registry.h"

namespace ulmar::test {
namespace {

class CreateTextAnnotation : public AnnotationTest {
protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    if (IsSkipped()) return;
    MakeStandOfTwoGroups();
  }
  // Every label with its text, style, visibility, rectangle and reference point, and its
  // children (leader lines with their ends): what a re-run must leave as it was.
  static std::string Dump(TEntity* labels) {
    std::string dump;
    char line[256];
    for (TGeometryTextAnnotation* l : Labels(labels)) {
      std::snprintf(line, sizeof line,
                    "%s s%d v%d [%.6f %.6f %.6f %.6f] (%.6f %.6f):", l->GetText().c_str(), l->Style,
                    l->Visible, l->GetMinX(), l->GetMinY(), l->GetMaxX(), l->GetMaxY(),
                    l->GetRefX(), l->GetRefY());
      dump += line;
      for (int i = 0; i < l->ElementsCount(); ++i) {
        TElement* c = l->Get(i);
        dump += " " + c->ClassName();
        if (auto* f = ElementAs<TAnnotationAbscissa>(c)) {
          std::snprintf(line, sizeof line, "(%.6f %.6f %.6f %.6f)", f->X1, f->Y1, f->X2, f->Y2);
          dump += line;
        }
      }
      dump += "\n";
    }
    return dump;
  }
  static TAnnotationAbscissa* LeaderOf(TGeometryTextAnnotation* label) {
    std::vector<TAnnotationAbscissa*> leaders = ChildrenOf<TAnnotationAbscissa>(label);
    return leaders.empty() ? nullptr : leaders[0];
  }
};

TEST_F(CreateTextAnnotation, ALabelPerAreaCentredOnItAndSizedByTheFont) {
  TAreaElement* p1 = Square(400, 0, 50);
  TAreaElement* p2 = Square(500, 0, 50);
  TAreaElement* p3 = Square(600, 0, 50);
  Group(stand, "1c", Multi({p1, p2, p3}));
  TCreateTextAnnotation* tool = Creator();
  TGeometryAnnotationCollection* labels = Run(tool);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->ElementClassName, "Tgis_PorostniSkupina");
  EXPECT_EQ(labels->Style, 1);
  std::vector<TGeometryTextAnnotation*> made = Labels(labels);
  ASSERT_EQ(made.size(), 5u) << "a label for each of the three parts";
  const std::vector<std::pair<TGeometry*, std::string>> expected{
      {a->GetGeometry(), "1a"}, {b->GetGeometry(), "1b"}, {p1, "1c"}, {p2, "1c"}, {p3, "1c"}};
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    TGeometryTextAnnotation* l = made[i];
    TGeometry* g = expected[i].first;
    EXPECT_EQ(l->GetText(), expected[i].second);
    EXPECT_TRUE(l->Visible);
    EXPECT_EQ(l->Style, 0);
    ASSERT_EQ(l->ElementsCount(), 1);
    EXPECT_EQ(l->Get(0), g);
    // Kind 1 is 2.5 mm high on the map: 2.5 m at 1:1000; the text's middle on the point.
    const double h = l->GetMaxY() - l->GetMinY();
    EXPECT_GT(h, 1.5);
    EXPECT_LT(h, 3.5);
    EXPECT_GT(l->GetMaxX() - l->GetMinX(), h);
    EXPECT_NEAR((l->GetMinX() + l->GetMaxX()) / 2, g->GetRefX(), 1e-6);
    EXPECT_NEAR((l->GetMinY() + l->GetMaxY()) / 2, g->GetRefY(), 1e-6);
    // The reference point is the start of the text.
    EXPECT_NEAR(l->GetRefX(), l->GetMinX(), 1e-6);
    EXPECT_TRUE(g->IsHitByXY(l->GetMinX(), l->GetMinY(), 0));
    EXPECT_TRUE(g->IsHitByXY(l->GetMaxX(), l->GetMaxY(), 0));
  }
  EXPECT_DOUBLE_EQ(labels->GetMaxX(), made[4]->GetMaxX());
}

TEST_F(CreateTextAnnotation, ASecondRunChangesNothing) {
  TCreateTextAnnotation* tool = Creator();
  TGeometryAnnotationCollection* labels = Run(tool);
  Labels(labels)[1]->Move(300, 200);  // moved by the user
  labels->FreeElement(Labels(labels)[0]);
  Run(tool);
  const std::string first = Dump(labels);
  ASSERT_EQ(Labels(labels).size(), 2u) << "the deleted label is made again";
  // Run again on the same output, kept by the tool alone: the same layer, nothing new.
  EXPECT_EQ(Run(tool), labels);
  EXPECT_EQ(Dump(labels), first);
  EXPECT_EQ(tool->IndexOf(labels), 1);
}

TEST_F(CreateTextAnnotation, NoDeviceMeansNoLabels) {
  TCreateTextAnnotation* tool = Creator();
  tool->SetDevice(nullptr);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr);
  EXPECT_EQ(user->Texts(), std::vector<std::string>{"Create Annotation: No Device!"});
  // An output that is no annotation layer: nothing.
  tool->SetDevice(device);
  tool->SetOutput(layer.get());
  tool->DoIt();
  EXPECT_EQ(layer->ElementsCount(), 2);
  EXPECT_EQ(tool->ElementsCount(), 1) << "the font only";
}

// A caller may adopt the output and ask for a new one: the adopted layer stays whole and
// leaves the tool, the new run labels afresh.
TEST_F(CreateTextAnnotation, AnAdoptedOutputSurvivesTheNextRun) {
  TCreateTextAnnotation* tool = Creator();
  ElementPtr<TEntity> map(New<TEntity>());
  TGeometryAnnotationCollection* first = Run(tool);
  map->AddElement(first);
  tool->SetOutput(nullptr);
  TGeometryAnnotationCollection* second = Run(tool);
  ASSERT_NE(second, first);
  EXPECT_EQ(tool->IndexOf(first), -1);
  EXPECT_EQ(Labels(first).size(), 2u);
  EXPECT_EQ(Labels(second).size(), 2u);
  map.reset();
}

TEST_F(CreateTextAnnotation, LeaderLinesForLabelsMovedOffTheirAreas) {
  TCreateTextAnnotation* tool = Creator();
  TGeometryAnnotationCollection* labels = Run(tool);
  TGeometryTextAnnotation* l = Labels(labels)[0];
  ASSERT_EQ(LeaderOf(l), nullptr);
  const double x = l->GetRefX(), y = l->GetRefY();
  // Dragged away: a leader from the area's point to the label's middle.
  l->Move(0, 150);
  Run(tool);
  TAnnotationAbscissa* leader = LeaderOf(l);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(l->IndexOf(leader), 0);
  EXPECT_EQ(l->Get(1), a->GetGeometry());
  EXPECT_DOUBLE_EQ(leader->X1, 50);
  EXPECT_DOUBLE_EQ(leader->Y1, 50);
  EXPECT_NEAR(leader->X2, 50, 1e-6);
  EXPECT_NEAR(leader->Y2, 200, 1e-6);
  EXPECT_NEAR(leader->GetMaxY(), 200, 1e-6);
  EXPECT_NEAR(l->GetRefX(), x, 1e-9) << "the label stays where the user put it";
  EXPECT_NEAR(l->GetRefY(), y + 150, 1e-9);
  // Still near enough to the area for its label rectangle to hold the point: no leader.
  l->Move(0, -149);
  Run(tool);
  EXPECT_EQ(LeaderOf(l), nullptr);
  // Never for a label that wants none.
  l->Move(0, 149);
  l->NoFous = true;
  Run(tool);
  EXPECT_EQ(LeaderOf(l), nullptr);
}

TEST_F(CreateTextAnnotation, ALabelFollowsItsAreaReplacedAtTheSamePoint) {
  TCreateTextAnnotation* tool = Creator();
  TGeometryAnnotationCollection* labels = Run(tool);
  TGeometryTextAnnotation* l = Labels(labels)[0];
  l->Move(0, 150);
  Run(tool);
  const std::string before = Dump(labels);
  // A new area whose reference point is the old one's; the old area goes.
  TAreaElement* replaced = Square(-20, -20, 140);
  a->SetGeometry(replaced);
  ASSERT_EQ(ChildrenOf<TAnnotationLostAnchor>(l).size(), 1u);
  Run(tool);
  EXPECT_EQ(Labels(labels).size(), 2u);
  EXPECT_EQ(l->IndexOf(replaced), 1);
  ASSERT_NE(LeaderOf(l), nullptr) << "its leader line restored";
  EXPECT_EQ(Dump(labels), before);
}

TEST_F(CreateTextAnnotation, ALabelLeftWithNothingIsDropped) {
  TCreateTextAnnotation* tool = Creator();
  TGeometryAnnotationCollection* labels = Run(tool);
  // The group leaves the map layer but lives on in the forest: its label is odd, its lost
  // anchor finds nothing, the label goes.
  layer->RemoveElement(b);
  Run(tool);
  ASSERT_EQ(Labels(labels).size(), 1u);
  EXPECT_EQ(Labels(labels)[0]->GetText(), "1a");
  EXPECT_EQ(b->GetGeometry()->GetOwnersCount(), 1);
  layer->AddElement(b);
  // An unknown class: every label loses its anchors and goes.
  tool->ElementClassName = "TNoSuchClass";
  Run(tool);
  EXPECT_EQ(labels->Error, 1);
  EXPECT_TRUE(Labels(labels).empty());
}

TEST_F(CreateTextAnnotation, StylesByTheLeadingNumber) {
  struct Case {
    const char* name;
    int32_t user_style;  // set by hand before the re-run, -1 none
    int32_t created, checked;
  } cases[] = {
      {"  120a", -1, 5, 5},  // leading spaces, then 120 >= 100: Style1
      {"99", -1, 0, 0},     {"100", -1, 5, 5}, {"7", 3, 0, 3},  // the user's AltStyle stays
      {"150", 3, 5, 4},  // AltStyle and a number reaching the threshold: AltStyle1
      {"150", 4, 5, 4},  // AltStyle1 stays
      {"12", 4, 0, 3},   // AltStyle1 below the threshold: AltStyle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.user_style));
    a->SetName(c.name);
    TCreateTextAnnotation* tool = Creator();
    tool->CheckStyle1 = true;
    tool->CHeckValue = 100;
    tool->Style1 = 5;
    tool->AltStyle = 3;
    tool->AltStyle1 = 4;
    TGeometryTextAnnotation* l = Labels(Run(tool))[0];
    EXPECT_EQ(l->Style, c.created);
    if (c.user_style >= 0) l->Style = c.user_style;
    Run(tool);
    EXPECT_EQ(l->Style, c.checked);
  }
  EXPECT_EQ(LeadingNumber("x12"), 0);
  EXPECT_EQ(LeadingNumber("99999999999"), 2147483647);
}

// Labelling the elements themselves: an element without a shape is the label's child, its
// label centred on its rectangle, in the tool's style.
TEST_F(CreateTextAnnotation, WithoutGeometryTheElementsAreLabelled) {
  auto* bare = New<Tgis_PorostniSkupina>();
  bare->SetName("1z");
  bare->Set_Porost(stand);
  bare->SetByDoubleRect({500, 0, 600, 40});
  layer->AddElement(bare);
  TCreateTextAnnotation* tool = Creator();
  tool->NoGeometry = true;
  TGeometryAnnotationCollection* labels = Run(tool);
  EXPECT_TRUE(labels->NoGeometry);
  std::vector<TGeometryTextAnnotation*> made = Labels(labels);
  ASSERT_EQ(made.size(), 3u);
  TGeometryTextAnnotation* l = made[2];
  EXPECT_EQ(l->Get(0), bare);
  EXPECT_EQ(l->GetText(), "1z");
  EXPECT_EQ(l->Style, 1);
  EXPECT_NEAR((l->GetMinX() + l->GetMaxX()) / 2, 550, 1e-6);
  EXPECT_NEAR((l->GetMinY() + l->GetMaxY()) / 2, 20, 1e-6);
  // The elements with a shape have their shapes labelled.
  EXPECT_EQ(made[0]->Get(0), a->GetGeometry());
  const std::string first = Dump(labels);
  Run(tool);
  EXPECT_EQ(Dump(labels), first);
}

TEST_F(CreateTextAnnotation, PositionalParametersAndRegistrationOrder) {
  const ClassInfo* cls = TCreateTextAnnotation::StaticClass();
  EXPECT_EQ(ClassNumberToPropertyName(cls, 0), "Device");
  EXPECT_EQ(ClassNumberToPropertyName(cls, 1), "Comment");
  EXPECT_EQ(ClassNumberToPropertyName(cls, 2), "");
  int32_t last = -1;
  for (const char* name :
       {"TGeometryAnnotationCollection", "TGeometryAnnotation", "TGeometryTextAnnotation",
        "TAnnotationAbscissa", "TAnnotationLostAnchor"}) {
    SCOPED_TRACE(name);
    TUlmarClass* entry = UlmarClasses->GetUlmarClassByName(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->ID, last);  // its registration number
    last = entry->ID;
  }
}

TEST_F(CreateTextAnnotation, LabelsLinkedToThoseOfAnotherLayer) {
  TCreateTextAnnotation* groups = Creator();
  TGeometryAnnotationCollection* group_labels = Run(groups);
  Labels(group_labels)[1]->Visible = false;
  TCreateTextAnnotation* tool = Creator("Porost");
  tool->SetLinkToCollection(group_labels);
  tool->LinkDistance = 1;
  TGeometryAnnotationCollection* stand_labels = Run(tool);
  EXPECT_TRUE(tool->Link);
  std::vector<TGeometryTextAnnotation*> made = Labels(stand_labels);
  ASSERT_EQ(made.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TGeometryTextAnnotation* l = made[i];
    TGeometryTextAnnotation* k = Labels(group_labels)[i];
    EXPECT_EQ(l->GetText(), "1");
    EXPECT_EQ(l->GetLinkingLabel(), k);
    EXPECT_EQ(l->Visible, k->Visible);
    EXPECT_TRUE(l->NoFous);
    // Its text ends the link distance before the group label's start.
    EXPECT_NEAR(l->GetMaxX(), k->GetRefX() - 1, 1e-6);
    EXPECT_NEAR(l->GetRefY(), k->GetRefY(), 1e-9);
  }
  const std::string first = Dump(stand_labels);
  Run(tool);
  EXPECT_EQ(Dump(stand_labels), first);
  // A moved group label takes its stand label along on the next run.
  Labels(group_labels)[0]->Move(0, 150);
  Run(groups);
  Run(tool);
  EXPECT_NEAR(made[0]->GetRefY(), Labels(group_labels)[0]->GetRefY(), 1e-9);
  // The group label's leader line starts beyond the stand label too: its X is their mean.
  TAnnotationAbscissa* leader = LeaderOf(Labels(group_labels)[0]);
  ASSERT_NE(leader, nullptr);
  EXPECT_NEAR(leader->X2,
              ((made[0]->GetMinX() + made[0]->GetMaxX()) / 2 +
               (Labels(group_labels)[0]->GetMinX() + Labels(group_labels)[0]->GetMaxX()) / 2) /
                  2,
              1e-6);
}

}  // namespace
}  // namespace ulmar::test

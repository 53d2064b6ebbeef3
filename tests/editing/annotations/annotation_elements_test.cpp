// The label model: texts read through the anchors' owners, lost anchors left where anchors
// went (also when the anchor's own element frees it), links between labels of two layers.
#include <gtest/gtest.h>

#include "annotation_fixture.h"

namespace ulmar::test {
namespace {

class AnnotationElements : public AnnotationTest {
protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    if (IsSkipped()) return;
    MakeStandOfTwoGroups();
    labels.reset(New<TGeometryAnnotationCollection>());
    labels->SetElementClassName("Tgis_PorostniSkupina");
    labels->PropertyName = "Skupina";
  }
  void TearDown() override {
    labels.reset();
    other.reset();
    AnnotationTest::TearDown();
  }
  TGeometryTextAnnotation* Label(TEntity* in, const std::vector<TElement*>& children) {
    auto* label = New<TGeometryTextAnnotation>();
    in->AddElement(label);
    for (TElement* c : children) label->AddElement(c);
    return label;
  }
  static TAnnotationAbscissa* Leader(double x1, double y1, double x2, double y2) {
    auto* leader = New<TAnnotationAbscissa>();
    leader->X1 = x1;
    leader->Y1 = y1;
    leader->X2 = x2;
    leader->Y2 = y2;
    return leader;
  }
  // The classes of the label's children, in order.
  static std::vector<std::string> Kinds(TEntity* label) {
    std::vector<std::string> kinds;
    kinds.reserve(label->ElementsCount());
    for (int i = 0; i < label->ElementsCount(); ++i) kinds.push_back(label->Get(i)->ClassName());
    return kinds;
  }

  ElementPtr<TGeometryAnnotationCollection> labels;
  ElementPtr<TGeometryAnnotationCollection> other;
};

TEST_F(AnnotationElements, TheTextComesFromTheAnchorsElementByTheLayersProperty) {
  TGeometryTextAnnotation* label = Label(labels.get(), {a->GetGeometry(), b->GetGeometry()});
  EXPECT_EQ(label->GetPropertyStringByName("Text"), "1a");
  EXPECT_EQ(label->GetTextElement(), a);
  // The property by name of the labelled element: the stand's through the group.
  labels->PropertyName = "Porost";
  EXPECT_EQ(label->GetText(), "1");
  // An unknown class: Error 1 and no text; a known one again clears it.
  labels->SetPropertyStringByName("ElementClassName", "TNoSuchClass");
  EXPECT_EQ(labels->Error, 1);
  EXPECT_EQ(label->GetText(), "");
  labels->SetPropertyStringByName("ElementClassName", "Tgis_Porost");
  EXPECT_EQ(labels->Error, 0);
  labels->PropertyName = "Name";
  EXPECT_EQ(label->GetText(), "1");
  // Labelling the elements themselves: the first child's property.
  labels->NoGeometry = true;
  EXPECT_EQ(Label(labels.get(), {b})->GetText(), "1b");
  labels->PropertyName = "Porost";
  EXPECT_EQ(labels->Get(1)->GetPropertyStringByName("Text"), "1");
  // Without a layer, no text.
  ElementPtr<TGeometryTextAnnotation> alone(New<TGeometryTextAnnotation>());
  alone->AddElement(a->GetGeometry());
  EXPECT_EQ(alone->GetText(), "");
  EXPECT_FALSE(alone->GetByText());
}

TEST_F(AnnotationElements, NumbersUpperCaseAndMultipleAnchors) {
  struct Case {
    const char* text;
    bool number, upper;
  } cases[] = {{"12", true, true},
               {"12a", false, false},
               {"12A", false, true},
               {"Čáp", false, false},
               {"ČÁP", false, true}};
  TGeometryTextAnnotation* label = Label(labels.get(), {a->GetGeometry()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    a->SetName(c.text);
    EXPECT_EQ(label->GetPropertyBooleanByName("IsNumber"), c.number);
    EXPECT_EQ(label->GetPropertyBooleanByName("IsUpperCase"), c.upper);
  }
  // No text (no layer) is a number.
  ElementPtr<TGeometryTextAnnotation> alone(New<TGeometryTextAnnotation>());
  EXPECT_TRUE(alone->GetIsNumber());
  EXPECT_TRUE(alone->GetIsUpperCase());
  EXPECT_FALSE(label->GetMulti());
  label->AddElement(b->GetGeometry());
  EXPECT_TRUE(label->GetPropertyBooleanByName("Multi"));
}

TEST_F(AnnotationElements, MishMashWhenTheAnchorsBelongToDifferentElements) {
  Tgis_PorostniSkupina* c = Group(stand, "1A", Square(400, 0, 100));
  TAreaElement* part1 = Square(0, 200, 50);
  TAreaElement* part2 = Square(100, 200, 50);
  Group(stand, "1m", Multi({part1, part2}));
  // Two parts of one element.
  TGeometryTextAnnotation* parts = Label(labels.get(), {part1, part2});
  EXPECT_FALSE(parts->GetMishMash());
  TGeometryTextAnnotation* label = Label(labels.get(), {a->GetGeometry(), b->GetGeometry()});
  EXPECT_TRUE(label->GetPropertyBooleanByName("MishMash"));
  // By text, ignoring letter case: "1a" and "1A" are one, "1b" another.
  labels->ByText = true;
  EXPECT_TRUE(label->GetByText());
  EXPECT_TRUE(label->GetMishMash());
  label->NoAnchor = true;
  label->RemoveElement(b->GetGeometry());
  label->AddElement(c->GetGeometry());
  EXPECT_FALSE(label->GetMishMash());
  labels->ByText = false;
  EXPECT_TRUE(label->GetMishMash());
  // A geometry of no labelled element is passed by.
  label->RemoveElement(c->GetGeometry());
  ElementPtr<TAreaElement> loose(Square(0, 0, 1));
  label->AddElement(loose.get());
  EXPECT_FALSE(label->GetMishMash());
  label->RemoveElement(loose.get());
}

TEST_F(AnnotationElements, ARemovedAnchorLeavesALostAnchorInItsPlace) {
  TGeometry* ga = a->GetGeometry();
  TGeometry* gb = b->GetGeometry();
  TGeometryTextAnnotation* label = Label(labels.get(), {ga, Leader(210, 20, 500, 500), gb});
  label->RemoveElement(ga);
  // The lost anchor stands first, where the area's reference point was.
  ASSERT_EQ(Kinds(label), (std::vector<std::string>{"TAnnotationLostAnchor", "TAnnotationAbscissa",
                                                    "TAreaElement"}));
  auto* lost = static_cast<TAnnotationLostAnchor*>(label->Get(0));
  EXPECT_DOUBLE_EQ(lost->X, 50);
  EXPECT_DOUBLE_EQ(lost->Y, 50);
  EXPECT_FALSE(lost->Fous);
  EXPECT_EQ(a->GetGeometry(), ga) << "only let go";
  // With a leader line: the line goes, the lost anchor keeps its anchor end.
  label->RemoveElement(gb);
  ASSERT_EQ(Kinds(label),
            (std::vector<std::string>{"TAnnotationLostAnchor", "TAnnotationLostAnchor"}));
  lost = static_cast<TAnnotationLostAnchor*>(label->Get(1));
  EXPECT_DOUBLE_EQ(lost->X, 210);
  EXPECT_DOUBLE_EQ(lost->Y, 20);
  EXPECT_TRUE(lost->GetPropertyBooleanByName("Fous"));
}

TEST_F(AnnotationElements, WithNoAnchorNothingStandsInTheAnchorsPlace) {
  TGeometryTextAnnotation* label =
      Label(labels.get(), {Leader(0, 0, 1, 1), a->GetGeometry(), b->GetGeometry()});
  label->SetPropertyBooleanByName("NoAnchor", true);
  label->RemoveElement(a->GetGeometry());
  EXPECT_EQ(Kinds(label), std::vector<std::string>{"TAreaElement"});
}

TEST_F(AnnotationElements, AnchorTrueDetachesEveryGeometry) {
  Tgis_PorostniSkupina* c = Group(stand, "1c", Square(400, 0, 100));
  TGeometryTextAnnotation* label =
      Label(labels.get(), {a->GetGeometry(), b->GetGeometry(), c->GetGeometry()});
  label->SetPropertyBooleanByName("Anchor", false);
  EXPECT_EQ(label->ElementsCount(), 3);
  label->SetPropertyBooleanByName("Anchor", true);
  EXPECT_EQ(Kinds(label), std::vector<std::string>(3, "TAnnotationLostAnchor"));
  EXPECT_DOUBLE_EQ(static_cast<TAnnotationLostAnchor*>(label->Get(2))->X, 450);
  for (Tgis_PorostniSkupina* g : {a, b, c}) EXPECT_EQ(g->GetGeometry()->GetOwnersCount(), 1);
}

// The anchor's own element lets it go (a new shape replaces it, or the element is freed):
// the label consents, the geometry is destroyed and the label keeps a lost anchor.
TEST_F(AnnotationElements, AnAnchorFreedByItsElementBecomesALostAnchor) {
  TGeometry* ga = a->GetGeometry();
  const THandle old = ga->Handle();
  TGeometryTextAnnotation* label = Label(labels.get(), {Leader(20, 30, 500, 500), ga});
  TGeometryTextAnnotation* other_label = Label(labels.get(), {b->GetGeometry()});
  a->SetGeometry(Square(0, 0, 60));
  EXPECT_EQ(ElementByHandle(old), nullptr);
  ASSERT_EQ(Kinds(label), std::vector<std::string>{"TAnnotationLostAnchor"});
  auto* lost = static_cast<TAnnotationLostAnchor*>(label->Get(0));
  EXPECT_DOUBLE_EQ(lost->X, 20);
  EXPECT_TRUE(lost->Fous);
  // The whole element freed: its shape goes with it.
  layer->RemoveElement(b);
  b->Set_Porost(nullptr);
  b->Free();
  ASSERT_EQ(Kinds(other_label), std::vector<std::string>{"TAnnotationLostAnchor"});
  EXPECT_DOUBLE_EQ(static_cast<TAnnotationLostAnchor*>(other_label->Get(0))->X, 250);
  EXPECT_DOUBLE_EQ(static_cast<TAnnotationLostAnchor*>(other_label->Get(0))->Y, 50);
}

TEST_F(AnnotationElements, AFreedLabelLeavesItsAnchorsInTheirElements) {
  TGeometry* ga = a->GetGeometry();
  Label(labels.get(), {Leader(0, 0, 1, 1), ga});
  labels->FreeAll();
  EXPECT_EQ(a->GetGeometry(), ga);
  EXPECT_EQ(ga->GetOwnersCount(), 1);
  EXPECT_TRUE(ga->IsMyOwner(a));
}

TEST_F(AnnotationElements, LinksBetweenLabelsOfTwoLayers) {
  other.reset(New<TGeometryAnnotationCollection>());
  TGeometryTextAnnotation* k = Label(labels.get(), {a->GetGeometry()});
  TGeometryTextAnnotation* l = Label(other.get(), {a->GetGeometry()});
  k->AddElement(l);
  EXPECT_TRUE(k->GetPropertyBooleanByName("HasLink"));
  EXPECT_FALSE(k->GetLinked());
  EXPECT_TRUE(l->GetPropertyBooleanByName("Linked"));
  EXPECT_EQ(l->GetGACollection(), other.get());
  // One link broken per write, from either side.
  l->SetPropertyBooleanByName("UnLink", false);
  EXPECT_FALSE(l->GetLinked());
  EXPECT_FALSE(k->GetHasLink());
  EXPECT_EQ(other->IndexOf(l), 0);
  k->AddElement(l);
  k->SetUnLink(true);
  EXPECT_FALSE(l->GetLinked());
  EXPECT_EQ(Kinds(k), std::vector<std::string>{"TAreaElement"});
}

TEST_F(AnnotationElements, LeaderLineSpansItsEnds) {
  ElementPtr<TAnnotationAbscissa> leader(Leader(10, 40, 2, 5));
  leader->ResetAndUpdate();
  EXPECT_DOUBLE_EQ(leader->GetMinX(), 2);
  EXPECT_DOUBLE_EQ(leader->GetMinY(), 5);
  EXPECT_DOUBLE_EQ(leader->GetMaxX(), 10);
  EXPECT_DOUBLE_EQ(leader->GetMaxY(), 40);
}

}  // namespace
}  // namespace ulmar::test

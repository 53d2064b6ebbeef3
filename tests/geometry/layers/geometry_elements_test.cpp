// Geometry elements and layers: the shape as the element's place, AddGeometry, the property
// bag, the division of a shared line through the message queue, and the clean-up tools.
#include "geometry/layers/geometry_elements.h"

#include "geometry/shapes/line_chain.h"
#include "geometry_test_support.h"
#include "model/core/class_registry.h"
#include "model/core/name_element.h"
#include "model/values/property_elements.h"
#include "model/world/world.h"
#include "platform/application/application.h"

namespace ulmar::test {

// An object that may hold several areas.
class TTestMultiElement : public TPropertyGeometryElement {
  ULMAR_CLASS(TTestMultiElement, TPropertyGeometryElement)

  std::string Label;  // a published property of its own

  // True makes AddGeometry collect shapes in a container; the plain TGeometryElement in the
  // combination cases has its shape replaced instead.
  bool GetMultiElement() override { return true; }
  // The class of the container in which AddGeometry wraps a plain shape; the combination cases
  // compare the result's class with it exactly.
  const ClassInfo* GetMultiElementClass() override { return TMultiAreaElement::StaticClass(); }

  static void DescribeProperties(PropertyBuilder<TTestMultiElement>& b) {
    b.String("Label", &TTestMultiElement::Label, &TTestMultiElement::Label);
  }
};
ULMAR_DEFINE_CLASS(TTestMultiElement, "geometry tests")

namespace {

class GeometryElements : public GeometryTest {
protected:
  // Messages may still name elements of the test, so the queue is emptied before the base class
  // tears the rest down.
  void TearDown() override {
    app->ClearMessages();
    GeometryTest::TearDown();
  }
  ScopedApplication app;
};

// Rings are closed by repeating the first vertex, so four corners take five entries. kFar lies
// wholly to the right of kSquare (x from 20 to 25 against 0 to 10), so the two never touch and the
// right edge of a shape tells which of them it holds.
const std::vector<TDoubleCoord> kSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
const std::vector<TDoubleCoord> kFar = {{20, 0}, {20, 5}, {25, 5}, {25, 0}, {20, 0}};

TEST_F(GeometryElements, WithoutAShape) {
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  EXPECT_TRUE(e->GetNoGeometry());
  EXPECT_FALSE(e->IsHitByXY(0, 0, 100));
  EXPECT_EQ(e->GetPropertyStringByName("SpaceID"), "-1");
  EXPECT_EQ(e->GetPropertyStringByName("Group"), "-1");
  EXPECT_EQ(e->GetPropertyStringByName("Angle"), "0");
  e->SetPropertyStringByName("Angle", "3");  // nothing without a shape
  EXPECT_EQ(e->GetAngle(), 0);
  e->GetRect()->SetDoubleRect({1, 2, 3, 4});
  // Read as two corners, the element's rectangle (1, 2)-(3, 4) and the region (3, 4)-(5, 5) meet
  // in the single point (3, 4), so touching already counts as being over the region.
  EXPECT_TRUE(e->IsOverRegionEx(3, 4, 5, 5));
  // Its own place is stored while it has no shape.
  const ClassInfo* cls = e->ClassType();
  // Storing is decided per object and not per class, which is why IsStoredOn takes the element.
  // Once a shape holds the place, the next test expects the answer to turn to false.
  for (const PropInfo* p : cls->Properties())
    if (p->Name == "MinX" || p->Name == "MaxY" || p->Name == "RelRefY") {
      EXPECT_TRUE(p->IsStoredOn(*e)) << p->Name;
    }
}

TEST_F(GeometryElements, TheShapeIsTheElementsPlace) {
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  // A place far from the shape's is set first, so a MaxX of 10 afterwards can only come from the
  // shape and not from a leftover of 200.
  e->GetRect()->SetDoubleRect({100, 100, 200, 200});
  TAreaElement* area = MakePoly<TAreaElement>(kSquare);
  e->SetGeometry(area);
  // Compares pointers: the element hands out the shape's own rectangle, not an equal copy, so a
  // change of the shape shows in the element at once.
  EXPECT_EQ(e->GetRect(), area->GetRect());
  EXPECT_EQ(e->GetMaxX(), 10);
  // The shape is found under a fixed name whatever its own name is, and the lookups here pass in
  // lower case and in capitals.
  EXPECT_EQ(e->FindElementName("geometry"), area);
  EXPECT_EQ(e->ExecuteCommandLineToElement("GEOMETRY"), area) << "element paths reach it";
  EXPECT_TRUE(e->IsHitByXY(5, 5, 1));
  EXPECT_EQ(e->GetSimpleGeometryByXY(5, 5, 1), area);
  e->SetAngle(0.5);
  EXPECT_EQ(area->Angle, 0.5);
  e->SetRefPosition(5);
  EXPECT_EQ(area->GetRefPosition(), 5);
  for (const PropInfo* p : e->ClassType()->Properties())
    if (p->Name == "MinX" || p->Name == "MaxX" || p->Name == "RelRefX" || p->Name == "Width") {
      EXPECT_FALSE(p->IsStoredOn(*e)) << p->Name;
    }
  // SetGeometry(none) frees the shape and leaves a new empty rectangle.
  e->SetGeometry(nullptr);
  // The element was the shape's single owner, so area is now a dangling pointer and the remaining
  // checks go through the element alone. With a second owner the shape would live on, as the
  // shared shape test shows.
  EXPECT_TRUE(e->GetNoGeometry());
  EXPECT_FALSE(e->GetRect()->IsValid());
  EXPECT_EQ(e->GetRelRefX(), 0);
}

TEST_F(GeometryElements, AShapeAddedAsAChildAfterAReadWithoutOneIsFound) {
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  // This read comes before any child exists. Should the element remember "no shape" from it, the
  // area added below would be missed.
  EXPECT_TRUE(e->GetNoGeometry());
  e->AddElement(New<TNameElement>());
  // A child that is no shape must not be taken for the geometry.
  EXPECT_TRUE(e->GetNoGeometry());
  TAreaElement* area = MakePoly<TAreaElement>(kSquare);
  area->SetRelRefCoords(0.5, 1);
  e->AddElement(area);
  EXPECT_EQ(e->GetGeometry(), area);
  EXPECT_EQ(e->GetPropertyStringByName("RelRefX"), "0.5");
  e->RemoveElement(area);
  EXPECT_TRUE(e->GetNoGeometry());
  // RemoveElement only detaches the shape, which leaves it without an owner, so the test frees it
  // by hand.
  area->Free();
}

TEST_F(GeometryElements, ReadingTheReferencePointMakesNoElement) {
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  // Counted after the element itself was made, so a reference coordinate created by a mere read
  // would raise the number.
  const size_t live = LiveElementCount();
  EXPECT_EQ(e->GetPropertyStringByName("RelRefX"), "0");
  EXPECT_EQ(e->GetPropertyStringByName("RelRefY"), "0");
  EXPECT_EQ(LiveElementCount(), live) << "a reference coordinate not made reads (0, 0)";
  e->SetRelRefCoords(1, 0.5);
  EXPECT_EQ(e->GetPropertyStringByName("RelRefX"), "1");
  EXPECT_EQ(e->GetPropertyStringByName("RelRefY"), "0.5");
}

TEST_F(GeometryElements, SetGeometryNoneOnASharedShapeOnlyDetachesIt) {
  ElementPtr<TPolyLineCollection> layer(New<TPolyLineCollection>());
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  TPolyLineElement* line = MakePoly<TPolyLineElement>({{0, 0}, {5, 5}});
  // The layer becomes the line's first owner and the element its second, so dropping the element's
  // hold must leave the line alive in the layer.
  layer->AddElement(line);
  e->SetGeometry(line);
  e->SetGeometry(nullptr);
  EXPECT_EQ(layer->Get(0), line);
  EXPECT_EQ(line->GetMaxX(), 5);
  EXPECT_EQ(e->IndexOf(line), -1);
}

TEST_F(GeometryElements, AddGeometryCombinations) {
  struct Case {
    const char* name;
    bool multi_element;
    bool current_multi;  // the element's shape before
    bool given_multi;
    int parts;  // parts of the multi shape afterwards, 0: a plain shape
  };
  // A multi shape of this test has two parts and a plain one counts as one, so the expected
  // numbers are 1 + 1 = 2, 1 + 2 = 3, 2 + 1 = 3 and 2 + 2 = 4. Zero marks the plain element, which
  // takes over whatever it is given.
  const Case cases[] = {
      {"plain element replaces its shape", false, false, false, 0},
      {"plain element takes a multi shape as it is", false, false, true, 0},
      {"multi element wraps a plain shape", true, false, false, 2},
      {"multi element unwraps a given multi", true, false, true, 3},
      {"multi element adds to its multi", true, true, false, 3},
      {"multi element merges two multis", true, true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TGeometryElement> e(c.multi_element ? New<TTestMultiElement>()
                                                   : New<TGeometryElement>());
    // Builds a square, or a multi area of square and far ring, moved right by dx. The given shape
    // gets dx = 100, which keeps it clear of the current one.
    auto shape = [](bool multi, double dx) -> TAreaElement* {
      std::vector<TDoubleCoord> ring = kSquare;
      for (TDoubleCoord& p : ring) p.X += dx;
      if (!multi) return MakePoly<TAreaElement>(ring);
      auto* m = New<TMultiAreaElement>();
      m->AddAndUpdateRect(MakePoly<TAreaElement>(ring));
      ring = kFar;
      for (TDoubleCoord& p : ring) p.X += dx;
      m->AddAndUpdateRect(MakePoly<TAreaElement>(ring));
      return m;
    };
    TAreaElement* current = shape(c.current_multi, 0);
    e->SetGeometry(current);
    TAreaElement* given = shape(c.given_multi, 100);
    ElementPtr<TAreaElement> keep_given;
    // The multi element takes the parts but not their container, so the container needs an owner
    // here or it would leak. In the other cases the element owns the given shape, and a second
    // owner here would be wrong.
    if (c.multi_element && c.given_multi) keep_given.reset(given);  // not taken in itself
    e->AddGeometry(given);
    TGeometry* g = e->GetGeometry();
    if (c.parts == 0) {
      EXPECT_EQ(g, given);
      continue;
    }
    ASSERT_EQ(g->ClassType(), TMultiAreaElement::StaticClass());
    EXPECT_EQ(g->ElementsCount(), c.parts);
    // A given multi ends with the far ring at 25 + 100 = 125, a plain one with the square at 10 +
    // 100 = 110.
    EXPECT_EQ(e->GetMaxX(), c.given_multi ? 125 : 110) << "the rectangle grew by the parts";
    if (!c.current_multi) {
      EXPECT_EQ(g->Get(0), current) << "the old shape lives on as the first part";
      // The new container takes over the old shape's reference point, so wrapping does not move
      // the element's label.
      EXPECT_EQ(g->GetRefX(), current->GetRefX());
    }
    if (c.given_multi) {
      // The last part is still the second child of the given container: the parts are shared by
      // both containers, neither moved nor copied.
      EXPECT_EQ(given->IndexOf(g->Get(g->ElementsCount() - 1)), 1);
    }
  }
}

TEST_F(GeometryElements, PublishedPropertiesWinAndTheBagAnswersTheRest) {
  ElementPtr<TTestMultiElement> e(New<TTestMultiElement>());
  EXPECT_FALSE(e->HasPropertyByName("DRUH"));
  auto* bag = New<TDynamicProperties>();
  e->SetProperties(bag);
  EXPECT_EQ(e->GetProperties(), bag);
  bag->CreateElement("TStringElement", "Druh");
  // The same name now exists in the bag and as a published property, which is what the checks of
  // precedence below need.
  bag->CreateElement("TStringElement", "Label");
  e->SetPropertyStringByName("Druh", "12");
  EXPECT_TRUE(e->HasPropertyByName("Druh"));
  EXPECT_EQ(e->GetPropertyStringByName("Druh"), "12");
  e->SetPropertyStringByName("Label", "vlastní");
  EXPECT_EQ(e->Label, "vlastní") << "the published property takes the write";
  EXPECT_EQ(bag->GetPropertyStringByName("Label"), "");
  // The published text must be empty for the bag to answer; any other text would win over it.
  e->Label.clear();
  bag->SetPropertyStringByName("Label", "z pytle");
  EXPECT_EQ(e->GetPropertyStringByName("Label"), "z pytle") << "an empty published text falls back";
  ElementPtr<TTestMultiElement> bare(New<TTestMultiElement>());
  bare->SetPropertyStringByName("Druh", "x");  // no published property, no bag: nothing
  EXPECT_FALSE(bare->HasPropertyByName("Druh"));
  EXPECT_EQ(bare->GetPropertyStringByName("Druh"), "");
}

// The divider: cuts off a piece of the line and announces it to the line's owners.
void DivideLine(TPolyLineElement* line, TPolyLineElement* piece) {
  line->Angle = 0;
  // Posted, not called directly: the owners learn of the piece when the queue is drained, after
  // the divider has returned.
  line->PostMsgToOwners(tm_DivideGeometry, piece, false);
}

TEST_F(GeometryElements, DivisionReachesEveryLayerThroughTheQueue) {
  InstallWorldHooks();
  ElementPtr<TPolyLineCollection> first_layer(New<TPolyLineCollection>());
  ElementPtr<TPolyLineCollection> second_layer(New<TPolyLineCollection>());
  ElementPtr<TPolyLineString> lines(New<TPolyLineString>());
  TPolyLineElement* line = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}});
  lines->AddElement(line);
  TGeometryElement* elements[2];
  TPolyLineCollection* layers[2] = {first_layer.get(), second_layer.get()};
  for (int i = 0; i < 2; ++i) {
    elements[i] = New<TTestMultiElement>();
    elements[i]->SetName("hranice " + std::to_string(i));
    static_cast<TTestMultiElement*>(elements[i])->Label = "L" + std::to_string(i);
    // Both elements hold the same line object. With the line string and the polyline area below it
    // has four owners, and each of them must react to one division.
    elements[i]->SetGeometry(line);
    layers[i]->AddElement(elements[i]);
  }
  auto* bag = New<TDynamicProperties>();
  // The first element alone gets a bag, and its copy must come with a bag of its own.
  static_cast<TPropertyGeometryElement*>(elements[0])->SetProperties(bag);
  bag->CreateElement("TStringElement", "Druh");
  bag->SetPropertyStringByName("Druh", "7");
  // A polyline area sharing the line takes the piece too.
  TPolyLineAreaElement* area = New<TPolyLineAreaElement>();
  area->AddPolyLine(line, true);
  lines->AddElement(area);

  // The line keeps its full length here, since the test looks at who takes the piece and not at
  // coordinates.
  TPolyLineElement* piece = MakePoly<TPolyLineElement>({{5, 0}, {10, 0}});
  DivideLine(line, piece);
  EXPECT_EQ(first_layer->ElementsCount(), 1) << "nothing before the queue is drained";
  app->ProcessMessages();

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(layers[i]->ElementsCount(), 2);
    EXPECT_EQ(layers[i]->Get(0), elements[i]);
    auto* copy = dynamic_cast<TTestMultiElement*>(layers[i]->Get(1));
    ASSERT_NE(copy, nullptr);
    // The copy holds the piece itself, while the original element keeps the line, so each half
    // ends up with one element per layer.
    EXPECT_EQ(copy->GetGeometry(), piece);
    EXPECT_EQ(copy->GetName(), "hranice " + std::to_string(i)) << "stored properties copied";
    EXPECT_EQ(copy->Label, "L" + std::to_string(i));
    EXPECT_EQ(elements[i]->GetGeometry(), line);
  }
  auto* copy = static_cast<TPropertyGeometryElement*>(first_layer->Get(1));
  ASSERT_NE(copy->GetProperties(), nullptr);
  EXPECT_NE(copy->GetProperties(), bag) << "a copy of the bag";
  EXPECT_EQ(copy->GetPropertyStringByName("Druh"), "7");
  // The line sits at index 0 and the area at 1, so the piece is appended at 2.
  EXPECT_EQ(lines->IndexOf(piece), 2) << "the line string took the piece";
  EXPECT_EQ(area->ElementsCount(), 2);
  EXPECT_EQ(area->IndexOf(piece), 0) << "forward line: the piece goes before it";
  // Handling the division must not post further messages, or one cut could set off another.
  EXPECT_EQ(app->Queue().Pending(), 0u);
}

TEST_F(GeometryElements, DivisionFromAnotherShapeIsIgnored) {
  ElementPtr<TGeometryElement> e(New<TGeometryElement>());
  ElementPtr<TPolyLineCollection> layer(New<TPolyLineCollection>());
  e->SetGeometry(MakePoly<TPolyLineElement>({{0, 0}, {1, 1}}));
  layer->AddElement(e.get());
  // Its coordinates equal those of the element's own line, so the element can only tell the two
  // apart by identity.
  ElementPtr<TPolyLineElement> other(MakePoly<TPolyLineElement>({{0, 0}, {1, 1}}));
  ElementPtr<TPolyLineElement> piece(MakePoly<TPolyLineElement>({{0, 0}, {1, 1}}));
  TUlmarMessage* message =
      TUlmarMessage::Create(tm_DivideGeometry, other.get(), e.get(), piece.get(), false);
  bool handled = false;
  // Called directly, past the queue; the message therefore stays with the test, which frees it
  // below.
  e->HandleMessage(message, handled);
  message->Free();
  EXPECT_EQ(layer->ElementsCount(), 1);
  EXPECT_EQ(app->Queue().Pending(), 0u);
  // The element has two holders, the layer and its ElementPtr. The layer goes first at the end of
  // the scope, so the element is taken out to leave it to its pointer alone.
  layer->RemoveElement(e.get());
}

TEST_F(GeometryElements, ToolsFreeOrDetachElementsWithoutAShapeLastToFirst) {
  for (const char* tool_class : {"TFreeNoGeometryElements", "TRemoveNoGeometryElements"}) {
    SCOPED_TRACE(tool_class);
    ElementPtr<TAreaCollection> layer(New<TAreaCollection>());
    ElementPtr<TEntity> elsewhere(New<TEntity>());
    for (int i = 0; i < 7; ++i) {
      auto* e = New<TGeometryElement>();
      e->SetName(std::to_string(i));
      if (i != 2 && i != 5) e->SetGeometry(MakePoly<TAreaElement>(kSquare));
      layer->AddElement(e);
      // A second owner tells the two tools apart: detaching touches the input layer alone, freeing
      // empties the place here as well.
      elsewhere->AddElement(e);
    }
    // Made by name, so the test also needs both tools to be known to the class registry.
    ElementPtr<TTool> tool(static_cast<TTool*>(CreateElementByName(tool_class)));
    ASSERT_NE(tool, nullptr);
    tool->SetInput(layer.get());
    tool->DoIt();
    std::string names;
    for (int i = 0; i < layer->ElementsCount(); ++i) names += layer->Get(i)->GetName();
    // Elements 2 and 5 have no shape; the other five must stay in their order.
    EXPECT_EQ(names, "01346");
    const bool freed = std::string(tool_class) == "TFreeNoGeometryElements";
    EXPECT_EQ(elsewhere->ElementsCount(), freed ? 5 : 7) << "freeing takes it out of every owner";
  }
}

}  // namespace
}  // namespace ulmar::test

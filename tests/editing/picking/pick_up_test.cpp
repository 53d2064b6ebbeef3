// The pick-up walks: which elements each kind tests and enters, the first hit in pre-order
// winning over a nearer one, the part of a multi area, the exact class of the geometry
// element pick-up, and a miss that leaves no element of an earlier walk.
#include <gtest/gtest.h>

#include "editing/picking/pick_up.h"
#include "editor_harness.h"
#include "geometry/shapes/geometry.h"
#include "selection_support.h"

namespace ulmar::test {

namespace {

// Checks the pick-up walks on two levels: first the yes and no answers of QProcessBefore and
// QGoInside, kind by kind, then whole walks over small layers. A walk needs its input and point
// before DoIt, and leaves its result in Found and GetOutput, with Multi and GetMultiElement added
// for areas. The expected hits follow from the order in which children were added and from the
// distance to the point. Each test that fills a layer empties it with FreeAll before its pointer
// goes out of scope.
class PickUpTest : public EditorPackageTest {
protected:
  // Makes a new walk on each call, so nothing found earlier can carry over. The test of leftover
  // results builds its walk by hand and runs it twice for that reason.
  template <class T>
  ElementPtr<T> Walk(TElement* input, double x, double y, double tolerance) {
    ElementPtr<T> walk(New<T>());
    walk->SetInput(input);
    walk->X = x;
    walk->Y = y;
    walk->Tolerance = tolerance;
    walk->DoIt();
    return walk;
  }
};

TEST_F(PickUpTest, EachKindTestsItsShapesAndEntersOnlyContainers) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  ElementPtr<TPointElement> point(New<TPointElement>());
  ElementPtr<TPolyLineElement> line(MakeLine({{0, 0}, {1, 1}}));
  ElementPtr<TAreaElement> area(MakeArea({{0, 0}, {0, 1}, {1, 1}}));
  ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
  ElementPtr<TGeometryElement> element(New<TGeometryElement>());
  ElementPtr<TPointString> points(New<TPointString>());
  ElementPtr<TPolyLineString> lines(New<TPolyLineString>());
  ElementPtr<TAreaString> areas(New<TAreaString>());
  ElementPtr<TPickUpPointElement> p(New<TPickUpPointElement>());
  ElementPtr<TPickUpPolyLineElement> l(New<TPickUpPolyLineElement>());
  ElementPtr<TPickUpAreaElement> a(New<TPickUpAreaElement>());
  ElementPtr<TPickUpGeometryElement> g(New<TPickUpGeometryElement>());
  struct Row {
    const char* what;
    TElement* e;
    // tested, entered by the point, line, area and geometry-element pick-ups
    bool p_test, p_in, l_test, l_in, a_test, a_in, g_test, g_in;
  };
  // Testing and entering are independent answers. The geometry-element pick-up both tests and
  // enters a geometry element, so nested ones can be reached, while a string of points, lines or
  // areas is never tested itself and is entered only by the pick-up of its own kind. A multi area
  // is tested as a whole and not entered.
  const Row rows[] = {
      {"layer", layer.get(), false, true, false, true, false, true, false, true},
      {"geometry element", element.get(), false, true, false, true, false, true, true, true},
      {"point", point.get(), true, true, false, true, false, true, false, false},
      {"line", line.get(), false, false, true, false, false, false, false, false},
      {"area", area.get(), false, false, false, false, true, false, false, false},
      {"multi area", multi.get(), false, false, false, false, true, false, false, false},
      {"point string", points.get(), false, true, false, false, false, false, false, false},
      {"line string", lines.get(), false, false, false, true, false, false, false, false},
      {"area string", areas.get(), false, false, false, false, false, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(p->QProcessBefore(r.e), r.p_test);
    EXPECT_EQ(p->QGoInside(r.e), r.p_in);
    EXPECT_EQ(l->QProcessBefore(r.e), r.l_test);
    EXPECT_EQ(l->QGoInside(r.e), r.l_in);
    EXPECT_EQ(a->QProcessBefore(r.e), r.a_test);
    EXPECT_EQ(a->QGoInside(r.e), r.a_in);
    EXPECT_EQ(g->QProcessBefore(r.e), r.g_test);
    EXPECT_EQ(g->QGoInside(r.e), r.g_in);
  }
  // Once something is found every question answers no.
  l->Found = true;
  EXPECT_FALSE(l->QGoInside(layer.get()));
  EXPECT_FALSE(l->QProcessBefore(line.get()));
}

TEST_F(PickUpTest, TheFirstLineInChildOrderWinsOverANearerOne) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  // From the point (5, 0.5) this line is 2.5 away and the near one 0.5. A tolerance of 4 accepts
  // both and the earlier child wins; a tolerance of 1 rules this one out.
  TGeometryElement* far = AddElement(layer.get(), "far", MakeLine({{0, 3}, {10, 3}}));
  // The near line sits one entity deeper, so reaching it also shows that the walk goes on into
  // containers after a child that missed.
  auto* inner = New<TRectEntity>();
  layer->AddElement(inner);
  AddElement(inner, "near", MakeLine({{0, 0}, {10, 0}}));
  auto walk = Walk<TPickUpPolyLineElement>(layer.get(), 5, 0.5, 4);
  ASSERT_TRUE(walk->Found);
  EXPECT_EQ(walk->GetOutput(), far->GetGeometry());

  // Beyond the tolerance of the first, the second is met.
  walk = Walk<TPickUpPolyLineElement>(layer.get(), 5, 0.5, 1);
  ASSERT_TRUE(walk->Found);
  // The output is the shape, which has no name of its own here; the geometry element that owns it
  // carries the name.
  EXPECT_EQ(walk->GetOutput()->GetOwnerEntity(0)->GetName(), "near");
  layer->FreeAll();
}

TEST_F(PickUpTest, AreasAreHitInsideOffTheirHolesAndTheFirstOfAnOverlapWins) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  // A covers x from 0 to 10 with a square hole from 4 to 6, and B covers x from 8 to 20. The strip
  // from 8 to 10 belongs to both, and A was added first.
  TGeometryElement* a = AddElement(
      layer.get(), "A",
      MakeArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{{4, 4}, {4, 6}, {6, 6}, {6, 4}}}));
  TGeometryElement* b =
      AddElement(layer.get(), "B", MakeArea({{8, 0}, {8, 10}, {20, 10}, {20, 0}}));
  struct Row {
    double x, y;
    TElement* found;
  } rows[] = {
      {2, 2, a->GetGeometry()},   // inside A
      {5, 5, nullptr},            // in A's hole
      {9, 5, a->GetGeometry()},   // where A and B overlap
      {15, 5, b->GetGeometry()},  // inside B only
      {30, 5, nullptr},           // outside both
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
    auto walk = Walk<TPickUpAreaElement>(layer.get(), r.x, r.y, 0);
    // A null in the table means a miss, so the flag and the output are checked against the same
    // column.
    EXPECT_EQ(walk->Found, r.found != nullptr);
    EXPECT_EQ(walk->GetOutput(), r.found);
  }
  layer->FreeAll();
}

TEST_F(PickUpTest, APartOfAMultiAreaIsFoundAndTheNextWalkClearsEveryResult) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  auto* multi = New<TMultiAreaElement>();
  TAreaElement* first = MakeArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  TAreaElement* second = MakeArea({{20, 0}, {20, 10}, {30, 10}, {30, 0}});
  multi->AddElement(first);
  multi->AddElement(second);
  multi->RecalculateRect();
  AddElement(layer.get(), "multi", multi);
  ElementPtr<TPickUpAreaElement> walk(New<TPickUpAreaElement>());
  walk->SetInput(layer.get());
  // Inside the second part only, as the first ends at x = 10. The output must be that part, and
  // the multi area around it is reported separately.
  walk->X = 25;
  walk->Y = 5;
  walk->DoIt();
  ASSERT_TRUE(walk->Found);
  EXPECT_EQ(walk->GetOutput(), second);
  EXPECT_TRUE(walk->Multi);
  EXPECT_EQ(walk->GetMultiElement(), multi);

  // A miss: no flag, no multi area and no element of the walk before.
  walk->X = 15;
  walk->DoIt();
  EXPECT_FALSE(walk->Found);
  EXPECT_FALSE(walk->Multi);
  EXPECT_EQ(walk->GetMultiElement(), nullptr);
  EXPECT_EQ(walk->GetOutput(), nullptr);
  layer->FreeAll();
}

TEST_F(PickUpTest, TheGeometryElementPickUpTakesExactlyItsClass) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  auto* empty = New<TGeometryElement>();  // no shape: never hit
  // The rectangle covers the point (5, 5), so this element is passed over for want of a shape and
  // not because of its extent.
  empty->SetByDoubleRect(TDoubleRect{0, 0, 10, 10});
  layer->AddElement(empty);
  auto* property = New<TPropertyGeometryElement>();
  property->SetGeometry(MakeArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  layer->AddElement(property);
  struct Row {
    const char* class_name;
    TElement* found;
  } rows[] = {
      {"", property},
      {"TPropertyGeometryElement", property},
      {"TGeometryElement", nullptr},  // only a descendant has a shape here
  };
  // An empty name sets no class limit. A given name must be the element's very class:
  // TGeometryElement does not accept the TPropertyGeometryElement here, unlike the match made by
  // the element killer.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.class_name);
    ElementPtr<TPickUpGeometryElement> walk(New<TPickUpGeometryElement>());
    walk->SetPropertyStringByName("ElementClassName", r.class_name);
    EXPECT_EQ(walk->GetElementClassName(), r.class_name);
    walk->SetInput(layer.get());
    walk->X = walk->Y = 5;
    walk->DoIt();
    EXPECT_EQ(walk->Found, r.found != nullptr);
    EXPECT_EQ(walk->GetOutput(), r.found);
  }
  ElementPtr<TPickUpGeometryElement> unknown(New<TPickUpGeometryElement>());
  unknown->SetElementClassName("TNeznama");
  // An unknown name is not remembered: it reads back as empty, just as when no class was given.
  EXPECT_EQ(unknown->ElementClass, nullptr);
  EXPECT_EQ(unknown->GetElementClassName(), "");
  layer->FreeAll();
}

TEST_F(PickUpTest, APointIsFoundInsideAPointString) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  auto* points = New<TPointString>();
  auto* point = New<TPointElement>();
  // A point's position is set through its minimum corner, here (3, 4). The first walk is 0.5 away
  // and hits within the tolerance of 1; the second is 2 away and misses.
  point->SetMinX(3);
  point->SetMinY(4);
  points->AddElement(point);
  layer->AddElement(points);
  auto walk = Walk<TPickUpPointElement>(layer.get(), 3.5, 4, 1);
  EXPECT_TRUE(walk->Found);
  EXPECT_EQ(walk->GetOutput(), point);
  walk = Walk<TPickUpPointElement>(layer.get(), 5, 4, 1);
  EXPECT_FALSE(walk->Found);
  layer->FreeAll();
}

}  // namespace

}  // namespace ulmar::test

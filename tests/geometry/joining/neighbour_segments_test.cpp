// The segments of processed lines near a new line join its list.
#include "geometry/joining/neighbour_segments.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "index/index_test_support.h"

namespace ulmar::test {

// An imported object as the joining tools see it: a geometry element with the object
// register that holds it.
class TTestImportedElement : public TGeometryElement {
  ULMAR_CLASS(TTestImportedElement, TGeometryElement)

  TWeakRef<TEntity> Register;

  TEntity* GetObjectRegister() const { return Register.Get(); }

  static void DescribeProperties(PropertyBuilder<TTestImportedElement>& b) {
    b.Element<TEntity>("ObjectRegister", &TTestImportedElement::GetObjectRegister, nullptr)
        .StoredNever();
  }
};
ULMAR_DEFINE_CLASS(TTestImportedElement, "geometry tests")

namespace {

using NeighbourSegments = IndexTest;

// The segment list of `fresh` and the tree of the processed lines; a tool that adds their
// near segments to the list.
struct NearSegments {
  NearSegments(TPolyLineElement* fresh, std::initializer_list<TPolyLineElement*> processed) {
    done->SetForRectangle(-100, -100, 200, 200);
    done->Add(fresh);
    for (TPolyLineElement* l : processed) done->Add(l);
    ElementPtr<TCreateLinesAbscEntity> make_list = MakeElement<TCreateLinesAbscEntity>();
    make_list->SetInput(fresh);
    make_list->DoIt();
    list.reset(dynamic_cast<TLinesAbscEntity*>(make_list->GetOutput()));
    ElementPtr<TCreateLinQTreeAbsc> make_tree = MakeElement<TCreateLinQTreeAbsc>();
    make_tree->SetInput(list.get());
    make_tree->DoIt();
    near.reset(dynamic_cast<TQTreeTopLinAbsc*>(make_tree->GetOutput()));
    add->SetInput(done.get());
    add->SetLinesAbsc(list.get());
    add->SetQTreeAbsc(near.get());
    add->Tolerance = 0.5;
  }
  ElementPtr<TQTreeTopLin> done = MakeElement<TQTreeTopLin>();
  ElementPtr<TLinesAbscEntity> list;
  ElementPtr<TQTreeTopLinAbsc> near;
  ElementPtr<TAddLinesIntoLinesAbscEntity> add = MakeElement<TAddLinesIntoLinesAbscEntity>();
};

TEST_F(NeighbourSegments, OnlyTheSegmentsNearTheNewLineAreAdded) {
  TPolyLineElement* fresh = Line({{0, 0}, {10, 0}});
  // One segment crosses near the new line, the other lies far above it.
  TPolyLineElement* old = Line({{5, -1}, {5, 1}, {5, 20}, {6, 20}});
  TPolyLineElement* far = Line({{100, 100}, {101, 100}});
  NearSegments near(fresh, {old, far});
  TAddLinesIntoLinesAbscEntity* add = near.add.get();
  TLinesAbscEntity* list = near.list.get();
  add->DoIt();
  EXPECT_EQ(add->GetOutput(), list);
  ASSERT_EQ(list->ElementsCount(), 2);
  EXPECT_EQ(list->GetLine(1), old);
  EXPECT_EQ(list->GetIndex(1), 0);
  EXPECT_FALSE(list->ContainLine(far));

  // A second run adds nothing: the old line is in the list already.
  add->DoIt();
  EXPECT_EQ(list->ElementsCount(), 2);
  add->SetLinesAbsc(nullptr);
  add->DoIt();
  EXPECT_EQ(add->GetOutput(), nullptr);
}

TEST_F(NeighbourSegments, OnlyOtherSourcesCountWhenTheImportedClassIsInstalled) {
  ElementPtr<TEntity> mine(New<TEntity>()), theirs(New<TEntity>());
  ElementPtr<TEntity> objects(New<TEntity>());
  // A line crossing the new one, owned by an imported object of the register given.
  auto crossing = [&](double x, TEntity* source) {
    TPolyLineElement* line = Line({{x, -1}, {x, 1}});
    auto* object = New<TTestImportedElement>();
    object->Register = source;
    object->SetGeometry(line);
    objects->AddElement(object);
    return line;
  };
  TPolyLineElement* fresh = Line({{0, 0}, {10, 0}});
  TPolyLineElement* same = crossing(3, mine.get());
  TPolyLineElement* other = crossing(6, theirs.get());
  struct Case {
    bool installed, only_other;
    bool same_added;
  };
  // Without the class installed no line has an imported owner, so none is of this source.
  for (const Case& c :
       {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.installed << c.only_other);
    SetImportedClasses({c.installed ? TTestImportedElement::StaticClass() : nullptr, nullptr});
    NearSegments near(fresh, {same, other});
    near.add->CompareOnlyDifferentSource = c.only_other;
    near.add->SetRefContainer(mine.get());
    near.add->DoIt();
    EXPECT_EQ(near.list->ContainLine(same), c.same_added);
    EXPECT_TRUE(near.list->ContainLine(other));
  }
  SetImportedClasses({});
}

}  // namespace
}  // namespace ulmar::test

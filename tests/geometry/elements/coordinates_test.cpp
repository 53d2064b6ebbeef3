// Point elements and rectangles: states, updates, growth, copies and the old-stream records.
#include "geometry/elements/coordinates.h"

#include <functional>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry_test_support.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"

namespace ulmar::test {
namespace {

using Coordinates = GeometryTest;

// Expected corner values in the order MinX, MinY, MaxX, MaxY. It puts no order on them, so it can
// also describe an empty or crosswise rectangle.
struct Rect {
  double MinX, MinY, MaxX, MaxY;
};

// Compares exactly, without a tolerance. Expected values must therefore be doubles that the
// arithmetic under test reproduces bit for bit.
void ExpectRect(const TDoubleRect& r, const Rect& e) {
  EXPECT_EQ(r.MinX, e.MinX);
  EXPECT_EQ(r.MinY, e.MinY);
  EXPECT_EQ(r.MaxX, e.MaxX);
  EXPECT_EQ(r.MaxY, e.MaxY);
}

// A rectangle is valid when Min does not exceed Max on both axes. The empty state has Min at 1e30
// and Max at -1e30, so the first point added becomes both corners: (3, 4) gives {3, 4, 3, 4}. With
// X set to 0..1 and Y untouched, Y is still empty and the whole rectangle stays invalid.
TEST_F(Coordinates, RectangleStates) {
  struct Case {
    const char* name;
    void (*setup)(TRectangle&);
    bool valid;
    Rect rect;
    // What AsDoubleRect returns: the stored corners moved out by 10 on each side, so {3, 4, 3, 4}
    // reads as {-7, -6, 13, 14}. At 1e30 neighbouring doubles lie far more than 10 apart, so there
    // the shift changes nothing.
    Rect grown;
  };
  const Case cases[] = {
      {"new",
       [](TRectangle&) {},
       false,
       {1e30, 1e30, -1e30, -1e30},
       {1e30 - 10, 1e30 - 10, -1e30 + 10, -1e30 + 10}},
      {"one point",
       [](TRectangle& r) { r.UpdateByXY(3, 4); },
       true,
       {3, 4, 3, 4},
       {-7, -6, 13, 14}},
      {"two points",
       [](TRectangle& r) { r.UpdateByXY(3, 4), r.UpdateByXY(-1, 9); },
       true,
       {-1, 4, 3, 9},
       {-11, -6, 13, 19}},
      {"crosswise corners",
       [](TRectangle& r) {
         // SetDoubleRect stores the corners as given. Min 5 above Max 1 leaves the rectangle
         // invalid until Sort is called.
         r.SetDoubleRect({5, 5, 1, 1});
       },
       false,
       {5, 5, 1, 1},
       {-5, -5, 11, 11}},
      {"crosswise, sorted",
       [](TRectangle& r) {
         r.SetDoubleRect({5, 5, 1, 1}), r.Sort();
       },
       true,
       {1, 1, 5, 5},
       {-9, -9, 15, 15}},
      {"one corner left untouched",
       [](TRectangle& r) { r.SetMinX(0), r.SetMaxX(1); },
       false,
       {0, 1e30, 1, -1e30},
       {-10, 1e30 - 10, 11, -1e30 + 10}},
      {"reset",
       [](TRectangle& r) { r.UpdateByXY(1, 1), r.Reset(); },
       false,
       {1e30, 1e30, -1e30, -1e30},
       {1e30 - 10, 1e30 - 10, -1e30 + 10, -1e30 + 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TRectangle> r(New<TRectangle>());
    c.setup(*r);
    EXPECT_EQ(r->IsValid(), c.valid);
    ExpectRect(r->GetDoubleRect(), c.rect);
    ExpectRect(r->AsDoubleRect(), c.grown);
    // Only a valid rectangle grows another.
    ElementPtr<TRectangle> other(New<TRectangle>());
    other->UpdateByXY(100, 100);
    // The other rectangle starts as the point (100, 100), above every valid case, so growth can
    // lower its Min while Max stays at 100. For the two points {-1, 4, 3, 9} it becomes {-1, 4,
    // 100, 100}. An empty rectangle must not pull it out to 1e30.
    other->UpdateByRectangle(r.get());
    ExpectRect(other->GetDoubleRect(),
               c.valid ? Rect{std::min(100.0, c.rect.MinX), std::min(100.0, c.rect.MinY), 100, 100}
                       : Rect{100, 100, 100, 100});
  }
}

// Overlap counts shared borders: a ends at (10, 10), where b begins. Moved by 0.001, b is {10.001,
// 10, 20.001, 15} and no longer touches a. The union is then 20.001 wide and 15 high, and
// Dimension gives the longer side.
TEST_F(Coordinates, UnionIntersectionAndOverlap) {
  ElementPtr<TRectangle> a(New<TRectangle>()), b(New<TRectangle>());
  a->UpdateByDoubleRect({0, 0, 10, 10});
  b->UpdateByDoubleRect({10, 10, 20, 15});
  EXPECT_TRUE(a->IsOverlap(b.get())) << "a shared corner";
  b->Move(0.001, 0);
  EXPECT_FALSE(a->IsOverlap(b.get()));
  a->UpdateByRectangle(b.get());
  ExpectRect(a->GetDoubleRect(), {0, 0, 20.001, 15});
  EXPECT_EQ(a->Dimension(), 20.001);
  EXPECT_EQ(a->GetCenter().X, 10.0005);
  EXPECT_EQ(a->GetCenter().Y, 7.5);
}

TEST_F(Coordinates, SetMinAndSetMaxSortButTheCornerSettersDoNot) {
  ElementPtr<TRectangle> r(New<TRectangle>());
  r->SetDoubleRect({0, 0, 10, 10});
  // Min X is now 20 and Max X still 10: a single coordinate setter leaves the corners crosswise.
  r->SetMinX(20);
  EXPECT_EQ(r->GetMinX(), 20);
  auto* corner = New<T2DCoordinate>();
  corner->X = 30;
  corner->Y = -5;
  // Putting in a whole corner sorts each axis. X has 30 against 10 and becomes 10..30; Y has -5
  // against 10 and is already in order.
  r->SetMin(corner);
  // The rectangle takes over the object, so the test does not free it. The sort exchanges the
  // values inside the corners and not the corner objects: this one came in with X = 30 and now
  // holds 10.
  EXPECT_EQ(r->GetMin(), corner) << "taken, not copied";
  ExpectRect(r->GetDoubleRect(), {10, -5, 30, 10});
}

// Half of the growth goes to each side. For 4 and 2 on a 10 by 4 rectangle, Min moves by -2 and -1
// and Max by +2 and +1. For -30 the width would be -20 and is held at 0, while Min still moves by
// the full half, 15.
TEST_F(Coordinates, GrowClampsAtZeroAndKeepsTheCentreOtherwise) {
  struct Case {
    double dx, dy;
    Rect expected;
  };
  const Case cases[] = {
      {-30, 0, {15, 0, 15, 4}},  // width clamped to 0, moved 15 to the right
      {4, 2, {-2, -1, 12, 5}},   // the centre stays
      {-10, -4, {5, 2, 5, 2}},   // exactly to nothing
  };
  for (const Case& c : cases) {
    ElementPtr<TRectangle> r(New<TRectangle>());
    r->SetDoubleRect({0, 0, 10, 4});
    r->Grow(c.dx, c.dy);
    ExpectRect(r->GetDoubleRect(), c.expected);
  }
  ElementPtr<TRectangle> r(New<TRectangle>());
  r->SetDoubleRect({0, 0, 10, 4});
  // A factor of 2 doubles both sides around the centre (5, 2): the width goes from 10 to 20 and
  // the height from 4 to 8.
  r->GrowbyKoef(2);
  ExpectRect(r->GetDoubleRect(), {-5, -2, 15, 6});
}

// The base class stores no value: what is set is dropped, and reading gives -1. A 2D point
// overrides this for X and Y but keeps the base answer for Z, so -1 there means "no Z" and not a
// height.
TEST_F(Coordinates, BareCoordinateAnswersMinusOne) {
  ElementPtr<TCoordinate> c(New<TCoordinate>());
  c->SetX(5);
  EXPECT_EQ(c->GetX(), -1.0);
  EXPECT_EQ(c->GetY(), -1.0);
  EXPECT_EQ(c->GetZ(), -1.0);
  ElementPtr<T2DCoordinate> p(New<T2DCoordinate>());
  EXPECT_EQ(p->GetX(), 0);
  EXPECT_EQ(p->GetZ(), -1.0) << "a 2D point has no Z";
  p->SetZ(3);
  EXPECT_EQ(p->GetZ(), -1.0);
  // The comma operator evaluates from left to right, so both fields are set before GetRegion reads
  // them. The region of a point has no extent: Min and Max are both (2, 3).
  const TDoubleRect region = (p->X = 2, p->Y = 3, p->GetRegion());
  ExpectRect(region, {2, 3, 2, 3});
}

// A duplicate made through the class's own method keeps the class, the coordinates and CS. An
// envelope keeps the class and the coordinates but leaves CS at its initial 0.
TEST_F(Coordinates, DuplicateKeepsClassAndCsEnvelopeDropsCs) {
  ElementPtr<T3DCoordinate> p(New<T3DCoordinate>());
  p->X = 1, p->Y = 2, p->Z = 3, p->CS = 7;
  ElementPtr<TCoordinate> copy(p->CreateDuplicate());
  ASSERT_EQ(copy->ClassType(), T3DCoordinate::StaticClass());
  EXPECT_EQ(copy->GetZ(), 3);
  EXPECT_EQ(copy->CS, 7);
  ElementPtr<TElement> envelope(p->CreateEnvelope());
  auto* e = dynamic_cast<T3DCoordinate*>(envelope.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->X, 1);
  EXPECT_EQ(e->Z, 3);
  EXPECT_EQ(e->CS, 0);

  ElementPtr<TRectangle> r(New<TRectangle>());
  r->SetDoubleRect({1, 2, 3, 4});
  ElementPtr<TRectangle> d(r->CreateDuplicate());
  ExpectRect(d->GetDoubleRect(), {1, 2, 3, 4});
  ElementPtr<TRectangle> assigned(New<TRectangle>());
  assigned->Assign(r.get());
  ExpectRect(assigned->GetDoubleRect(), {1, 2, 3, 4});
  assigned->Assign(p.get());  // not a rectangle: nothing
  ExpectRect(assigned->GetDoubleRect(), {1, 2, 3, 4});
  EXPECT_GT(r->GetInstanceSize(), p->GetInstanceSize());
}

// Returns the whole record, with the class name that Save puts in front. The bytes are copied out
// because the writer that holds them ends with this function.
std::vector<uint8_t> Saved(TElement& e) {
  MemoryWriter bytes;
  TWriter out(bytes);
  e.Save(out);
  return {bytes.View().begin(), bytes.View().end()};
}

// Lets an expected record be written with one part per field.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(Coordinates, OldStreamRecordsOfPointsAndRectangles) {
  ElementPtr<T3DCoordinate> p(New<T3DCoordinate>());
  p->ID = 3;
  p->CS = 2;
  p->X = 1.0;
  p->Y = -2.5;
  p->Z = 1.0;
  // The 13 is the number of letters that follow.
  const std::vector<uint8_t> name = {6,   13,  'T', '3', 'D', 'C', 'o', 'o',
                                     'r', 'd', 'i', 'n', 'a', 't', 'e'};
  // The parts stand in the order in which the fields are read back, so moving one breaks loading.
  // X and Z are both 1.0 but take different forms, 8 raw bytes against an item of 11 bytes.
  const std::vector<uint8_t> expected = Concat({
      name,
      {2, 3},                                     // the ID, an 8-bit integer item
      {2, 2},                                     // CS
      {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},             // X = 1.0, raw
      {0, 0, 0, 0, 0, 0, 0x04, 0xC0},             // Y = -2.5, raw
      {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}  // Z = 1.0 as an extended float item
  });
  EXPECT_EQ(Saved(*p), expected);

  MemoryReader source(std::span<const uint8_t>(expected.data(), expected.size()));
  TReader in(source);
  // The class name has to be read off first: Load goes on from the fields behind it and would take
  // the name for the ID.
  EXPECT_EQ(in.ReadString(), "T3DCoordinate");
  ElementPtr<T3DCoordinate> back(
      static_cast<T3DCoordinate*>(T3DCoordinate::StaticClass()->CreateBare()));
  back->Load(in, nullptr);
  EXPECT_EQ(back->ID, 3);
  EXPECT_EQ(back->CS, 2);
  EXPECT_EQ(back->X, 1.0);
  EXPECT_EQ(back->Y, -2.5);
  EXPECT_EQ(back->Z, 1.0);

  ElementPtr<TRectangle> r(New<TRectangle>());
  // These values are compared exactly after the round trip, so the record must keep the full
  // precision of a double.
  r->SetDoubleRect({-7e5, -1.1e6, -6.9e5, -1.09e6});
  const std::vector<uint8_t> rect = Saved(*r);
  MemoryReader rsource(std::span<const uint8_t>(rect.data(), rect.size()));
  TReader rin(rsource);
  EXPECT_EQ(rin.ReadString(), "TRectangle");
  ElementPtr<TRectangle> rback(static_cast<TRectangle*>(TRectangle::StaticClass()->CreateBare()));
  rback->Load(rin, nullptr);
  ExpectRect(rback->GetDoubleRect(), {-7e5, -1.1e6, -6.9e5, -1.09e6});
}

// Every way a point's value or a rectangle is written counts once more; reading counts
// nothing.
TEST_F(Coordinates, EveryWriteOfAPointCountsAChange) {
  // The three objects are shared by all the cases, which run in order and build on each other. The
  // values checked at the end depend on that order.
  ElementPtr<T2DCoordinate> p(New<T2DCoordinate>());
  ElementPtr<TRectangle> r(New<TRectangle>());
  ElementPtr<TRectEntity> e(New<TRectEntity>());
  const struct {
    const char* name;
    std::function<void()> write;
  } cases[] = {
      {"SetX", [&] { p->SetX(1); }},
      {"SetY", [&] { p->SetY(1); }},
      {"the field", [&] { p->X = 2; }},
      {"added to the field", [&] { p->Y += 2; }},
      {"by name", [&] { p->SetPropertyStringByName("X", "3"); }},
      {"a corner", [&] { r->SetMaxX(5); }},
      {"a moved rectangle", [&] { r->Move(1, 1); }},
      {"a corner put in place", [&] { r->SetMin(p->CreateDuplicate()); }},
      {"a rectangle put in place", [&] { e->SetRect(r->CreateDuplicate()); }},
  };
  for (const auto& c : cases) {
    // Taken right before each write, since earlier cases have already raised the counter. The
    // check asks for a rise and not for exactly one, because a single call may write several
    // coordinates.
    const uint64_t before = CoordinateChanges();
    c.write();
    EXPECT_GT(CoordinateChanges(), before) << c.name;
  }
  // The point ends at (3, 3): Y went from 1 to 1 + 2, and X was set to "3" by name. Put in as the
  // Min corner, it meets a Max Y that is still about -1e30, so sorting moves 3 into Max Y. That is
  // the 3 read from the entity.
  const uint64_t before = CoordinateChanges();
  EXPECT_EQ(p->GetX(), 3);
  EXPECT_EQ(p->Y, 3);
  EXPECT_EQ(r->GetMinX(), 3);
  EXPECT_EQ(e->GetMaxY(), 3);
  EXPECT_EQ(CoordinateChanges(), before) << "reading";
}

}  // namespace
}  // namespace ulmar::test

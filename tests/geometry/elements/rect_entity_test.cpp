// Rectangle entities: the reference-point algebra, alignments, region predicates and the
// commands published for scripts.
#include "geometry/elements/rect_entity.h"

#include "geometry_test_support.h"

namespace ulmar::test {
namespace {

using RectEntity = GeometryTest;

// Sets the corners directly on the rectangle, past the entity's own setters, so the reference
// point stays at its initial relative place, the lower left corner.
ElementPtr<TRectEntity> Entity(const TDoubleRect& r) {
  ElementPtr<TRectEntity> e(New<TRectEntity>());
  e->GetRect()->SetDoubleRect(r);
  return e;
}

// The relative point (0, 0), position 1 and LEFT with DOWN are three readings of the same state.
// The rectangle itself is still empty and therefore not valid.
TEST_F(RectEntity, NewEntity) {
  ElementPtr<TRectEntity> e(New<TRectEntity>());
  EXPECT_EQ(e->GetRelRefX(), 0);
  EXPECT_EQ(e->GetRelRefY(), 0);
  EXPECT_EQ(e->GetRefPosition(), 1);
  EXPECT_EQ(e->GetPropertyStringByName("HorizAllign"), "LEFT");
  EXPECT_EQ(e->GetPropertyStringByName("VertAllign"), "DOWN");
  EXPECT_EQ(e->GetPropertyStringByName("IsValid"), "False");
}

// Changing the relative point, the position or the delta keeps the absolute point and moves the
// rectangle under it. SetRefX moves the rectangle with the point, and SetAbsRefX moves the point
// alone. In the last case the relative X of 1 first shifts the rectangle to -10..0; the width then
// grows from Min to -10..10, which puts the point at 10 / 20 = 0.5.
TEST_F(RectEntity, ReferencePointAlgebra) {
  struct Case {
    const char* name;
    TDoubleRect rect;
    void (*act)(TRectEntity&);
    TDoubleRect after;
    double x, y;
    // Positions count upwards within a column, then to the right: 1 to 3 are left, 4 to 6 centre,
    // 7 to 9 right. Relative (0.5, 0) is 4 and (0, 1) is 3. A point off this grid gives 0, as with
    // X at 15 / 10 = 1.5.
    int position;
  };
  const Case cases[] = {
      {"position 5 on a point rectangle moves it by half the 1e-5 extent",
       {5, 5, 5, 5},
       [](TRectEntity& e) { e.SetRefPosition(5); },
       {5 - 5e-6, 5 - 5e-6, 5 - 5e-6, 5 - 5e-6},
       5,
       5,
       5},
      {"position 9 keeps the absolute point",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRefPosition(9); },
       {-10, -4, 0, 0},
       0,
       0,
       9},
      {"position above 9 and 0 change nothing",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRefPosition(10), e.SetRefPosition(0); },
       {0, 0, 10, 4},
       0,
       0,
       1},
      {"only the low seven bits count",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRefPosition(0x80 | 3); },
       {0, -4, 10, 0},
       0,
       0,
       3},
      {"X moves the entity",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRefX(100); },
       {100, 0, 110, 4},
       100,
       0,
       1},
      {"AbsRefX beyond MaxX keeps the rectangle",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetAbsRefX(15); },
       {0, 0, 10, 4},
       15,
       0,
       0},
      {"RelRefX keeps the absolute point",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRelRefX(0.5); },
       {-5, 0, 5, 4},
       0,
       0,
       4},
      {"DeltaRefY",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetDeltaRefY(2); },
       {0, -2, 10, 2},
       0,
       0,
       2},
      {"Width keeps the absolute point",
       {0, 0, 10, 4},
       [](TRectEntity& e) { e.SetRelRefX(1), e.SetWidth(20); },
       {-10, 0, 10, 4},
       0,
       0,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TRectEntity> e = Entity(c.rect);
    c.act(*e);
    const TDoubleRect r = e->GetRect()->GetDoubleRect();
    // The first case works with 5 - 5e-6, which has no exact binary form, so the comparison allows
    // for rounding.
    EXPECT_DOUBLE_EQ(r.MinX, c.after.MinX);
    EXPECT_DOUBLE_EQ(r.MinY, c.after.MinY);
    EXPECT_DOUBLE_EQ(r.MaxX, c.after.MaxX);
    EXPECT_DOUBLE_EQ(r.MaxY, c.after.MaxY);
    EXPECT_DOUBLE_EQ(e->GetRefX(), c.x);
    EXPECT_DOUBLE_EQ(e->GetRefY(), c.y);
    EXPECT_EQ(e->GetRefPosition(), c.position);
  }
}

// The extent reads as 1e-5 to keep divisions by it possible. Half of it added to 5 gives 5.000005.
TEST_F(RectEntity, PointRectangleReadsItsExtentAsOneHundredThousandth) {
  ElementPtr<TRectEntity> e = Entity({5, 5, 5, 5});
  EXPECT_EQ(e->GetWidth(), 1e-5);
  e->GetRefCoordinate()->SetX(0.5);
  EXPECT_DOUBLE_EQ(e->GetRefX(), 5.000005);
  // Not "0 for no extent": the relative point follows the 1e-5 width.
  e->SetAbsRefX(5.00001);
  // (5.00001 - 5) / 1e-5 is 1, but the subtraction cancels most digits and the division magnifies
  // what is left of the rounding error, hence the wider margin.
  EXPECT_NEAR(e->GetRelRefX(), 1, 1e-9);
}

// An empty axis has no width to carry along, so Min and Max both become 7. Y keeps its empty
// values, and the rectangle as a whole is still not valid.
TEST_F(RectEntity, XOnAnEmptyRectangleCollapsesThatAxisOnly) {
  ElementPtr<TRectEntity> e(New<TRectEntity>());
  e->SetPropertyStringByName("X", "7");
  EXPECT_EQ(e->GetMinX(), 7);
  EXPECT_EQ(e->GetMaxX(), 7);
  EXPECT_EQ(e->GetMinY(), 1e30);
  EXPECT_EQ(e->GetMaxY(), -1e30);
}

// Words are accepted in any letter case and given back in capitals. CENTER with TOP is relative
// (0.5, 1), which is position 6.
TEST_F(RectEntity, AlignmentTexts) {
  ElementPtr<TRectEntity> e = Entity({0, 0, 10, 4});
  e->SetPropertyStringByName("HorizAllign", "center");
  EXPECT_EQ(e->GetRelRefX(), 0.5);
  EXPECT_EQ(e->GetPropertyStringByName("HorizAllign"), "CENTER");
  e->SetPropertyStringByName("HorizAllign", "MIDDLE");
  EXPECT_EQ(e->GetRelRefX(), 0.5) << "another word changes nothing";
  e->SetPropertyStringByName("VertAllign", "Top");
  EXPECT_EQ(e->GetPropertyStringByName("VertAllign"), "TOP");
  EXPECT_EQ(e->GetRefPosition(), 6);
  // X = 12 falls on neither edge nor on the middle, so the alignment has no word for it and the
  // position drops to 0.
  e->SetAbsRefX(12);
  EXPECT_EQ(e->GetPropertyStringByName("HorizAllign"), "OTHER");
  EXPECT_EQ(e->GetPropertyStringByName("RefPosition"), "0");
}

// Borders belong to the region in these predicates: touching at an edge or a corner counts, and
// 0.1 beyond it does not. IsInsideRegion asks whether the entity lies in the given region,
// RegionIsInside the reverse.
TEST_F(RectEntity, ClosedRegionPredicates) {
  ElementPtr<TRectEntity> e = Entity({0, 0, 10, 10});
  EXPECT_TRUE(e->IsInsideRegion(0, 0, 10, 10));
  EXPECT_FALSE(e->IsInsideRegion(0.1, 0, 10, 10));
  EXPECT_TRUE(e->RegionIsInside(0, 0, 10, 10));
  EXPECT_FALSE(e->RegionIsInside(-0.1, 0, 10, 10));
  EXPECT_TRUE(e->IsOverRegion(10, 10, 20, 20));
  EXPECT_FALSE(e->IsOverRegion(10.1, 10, 20, 20));
  EXPECT_TRUE(e->PointIsInside(10, 0));
  EXPECT_TRUE(e->IsOverRegionEx(-5, -5, 0, 0));
  // The intersection is stricter than the predicates: a shared edge gives a rectangle of zeros and
  // not a line at x = 10.
  const TDoubleRect touching = e->InterSectByRect({10, 0, 20, 10});
  EXPECT_EQ(touching.MinX, 0);
  EXPECT_EQ(touching.MaxX, 0);
  EXPECT_EQ(touching.MaxY, 0);
  const TDoubleRect common = e->InterSectByRect({5, -5, 20, 5});
  EXPECT_EQ(common.MinX, 5);
  EXPECT_EQ(common.MinY, 0);
  EXPECT_EQ(common.MaxX, 10);
  EXPECT_EQ(common.MaxY, 5);
  // The length of a side, not of the diagonal, which would be about 14.14.
  EXPECT_EQ(e->GetMaxLength(), 10);
}

// A point 0.001 outside is missed even with a tolerance of 100, while the border itself is hit
// with a tolerance of 0.
TEST_F(RectEntity, HitTestIgnoresTheTolerance) {
  ElementPtr<TRectEntity> e = Entity({0, 0, 10, 10});
  EXPECT_FALSE(e->IsHitByXY(10.001, 5, 100));
  EXPECT_TRUE(e->IsHitByXY(10, 5, 0));
  EXPECT_FALSE(e->IsHit(nullptr, 1));
}

TEST_F(RectEntity, UpdateCommandsAndChildren) {
  ElementPtr<TRectEntity> e = Entity({0, 0, 1, 1});
  auto* point = New<T2DCoordinate>();
  point->X = 5;
  point->Y = -3;
  // The rectangle grows from 0..1 to take in (5, -3), so Max X becomes 5. The entity also holds
  // the point from now on, and the later update depends on that.
  e->AddAndUpdateRect(point);
  EXPECT_EQ(e->GetMaxX(), 5);
  e->AddElement(New<TRectEntity>());  // empty: no growth
  // FALSE empties the rectangle. The TRUE that follows adds up the children without emptying it
  // first, so the result is the point (5, -3) alone and the original 0..1 square is gone.
  e->SetPropertyStringByName("UpdateNoReset", "FALSE");
  EXPECT_FALSE(e->GetRect()->IsValid());
  e->SetPropertyStringByName("UpdateNoReset", "TRUE");
  const TDoubleRect r = e->GetRect()->GetDoubleRect();
  EXPECT_EQ(r.MinX, 5);
  EXPECT_EQ(r.MinY, -3);
  e->SetPropertyStringByName("DeltaX", "2");
  EXPECT_EQ(e->GetMinX(), 7);
  ElementPtr<TRectEntity> other = Entity({-1, -1, 0, 0});
  // The other element is passed as its handle written in decimal. Min X drops from 7 to -1, so the
  // rectangle grows and is not replaced.
  e->SetPropertyStringByName("UpdateByElement", std::to_string(other->Handle()));
  EXPECT_EQ(e->GetMinX(), -1);
}

TEST_F(RectEntity, AssignAndEnvelopeCopyTheRectangle) {
  ElementPtr<TRectEntity> e = Entity({1, 2, 3, 4});
  e->Index = 9;
  ElementPtr<TRectEntity> copy(New<TRectEntity>());
  copy->Assign(e.get());
  EXPECT_EQ(copy->Index, 9);
  // The values are copied into a rectangle of the copy's own. With a shared one, moving one entity
  // would move the other.
  EXPECT_NE(copy->GetRect(), e->GetRect());
  EXPECT_EQ(copy->GetMaxY(), 4);
  ElementPtr<TElement> envelope(e->CreateEnvelope());
  EXPECT_EQ(static_cast<TRectEntity*>(envelope.get())->GetMinY(), 2);
}

}  // namespace
}  // namespace ulmar::test

/*
 * Checks the rectangle predicates for three forms of input: loose corner coordinates, TObdelnik
 * with real bounds and TIntObdelnik with whole ones. TObdelnik is written with its maxima first,
 * as YMax, XMax, YMin, XMin, while TIntObdelnik has its minima first. An empty TObdelnik holds
 * inverted bounds of 1e20, and the growing functions start from it.
 */
#include "geometry/plane/rectangle_tests.h"

#include <gtest/gtest.h>

#include "test_point.h"

namespace ulmar {
namespace {

using test::Point2D;

TEST(RectanglesOverlay, CornersInAnyOrderWithTolerance) {
  struct Case {
    double r[8];
    double tol;
    bool overlay;
  };
  // The tolerance is inclusive: the second pair lies 0.5 apart on both axes, so it overlaps at 0.5
  // and not at 0.49. A gap on one axis is enough to separate two rectangles.
  const Case cases[] = {
      {{0, 0, 1, 1, 1, 1, 2, 2}, 0, true},  // touching
      {{2, 2, 0, 0, 3, 3, 2.5, 2.5}, 0.5, true}, {{2, 2, 0, 0, 3, 3, 2.5, 2.5}, 0.49, false},
      {{0, 0, 1, 1, 0, 1.5, 1, 3}, 0, false},  // apart on y only
      {{0, 0, 10, 10, 2, 2, 3, 3}, 0, true},   // contained
  };
  for (const Case& c : cases) {
    const double* r = c.r;
    EXPECT_EQ(RectanglesOverlay(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], c.tol), c.overlay);
    // The argument order of the two rectangles does not matter either.
    EXPECT_EQ(RectanglesOverlay(r[4], r[5], r[6], r[7], r[0], r[1], r[2], r[3], c.tol), c.overlay);
    EXPECT_EQ(
        PrekryvObdelnikuSouradnicemi({r[0], r[1]}, {r[2], r[3]}, {r[4], r[5]}, {r[6], r[7]}, c.tol),
        c.overlay);
    EXPECT_EQ(CoordPrekryvObdelnikuSouradnicemi(Point2D{r[0], r[1]}, Point2D{r[2], r[3]},
                                                {r[4], r[5]}, {r[6], r[7]}, c.tol),
              c.overlay);
  }
  EXPECT_TRUE(BodVObdelnikuSouradnicemi({5, 5}, {10, 10}, {0, 0}, 0));
  EXPECT_TRUE(BodVObdelnikuSouradnicemi({10.5, 5}, {10, 10}, {0, 0}, 0.5));
  EXPECT_FALSE(BodVObdelnikuSouradnicemi({10.6, 5}, {10, 10}, {0, 0}, 0.5));
}

TEST(Obdelnik, EmptyMaximalAndProperRectangles) {
  TObdelnik r;
  IniOpObdelnik(r);
  EXPECT_EQ(r.YMax, -1e20);
  EXPECT_EQ(r.XMin, 1e20);
  EXPECT_FALSE(BodovyObdelnik(r));
  EXPECT_FALSE(DobryObdelnik(r));
  NastavMaxObdelnik(r);
  EXPECT_TRUE(JeToMaxObdelnik(r));
  r.XMin += 1;
  EXPECT_FALSE(JeToMaxObdelnik(r));
  // One short side is enough to fail: 0.005 is too little although the other side is 1.
  EXPECT_FALSE(DobryObdelnik(TObdelnik{1, 0.005, 0, 0}));
  EXPECT_TRUE(DobryObdelnik(TObdelnik{0.02, 0.02, 0, 0}));
  EXPECT_TRUE(BodovyObdelnik(TObdelnik{3, 4, 3, 4}));
  NastavObdelnikCSFR(r);
  EXPECT_TRUE(NastavenObdelnikCSFR(r));
  // The constant itself is not recognised as the set rectangle, so it cannot stand in for a call
  // of NastavObdelnikCSFR.
  EXPECT_FALSE(NastavenObdelnikCSFR(ObdelnikCSFR));
  EXPECT_EQ(ObdelnikInM.YMax, 1500000);
  EXPECT_EQ(ObdelnikInM.XMin, 1000);
  // Height runs along Y, 10 - 4 = 6, and width along X, 20 - 5 = 15.
  EXPECT_NEAR(double(VyskaObdelniku({10, 20, 4, 5})), 6, 0);
  EXPECT_NEAR(double(SirkaObdelniku({10, 20, 4, 5})), 15, 0);
}

TEST(Obdelnik, GrowsPointByPointIgnoringFarCoordinates) {
  TObdelnik r;
  IniOpObdelnik(r);
  // Each coordinate is judged on its own: the far Y is dropped while the X of the same point still
  // sets both X bounds, since the inverted start lets the first value replace minimum and maximum
  // alike.
  AktualizaceOpObdelnika(1e19, 5, r);  // the Y bounds stay unchanged
  EXPECT_EQ(r.YMax, -1e20);
  EXPECT_EQ(r.XMin, 5);
  EXPECT_EQ(r.XMax, 5);
  AktualizaceOpObdelnika(2, 0.1, r);
  EXPECT_EQ(r.YMin, 2);
  EXPECT_EQ(r.XMin, RoundToReal48(0.1));  // stored through the 6-byte argument
  TObdelnik s;
  IniOpObdelnik(s);
  AktualizaceObdelnikemOpObdelnika(r, s);
  EXPECT_EQ(s.YMin, 2);
  EXPECT_EQ(s.XMax, 5);
  EXPECT_EQ(s.XMin, r.XMin);
  TObdelnik empty;
  IniOpObdelnik(empty);
  AktualizaceObdelnikemOpObdelnika(empty, s);  // the sentinels are ignored
  EXPECT_EQ(s.XMax, 5);
  ZvetsiObdelnikDoStran(s, 1);
  EXPECT_EQ(s.YMin, 1);
  EXPECT_EQ(s.XMax, 6);
}

TEST(Obdelnik, OverlapContainmentAndEquality) {
  const TObdelnik a{10, 10, 0, 0};
  EXPECT_TRUE(PrekryvObdelniku(a, {20, 20, 10, 10}, 0));
  EXPECT_FALSE(PrekryvObdelniku(a, {20, 20, 10.5, 10}, 0));
  EXPECT_TRUE(PrekryvObdelniku(a, {20, 20, 10.5, 10}, 0.5));
  // Here the last argument is a margin that must be kept, not a slack: the inner rectangle is
  // exactly 2 from each side, so 2 passes and 2.1 fails.
  EXPECT_TRUE(ObdelnikUvnitrObdelniku({8, 8, 2, 2}, a, 2));
  EXPECT_FALSE(ObdelnikUvnitrObdelniku({8, 8, 2, 2}, a, 2.1));
  EXPECT_TRUE(BodVObdelniku({10.5, 5}, a, 0.5));
  EXPECT_FALSE(BodVObdelniku({10.6, 5}, a, 0.5));
  EXPECT_TRUE(BodYXVObdelniku(5, -0.5, a, 0.5));
  struct Case {
    double d;
    bool shodne;
  };
  // ShodneObdelniky forgives about 0.0001 even with tolerance 0, whereas ObdelnikRovnaSeObdelniku
  // below takes its tolerance literally and rejects 0.00009.
  const Case cases[] = {{0.00009, true}, {0.00011, false}, {0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShodneObdelniky(a, {10 + c.d, 10, 0, 0}, 0), c.shodne) << c.d;
    EXPECT_EQ(ShodneObdelniky(a, {10, 10, 0, -c.d}, 0), c.shodne) << c.d;
  }
  EXPECT_FALSE(ObdelnikRovnaSeObdelniku(a, {10, 10, 0.00009, 0}, 0));
  EXPECT_TRUE(ObdelnikRovnaSeObdelniku(a, {10, 10, 0.5, 0}, 0.5));
}

TEST(IntObdelnik, InclusiveBounds) {
  const TIntObdelnik r{0, 0, 10, 10};
  // Sharing the single corner (10,10) is already an overlap; starting one unit further, at 11, is
  // not.
  EXPECT_TRUE(PrekryvOO(r, {10, 10, 20, 20}));
  EXPECT_FALSE(PrekryvOO(r, {11, 0, 20, 20}));
  EXPECT_FALSE(PrekryvOO(r, {0, -5, 10, -1}));
  EXPECT_TRUE(BodVIObdelniku({10, 0}, r));
  EXPECT_FALSE(BodVIObdelniku({10, 11}, r));
  EXPECT_TRUE(XYVObdelniku(0, 10, r));
  EXPECT_FALSE(XYVObdelniku(-1, 10, r));
}

}  // namespace
}  // namespace ulmar

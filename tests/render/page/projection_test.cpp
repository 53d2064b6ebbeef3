/*
 * Checks the mapping between model coordinates and page pixels, and how the page and projection
 * are copied, saved and loaded. A factor of model units per pixel is the scale divided by the page
 * resolution, and X0, Y0 is the model point at pixel (0, 0), so a page x is (x - X0) / kx and a
 * page y is (Y0 - y) / ky, with y running down the page. Most tests build a Mapped pair, whose
 * numbers fix these factors, and compare results with values worked out by hand. The stream tests
 * save an element to bytes, load it back and also look at the raw layout.
 */
#include "render/page/projection.h"

#include <cmath>
#include <limits>

#include "model/core/entity.h"
#include "model/core/model_loading.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

constexpr double k96Dpi = 96 * 1000 / 25.4;  // pixels per metre

// A page and a projection over it, freed together.
struct Mapped {
  // Declared before the projection, so the projection over it is destroyed first.
  ElementPtr<T_Page> page = MakeElement<T_Page>();
  ElementPtr<TPageProjection> projection = MakeElement<TPageProjection>();
  Mapped(int w, int h, double hres, double vres, TDoubleCoord centre, double scale) {
    // Size and resolution come before ChangeProjection, which derives the factors and the origin
    // from them.
    page->SetRect(0, 0, w, h);
    page->SetResolution(hres, vres);
    projection->ChangeProjection(centre, scale, page.get());
  }
};

using Projection = RenderTest;

TEST_F(Projection, ConversionsOnA96DpiPage) {
  Mapped m(1000, 800, k96Dpi, k96Dpi, {1000, 2000}, 5000);
  TPageProjection& p = *m.projection;
  // About 1.3229 model units a pixel. Model x 2000 is 1000 units right of the centre, 755.9
  // pixels, so it lands on 500 + 755.9, rounded to 1256.
  const double k = 5000 / k96Dpi;
  EXPECT_DOUBLE_EQ(p.kx, k);
  EXPECT_DOUBLE_EQ(p.ky, k);
  EXPECT_NEAR(p.kx, 1.3229, 1e-4);
  struct Case {
    double model;
    int32_t x, y;
  };
  const Case cases[] = {
      {1000, 500, 1156},  // x at the centre column; y 1000 lies 1000 / k rows below
      {2000, 1256, 400},  // y at the centre row
      {0, -256, 1912},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.GetPageX(c.model), c.x) << c.model;
    EXPECT_EQ(p.GetPageY(c.model), c.y) << c.model;
  }
  EXPECT_DOUBLE_EQ(p.GetModelY(0), 2000 + 400 * k);
  EXPECT_DOUBLE_EQ(p.GetModelX(0), 1000 - 500 * k);
  // The round trip is exact because 1000 falls on the whole column 500; other values come back
  // rounded to a pixel.
  EXPECT_DOUBLE_EQ(p.GetModelX(p.GetPageX(1000)), 1000);
  const TDoubleRect view = p.GetModelView();
  EXPECT_DOUBLE_EQ(view.MinX, 1000 - 500 * k);
  EXPECT_DOUBLE_EQ(view.MaxY, 2000 + 400 * k);
  EXPECT_DOUBLE_EQ(view.MinY, 2000 - 400 * k);
  EXPECT_DOUBLE_EQ(p.GetModelArea(2, 3), 6 * k * k);
}

TEST_F(Projection, RoundsHalfToEvenAndClamps) {
  // kx = ky = 5 model units a pixel; X0 = -1500, Y0 = 4000.
  Mapped m(1000, 800, 1000, 1000, {1000, 2000}, 5000);
  TPageProjection& p = *m.projection;
  ASSERT_DOUBLE_EQ(p.X0, -1500);
  ASSERT_DOUBLE_EQ(p.Y0, 4000);
  struct Case {
    double x;
    int32_t px;
  };
  // The first four lie on half pixels: -1487.5 is 12.5 units from X0, or 2.5 pixels, and goes to
  // 2, while 3.5 goes to 4. The last one hits INT32_MAX exactly, without clamping.
  const Case cases[] = {{-1487.5, 2},
                        {-1482.5, 4},
                        {-1502.5, 0},
                        {-1507.5, -2},
                        {1e15, INT32_MAX},
                        {-1e15, INT32_MIN},
                        {2147483647.0 * 5 - 1500, INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(p.GetPageX(c.x), c.px) << c.x;
  EXPECT_EQ(p.GetPageY(4000 - 12.5), 2);
  EXPECT_EQ(p.GetPageY(4000 - 17.5), 4);
  EXPECT_EQ(p.GetPageY(-1e20), INT32_MAX);
  // Points and rectangles clamp as the coordinates do: no coordinate is left at 0.
  const TPoint far = p.GetPagePoint(1e15, -1e15);
  // Y grows downwards on the page, so a far negative model y clamps to the maximum, and in the
  // rectangle below the largest model y gives Top.
  EXPECT_EQ(far.X, INT32_MAX);
  EXPECT_EQ(far.Y, INT32_MAX);
  const TRect r = p.GetPageRect(-1e15, -1e15, 1e15, 1e15);
  EXPECT_EQ(r.Left, INT32_MIN);
  EXPECT_EQ(r.Top, INT32_MIN);
  EXPECT_EQ(r.Right, INT32_MAX);
  EXPECT_EQ(r.Bottom, INT32_MAX);
  // Not a number has no side to clamp to and gives 0.
  EXPECT_EQ(p.GetPageX(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(p.GetPageLength(12.5), 2);
  // A length that does not fit becomes 0, where a coordinate would be clamped.
  EXPECT_EQ(p.GetPageLength(1e20), 0);  // beyond 32 bits
}

// With no page, or with a resolution of 0, there is no usable factor to divide by, so conversions
// give 0 instead of failing.
TEST_F(Projection, WithoutPageOrScaleNothingConverts) {
  ElementPtr<TPageProjection> p = MakeElement<TPageProjection>();
  EXPECT_EQ(p->GetPageX(100), 0);
  EXPECT_EQ(p->GetPageY(100), 0);
  EXPECT_EQ(p->GetPagePoint(100, 100), (TPoint{0, 0}));
  EXPECT_EQ(p->GetPageLength(10), 0);
  EXPECT_EQ(p->GetPageLengthHoriz1(10), 0);
  Mapped m(100, 100, 0, 0, {5, 5}, 1000);  // a page without resolution
  EXPECT_EQ(m.projection->kx, 0);
  EXPECT_EQ(m.projection->GetPageX(7), 0);
}

TEST_F(Projection, LengthsFollowTheirFactors) {
  // kx = 2, ky = 1: GetPageLength is vertical, GetModelLength uses the larger factor.
  Mapped m(100, 100, 500, 1000, {50, 50}, 1000);
  TPageProjection& p = *m.projection;
  EXPECT_DOUBLE_EQ(p.kmax, 2);
  EXPECT_EQ(p.GetPageLength(10), 10);
  EXPECT_EQ(p.GetPageLengthVert1(10), 10);
  EXPECT_EQ(p.GetPageLengthHoriz1(10), 5);
  // Not a round trip when the factors differ: 10 units become 10 pixels by ky = 1, and those
  // become 20 units by kmax = 2.
  EXPECT_DOUBLE_EQ(p.GetModelLength(p.GetPageLength(10)), 20);
  EXPECT_DOUBLE_EQ(p.GetModelLengthHoriz(5), 10);
  EXPECT_DOUBLE_EQ(p.GetModelLengthVert(5), 5);
}

TEST_F(Projection, SetModelViewFitsAndCentres) {
  Mapped m(1000, 1000, 1000, 1000, {1, 1}, 1);
  TPageProjection& p = *m.projection;
  p.SetModelView({100, 200, 300, 300});  // twice as wide as high on a square page
  EXPECT_DOUBLE_EQ(p.Scale, 200);        // the width decides: 200 m onto 1 m of page
  EXPECT_DOUBLE_EQ(p.Center_X, 200);
  EXPECT_DOUBLE_EQ(p.Center_Y, 250);
  EXPECT_EQ(p.GetPageX(100), 0);
  // The right edge of the view is one past the last column, 999.
  EXPECT_EQ(p.GetPageX(300), 1000);
  EXPECT_EQ(p.GetPageY(250), 500);

  // An empty rectangle would mirror the view: the view stays.
  p.SetModelView({1e30, 1e30, -1e30, -1e30});
  EXPECT_DOUBLE_EQ(p.Scale, 200);
  EXPECT_DOUBLE_EQ(p.Center_X, 200);
  // A point is shown as the unit square around it.
  p.SetModelView({7, 8, 7, 8});
  EXPECT_DOUBLE_EQ(p.Scale, 1);
  EXPECT_DOUBLE_EQ(p.Center_X, 7);
  EXPECT_DOUBLE_EQ(p.Center_Y, 8);
  // A line keeps its extent along the other axis.
  p.SetModelView({0, 0, 0, 50});
  EXPECT_DOUBLE_EQ(p.Scale, 50);
  // Without a page size the view stays.
  m.page->SetRect(0, 0, 0, 0);
  p.SetModelView({0, 0, 10, 10});
  EXPECT_DOUBLE_EQ(p.Scale, 50);
}

TEST_F(Projection, ClipCentredPagesCentreOnTheClip) {
  Mapped m(1000, 800, 1000, 1000, {0, 0}, 1000);
  m.page->SetClipRegion({100, 100, 301, 201});
  m.page->ClipActive = true;
  m.page->ClipCentered = true;
  // Set after the clip and its flags, so that the new centre is placed on the clip, whose middle
  // is at 200.5, 150.5, and not on the page's middle at 500, 400.
  m.projection->SetCenterPoint({500, 600});
  EXPECT_EQ(m.projection->GetPageX(500), 200);
  EXPECT_EQ(m.projection->GetPageY(600), 150);
  const TDoubleRect clip = m.projection->GetCLipModelView();
  EXPECT_DOUBLE_EQ(clip.MinX, m.projection->GetModelX(100));
  // The clip's bottom row gives the smallest model y.
  EXPECT_DOUBLE_EQ(clip.MinY, m.projection->GetModelY(201));
  // One unit is one pixel here and (500, 600) is at (200, 150), so x 400 to 600 becomes 100 to
  // 300, and y 700 down to 500 becomes 50 to 250.
  m.projection->SetClipModelView({400, 500, 600, 700});
  EXPECT_EQ(m.page->ClipRect, (TRect{100, 50, 300, 250}));
}

TEST_F(Projection, StateChecksAndTheRotationCentre) {
  ElementPtr<TPageProjection> p = MakeElement<TPageProjection>();
  EXPECT_FALSE(p->GetIsOK());
  // A zero in one coordinate does not make the state bad, and no page is needed for it to be good.
  p->SetCenterPoint({0, 5});
  p->SetScale(1000);
  EXPECT_TRUE(p->GetIsOK());
  p->SetScale(1e30);
  EXPECT_FALSE(p->GetIsOK());
  EXPECT_EQ(p->VirtualScale, 0);
  // The getter is not a plain read: it finds 0, returns 5000 and leaves that in the field.
  EXPECT_EQ(p->GetVirtualScale(), 5000);
  EXPECT_EQ(p->VirtualScale, 5000);

  p->SetCenterPoint({100, 200});
  // The first rotation takes the current centre as its fixed point; later ones keep it even after
  // the view has moved.
  p->SetAngle(0.1);
  EXPECT_EQ(p->RotateCenter_X, 100);
  EXPECT_EQ(p->RotateCenter_Y, 200);
  p->SetCenterPoint({300, 400});
  p->SetAngle(0.2);
  EXPECT_EQ(p->RotateCenter_X, 100);  // kept
  // Still false, as the scale of 1e30 was never replaced.
  EXPECT_EQ(p->GetPropertyStringByName("IsOK"), "False");
}

TEST_F(Projection, AssignCopiesTheViewWithItsRotation) {
  Mapped a(1000, 800, k96Dpi, k96Dpi, {1000, 2000}, 5000);
  a.projection->SetAngle(0.3);
  a.projection->RotateCenter_X = 11;
  a.projection->VirtualScale = 2000;
  Mapped b(500, 500, 1000, 1000, {0, 0}, 1);
  b.projection->Assign(a.projection.get());
  EXPECT_EQ(b.projection->Center_X, 1000);
  EXPECT_EQ(b.projection->Scale, 5000);
  EXPECT_EQ(b.projection->VirtualScale, 2000);
  // Computed from b's page as built, the factor would be 5000 / 1000 = 5; the match shows that a's
  // value was taken over.
  EXPECT_EQ(b.projection->kx, a.projection->kx);
  EXPECT_EQ(b.projection->X0, a.projection->X0);
  EXPECT_EQ(b.projection->Angle, 0.3);
  EXPECT_EQ(b.projection->RotateCenter_X, 11);
  // Only X was overwritten by hand, so Y is still the centre that SetAngle took.
  EXPECT_EQ(b.projection->RotateCenter_Y, 2000);

  a.page->Color = clRed;
  a.page->ClipActive = true;
  a.page->SetClipRegion({1, 2, 3, 4});
  b.page->Assign(a.page.get());
  EXPECT_EQ(b.page->Color, clRed);
  // Assign carries the clip flag over, while the stream in PageBlockRoundTrip drops it.
  EXPECT_TRUE(b.page->ClipActive);
  EXPECT_EQ(b.page->ClipRect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(b.page->GetWidth(), 1000);
  EXPECT_EQ(b.page->HRes, k96Dpi);
}

// ---- the old element stream ----

Bytes Saved(TElement& element) {
  MemoryWriter out;
  TWriter writer(out);
  element.Save(writer);
  return out.TakeBytes();
}

// Reads the class name first, since Load expects the reader to stand just behind it. The table is
// where references to other elements, such as a projection's page, are looked up by ID.
template <class T>
ElementPtr<T> Loaded(const Bytes& bytes, TEntity* table) {
  MemoryReader in(bytes);
  TReader reader(in);
  EXPECT_EQ(reader.ReadString(), T::StaticClass()->Name());
  TModelLoadingScope loading;
  ElementPtr<T> element = MakeElement<T>();
  element->Load(reader, table);
  return element;
}

TEST_F(Projection, PageBlockRoundTrip) {
  ElementPtr<T_Page> page = MakeElement<T_Page>();
  // A zero ID takes two bytes in the stream, a type byte and the value, which the size check below
  // counts on.
  page->ID = 0;
  page->Color = clBlue;
  page->SetResolution(3000, 4000);
  page->SetRect(1, 2, 300, 400);
  page->SetClipRegion({5, 6, 7, 8});
  page->ClipActive = true;
  const Bytes bytes = Saved(*page);
  // Class name, ID and name as items ("T_Page", 0, "T_Page"), then the 56-byte block.
  EXPECT_EQ(bytes.size(), 8u + 2u + 8u + 56u);
  ElementPtr<TEntity> table = MakeElement<TEntity>();
  ElementPtr<T_Page> back = Loaded<T_Page>(bytes, table.get());
  EXPECT_EQ(back->Color, clBlue);
  EXPECT_EQ(back->HRes, 3000);
  EXPECT_EQ(back->VRes, 4000);
  EXPECT_EQ(back->Rect, (TRect{1, 2, 300, 400}));
  EXPECT_EQ(back->ClipRect, (TRect{5, 6, 7, 8}));
  EXPECT_FALSE(back->ClipActive);  // the flags are not stored
  // The block: reserved word, colour, two resolutions, two rectangles.
  EXPECT_EQ(LoadLE<int32_t>(&bytes[bytes.size() - 56]), 0);
  EXPECT_EQ(LoadLE<int32_t>(&bytes[bytes.size() - 52]), clBlue);
  EXPECT_EQ(LoadLE<double>(&bytes[bytes.size() - 48]), 3000.0);
}

TEST_F(Projection, ProjectionLoadsItsPageAndRotation) {
  ElementPtr<TEntity> table = MakeElement<TEntity>();
  T_Page* page = New<T_Page>();
  page->SetRect(0, 0, 1000, 800);
  page->SetResolution(1000, 1000);
  table->AddElement(page);
  // Set after the page joins the table, so that the ID written with the projection is 0, whatever
  // adding it did.
  page->ID = 0;
  ElementPtr<TPageProjection> p = MakeElement<TPageProjection>();
  p->ChangeProjection({1000, 2000}, 5000, page);
  p->SetAngle(0.25);
  p->RotateCenter_X = 10;
  p->RotateCenter_Y = 20;
  const Bytes bytes = Saved(*p);
  ElementPtr<TPageProjection> back = Loaded<TPageProjection>(bytes, table.get());
  EXPECT_EQ(back->Page.Get(), page);
  EXPECT_EQ(back->Center_X, 1000);
  EXPECT_EQ(back->Scale, 5000);
  EXPECT_EQ(back->Y0, p->Y0);  // recomputed for the page
  EXPECT_EQ(back->Angle, 0.25);
  EXPECT_EQ(back->RotateCenter_X, 10);
  EXPECT_EQ(back->RotateCenter_Y, 20);

  // A stream written without the rotation: the page ID ends the record.
  Bytes old = bytes;
  // Cuts 35 bytes: the angle and the two rotation centre coordinates at 11 bytes each, a type byte
  // and a 10-byte extended, with one more byte on either side.
  old.resize(old.size() - (1 + 3 * 11 + 1));
  old.push_back(vaNull);  // what follows the last record
  ElementPtr<TPageProjection> plain = Loaded<TPageProjection>(old, table.get());
  EXPECT_EQ(plain->Angle, 0);
  EXPECT_EQ(plain->RotateCenter_X, 0);
  EXPECT_EQ(plain->Page.Get(), page);
  // The added end byte is last, so the four-byte ID starts five bytes from the end; this confirms
  // that the cut fell right behind it.
  EXPECT_EQ(LoadLE<int32_t>(&old[old.size() - 5]), 0);  // the page's ID
}

}  // namespace
}  // namespace ulmar::test

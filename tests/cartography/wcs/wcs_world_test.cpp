/*
 * Checks what a TWCSWorld does with the palette and the coordinate system library it holds, and
 * how the S-JTSK system behaves. The world tests get their world from MakeWorld, ask it for an
 * object, often replace that object, and then look up handles saved earlier to see what was freed.
 * A handle has to be taken before the call that may free its object, because the pointer is of no
 * use afterwards. The conversion and naming tests need no world and keep their systems in
 * ElementPtr.
 */
#include "cartography/wcs/wcs_world.h"

#include "cartography_test_support.h"
#include "geometry/elements/coordinates.h"
#include "model/core/class_registry.h"

namespace ulmar::test {
namespace {

// A system of its own, to see the base fields that S-JTSK does not read.
class TTestWCS : public TWCS {
  ULMAR_CLASS(TTestWCS, TWCS)
  void GiveICS(double, double, double, double&, double&, double&) override {}
  void GiveWCSFromICS(double, double, double, double&, double&, double&) override {}
  TCoordinate* RecalculateToICS(TCoordinate* c) override { return c; }
  TCoordinate* RecalculateFromICS(TCoordinate* c) override { return c; }
};
ULMAR_DEFINE_CLASS(TTestWCS, "tests")

using WCSWorldTest = CoordsTest;

// A fatal ASSERT works only in a function returning void, so a failed cast is recorded here and
// null is returned. That is why the callers assert the pointer again before they use it.
TWCSWorld* MakeWorld() {
  TWorld* world = CreateWorld();
  auto* wcsWorld = dynamic_cast<TWCSWorld*>(world);
  EXPECT_NE(wcsWorld, nullptr) << world->ClassName();
  return wcsWorld;
}

TEST_F(WCSWorldTest, TheWorldCreatedIsTheWorldOfCoordinateSystems) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(World, world);
  EXPECT_EQ(WCSWorld(), world);
  EXPECT_EQ(world->ClassName(), "TWCSWorld");
  EXPECT_EQ(world->GetObjectClasses(), UlmarClasses);
  // No coordinate system until the first request.
  EXPECT_EQ(world->FindElementClass(TWCSLibrary::StaticClass()), nullptr);
}

TEST_F(WCSWorldTest, AFreshWorldHoldsAFreshSystemPaletteAsItsPalette) {
  // Creating the world replaces the current system palette, so the old one is remembered by handle
  // and looked up after it has gone.
  const THandle before = HandleOf(SystemColorPalette());
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  TColorPalette* palette = world->GetColorPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette, SystemColorPalette());
  EXPECT_EQ(ElementByHandle(before), nullptr) << "the palette it replaced is freed";
  EXPECT_EQ(palette->ElementsCount(), 16);
  EXPECT_EQ(palette->GetColor(1), OrigColorTab[1]);
  // Made before the world set itself up: the first child, the registry after it.
  EXPECT_EQ(world->IndexOf(palette), 0);
  EXPECT_EQ(world->IndexOf(world->GetObjectClasses()), 1);
  EXPECT_EQ(world->GetPropertyLongIntByName("ColorPalette"), HandleOf(palette));
  // The system palette outlives the world.
  const THandle handle = HandleOf(palette);
  FreeWorld();
  EXPECT_EQ(ElementByHandle(handle), palette);
  EXPECT_TRUE(IsSystemColorPalette(palette));
  EXPECT_FALSE(palette->IsMyOwner(world));
}

TEST_F(WCSWorldTest, APaletteSetReleasesTheOneItReplaces) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  TColorPalette* system = world->GetColorPalette();
  TColorPalette* own = New<TColorPalette>();
  // A setter has two cases to tell apart: the system palette is only detached from the world,
  // while any other palette is freed when replaced.
  world->SetColorPalette(own);
  EXPECT_EQ(world->GetColorPalette(), own);
  EXPECT_GE(world->IndexOf(own), 0);
  // The system palette is let go, not freed: the colour codes still read it.
  EXPECT_EQ(SystemColorPalette(), system);
  EXPECT_LT(world->IndexOf(system), 0);
  // Setting the palette already held must change nothing. A setter that released the old one first
  // would free the very object it is about to keep.
  world->SetColorPalette(own);
  EXPECT_GE(world->IndexOf(own), 0);
  TColorPalette* other = New<TColorPalette>();
  const THandle ownHandle = HandleOf(own);
  world->SetColorPalette(other);
  EXPECT_EQ(ElementByHandle(ownHandle), nullptr) << "a palette of its own is freed";
  const THandle otherHandle = HandleOf(other);
  // Null frees the current palette and leaves the world with none. The getter then returns null,
  // whereas GetWCSLibrary makes a new library in the same situation.
  world->SetColorPalette(nullptr);
  EXPECT_EQ(ElementByHandle(otherHandle), nullptr);
  EXPECT_EQ(world->GetColorPalette(), nullptr);
}

// Looking up the class and creating an element are checked separately, as each takes the name on
// its own.
TEST_F(WCSWorldTest, TheCoordinateSystemsCannotBeCreatedByName) {
  for (const char* name : {"TWCS", "TGeographic_WCS", "TJTSK", "TWCSLibrary", "TWCSWorld"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetUlmarClass(name), nullptr);
    EXPECT_EQ(CreateElementByName(name), nullptr);
  }
}

TEST_F(WCSWorldTest, SJtskIsMadeOnceOnTheFirstRequest) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  TWCS* first = world->GetIDWCS(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ClassName(), "TJTSK");
  // The second request must find the stored system. If it made another, the library count below
  // would be 2.
  EXPECT_EQ(world->GetIDWCS(1), first);
  TWCSLibrary* library = world->GetWCSLibrary();
  EXPECT_EQ(library->ElementsCount(), 1);
  EXPECT_EQ(library->Get(0), first);
  EXPECT_TRUE(library->IsMyOwner(world));
}

TEST_F(WCSWorldTest, OtherIdentifiersGiveNoneAndAddNothing) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  // Only 1 brings a system into being on request. 0 and 255 are the ends of the uint8_t range, and
  // 0 is also the identifier a new TTestWCS starts with.
  for (int id : {0, 2, 3, 255}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(world->GetIDWCS(static_cast<uint8_t>(id)), nullptr);
    EXPECT_EQ(world->GetWCSLibrary()->ElementsCount(), 0);
  }
}

TEST_F(WCSWorldTest, TheLibraryFindsAnySystemByItsIdentifier) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  TTestWCS* own = New<TTestWCS>();
  own->SetID(7);
  world->GetWCSLibrary()->AddElement(own);
  EXPECT_EQ(world->GetIDWCS(7), own);
  // The library is no longer empty here, but it holds only identifier 7. S-JTSK is therefore still
  // made on request and joins the other, giving two elements.
  EXPECT_EQ(world->GetIDWCS(1)->ClassName(), "TJTSK");
  EXPECT_EQ(world->GetWCSLibrary()->ElementsCount(), 2);
}

TEST_F(WCSWorldTest, ALibrarySetIsHeldAndTheOldOneLetGo) {
  TWCSWorld* world = MakeWorld();
  ASSERT_NE(world, nullptr);
  // Asking for S-JTSK first puts a system into the old library, so the test can show that
  // replacing the library frees its contents too.
  TWCS* oldJtsk = world->GetIDWCS(1);
  const THandle oldLibrary = HandleOf(world->GetWCSLibrary());
  const THandle oldSystem = HandleOf(oldJtsk);
  TWCSLibrary* replacement = New<TWCSLibrary>();
  world->SetWCSLibrary(replacement);
  EXPECT_EQ(ElementByHandle(oldLibrary), nullptr);
  EXPECT_EQ(ElementByHandle(oldSystem), nullptr);
  EXPECT_EQ(world->GetWCSLibrary(), replacement);
  EXPECT_TRUE(replacement->IsMyOwner(world));
  EXPECT_EQ(world->IndexOf(replacement) >= 0, true);
  world->SetWCSLibrary(replacement);  // the same again: kept
  EXPECT_EQ(world->GetWCSLibrary(), replacement);
  const THandle replaced = HandleOf(replacement);
  world->SetWCSLibrary(nullptr);
  EXPECT_EQ(ElementByHandle(replaced), nullptr);
  // After null the getter builds an empty library again, so the earlier S-JTSK does not come back
  // by itself.
  TWCSLibrary* fresh = world->GetWCSLibrary();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ElementsCount(), 0);
}

TEST_F(WCSWorldTest, SJtskNegatesEveryCoordinate) {
  ElementPtr<TJTSK> jtsk(New<TJTSK>());
  struct Case {
    double A, B, C;
  };
  // Exact comparison is fine because changing a sign loses no digits. The zeros may come out as
  // -0.0, which compares equal to 0.
  for (const Case& c : {Case{700, 1100, 250}, Case{-742799.5, 1043011.25, 0}, Case{0, 0, -3}}) {
    double x = 9, y = 9, z = 9;
    jtsk->GiveICS(c.A, c.B, c.C, x, y, z);
    EXPECT_EQ(x, -c.A);
    EXPECT_EQ(y, -c.B);
    EXPECT_EQ(z, -c.C);
    double a = 9, b = 9, d = 9;
    // The way back is the same negation: 700 becomes -700 and then 700 again. The starting value 9
    // would show up if an output were not written.
    jtsk->GiveWCSFromICS(x, y, z, a, b, d);
    EXPECT_EQ(a, c.A);
    EXPECT_EQ(b, c.B);
    EXPECT_EQ(d, c.C);
  }
}

TEST_F(WCSWorldTest, CoordinatesConvertInPlaceThroughTheirOwnAccessors) {
  ElementPtr<TJTSK> jtsk(New<TJTSK>());
  ElementPtr<T2DCoordinate> plane(New<T2DCoordinate>());
  plane->X = 700;
  plane->Y = 1100;
  // The conversion changes the object passed in and returns that same pointer, so no second
  // coordinate has to be freed.
  EXPECT_EQ(jtsk->RecalculateToICS(plane.get()), plane.get());
  EXPECT_EQ(plane->X, -700);
  EXPECT_EQ(plane->Y, -1100);
  EXPECT_EQ(plane->GetZ(), -1.0);  // a planar coordinate keeps its fixed Z
  EXPECT_EQ(jtsk->RecalculateFromICS(plane.get()), plane.get());
  EXPECT_EQ(plane->X, 700);
  EXPECT_EQ(plane->Y, 1100);

  ElementPtr<T3DCoordinate> space(New<T3DCoordinate>());
  space->X = 1;
  space->Y = 2;
  space->Z = 250;
  // Unlike the planar coordinate, this one has a Z that can be written, so the height changes sign
  // as well.
  jtsk->RecalculateToICS(space.get());
  EXPECT_EQ(space->X, -1);
  EXPECT_EQ(space->Y, -2);
  EXPECT_EQ(space->Z, -250);
}

TEST_F(WCSWorldTest, SJtskKeepsItsIdentifierAndNamesWhateverIsSet) {
  ElementPtr<TJTSK> jtsk(New<TJTSK>());
  EXPECT_EQ(jtsk->GetID(), 1);
  // The setters can be called on S-JTSK but have no effect on what its getters return.
  jtsk->SetID(5);
  jtsk->SetCoord1Name("Easting");
  jtsk->SetCoord3Name("h");
  EXPECT_EQ(jtsk->GetID(), 1);
  EXPECT_EQ(jtsk->GetCoord1Name(), "Y");
  EXPECT_EQ(jtsk->GetCoord2Name(), "X");
  EXPECT_EQ(jtsk->GetCoord3Name(), "Vyska");
  double lat = 1, lon = 2, h = 3;
  // The outputs are preset to 1, 2 and 3 to show that this call leaves them untouched. The reverse
  // call below is checked in the same way with 4, 5 and 6.
  jtsk->GiveWGS84(700000, 1100000, 0, lat, lon, h);
  EXPECT_EQ(lat, 1);
  EXPECT_EQ(lon, 2);
  EXPECT_EQ(h, 3);
  double y = 4, x = 5, z = 6;
  jtsk->GiveWCSFromWGS84(50, 14, 0, y, x, z);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(z, 6);
}

TEST_F(WCSWorldTest, ASystemOfItsOwnKeepsItsIdentifierAndNames) {
  ElementPtr<TTestWCS> wcs(New<TTestWCS>());
  EXPECT_EQ(wcs->GetID(), 0);
  EXPECT_EQ(wcs->GetCoord1Name(), "");
  wcs->SetID(200);
  wcs->SetCoord1Name("E");
  wcs->SetCoord2Name("N");
  wcs->SetCoord3Name("H");
  EXPECT_EQ(wcs->GetID(), 200);
  EXPECT_EQ(wcs->GetCoord1Name(), "E");
  EXPECT_EQ(wcs->GetCoord2Name(), "N");
  EXPECT_EQ(wcs->GetCoord3Name(), "H");
  // An empty string is stored like any other name and clears just this one, leaving its neighbours
  // alone.
  wcs->SetCoord2Name("");
  EXPECT_EQ(wcs->GetCoord2Name(), "");
  EXPECT_EQ(wcs->GetCoord1Name(), "E");
}

}  // namespace
}  // namespace ulmar::test

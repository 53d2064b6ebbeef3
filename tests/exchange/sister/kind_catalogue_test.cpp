// The kind catalogue read from a "znacky.dbf" that GDAL wrote (tests/data/znacky).
#include "exchange/sister/kind_catalogue.h"

#include <algorithm>
#include <filesystem>

#include "../stream_test_support.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Ownership runs through the fixture: the catalogue is created after the base class has set up the
// world and is released before the base tears it down, so both overrides have to keep this order.
class KindCatalogue : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    kinds.reset(New<TFenraDruhy>());
  }
  void TearDown() override {
    kinds.reset();
    StreamTest::TearDown();
  }
  std::string Fixtures() const { return FromHostPath(std::string(ULMAR_TEST_DATA) + "/znacky"); }
  ElementPtr<TFenraDruhy> kinds;
};

TEST_F(KindCatalogue, KindsByTypeWithTheirAttributes) {
  EXPECT_EQ(kinds->GetActualDruhName(), " ");
  EXPECT_EQ(kinds->GetActualDruhKod(), 0);
  kinds->SetDBFPath(Fixtures());
  // The counts are per type letter. The two kinds that fall under none of L, P and B are counted
  // through GetClassCount on the catalogue.
  EXPECT_EQ(kinds->Kinds('L')->ElementsCount(), 4);
  EXPECT_EQ(kinds->Kinds('P')->ElementsCount(), 1);
  EXPECT_EQ(kinds->Kinds('B')->ElementsCount(), 1);
  // Kinds of other letters, and one without a letter, stay with the catalogue itself.
  EXPECT_EQ(kinds->GetClassCount(TFenraDruh::StaticClass()), 2);
  // The letter in the property name picks the collection that is searched, here L. The found kind
  // then becomes the catalogue's actual one, which the getters below read.
  kinds->SetPropertyLongIntByName("FindLDruhKod", 12);
  EXPECT_EQ(kinds->GetActualDruhName(), "Hranice porostu") << "the first of two with code 12";
  TFenraDruh* d = kinds->GetActualDruh();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Barva, 4);
  EXPECT_EQ(d->Znacka, 101);
  EXPECT_EQ(d->Typ, 'L');
  EXPECT_EQ(d->Trida, "HRANICE");
  // The search by name reaches the second kind with code 12, which the search by code cannot,
  // since that stops at the first.
  kinds->SetPropertyStringByName("FindLDruhName", "hranice dvojitá");
  EXPECT_EQ(kinds->GetActualDruhKod(), 12);
  EXPECT_EQ(kinds->GetActualDruh()->Zaloha, 2);
  kinds->SetPropertyStringByName("FindBDruhName", "Kóta");
  EXPECT_EQ(kinds->GetActualDruhKod(), 500);
  kinds->SetPropertyLongIntByName("FindBDruhKod", 12);
  EXPECT_EQ(kinds->GetActualDruh(), nullptr) << "12 is a line kind";
  // The catalogue's own finds do nothing; a collection's find clears first.
  kinds->SetFindLDruhKod(13);
  // Without a letter the find neither selects nor clears: 900 leaves the kind found by code 13 in
  // place.
  kinds->SetPropertyLongIntByName("FindDruhKod", 900);
  EXPECT_EQ(kinds->GetActualDruhName(), "Cesta");
  TFenraDruhCollection* lines = kinds->Kinds('L');
  lines->SetFindDruhKod(14);
  // Code 14 is selected first, so the null below shows that a failed find drops the earlier hit.
  lines->SetFindDruhKod(99);
  EXPECT_EQ(lines->GetActualDruh(), nullptr);
}

TEST_F(KindCatalogue, ASecondPathReplacesTheKindsAndAMissingFileKeepsThem) {
  ScratchDir dir;
  std::filesystem::copy_file(std::string(ULMAR_TEST_DATA) + "/znacky/znacky.dbf",
                             dir.File("znacky.dbf"));
  kinds->SetDBFPath(Fixtures());
  // A kind is selected before the reload, which makes the null check below meaningful: the actual
  // kind must not outlive the kinds it came from.
  kinds->SetFindLDruhKod(12);
  kinds->SetDBFPath(FromHostPath(dir.Path().string()));
  EXPECT_EQ(kinds->Kinds('L')->ElementsCount(), 4) << "replaced, not added";
  EXPECT_EQ(kinds->GetActualDruh(), nullptr);
  const std::string missing = FromHostPath(dir.File("missing"));
  kinds->SetDBFPath(missing);
  const std::vector<std::string> shown = user->Texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Soubor " + dir.File("missing") +
                          "/znacky.dbf asi neexistuje... nelze načíst druhy z Fenrau"),
            shown.end());
  EXPECT_EQ(kinds->Kinds('L')->ElementsCount(), 4);
  // The path is stored even though loading failed, so after a failure the path and the loaded
  // kinds no longer belong together.
  EXPECT_EQ(kinds->GetDBFPath(), missing);
}

}  // namespace
}  // namespace ulmar::test

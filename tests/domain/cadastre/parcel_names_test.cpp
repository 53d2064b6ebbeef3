// Names of parcels and parts and the numbering code PAR_SKU_KN.
#include "domain/cadastre/parcel_model.h"
#include "domain_test_support.h"

namespace ulmar::test {
namespace {

// Checks how a parcel's signed number, subdivision and older-register flag become its name and its
// numbering code, and how writing either one sets those fields again. The table tests use a fresh
// parcel for each row, so no row depends on another. The later tests add parts, which take their
// name and some flags from the parcel that made them and pass writes on to it. The parcel owns its
// parts, so the raw part pointers are good only while the parcel lives.
class ParcelNames : public DomainTest {};

TEST_F(ParcelNames, NameAndCodeTable) {
  struct Case {
    const char* what;
    int32_t cislo, parpod;
    bool pk;
    const char* name;
    int32_t abs;
    int code;
  };
  // The sign picks 1 for a negative number and 2 for a positive one, and PK adds 3: -7 with PK
  // gives 1 + 3 = 4, and 7 with PK gives 2 + 3 = 5. A subdivision of 0 drops the slash from the
  // name.
  const Case cases[] = {
      {"with a subdivision", 12, 3, false, "12/3", 12, 2},
      {"without one", 12, 0, false, "12", 12, 2},
      {"a building parcel", -12, 0, false, "-12", 12, 1},
      {"a building parcel in the older register", -7, 2, true, "-7/2", 7, 4},
      {"a land parcel in the older register", 7, 0, true, "7", 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
    p->SetCislo(c.cislo);
    p->SetPARPOD(c.parpod);
    p->PK = c.pk;
    EXPECT_EQ(p->GetName(), c.name);
    EXPECT_EQ(p->GetPropertyLongIntByName("PARCISAbs"), c.abs);
    EXPECT_EQ(p->GetPAR_SKU_KN(), c.code);
  }
}

TEST_F(ParcelNames, WritingTheCodeSetsTheSignAndTheOlderRegister) {
  struct Case {
    int write;
    int32_t cislo;
    bool pk;
    int reads;
  };
  // 6 and 7 read back as 4 and 5: only a part keeps the difference (its GP).
  const Case cases[] = {{1, -12, false, 1}, {2, 12, false, 2}, {3, 12, true, 5},
                        {4, -12, true, 4},  {6, -12, true, 4}, {7, 12, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
    p->SetCislo(12);
    // The write starts from 12 with a positive sign, so codes 1, 4 and 6 have to turn it to -12.
    // Code 3 is accepted too, but it sets PK on a positive number and so reads back as 5.
    p->SetPropertyLongIntByName("PAR_SKU_KN", c.write);
    EXPECT_EQ(p->GetCislo(), c.cislo);
    EXPECT_EQ(p->PK, c.pk);
    EXPECT_EQ(p->GetPAR_SKU_KN(), c.reads);
  }
}

TEST_F(ParcelNames, WrittenNamesSplitAtTheFirstSlash) {
  struct Case {
    const char* text;
    int32_t cislo, parpod;
  };
  // Blanks around the numbers are ignored and text that is no number counts as 0. In "-3/1/9" the
  // text after the first slash is "1/9", which is no number, so the subdivision is 0 while -3 is
  // kept.
  const Case cases[] = {{"15/2", 15, 2},     {"15", 15, 0},     {"x/2", 0, 2},
                        {" 15 / 2 ", 15, 2}, {"-3/1/9", -3, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
    // Starting both fields at 99 shows that a missing or unreadable piece writes 0 and does not
    // leave the old value.
    p->SetCislo(99);
    p->SetPARPOD(99);
    p->SetName(c.text);
    EXPECT_EQ(p->GetCislo(), c.cislo);
    EXPECT_EQ(p->GetPARPOD(), c.parpod);
  }
}

TEST_F(ParcelNames, PartsAreNamedByTheirParcelAndPosition) {
  ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
  p->SetCislo(12);
  p->SetPARPOD(3);
  Tgis_ParcelaCast* first = p->CreateParCast();
  // The shape of a parcel is a child too: parts are counted, not children.
  p->SetGeometry(Square(0, 0, 10));
  EXPECT_EQ(first->GetName(), "12/3");
  // A position is shown only once there are two parts, so making the second one changes the first
  // one's name as well.
  Tgis_ParcelaCast* second = p->CreateParCast();
  EXPECT_EQ(first->GetName(), "12/3.1");
  EXPECT_EQ(second->GetName(), "12/3.2");
  EXPECT_EQ(second->GetPARCAST(), 2);
  // The code turns the parcel's number to -12. ParNameAbs drops that sign and ParName keeps it,
  // and neither shows the part's position.
  p->SetPropertyLongIntByName("PAR_SKU_KN", 1);
  EXPECT_EQ(second->GetPropertyStringByName("ParNameAbs"), "12/3");
  EXPECT_EQ(second->GetPropertyStringByName("ParName"), "-12/3");
  // Writing a part's name renames its parcel by the text before the first ".".
  second->SetName("40/1.7");
  EXPECT_EQ(p->GetName(), "40/1");
  ElementPtr<Tgis_ParcelaCast> alone(New<Tgis_ParcelaCast>());
  EXPECT_EQ(alone->GetName(), "?");
  EXPECT_EQ(alone->GetPropertyStringByName("ParNameAbs"), "?");
  EXPECT_EQ(alone->GetPARCAST(), 0);
}

TEST_F(ParcelNames, APartsCodeCarriesItsOwnPlan) {
  ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
  p->SetCislo(5);
  Tgis_ParcelaCast* c = p->CreateParCast();
  EXPECT_EQ(c->GetPAR_SKU_KN(), 2);
  c->PKCIS = 1;
  EXPECT_EQ(c->GetPAR_SKU_KN(), 5);
  // The part keeps GP for itself, while its parcel has no such flag and reads the same write back
  // as 5.
  c->SetPropertyLongIntByName("PAR_SKU_KN", 7);
  EXPECT_TRUE(c->GP);
  EXPECT_EQ(c->GetPAR_SKU_KN(), 7);
  EXPECT_EQ(p->GetPAR_SKU_KN(), 5);
  // Code 1 clears GP and makes the parcel's number negative; the part then reads 1 + 3 = 4.
  c->SetPropertyLongIntByName("PAR_SKU_KN", 1);
  EXPECT_FALSE(c->GP);
  EXPECT_EQ(p->GetCislo(), -5);
  EXPECT_EQ(c->GetPAR_SKU_KN(), 4) << "PKCIS 1 still counts";
}

TEST_F(ParcelNames, FlagTextsAndTheOlderRegisterName) {
  ElementPtr<Tgis_Parcela> p(New<Tgis_Parcela>());
  Tgis_ParcelaCast* c = p->CreateParCast();
  EXPECT_EQ(p->GetPropertyStringByName("PUPFL_Text"), "NE");
  p->SetPropertyStringByName("PUPFL_Text", "ano");
  EXPECT_TRUE(p->PUPFL);
  EXPECT_EQ(c->GetPropertyStringByName("PUPFL_Text"), "ANO");
  p->SetPropertyStringByName("PUPFL_Text", "");
  EXPECT_TRUE(p->PUPFL) << "an empty text changes nothing";
  // The part has no PUPFL of its own: its text goes to the parcel. "ano" in either case sets the
  // flag, and a non-empty text such as "x" clears it.
  c->SetPropertyStringByName("PUPFL_Text", "x");
  EXPECT_FALSE(p->PUPFL);
  c->SetPropertyStringByName("GP_Text", "Ano");
  EXPECT_TRUE(c->GP);
  c->SetPropertyStringByName("PKName", "8/2");
  EXPECT_EQ(c->PKCIS, 8);
  EXPECT_EQ(c->PKPOD, 2);
  EXPECT_EQ(c->GetPropertyStringByName("PKName"), "8/2");
  EXPECT_EQ(c->GetPropertyStringByName("PK_Text"), "ANO");
  c->SetPropertyBooleanByName("PK", true);
  EXPECT_TRUE(p->PK);
}

}  // namespace
}  // namespace ulmar::test

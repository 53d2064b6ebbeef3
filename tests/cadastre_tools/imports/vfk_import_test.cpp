/*
 * Checks the VFK import against text dumps of what GDAL reads from the same fixtures, and against
 * small files written on the spot for single rules. Import runs a tool over the shared model,
 * layers and owner register and keeps its counters. Gdal loads the dump of one layer, and rows of
 * several layers are joined by identifier to work out what a parcel, its deed and its owner should
 * be. Tests that need test mode or a further layer build the tool themselves. Broken files must
 * end in Error 1 with model and layers empty.
 */
#include "cadastre_tools/imports/vfk_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/code_page.h"
#include "parcel_import_test.h"
#include "platform/text/utf8.h"
#include "support/ogrinfo_dump.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::OgrDump;
using ulmar::testing::ParseOgrinfo;
using ulmar::testing::ScratchDir;

// A missing value and an empty one both come back as an empty string. Callers test for that where
// a column may be blank, as for a parcel without subdivision, since std::stoi throws on it.
std::string Value(const ulmar::testing::OgrFeature& f, const std::string& name) {
  return f.Value(name).value_or("");
}

class VfkImportTest : public ParcelImportTest {
protected:
  // Imports the fixture; Error of the run.
  int Import(const std::string& file, bool with_owners = true) {
    ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
    Prepare(tool.get(), file);
    if (with_owners) tool->SetMajitele(owners);
    tool->DoIt();
    txerr = tool->TXErr;
    txnopar = tool->TXNopar;
    return tool->Error;
  }
  static OgrDump Gdal(const std::string& fixture, const std::string& layer) {
    return ParseOgrinfo(ScratchDir::Contents(Fixture("vfk/" + fixture + "." + layer + ".txt")));
  }
  int txerr = -1, txnopar = -1;
};

// Each fixture against what GDAL's VFK driver reads from it (tests/data/vfk/*.txt).
TEST_F(VfkImportTest, ParcelsDeedsAndOwnersAreWhatGdalReads) {
  for (const char* fixture : {"grid", "grid_win1250"}) {
    SCOPED_TRACE(fixture);
    // A run adds to what the collections hold, and the counts below are those of one file.
    model->FreeAll();
    areas->FreeAll();
    lines->FreeAll();
    owners->FreeAll();
    ASSERT_EQ(Import(Fixture(std::string("vfk/") + fixture + ".vfk")), 0);
    EXPECT_EQ(txerr, 0);
    EXPECT_EQ(txnopar, 0);
    std::map<std::string, int> deeds;
    // Parcels refer to a deed by identifier while the model stores the deed's number, so this
    // table turns TEL_ID into CISLO_TEL for the comparison with LVC.
    for (const auto& f : Gdal(fixture, "TEL").Features)
      deeds[Value(f, "ID")] = std::stoi(Value(f, "CISLO_TEL"));
    const OgrDump parcels = Gdal(fixture, "PAR");
    ASSERT_EQ(parcels.Features.size(), 9u);
    int count = 0;
    for (int t = 0; t < model->ElementsCount(); ++t)
      count += dynamic_cast<Tgis_Katastr*>(model->Get(t))->GetParcely()->ElementsCount();
    EXPECT_EQ(count, 9);
    EXPECT_EQ(areas->ElementsCount(), 9);
    for (const auto& f : parcels.Features) {
      const int stem = std::stoi(Value(f, "KMENOVE_CISLO_PAR"));
      const std::string sub_text = Value(f, "PODDELENI_CISLA_PAR");
      const int sub = sub_text.empty() ? 0 : std::stoi(sub_text);
      const bool building = Value(f, "DRUH_CISLOVANI_PAR") == "1";
      SCOPED_TRACE(std::to_string(stem) + "/" + std::to_string(sub));
      // Building parcels are looked up under a negative stem, which keeps them apart from land
      // parcels of the same number; a blank subdivision counts as 0.
      Tgis_Parcela* parcel =
          Parcel(std::stoi(Value(f, "KATUZE_KOD")), building ? -stem : stem, sub);
      ASSERT_NE(parcel, nullptr);
      ASSERT_EQ(parcel->PartCount(), 1);
      Tgis_ParcelaCast* part = parcel->GetPart(0);
      // Vymera is 10000 times smaller than the file's figure, the ratio of hectares to square
      // metres: 100 in the file is 0.01 here.
      EXPECT_DOUBLE_EQ(parcel->Vymera * 10000, std::stod(Value(f, "VYMERA_PARCELY")));
      EXPECT_NEAR(part->GetPlocha(), std::stod(Value(f, "PLOCHA")), 0.01);
      EXPECT_EQ(part->LVC, deeds[Value(f, "TEL_ID")]);
      EXPECT_EQ(parcel->LV, part->LVC);
      EXPECT_EQ(part->GP, Value(f, "ZDPAZE_KOD") == "6");
    }
    // The owners of each deed: the row of right 92 wins over the one of right 30 before it.
    std::map<std::string, const ulmar::testing::OgrFeature*> gdal_owners;
    // This dump needs a variable of its own: gdal_owners keeps pointers to its features, which
    // would dangle after the loop if the dump were a temporary like the one in the VLA loop.
    const OgrDump opsub = Gdal(fixture, "OPSUB");
    for (const auto& f : opsub.Features) gdal_owners[Value(f, "ID")] = &f;
    std::map<std::string, std::pair<std::string, std::string>> chosen;  // deed -> owner, share
    for (const auto& f : Gdal(fixture, "VLA").Features) {
      auto& c = chosen[Value(f, "TEL_ID")];
      // The first row of a deed is taken whatever its right, and later only 92 replaces it. Rows
      // 30 then 92 end with 92, and rows 92 then 30 keep 92 too.
      if (c.first.empty() || Value(f, "TYPRAV_KOD") == "92")
        c = {Value(f, "OPSUB_ID"), Value(f, "PODIL_JMENOVATEL")};
    }
    ASSERT_EQ(owners->ElementsCount(), 3);
    std::set<int32_t> numbers;
    for (int i = 0; i < owners->ElementsCount(); ++i)
      numbers.insert(static_cast<Tgis_Majitel*>(owners->Get(i))->Cislo);
    EXPECT_EQ(numbers.size(), 3u) << "no two owners share a number";
    for (const auto& f : parcels.Features) {
      const int stem = std::stoi(Value(f, "KMENOVE_CISLO_PAR"));
      const std::string sub_text = Value(f, "PODDELENI_CISLA_PAR");
      Tgis_Parcela* parcel = Parcel(600001, Value(f, "DRUH_CISLOVANI_PAR") == "1" ? -stem : stem,
                                    sub_text.empty() ? 0 : std::stoi(sub_text));
      Tgis_ParcelaCast* part = parcel->GetPart(0);
      const auto& [owner_id, share] = chosen[Value(f, "TEL_ID")];
      // SuperID carries the denominator of the owner's share: 1/2 gives 2.
      EXPECT_EQ(part->SuperID, std::stoi(share));
      // The qualified name calls the base class's GetMajitel directly, whatever Tgis_ParcelaCast
      // itself declares under that name.
      Tgis_Majitel* owner = part->Tgis_KatastralElement::GetMajitel();
      ASSERT_NE(owner, nullptr);
      const auto& g = *gdal_owners[owner_id];
      const std::string name = Value(g, "NAZEV").empty() ? Value(g, "JMENO") : Value(g, "NAZEV");
      // GDAL drops the doubled quotes inside a text; the format makes each one quote.
      std::string ours = AnsiToUtf8(owner->Jmeno);
      if (std::string(fixture) == "grid_win1250" && owner_id == "3000400002") {
        // Jmeno is compared without conversion, so the literal has to reach the compiled test as
        // Windows-1250 bytes. Changing the encoding of this source would break this check and the
        // address test.
        EXPECT_EQ(owner->Jmeno, "Družstvo \"Úroda\"; Příbram");
        ours.erase(std::remove(ours.begin(), ours.end(), '"'), ours.end());
      }
      EXPECT_EQ(ours, name);
      EXPECT_EQ(AnsiToUtf8(owner->Prijmeni), Value(g, "PRIJMENI"));
      // 3000400002 is above 2147483647, the largest int32_t, so the identifier is kept as text and
      // Cislo, collected above as int32_t, has to be another number.
      EXPECT_EQ(owner->Comment, owner_id) << "the identifier exceeds the owner number";
      EXPECT_TRUE(owner->IsMyOwner(owners));
    }
    const OgrDump territories = Gdal(fixture, "KATUZE");
    const auto& territory = territories.Features.at(0);
    Tgis_Katastr* k = model->GetKatastrCislo(std::stoi(Value(territory, "KOD")));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(AnsiToUtf8(k->Nazev), Value(territory, "NAZEV"));
  }
}

TEST_F(VfkImportTest, TheParcelUnderAPointIsFound) {
  ASSERT_EQ(Import(Fixture("vfk/grid.vfk")), 0);
  // Cell (1, 0) of the grid: parcel 2/2, its label at the cell's centre.
  Tgis_Parcela* parcel = Parcel(600001, 2, 2);
  ASSERT_NE(parcel, nullptr);
  Tgis_ParcelaCast* part = parcel->GetPart(0);
  EXPECT_TRUE(part->IsHitByXY(-700016.25, -1100005, 0));
  EXPECT_FALSE(part->IsHitByXY(-700005, -1100005, 0));
  // Nine cells in a 3 by 3 grid have 4 rows of 3 edges each way, 12 + 12 = 24, so an edge between
  // two neighbours is one line and not two.
  EXPECT_EQ(lines->ElementsCount(), 24);
}

TEST_F(VfkImportTest, OwnersAndAddressesReadInTheirCodePage) {
  ASSERT_EQ(Import(Fixture("vfk/grid_win1250.vfk")), 0);
  std::map<std::string, std::string> address;  // name -> address, both Windows-1250
  for (int i = 0; i < owners->ElementsCount(); ++i) {
    auto* m = static_cast<Tgis_Majitel*>(owners->Get(i));
    address[m->Jmeno] = m->Adresa;
  }
  EXPECT_EQ(address["Jiří"], "Žižkova 12/3a Zámostí Třebíč");
  EXPECT_EQ(address["Lesy České republiky, s.p."], "Přemyslova 1106 Hradec Králové");
}

// A VFK file of the header, the blocks of points and boundary points given, and the end.
std::string PointsFile(const std::string& rows) {
  // Points 11, 12 and 13 lie at 100 200, 110 200 and 110 210 with quality codes 3, 4 and 5. A
  // &DSBP row puts one point on a line: the filled column among OB_ID, HP_ID and DPM_ID says which
  // line, and the sequence number says where on it. `rows` must end with a line break, since &K
  // follows directly.
  return "&HVERZE;\"5.1\"\n&BSOBR;ID N30;SOURADNICE_Y N10.2;SOURADNICE_X N10.2;KODCHB_KOD N2\n"
         "&DSOBR;11;100;200;3\n&DSOBR;12;110;200;4\n&DSOBR;13;110;210;5\n"
         "&BSBP;BP_ID N30;PORADOVE_CISLO_BODU N38;OB_ID N30;HP_ID N30;DPM_ID N30;"
         "PARAMETRY_SPOJENI T100\n" +
         rows + "&K\n";
}

TEST_F(VfkImportTest, BoundaryPointsMakeLinesInTheirOrder) {
  struct Case {
    const char* what;
    const char* rows;
    std::vector<std::pair<double, double>> vertices;  // of the one line; none when empty
  };
  // Rows 13, 11, 12 with sequence 3, 1, 2 become 11, 12, 13, with the signs turned. A dropped
  // vertex does not split the line: without 12, points 11 and 13 are joined directly. A lone
  // point, or one paired with the unknown 99, makes no line, yet the run still ends without error.
  const Case cases[] = {
      {"sequence 3, 1, 2",
       "&DSBP;13;3;;7;;\"\"\n&DSBP;11;1;;7;;\"\"\n&DSBP;12;2;;7;;\"\"\n",
       {{-100, -200}, {-110, -200}, {-110, -210}}},
      {"one row gives no line", "&DSBP;11;1;;7;;\"\"\n", {}},
      {"connection 11 drops its vertex, 16 keeps it",
       "&DSBP;11;1;;7;;\"16\"\n&DSBP;12;2;;7;;\"11\"\n&DSBP;13;3;;7;;\"4\"\n",
       {{-100, -200}, {-110, -210}}},
      {"a value that is no number drops it",
       "&DSBP;11;1;;7;;\"\"\n&DSBP;12;2;;7;;\"x\"\n"
       "&DSBP;13;3;;7;;\n",
       {{-100, -200}, {-110, -210}}},
      {"a point that is not in the file", "&DSBP;11;1;;7;;\n&DSBP;99;2;;7;;\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines->FreeAll();
    ScratchDir dir;
    std::ofstream(dir.File("b.vfk"), std::ios::binary) << PointsFile(c.rows);
    ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
    Prepare(tool.get(), dir.File("b.vfk"));
    tool->Test = true;
    tool->DoIt();
    ASSERT_EQ(tool->Error, 0);
    if (c.vertices.empty()) {
      EXPECT_EQ(lines->ElementsCount(), 0);
      continue;
    }
    ASSERT_EQ(lines->ElementsCount(), 1);
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(0));
    EXPECT_EQ(Vertices(line), c.vertices);
    EXPECT_EQ(line->Druh, 5) << "the parcel style";
    EXPECT_EQ(line->Presnost, 5) << "the last point's quality code";
  }
}

// Building outlines (OB) and other map lines (DPM) go to LIN_PARSLU in their styles, and
// only when that layer is given.
TEST_F(VfkImportTest, BuildingOutlinesAndMapLinesNeedTheirLayer) {
  // Both lines leave HP_ID blank, so neither belongs in LIN_PAR: 11 to 12 carries OB_ID 5, and 12
  // to 13 carries DPM_ID 6.
  const std::string rows = "&DSBP;11;1;5;;;\n&DSBP;12;2;5;;;\n&DSBP;12;1;;;6;\n&DSBP;13;2;;;6;\n";
  ScratchDir dir;
  std::ofstream(dir.File("o.vfk"), std::ios::binary) << PointsFile(rows);
  for (const bool with_layer : {false, true}) {
    SCOPED_TRACE(with_layer);
    // Declared before the tool, so at the end of the scope the tool is destroyed first and does
    // not outlive the layer it was given.
    ElementPtr<TPolyLineCollection> other(New<TPolyLineCollection>());
    ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
    Prepare(tool.get(), dir.File("o.vfk"));
    tool->Test = true;
    tool->Lin_BudovaGroup = 21;
    tool->Lin_DPMGroup = 22;
    if (with_layer) tool->SetLIN_PARSLU(other.get());
    tool->DoIt();
    ASSERT_EQ(tool->Error, 0);
    EXPECT_EQ(lines->ElementsCount(), 0);
    ASSERT_EQ(other->ElementsCount(), with_layer ? 2 : 0);
    if (!with_layer) continue;
    // Map lines come before building outlines.
    EXPECT_EQ(dynamic_cast<TFenraLineElement*>(other->Get(0))->Druh, 22);
    EXPECT_EQ(dynamic_cast<TFenraLineElement*>(other->Get(1))->Druh, 21);
    // The layer is emptied before the scope ends, so the tool is released by hand to keep that
    // order.
    tool.reset();
    other->FreeAll();
  }
}

TEST_F(VfkImportTest, ARecordOfNoKindIsSkipped) {
  ScratchDir dir;
  // The first record has no letter after its &. It must not end the run: the two rows after it
  // still give their line.
  std::ofstream(dir.File("k.vfk"), std::ios::binary)
      << PointsFile("&;1;2\n&DSBP;11;1;;7;;\n&DSBP;12;2;;7;;\n");
  ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
  Prepare(tool.get(), dir.File("k.vfk"));
  tool->DoIt();
  EXPECT_EQ(tool->Error, 0);
  EXPECT_EQ(lines->ElementsCount(), 1);
}

TEST_F(VfkImportTest, TestModeBuildsTheLinesOnly) {
  ElementPtr<TCreateParcelModelFromISKN> tool(New<TCreateParcelModelFromISKN>());
  Prepare(tool.get(), Fixture("vfk/grid.vfk"));
  // With the register set, an owner count of 0 can only come from test mode.
  tool->SetMajitele(owners);
  tool->Test = true;
  tool->DoIt();
  EXPECT_EQ(tool->Error, 0);
  EXPECT_EQ(lines->ElementsCount(), 24);
  EXPECT_EQ(model->ElementsCount(), 0);
  EXPECT_EQ(areas->ElementsCount(), 0);
  EXPECT_EQ(owners->ElementsCount(), 0);
}

TEST_F(VfkImportTest, WithoutARegisterPartsGetNoOwnerButTheirDeeds) {
  ASSERT_EQ(Import(Fixture("vfk/grid.vfk"), false), 0);
  Tgis_ParcelaCast* part = Parcel(600001, -1, 0)->GetPart(0);  // the building parcel
  EXPECT_EQ(part->Tgis_KatastralElement::GetMajitel(), nullptr);
  EXPECT_EQ(part->LVC, 10);
  EXPECT_EQ(part->SuperID, 2);
  // The last cell is forest land.
  EXPECT_TRUE(Parcel(600001, 9, 0)->GetPart(0)->PUPFLc);
  EXPECT_TRUE(Parcel(600001, 9, 0)->PUPFL);
  EXPECT_FALSE(Parcel(600001, 8, 0)->PUPFL);
}

// A row that ends early leaves its last columns empty: nothing of the row before shows.
TEST_F(VfkImportTest, AShortRowTakesNothingFromTheRowBefore) {
  std::string text = ScratchDir::Contents(Fixture("vfk/grid.vfk"));
  const std::string row = ";\"10\";1;1\r\n";
  const size_t at = text.find(row);
  ASSERT_NE(at, std::string::npos);
  // The row's last two columns go, so the share's denominator is empty and SuperID must be 0.
  text.replace(at, row.size(), ";\"10\"\r\n");
  ScratchDir dir;
  std::ofstream(dir.File("short.vfk"), std::ios::binary) << text;
  ASSERT_EQ(Import(dir.File("short.vfk")), 0);
  EXPECT_EQ(Parcel(600001, 2, 2)->GetPart(0)->SuperID, 0) << "not the 2 of the row before";
}

// A record of the file in one text; the file is the fixture with `from` replaced by `to`.
struct BadCase {
  const char* what;
  // The texts are Windows-1250 and are converted to ISO 8859-2, the fixture's encoding, before the
  // search. The first match in the file is the one changed.
  const char* from;
  const char* to;
  const char* says;  // in the protocol text, with the line
};

TEST_F(VfkImportTest, BadInputStopsTheRunNamingTheLine) {
  const std::string good = ScratchDir::Contents(Fixture("vfk/grid.vfk"));
  const BadCase cases[] = {
      {"a truncated block", "&K\r\n", "", "bez závěrečného záznamu &K"},
      {"an unknown block", "&DTEL;", "&DTELX;", "bez definice bloku &BTELX"},
      {"a bad number", "&DPAR;3000200000;0;600001;1;1;", "&DPAR;3000200000;0;600001;1;1x;",
       "KMENOVE_CISLO_PAR"},
      {"a quote left open", "\"30\";", "\"30;", "neuzavřené uvozovky"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    const std::string from = WinTo_8859_2(c.from), to = WinTo_8859_2(c.to);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
    // The line of the change, from 1.
    const int line = 1 + static_cast<int>(std::count(
                             text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    ScratchDir dir;
    std::ofstream(dir.File("bad.vfk"), std::ios::binary) << text;
    std::vector<std::string> protocol;
    // The hook holds a reference to this iteration's vector, so it must be removed before the
    // vector goes. The check of Import in between has to stay an EXPECT, since a failed ASSERT
    // would return with the hook still set.
    SetProtocolHook([&](const std::string& s) { protocol.push_back(s); });
    EXPECT_EQ(Import(dir.File("bad.vfk")), 1);
    SetProtocolHook(nullptr);
    ASSERT_FALSE(protocol.empty());
    EXPECT_NE(protocol.back().find(c.says), std::string::npos) << AnsiToUtf8(protocol.back());
    // A missing &K shows only at the end of the file, not where the text was changed, so this case
    // has no line to compare.
    if (std::string(c.what) != "a truncated block") {
      EXPECT_NE(protocol.back().find("řádek " + std::to_string(line) + ":"), std::string::npos)
          << AnsiToUtf8(protocol.back());
    }
    EXPECT_EQ(model->ElementsCount(), 0) << "nothing half-built";
    EXPECT_EQ(lines->ElementsCount(), 0);
    EXPECT_EQ(areas->ElementsCount(), 0);
  }
}

// Damaged copies of the fixture (cut short, bytes replaced by the format's own marks): a
// whole model or an error with nothing built, never a crash.
TEST_F(VfkImportTest, DamagedFilesGiveAModelOrAnErrorWithNothingBuilt) {
  const std::string good = ScratchDir::Contents(Fixture("vfk/grid.vfk"));
  std::mt19937 random(68);
  // The format's own marks disturb its structure more than arbitrary bytes would: \xA4 at a line
  // end joins the next line on, and a stray quote can swallow separators.
  const char marks[] = {';', '"', '\xA4', '\n', '&', '9', 'x', ' '};
  ScratchDir dir;
  for (int round = 0; round < 200; ++round) {
    std::string text = good;
    if (round % 3 == 0) text.resize(random() % text.size());
    for (int k = 0; k < 1 + round % 4; ++k)
      if (!text.empty()) text[random() % text.size()] = marks[random() % sizeof marks];
    std::ofstream(dir.File("d.vfk"), std::ios::binary | std::ios::trunc) << text;
    // What an earlier good round built has to go first, or the counts of 0 after a failed run
    // would not hold.
    model->FreeAll();
    areas->FreeAll();
    lines->FreeAll();
    const int error = Import(dir.File("d.vfk"));
    ASSERT_TRUE(error == 0 || error == 1) << round;
    if (error == 1) {
      EXPECT_EQ(model->ElementsCount(), 0) << round;
      EXPECT_EQ(lines->ElementsCount(), 0) << round;
    }
  }
}

}  // namespace
}  // namespace ulmar::test

// SMO sheets: names of model points against the column and row counted by hand from the
// sheets' S-JTSK corners, the sheet list, detail counts and neighbours across borders.
#include "cartography/sheets/smo.h"

#include "cartography/sheets/smo_sheet_list.h"
#include "cartography_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "platform/exception.h"

namespace ulmar::test {
namespace {

using SmoTest = CoordsTest;

// Sheet 24/52 spans S-JTSK Y 600000..625000, X 1040000..1060000; its north-east corner is
// (600000, 1040000). 25/52 lies west of it, 24/51 north of it.
ElementPtr<TSMO> Root() {
  // A sheet's column and row are its low S-JTSK corner divided by the sheet size: 24 * 25000 =
  // 600000 in Y and 52 * 20000 = 1040000 in X. Columns grow to the west and rows to the south.
  ElementPtr<TSMO> root(New<TSMO>());
  root->Add_SMO_50_ByName(24, 52, "AB", "Alpha");
  root->Add_SMO_50_ByName(25, 52, "CD", "Gamma");
  root->Add_SMO_50_ByName(24, 51, "EF", "Epsilon");
  return root;
}

TEST_F(SmoTest, TheSheetCornersAreTheNegatedGrid) {
  ElementPtr<TSMO> root = Root();
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  ASSERT_NE(a, nullptr);
  // Model x is -Y and model y is -X, so the western edge, Y = 25 * 25000, becomes the minimum
  // -625000.
  EXPECT_EQ(a->GetMinX(), -625000);
  EXPECT_EQ(a->GetMaxX(), -600000);
  EXPECT_EQ(a->GetMinY(), -1060000);
  EXPECT_EQ(a->GetMaxY(), -1040000);
  // Look-up by name ignores case, but look-up by abbreviation does not: "cd" misses the sheet
  // "CD".
  EXPECT_EQ(root->Get_SMO_50_ByName("GAMMA")->GetZkratka(), "CD");
  EXPECT_EQ(root->Get_SMO_50_ByAbbrev("cd"), nullptr);
}

TEST_F(SmoTest, PointsAreNamedInFiveSeries) {
  ElementPtr<TSMO> root = Root();
  // Worked for 607600, 1054100: the offsets in the sheet are 7600 and 14100, so the SMO-5 is 7600
  // / 2500 = 3 and 14100 / 2000 = 7. The SMO-10 takes the even numbers at or below these, 2-6.
  // Quarters count 1 north-west, 2 north-east, 3 south-west, 4 south-east: column 3 is in the
  // eastern half and row 7 in the southern, hence 25-4. The remainders of 100 and 100 lie in the
  // north-east quarter of the SMO-5, hence / 2.
  struct Case {
    double Y, X;  // S-JTSK
    const char *n50, *n25, *n10, *n5, *n2;
  } cases[] = {
      {603700, 1047300, "Alpha", "AB25-2", "AB 0-2", "AB 1-3", "AB 1-3 / 4"},
      {607600, 1054100, "Alpha", "AB25-4", "AB 2-6", "AB 3-7", "AB 3-7 / 2"},
      {613800, 1041500, "Alpha", "AB25-1", "AB 4-0", "AB 5-0", "AB 5-0 / 3"},
      {618800, 1051500, "Alpha", "AB25-3", "AB 6-4", "AB 7-5", "AB 7-5 / 3"},
      // Rounding before the division: 0.4 m short of the border of columns 3 and 4.
      {609999.6, 1041000, "Alpha", "AB25-2", "AB 4-0", "AB 4-0", "AB 4-0 / 4"},
      {609999.4, 1041000, "Alpha", "AB25-2", "AB 2-0", "AB 3-0", "AB 3-0 / 3"},
      // Within 0.5 m of the sheet's minimum: still column and row 9.
      {624999.7, 1059999.8, "Alpha", "AB25-3", "AB 8-8", "AB 9-9", "AB 9-9 / 3"},
      {626000, 1041000, "Gamma", "CD25-2", "CD 0-0", "CD 0-0", "CD 0-0 / 4"},
  };
  for (const Case& c : cases) {
    const double x = -c.Y, y = -c.X;
    EXPECT_EQ(root->GetSMO_50Name(x, y), c.n50) << c.Y << " " << c.X;
    EXPECT_EQ(root->GetSMO_25Name(x, y), c.n25) << c.Y << " " << c.X;
    EXPECT_EQ(root->GetSMO_10Name(x, y), c.n10) << c.Y << " " << c.X;
    EXPECT_EQ(root->GetSMO_5Name(x, y), c.n5) << c.Y << " " << c.X;
    EXPECT_EQ(root->GetSMO_2Name(x, y), c.n2) << c.Y << " " << c.X;
  }
  // The blanks are part of the expected text. This name, built from a point, has four before the
  // column, whereas GetFullName of a sheet object has two.
  EXPECT_EQ(root->GetSMO_5FullName(-607600, -1054100), "Alpha    3-7");
  EXPECT_EQ(root->GetSMO_25FullName(-607600, -1054100), "Alpha  25-4");
  EXPECT_EQ(root->GetSMO_50FullName(-607600, -1054100), "Alpha  ");
  // Off every sheet the full name is the word "Není", while the short name is empty, so callers
  // must test the two differently.
  EXPECT_EQ(root->GetSMO_50FullName(0, 0), "Není");
  EXPECT_EQ(root->GetSMO_5Name(0, 0), "");
  // On a miss the outputs are overwritten with blanks, except n25, which keeps what the caller had
  // in it. The starting value "kept" makes that visible.
  std::string n50, n25 = "kept", n10, n5, n2;
  root->GetSMONamesByCoord(0, 0, n50, n25, n10, n5, n2);
  EXPECT_EQ(n50 + n25 + n10 + n5 + n2, " kept   ");
  root->GetSMONamesByCoord(-607600, -1054100, n50, n25, n10, n5, n2);
  // On a hit these are bare parts without the abbreviation, to be joined by the caller, unlike the
  // names from GetSMO_25Name and GetSMO_2Name.
  EXPECT_EQ(n25, "4");
  EXPECT_EQ(n2, " / 2");
}

TEST_F(SmoTest, SheetsAreMadeNamedAndFound) {
  ElementPtr<TSMO> root = Root();
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  TSMO_5* five = a->Add_SMO_5_ByCR(3, 7);
  EXPECT_EQ(five->GetName(), "AB 3-7");
  EXPECT_EQ(five->GetFullName(), "Alpha  3-7");
  // Adding a sheet that exists returns the existing one, also when it is reached through the root
  // by abbreviation. An unknown abbreviation gives null and makes nothing.
  EXPECT_EQ(a->Add_SMO_5_ByCR(3, 7), five);
  EXPECT_EQ(root->Add_SMO_5_ByAbbrev(3, 7, "AB"), five);
  EXPECT_EQ(root->Add_SMO_5_ByAbbrev(3, 7, "ZZ"), nullptr);
  // Column and row count from the north-east corner, so each step lowers the maximum: -600000 -
  // 7500 = -607500 and -1040000 - 14000 = -1054000.
  EXPECT_EQ(five->GetMaxX(), -600000 - 3 * 2500.0);
  EXPECT_EQ(five->GetMaxY(), -1040000 - 7 * 2000.0);
  // Nobody added this SMO-10: it was made along with the SMO-5 3-7 that lies in it.
  TSMO_10* ten = a->Find_SMO_10_ByCR(2, 6);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->GetName(), "AB 2-6");
  EXPECT_EQ(root->GetSMO_5(-607600, -1054100), five);
  EXPECT_EQ(root->GetSMO_10(-607600, -1054100), ten);
  // GetSMO_2 finds sheets that exist, so the four quarters of the SMO-5 have to be made first.
  five->MakeDetail();
  TSMO_2* two = root->GetSMO_2(-607600, -1054100);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Cislo, 2);
  EXPECT_EQ(two->GetName(), "AB 3-7 / 2");
  EXPECT_EQ(two->GetColRowText(), "3-7 / 2");
  TSMO_25* q1 = a->Add_SMO_25_ByNo(4);
  TSMO_25* q2 = a->Add_SMO_25_ByNo(4);
  // Unlike Add_SMO_5_ByCR, adding by number does not look for an existing sheet: two calls make
  // two sheets with the same number.
  EXPECT_NE(q1, q2);
  EXPECT_EQ(q1->GetName(), "AB25-4");
  // The column and row here are those of an SMO-5. Column 3 is below 5 and row 7 is not, which
  // gives the south-eastern quarter, 4.
  EXPECT_EQ(a->Add_SMO_25_ByCR(3, 7)->Cislo, 4);
  EXPECT_EQ(root->GetSMO_25(-607600, -1054100)->Cislo, 4);
}

// Counts the spaces held in the columns of the tree. SMO-25 sheets are not among them, so a sheet
// that has just its quarters counts 0.
int SpacesIn(TSpaceTree* s) {
  int n = 0;
  for (int i = 0; i < s->GetColumnCount(); ++i) n += s->GetColumn(i)->ElementsCount();
  return n;
}

TEST_F(SmoTest, DetailCounts) {
  ElementPtr<TSMO> root = Root();
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  a->Make10Detail();
  // An SMO-10 covers 2 x 2 SMO-5 sheets, so the 10 x 10 grid of an SMO-50 gives 5 x 5 of them.
  EXPECT_EQ(SpacesIn(a), 25);
  EXPECT_EQ(a->GetColumnCount(), 5);
  for (int i = 0; i < a->GetColumnCount(); ++i)
    for (int k = 0; k < a->GetColumn(i)->ElementsCount(); ++k)
      static_cast<TSMO_10*>(a->GetColumn(i)->GetSpace(k))->MakeDetail();
  a->Make25Detail();
  TSMO_25* four = a->Find_SMO_25(4);
  ASSERT_NE(four, nullptr);
  four->Make5Detail();
  // The quarter holds its SMO-5 sheets as plain elements, not in columns, so they are reached with
  // Get. Quarter 4 is the south-eastern one: columns 0 to 4 and rows 5 to 9.
  ASSERT_EQ(four->ElementsCount(), 25);
  for (int i = 0; i < four->ElementsCount(); ++i) {
    auto* five = dynamic_cast<TSMO_5*>(four->Get(i));
    ASSERT_NE(five, nullptr);
    EXPECT_TRUE(five->Col >= 0 && five->Col <= 4 && five->Row >= 5 && five->Row <= 9);
  }
}

TEST_F(SmoTest, DetailByEntityKeepsWhatOverlapsTheArea) {
  ElementPtr<TSMO> root = Root();
  ElementPtr<TRectEntity> area(New<TRectEntity>());
  // In sheet offsets the area runs from 2000 to 3000 west and from 500 to 1000 south. It stays
  // inside SMO-10 0-0 (5000 x 4000) but crosses the border at 2500 between SMO-5 columns 0 and 1,
  // so one SMO-10 and two SMO-5 sheets are expected.
  area->SetByDoubleRect({-603000, -1041000, -602000, -1040500});
  root->Create10DetailByEntity(area.get());
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  EXPECT_EQ(SpacesIn(a), 1);
  ASSERT_NE(a->Find_SMO_10_ByCR(0, 0), nullptr);
  EXPECT_EQ(SpacesIn(root->Get_SMO_50_ByAbbrev("CD")), 0);
  root->Create5DetailByEntity(area.get());
  TSMO_10* ten = a->Find_SMO_10_ByCR(0, 0);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(SpacesIn(ten), 2);
  EXPECT_NE(ten->Find_SMO_5_ByCR(1, 0), nullptr);
  EXPECT_EQ(ten->Find_SMO_5_ByCR(0, 1), nullptr);
  root->Create5DetailByEntity(root.get());  // a rectangle entity, but no area of a sheet list
  // The area now covers the whole sheet, so the full 5 x 5 grid is there, and the SMO-10 made
  // earlier is not doubled.
  EXPECT_EQ(SpacesIn(a), 25);
}

TEST_F(SmoTest, ACopyWithDetail) {
  ElementPtr<TSMO> root = Root();
  TSMO_10* ten = root->Get_SMO_50_ByAbbrev("AB")->Add_SMO_10_ByCR(4, 6);
  ElementPtr<TMapSpace> copy(ten->GetSelfCopyWithDetail());
  auto* tenCopy = dynamic_cast<TSMO_10*>(copy.get());
  ASSERT_NE(tenCopy, nullptr);
  // The copy's own name is a single blank, while column and row are carried over. Code that needs
  // to identify a copy must use those.
  EXPECT_EQ(tenCopy->GetName(), " ");
  EXPECT_EQ(tenCopy->Col, 4);
  EXPECT_EQ(tenCopy->Row, 6);
  EXPECT_EQ(SpacesIn(tenCopy), 4);
  // The SMO-5 sheets in the copy are numbered within the SMO-50, not within the SMO-10: columns 4
  // and 5, rows 6 and 7. That is why 0-0 is not found, and why column 5 begins one sheet width,
  // 2500, west of the copy's eastern edge.
  ASSERT_NE(tenCopy->Find_SMO_5_ByCR(5, 7), nullptr);
  EXPECT_EQ(tenCopy->Find_SMO_5_ByCR(5, 7)->GetName(), "AB 5-7");
  EXPECT_EQ(tenCopy->Find_SMO_5_ByCR(0, 0), nullptr);
  EXPECT_EQ(tenCopy->Find_SMO_5_ByCR(5, 7)->GetMaxX(), ten->GetMaxX() - 2500);
}

TEST_F(SmoTest, SheetCopiesWithOneDetail) {
  ElementPtr<TSMO> root = Root();
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  // Values other than the defaults are set by hand so that the checks below prove the copies take
  // them over.
  a->Col = 3;
  a->Row = 7;
  ElementPtr<TMapSpace> tens(a->GetSelfCopyWithDetail10());
  ElementPtr<TMapSpace> quarters(a->GetSelfCopyWithDetail25());
  for (TMapSpace* copy : {tens.get(), quarters.get()}) {
    auto* sheet = dynamic_cast<TSMO_50*>(copy);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetName(), " ");
    EXPECT_EQ(sheet->GetZkratka(), "AB");
    EXPECT_EQ((std::vector<int32_t>{sheet->Col, sheet->Row}), (std::vector<int32_t>{3, 7}));
    EXPECT_EQ((std::vector<double>{sheet->GetMinX(), sheet->GetMinY(), sheet->GetMaxX(),
                                   sheet->GetMaxY()}),
              (std::vector<double>{a->GetMinX(), a->GetMinY(), a->GetMaxX(), a->GetMaxY()}));
  }
  auto* ten = static_cast<TSMO_50*>(tens.get());
  EXPECT_EQ(SpacesIn(ten), 25);
  // Each copy gets one kind of detail: this one has the SMO-10 sheets and no quarters, the other
  // the reverse.
  EXPECT_EQ(ten->Find_SMO_25(1), nullptr);
  ASSERT_NE(ten->Find_SMO_10_ByCR(8, 2), nullptr);
  EXPECT_EQ(ten->Find_SMO_10_ByCR(8, 2)->GetName(), "AB 8-2");
  // Column 8 counts in SMO-5 widths: 8 * 2500 = 20000 west of the eastern edge.
  EXPECT_EQ(ten->Find_SMO_10_ByCR(8, 2)->GetMaxX(), a->GetMaxX() - 20000);

  auto* quarter = static_cast<TSMO_50*>(quarters.get());
  EXPECT_EQ(SpacesIn(quarter), 0);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_NE(quarter->Find_SMO_25(n), nullptr) << n;
  ASSERT_NE(quarter->Find_SMO_25(3), nullptr);
  // Quarter 3 is the south-western one: it shares the sheet's minimum corner and ends half a
  // sheet, 12500, to the east.
  EXPECT_EQ(quarter->Find_SMO_25(3)->GetMinY(), a->GetMinY());
  EXPECT_EQ(quarter->Find_SMO_25(3)->GetMaxX(), a->GetMinX() + 12500);
  // The sheet copied stays without detail.
  EXPECT_EQ(SpacesIn(a), 0);
  EXPECT_EQ(a->Find_SMO_25(1), nullptr);
  EXPECT_EQ(a->GetName(), "Alpha");
}

TEST_F(SmoTest, NeighboursAcrossSheetBorders) {
  ElementPtr<TSMO> root = Root();
  TSMO_50* a = root->Get_SMO_50_ByAbbrev("AB");
  TSMO_50* c = root->Get_SMO_50_ByAbbrev("CD");
  // Left is west, which is the higher column: 25/52 lies to the left of 24/52. Top is the lower
  // row, 51.
  EXPECT_EQ(a->GetLeftMapSpace(), c);
  EXPECT_EQ(a->GetLeftMSName(), "Gamma");
  EXPECT_EQ(a->GetTopMSName(), "Epsilon");
  EXPECT_EQ(a->GetRightMapSpace(), nullptr);
  EXPECT_EQ(a->GetRightMSFullName(), "Není");
  TSMO_5* west = a->Add_SMO_5_ByCR(9, 3);
  TSMO_5* beyond = c->Add_SMO_5_ByCR(0, 3);
  // Column 9 is the last to the west, so the neighbour is column 0 of the next SMO-50 in the same
  // row, under that sheet's abbreviation.
  EXPECT_EQ(west->GetLeftMSName(), "CD 0-3");
  EXPECT_EQ(west->GetLeftMapSpace(), beyond);
  EXPECT_EQ(west->GetLeftMSFullName(), "Gamma    0-3");
  // Going north from row 0 leads to the last row of the sheet above. No SMO-5 was added to EF, so
  // the name is worked out from the position and needs no existing neighbour.
  EXPECT_EQ(a->Add_SMO_5_ByCR(3, 0)->GetTopMSName(), "EF 3-9");
  // SMO-10 sheets have even rows, so the last row above is 8 and not 9.
  EXPECT_EQ(a->Add_SMO_10_ByCR(4, 0)->GetTopMSName(), "EF 4-8");
}

TEST_F(SmoTest, TheSheetList) {
  // The first line is a title and yields no record. The two numbers may be set off by blanks or
  // tabs, then come exactly four characters of abbreviation and at most thirty of name. Blank
  // lines are skipped.
  struct Case {
    const char* text;
    std::vector<std::string> sheets;  // "col/row/abbrev/name"
  } cases[] = {
      {"Title only\n", {}},
      // Abbreviation and name as cut from their columns, blanks and all; the line end is no
      // part of them.
      {"Title\n24 52AB  Alpha\n", {"24/52/AB  /Alpha"}},
      {"Title\n\t24\t52ABCDAlpha   \n\t 5\t 7EFGHBeta\n", {"24/52/ABCD/Alpha   ", "5/7/EFGH/Beta"}},
      {"Title\r\n24 52AB  Alpha\r\n25 52CD  Gamma \r\n\r\n",
       {"24/52/AB  /Alpha", "25/52/CD  /Gamma "}},
      {"Title\n24 52AB  A name longer than thirty characters\n",
       {"24/52/AB  /A name longer than thirty char"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    ParseSmoSheetList(c.text, [&got](const TSmoSheetRecord& r) {
      got.push_back(std::to_string(r.Col) + "/" + std::to_string(r.Row) + "/" + r.Abbrev + "/" +
                    r.Name);
    });
    EXPECT_EQ(got, c.sheets) << c.text;
  }
  // Records are handed over as they are read, so the first sheet has already reached the callback
  // when the bad number throws, and the line after it is never delivered. A caller that wants all
  // or nothing must collect first.
  std::vector<int> cols;
  EXPECT_THROW(ParseSmoSheetList("T\n24 52AB  Alpha\nxx 52CD  Gamma\n26 52EF  X\n",
                                 [&cols](const TSmoSheetRecord& r) { cols.push_back(r.Col); }),
               EConvertError);
  EXPECT_EQ(cols, std::vector<int>{24});
}

TEST_F(SmoTest, MapSpacePageAndAbbreviation) {
  ElementPtr<TUserMapSpace> s(New<TUserMapSpace>());
  s->SetByDoubleRect({0, 0, 2500, 1000});
  // Without a scale the page size is 0. With one it is the ground size divided by the scale: 2500
  // / 5000 = 0.5.
  EXPECT_EQ(s->GetPageWidth(), 0);
  s->SetScale(5000);
  EXPECT_DOUBLE_EQ(s->GetPageWidth(), 0.5);
  EXPECT_DOUBLE_EQ(s->GetPageHeight(), 0.2);
  // The abbreviation is cut to four characters, the same width as in the sheet list.
  s->SetZkratka("ABCDE");
  EXPECT_EQ(s->GetZkratka(), "ABCD");
  ElementPtr<TZMSpace> zm(New<TZMSpace>());
  zm->SetScale(25000.4);
  // The fraction of the scale is dropped on the way to the ZM object, which reports a whole
  // number.
  EXPECT_EQ(zm->GetZM()->GetScale(), 25000);
  EXPECT_EQ(zm->GetZM()->GetName(), "ZM");
}

TEST_F(SmoTest, ASavedSeriesLoads) {
  ElementPtr<TSMO> saved = Root();
  saved->Get_SMO_50_ByAbbrev("AB")->Add_SMO_5_ByCR(3, 7);
  const Bytes bytes = ModelStreamBytes(saved.get(), "smo.ulm");
  ElementPtr<TElement> loadedElement(
      LoadModelStream(std::string(bytes.begin(), bytes.end()), "smo.ulm"));
  auto* loaded = dynamic_cast<TSMO*>(loadedElement.get());
  ASSERT_NE(loaded, nullptr);
  // Finding the sheet by coordinates proves more than its presence: the nested spaces and the
  // index over them must both have come back from the stream.
  TSMO_5* five = loaded->GetSMO_5(-607600, -1054100);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->Col, 3);
  EXPECT_EQ(five->Row, 7);
  EXPECT_EQ(five->GetName(), "AB 3-7");
  EXPECT_EQ(five->GetZkratka(), "AB");
  EXPECT_EQ(loaded->GetSMO_50Name(-626000, -1041000), "Gamma");
}

}  // namespace
}  // namespace ulmar::test

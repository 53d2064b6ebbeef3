// A WGS84 point named in both series through the conversion to S-JTSK: the SMO-5 name from
// the column and row of the converted grid value, and a ZM 1:10 000 name whose parsed sheet
// contains the point.
#include <cmath>

#include "cartography/geodesy/wgs84_jtsk.h"
#include "cartography/sheets/smo.h"
#include "cartography/zm/maps_zm.h"
#include "cartography_test_support.h"

namespace ulmar::test {
namespace {

using Wgs84SheetsTest = CoordsTest;

TEST_F(Wgs84SheetsTest, APointInBothSeries) {
  for (auto [lat, lon] : {std::pair{49.1951, 16.6068}, {50.0875, 14.4213}, {49.8209, 18.2625}}) {
    TMapCoord jtsk;
    ASSERT_TRUE(WGS84toJTSK(lat, lon, jtsk));
    const int col = static_cast<int>(jtsk.Y / 25000), row = static_cast<int>(jtsk.X / 20000);
    ElementPtr<TSMO> root(New<TSMO>());
    root->Add_SMO_50_ByName(col, row, "T", "Sheet");
    const double dy = jtsk.Y - col * 25000.0, dx = jtsk.X - row * 20000.0;
    // Away from the borders, where rounding could move the number.
    if (std::fmod(dy, 2500) < 1 || std::fmod(dx, 2000) < 1) continue;
    const std::string expected = "T " + std::to_string(static_cast<int>(dy / 2500)) + "-" +
                                 std::to_string(static_cast<int>(dx / 2000));
    EXPECT_EQ(root->GetSMO_5Name(-jtsk.Y, -jtsk.X), expected) << lat << " " << lon;

    const std::string zmName = GetZMName(-jtsk.Y, -jtsk.X, 10000);
    ASSERT_EQ(zmName.size(), 8u) << lat << " " << lon;
    ElementPtr<TMapsZM> zm(New<TMapsZM>());
    zm->SetMapName(zmName);
    TXY corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {zm->GetXCorn(i + 1), zm->GetYCorn(i + 1)};
    EXPECT_TRUE(InsideCorns(-jtsk.Y, -jtsk.X, corners)) << zmName;
    EXPECT_EQ(zm->GetMapName(), zmName);
  }
}

}  // namespace
}  // namespace ulmar::test

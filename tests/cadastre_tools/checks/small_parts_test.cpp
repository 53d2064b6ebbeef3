/*
 * Runs TFindParcelyNoParZar over short strips of parcel parts with known areas and checks which
 * parts it lists and what it leaves in ParZar. Touching parts of one group are measured together,
 * while a group border between them makes each stand alone. Listed parts keep ParZar false and the
 * others get it set, unless Test is on, which only lists. Each case needs its own model, because a
 * run writes to the parts.
 */
#include "cadastre_tools/checks/small_parts.h"

#include <gtest/gtest.h>

#include "strip_fixture.h"

namespace ulmar::test {
namespace {

class SmallPartsTest : public StripTest {
protected:
  std::vector<bool> ParZars() const {
    std::vector<bool> out;
    for (Tgis_ParcelaCast* p : parts) out.push_back(p->ParZar);
    return out;
  }
  std::vector<bool> Listed(TFindParcelyNoParZar& tool) const {
    std::vector<bool> out;
    for (Tgis_ParcelaCast* p : parts) out.push_back(tool.GetResult()->IndexOf(p) >= 0);
    return out;
  }
};

// The limit is 50 m2 unless a case gives its own: together the parts have 109 m2 and pass, apart
// only the 49 m2 one fails. Official areas are in hectares, so 0.004 and 0.0005 make 45 m2 and
// both are listed.
TEST_F(SmallPartsTest, ListsClustersBelowTheLeastArea) {
  struct Case {
    const char* what;
    std::vector<int> groups;
    std::vector<double> vymera;  // ha
    double min_area;
    bool test;
    std::vector<bool> listed;
    std::vector<bool> par_zar;  // afterwards; all start false
  };
  // A part of 49 m2 beside one of 60 m2.
  const Case cases[] = {
      {"one group: big enough together", {1, 1}, {0, 0}, 0, false, {0, 0}, {1, 1}},
      {"across a group border", {1, 2}, {0, 0}, 0, false, {1, 0}, {0, 1}},
      {"official areas too small together", {1, 1}, {0.004, 0.0005}, 0, false, {1, 1}, {0, 0}},
      {"an official area of 0 leaves the drawn one", {1, 1}, {0.004, 0}, 0, false, {0, 0}, {1, 1}},
      {"a negative least area lists nothing", {1, 2}, {0, 0}, -1, false, {0, 0}, {1, 1}},
      {"a larger least area", {1, 1}, {0, 0}, 120, false, {1, 1}, {0, 0}},
      {"a test changes nothing", {1, 2}, {0, 0}, 0, true, {1, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Strip({7, 60.0 / 7}, c.groups, 7);
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->SetVymera(c.vymera[i]);
    ElementPtr<TFindParcelyNoParZar> tool(New<TFindParcelyNoParZar>());
    tool->MinArea = c.min_area;
    tool->Test = c.test;
    auto* input = New<TEntity>();
    for (Tgis_ParcelaCast* p : parts) input->AddElement(p);
    tool->SetInput(input);
    tool->DoIt();
    EXPECT_EQ(Listed(*tool), c.listed);
    EXPECT_EQ(ParZars(), c.par_zar);
    EXPECT_EQ(tool->GetOutput(), tool->GetResult());
    EXPECT_EQ(tool->GetResult()->GetName(), "PARZAR-");
    if (c.min_area == 0) {
      EXPECT_EQ(tool->MinArea, 50.0);
    }
    tool.reset();
    input->Free();
    model->Free();
    model = New<Tgis_ParcelModel>();
    territory = model->CreateKatastrCislo(1);
    // Strip appends to both vectors but reads verticals from index 0, so leftovers would give the
    // next strip old lines.
    parts.clear();
    verticals.clear();
  }
}

TEST_F(SmallPartsTest, AnIslandIsBorderedByGroupBordersOnly) {
  Strip({10, 10, 10}, {1, 2, 2}, 10);
  ElementPtr<TFindParcelyNoParZar> tool(New<TFindParcelyNoParZar>());
  EXPECT_TRUE(tool->IsIslandArea(parts[0]));
  EXPECT_FALSE(tool->IsIslandArea(parts[1]));
  EXPECT_TRUE(tool->IsIslandArea(territory->CreateParcelaCislo(9, 0, nullptr)->CreateParCast()));
}

}  // namespace
}  // namespace ulmar::test

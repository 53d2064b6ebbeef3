// A forest built from layers against the one the forest-plan loader reads from the same
// plan: the same units, names, rectangles and areas, holes and enclaves included.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "exchange/forest_plan/lhc_xml_loader.h"
#include "forest_layers.h"
#include "forest_tools_test.h"
#include "platform/text/text_case.h"

namespace ulmar::test {
namespace {

struct Plan {
  std::vector<AreaRecord> records;  // in the model's axes
  std::string xml;
};

// A square of world corners (px, py) .. (px + s, py + s) as "Y$X" vertices.
std::string Ring(double px, double py, double s) {
  std::string out = "<L>";
  const double points[][2] = {{px, py}, {px + s, py}, {px + s, py + s}, {px, py + s}, {px, py}};
  for (const auto& p : points)
    out += "<B S=\"" + std::to_string(p[1]) + "$" + std::to_string(p[0]) + "\"/>";
  return out + "</L>";
}

// Compartments of four sub-compartments of five stands of five groups, on a grid of
// squares; the first group has a hole holding an enclave of a compartment of its own.
Plan MakePlan(int compartments) {
  const double side = 50, origin = 1000;
  Plan plan;
  plan.xml = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<LHC LHC_KOD=\"216401\">\r\n";
  int k = 0;
  auto square = [&](int n, double& px, double& py) {
    px = origin + (n % 40) * side;
    py = origin + (n / 40) * side;
  };
  for (int odd = 1; odd <= compartments; ++odd) {
    plan.xml += "<ODD ODD=\"" + std::to_string(odd) + "\">";
    for (char dil = 'a'; dil <= 'd'; ++dil) {
      plan.xml += std::string("<DIL DIL=\"") + dil + "\">";
      for (int por = 1; por <= 5; ++por) {
        plan.xml += "<POR POR=\"" + std::to_string(por) + "\">";
        for (int psk = 1; psk <= 5; ++psk, ++k) {
          double px, py;
          square(k, px, py);
          AreaRecord r{
              -px - side,          -py - side,         side, 216401, odd, std::string(1, dil),
              std::to_string(por), std::to_string(psk)};
          std::string rings = Ring(px, py, side);
          if (k == 0) {
            rings += Ring(px + 15, py + 15, 20);
            r.hole_x = -px - 35;
            r.hole_y = -py - 35;
            r.hole_side = 20;
          }
          plan.records.push_back(r);
          plan.xml += "<PSK PSK=\"" + std::to_string(psk) + "\"><PSK_OBRAZ><P>" + rings +
                      "</P></PSK_OBRAZ></PSK>";
        }
        plan.xml += "</POR>";
      }
      plan.xml += "</DIL>";
    }
    plan.xml += "</ODD>\r\n";
  }
  // The enclave in the first group's hole.
  double px, py;
  square(0, px, py);
  plan.xml += "<ODD ODD=\"900\"><DIL DIL=\"a\"><POR POR=\"1\"><PSK PSK=\"1\"><PSK_OBRAZ><P>" +
              Ring(px + 15, py + 15, 20) + "</P></PSK_OBRAZ></PSK></POR></DIL></ODD>\r\n</LHC>\r\n";
  plan.records.push_back(AreaRecord{-px - 35, -py - 35, 20, 216401, 900, "a", "1", "1"});
  return plan;
}

double ShapeArea(Tgis_ForestUnit* unit) {
  auto* area = dynamic_cast<TAreaElement*>(unit->GetGeometry());
  return area ? std::fabs(area->GetArea()) : 0;
}

TEntity* ItemsOf(TElement* e) {
  if (auto* model = dynamic_cast<Tgis_ForestModel*>(e)) return model;
  if (auto* unit = dynamic_cast<Tgis_ItemsForestUnit*>(e)) return unit->GetItems();
  return nullptr;
}

// Every unit of `left` has its twin in `right` by class and name, with the same rectangle
// and area, down the whole tree; the counts match at every level. The number of units.
int CompareUnits(TElement* left, TElement* right, const std::string& path) {
  TEntity* a = ItemsOf(left);
  TEntity* b = ItemsOf(right);
  if (!a || !b) {
    EXPECT_EQ(a == nullptr, b == nullptr) << path;
    return 0;
  }
  EXPECT_EQ(a->ElementsCount(), b->ElementsCount()) << path;
  int units = 0;
  for (int i = 0; i < a->ElementsCount(); ++i) {
    auto* x = dynamic_cast<Tgis_ForestUnit*>(a->Get(i));
    if (!x) continue;
    Tgis_ForestUnit* y = nullptr;
    for (int j = 0; j < b->ElementsCount() && !y; ++j) {
      auto* candidate = dynamic_cast<Tgis_ForestUnit*>(b->Get(j));
      if (candidate && candidate->ClassType() == x->ClassType() &&
          SameText(candidate->GetName(), x->GetName()))
        y = candidate;
    }
    const std::string here = path + "/" + x->GetName();
    if (!y) {
      ADD_FAILURE() << "missing from layers: " << here;
      continue;
    }
    EXPECT_EQ(x->GetMinX(), y->GetMinX()) << here;
    EXPECT_EQ(x->GetMinY(), y->GetMinY()) << here;
    EXPECT_EQ(x->GetMaxX(), y->GetMaxX()) << here;
    EXPECT_EQ(x->GetMaxY(), y->GetMaxY()) << here;
    EXPECT_EQ(ShapeArea(x), ShapeArea(y)) << here;
    units += 1 + CompareUnits(x, y, here);
  }
  return units;
}

class ModelComparison : public ForestToolsTest {
protected:
  void TearDown() override {
    layers.reset();
    if (loaded) loaded->FreeAll();
    loaded.reset();
    ForestToolsTest::TearDown();
  }
  void Load(const std::string& file) {
    loaded.reset(New<Tgis_ForestModel>());
    layers.reset(New<TOwnerEntity>());
    ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
    loader->SetNoProgress(true);
    loader->FileName = file;
    loader->SetLHCModel(loaded.get());
    loader->SetLayers(layers.get());
    loader->DoIt();
  }
  void Compare(const Plan& plan, int groups) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("forest_plan_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(groups) + ".xml");
    std::ofstream(file, std::ios::binary) << plan.xml;
    Load(file.string());
    std::filesystem::remove(file);
    ElementPtr<Tgis_ForestModel> built(New<Tgis_ForestModel>());
    BuildForest(built.get(), plan.records);
    const int units = CompareUnits(loaded.get(), built.get(), "");
    EXPECT_EQ(static_cast<int>(plan.records.size()), groups);
    EXPECT_GT(units, groups);
    EXPECT_EQ(loaded->GetMinX(), built->GetMinX());
    EXPECT_EQ(loaded->GetMaxY(), built->GetMaxY());
    built->FreeAll();
  }
  ElementPtr<Tgis_ForestModel> loaded;
  ElementPtr<TOwnerEntity> layers;
};

// The sample forest: its stand groups in a shapefile and its roads in a block, read by the
// layer script, against its forest-plan file.
TEST_F(ModelComparison, TheSampleForestFromItsLayersEqualsItsPlan) {
  const std::string dir = std::string(ULMAR_SAMPLES) + "/les";
  // The shapefile's fields are read through the register of the world's objects.
  CreateWorld();
  Load(dir + "/plan.xml");
  ElementPtr<Tgis_ForestModel> built(New<Tgis_ForestModel>());
  ElementPtr<TRectEntity> roads(New<TRectEntity>());
  ElementPtr<TCreateForestModel> tool(New<TCreateForestModel>());
  SetStandGroupNames(tool.get());
  tool->Comment = "Les";
  tool->Directory = dir;
  tool->SetForestModel(built.get());
  tool->SetLinesLayer(roads.get());
  ElementPtr<TStringListElement> lines(New<TStringListElement>());
  lines->AddNameString("ARE", "porosty.shp");
  lines->AddNameString("LIN", "cesty.BLK");
  tool->SetDataModel(lines.get());
  tool->DoIt();
  EXPECT_EQ(tool->Error, 0);
  EXPECT_EQ(roads->ElementsCount(), 2);
  EXPECT_EQ(CompareUnits(loaded.get(), built.get(), ""), 1 + 1 + 1 + 1 + 2 + 5);
  tool.reset();
  built->FreeAll();
  FreeWorld();
}

TEST_F(ModelComparison, ASmallPlanFromLayersEqualsTheLoadedOne) { Compare(MakePlan(1), 101); }

TEST_F(ModelComparison, APlanOfAThousandStandGroupsFromLayersEqualsTheLoadedOne) {
  Compare(MakePlan(10), 1001);
}

}  // namespace
}  // namespace ulmar::test

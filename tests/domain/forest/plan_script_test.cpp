// A line script builds a small plan and a cadastre, links them and reads through the link;
// the whole data entity is saved in the model stream and loads back equal.
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_model.h"
#include "domain_test_support.h"
#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/compare/compare_model.h"
#include "platform/numbers/float_text.h"
#include "script/script_classes.h"
#include "support/script_run_test.h"

namespace ulmar::test {
namespace {

// Runs a script that builds a forest plan, a cadastre and a list of owners under one root, links
// them and reads values across the links. The root is then saved to bytes, loaded as a second tree
// and compared with the first, and the links are followed again in the loaded tree through direct
// calls. The script depends on its order: variables are declared before use, and a unit has to be
// made current before a path such as ActualSkupina can reach it. Later runs go on with the root
// and the current units the first one left.
class PlanScript
    : public ScriptRunTest<PackageTest<RegisterGeometryClasses, RegisterDomainClasses,
                                       RegisterScriptClasses, RegisterExchangeClasses>> {
protected:
  PlanScript() : ScriptRunTest("DATA") {}
};

// Lines that give the unit at `path` a square area of `side` metres at (x, y).
std::vector<std::string> SquareArea(const std::string& path, int x, int y, int side) {
  // The lines use the variables A and V, so the script must have declared both before them.
  std::vector<std::string> lines{"A = CREATE(TAreaElement, a)"};
  // The fifth corner repeats the first to close the ring, and the order is clockwise.
  const int corners[5][2] = {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}};
  for (const auto& c : corners) {
    // Each corner gets a coordinate of its own, because the area takes V in as an element and
    // keeps it.
    lines.push_back("V = CREATE(T2DCoordinate, v)");
    lines.push_back("V.X = '" + std::to_string(c[0]) + "'");
    lines.push_back("V.Y = '" + std::to_string(c[1]) + "'");
    lines.push_back("A.NextElement = V");
  }
  // The area is handed to the unit last, when its ring is complete.
  lines.push_back(path + ".Geometry = A");
  return lines;
}

TEST_F(PlanScript, BuildLinkReadSaveAndLoad) {
  std::vector<std::string> lines{
      "V:T2DCoordinate",
      "A:TAreaElement",
      "K:Tgis_Katastr",
      "G:Tgis_SkupinaParcel",
      "P:Tgis_Parcela",
      "C:Tgis_ParcelaCast",
      "M:Tgis_Majitel",
      "ACTIVEELEMENT.CREATEELEMENT(Tgis_ForestModel, LHC)",
      "ACTIVEELEMENT.CREATEELEMENT(Tgis_ParcelModel, PARCELY)",
      "ACTIVEELEMENT.CREATEELEMENT(Tgis_Majitele, MAJITELE)",
      // The plan, walked down by number and name.
      "ACTIVEELEMENT.LHC.AutoCreate = 'TRUE'",
      "ACTIVEELEMENT.LHC.LHC_Cislo = '5'",
      "ACTIVEELEMENT.LHC.LS_Cislo = '1'",
      "ACTIVEELEMENT.LHC.Oddeleni_Cislo = '12'",
      "ACTIVEELEMENT.LHC.Dilec_Name = 'A'",
      "ACTIVEELEMENT.LHC.Porost_Name = '1'",
      "ACTIVEELEMENT.LHC.Skupina_Name = '1a'",
  };
  auto add = [&lines](const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  // The area goes to the group that is current at this point of the script, which is 1a: 100 x 100
  // m, 1 hectare.
  add(SquareArea("ACTIVEELEMENT.LHC.ActualSkupina", -700000, -1100000, 100));
  // AutoCreate is still on, so this makes group 1b in the same stand and makes it current for the
  // next square of 50 x 50 m, 0.25 hectare.
  add({"ACTIVEELEMENT.LHC.Skupina_Name = '1b'"});
  add(SquareArea("ACTIVEELEMENT.LHC.ActualSkupina", -699900, -1100000, 50));
  // Division A is already current and stays so. Stand 2 and its group are new, and the square of
  // 200 x 200 m adds 4 hectares.
  add({"ACTIVEELEMENT.LHC.Dilec_Name = 'A'", "ACTIVEELEMENT.LHC.Porost_Name = '2'",
       "ACTIVEELEMENT.LHC.Skupina_Name = '1'"});
  add(SquareArea("ACTIVEELEMENT.LHC.ActualSkupina", -699800, -1100000, 200));
  // The territory is added first and then picked by its number, since ActualKatastr is used right
  // after. Parcel P goes into the territory and also into group G, and M goes into the owners'
  // list before P refers to it. Stand 2 and its group are current at the end, and the later reads
  // start from them.
  add({
      // The cadastre: a territory, a group with its title deed, a parcel with a part and its
      // owner.
      "K = CREATE(Tgis_Katastr, k)",
      "K.Cislo = '600001'",
      "K.Nazev = 'Horní Les'",
      "ACTIVEELEMENT.PARCELY.NextElement = K",
      "ACTIVEELEMENT.PARCELY.Katastr_Cislo = '600001'",
      "G = CREATE(Tgis_SkupinaParcel, g)",
      "G.Cislo = '1'",
      "G.Comment = 'LV 401'",
      "ACTIVEELEMENT.PARCELY.ActualKatastr.NextSkupinaParcel = G",
      "P = CREATE(Tgis_Parcela, p)",
      "P.Name = '100/2'",
      "P.LV = '401'",
      "ACTIVEELEMENT.PARCELY.ActualKatastr.NextParcela = P",
      "G.NextParcela = P",
      "C = CREATE(Tgis_ParcelaCast, c)",
      "P.NextElement = C",
      "M = CREATE(Tgis_Majitel, m)",
      "M.Cislo = '31234'",
      "M.Jmeno = 'Jan'",
      "M.Prijmeni = 'Novák'",
      "ACTIVEELEMENT.MAJITELE.NextElement = M",
      "P.Majitel = M",
      // Both stands lie on the group's land.
      "ACTIVEELEMENT.LHC.Porost_Name = '1'",
      "ACTIVEELEMENT.LHC.ActualPorost.SkupinaParcel = G",
      "ACTIVEELEMENT.LHC.Porost_Name = '2'",
      "ACTIVEELEMENT.LHC.ActualPorost.SkupinaParcel = G",
      "ACTIVEELEMENT.LHC.Skupina_Name = '1'",
      "ACTIVEELEMENT.LHC.ActualSkupina.MAJ_Name",
  });
  // Only the last line names a property without writing it, so the whole script gives one text. It
  // is reached from the stand group through its stand's link, the parcel group and the parcel to
  // the owner.
  EXPECT_EQ(Run(lines), (std::vector<std::string>{"Jan Novák"}));
  EXPECT_EQ(Run({"ACTIVEELEMENT.LHC.ActualSkupina.VLASTNIK"}), (std::vector<std::string>{"31234"}));
  // The expected text is made with FloatToStr, so the check does not fix a decimal sign of its
  // own.
  EXPECT_EQ(Run({"ACTIVEELEMENT.LHC.ActualDilec.Plocha"}),
            (std::vector<std::string>{FloatToStr(5.25)}))
      << "1 + 0.25 + 4 hectares, summed through the stands";
  EXPECT_EQ(Run({"ACTIVEELEMENT.LHC.ActualSkupina.LV"}), (std::vector<std::string>{"401"}))
      << "the title deed of the group's first parcel";
  EXPECT_EQ(Run({"ACTIVEELEMENT.PARCELY.ActualKatastr.SkupinyParcel.Count"}),
            (std::vector<std::string>{"1"}));

  const Bytes bytes = ModelStreamBytes(root, "data.ulm");
  // The text is built from a pair of iterators, so zero bytes in the stream do not cut it short.
  ElementPtr<TElement> loaded(LoadModelStream(std::string(bytes.begin(), bytes.end()), "data.ulm"));
  ASSERT_NE(loaded, nullptr);
  ElementPtr<TCompareModel> compare = MakeElement<TCompareModel>();
  // The way of matching is chosen before the models are set. No separate call starts the
  // comparison: the count is read right after the second model is given.
  compare->CompareType = ctCompareNameAndClass;
  compare->SetModel1(root);
  compare->SetModel2(loaded.get());
  EXPECT_EQ(compare->Differences, 0);
  // The links and owners came back as links and owners.
  auto* entity = static_cast<TEntity*>(loaded.get());
  auto* forest =
      static_cast<Tgis_ForestModel*>(entity->FindElementClass(Tgis_ForestModel::StaticClass()));
  ASSERT_NE(forest, nullptr);
  // The group exists in the loaded plan, so the call finds it and makes it current. Had it been
  // lost, a new and unlinked group would be made here, and the owner check below would fail.
  forest->CreateSkupina(5, 1, 12, "A", "1", "1a");
  Tgis_PorostniSkupina* g = forest->GetActualSkupina();
  ASSERT_NE(g, nullptr);
  // Group 1a was never linked itself; the owner is found through the link of stand 1.
  EXPECT_EQ(g->GetVLASTNIK(), 31234);
  EXPECT_EQ(g->GetSK_PARC(), 1);
  EXPECT_DOUBLE_EQ(g->Get_Dilec()->GetPlocha(), 5.25);
  auto* parcels =
      static_cast<Tgis_ParcelModel*>(entity->FindElementClass(Tgis_ParcelModel::StaticClass()));
  Tgis_Katastr* k = parcels->GetKatastrCislo(600001);
  ASSERT_NE(k, nullptr);
  // The script wrote the name "100/2", which is looked up here as number 100 and subdivision 2.
  Tgis_Parcela* p = k->GetParcelaCislo(100, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSkupinaParcel()->Comment, "LV 401");
  EXPECT_EQ(p->GetMajitel()->GetFullName(), "Jan Novák");
  // The two entries are stands 1 and 2, both linked to the group by the script.
  EXPECT_EQ(p->GetSkupinaParcel()->GetPorosty()->ElementsCount(), 2);
}

}  // namespace
}  // namespace ulmar::test

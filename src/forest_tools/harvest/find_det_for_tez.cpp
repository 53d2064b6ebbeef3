/*
 * Gives the user areas among TEZ's elements the stand group that the quadtree search over DET's
 * children returns for their reference point. The tree is built once and one finder is reused:
 * each area sets its X and Y, runs it and reads the output. Both entities must be set, or the run
 * ends with a message before anything is indexed.
 */
#include "forest_tools/harvest/find_det_for_tez.h"

#include <string>

#include "domain/forest/extra_elements.h"
#include "geometry/index/qtree_tools.h"
#include "model/classes/class_definition.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindDETforTEZ, "finddetfortez")

void TFindDETforTEZ::DoIt() {
  TTool::DoIt();
  TEntity* det = GetDET();
  TEntity* tez = GetTEZ();
  if (!det || !tez) {
    ShowMessage("Chybí jedna z vrstev DET nebo TEZ");
    return;
  }
  ElementPtr<TRectEntityQTree> tree(IndexChildren(det, "REQT", true));
  ElementPtr<TFindRectEntityInQTreeByXY> finder(New<TFindRectEntityInQTreeByXY>());
  finder->SetInput(tree.get());
  StartProgress("Zařazování těžebních ploch ke skupinám", 0, tez->GetLastIndex());
  SetProgressText("0/0");
  int assigned = 0;
  for (int i = 0; i < tez->ElementsCount(); ++i) {
    SetProgress(i);
    auto* area = dynamic_cast<Tgis_UserAreaElement*>(tez->Get(i));
    if (!area) continue;
    finder->X = area->GetRefX();
    finder->Y = area->GetRefY();
    finder->DoIt();
    auto* group = dynamic_cast<Tgis_PorostniSkupina*>(finder->GetOutput());
    // An area with no group found at its point keeps whatever group it had.
    if (!group) continue;
    area->Set_Skupina(group);
    ++assigned;
    // Assigned areas against elements passed, skipped ones included: when the seventh element is
    // the third hit, the text is 3/7.
    SetProgressText(std::to_string(assigned) + "/" + std::to_string(i + 1));
    Application().ProcessMessages();
  }
}

void TFindDETforTEZ::DescribeProperties(PropertyBuilder<TFindDETforTEZ>& b) {
  b.Element<TEntity>("DET", &TFindDETforTEZ::GetDET, &TFindDETforTEZ::SetDET);
  b.Element<TEntity>("TEZ", &TFindDETforTEZ::GetTEZ, &TFindDETforTEZ::SetTEZ);
}

}  // namespace ulmar

/*
 * Collects the areas that have a line of the wanted accuracy code on their boundary. DoIt hands
 * each element to HasLineOfAccuracy, which breaks its geometry into lines and searches the owners
 * of each line for a carrier in the layer Lines. The first match settles the element. The result
 * is set as Output before the walk and fills up while it runs.
 */
#include "cadastre_tools/checks/line_accuracy.h"

#include "exchange/sister/fenra_elements.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/layers/geometry_elements.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindAreasWithLinePresnost, "findareaswithlinepresnost")

namespace {
constexpr int kMessageStep = 50;
}  // namespace

// An element that holds no geometry answers false.
bool TFindAreasWithLinePresnost::HasLineOfAccuracy(TElement* element) {
  auto* holder = dynamic_cast<TGeometryElement*>(element);
  if (!holder || holder->GetNoGeometry()) return false;
  ElementPtr<TLineExtractor> extract(New<TLineExtractor>());
  // DoIt already shows the progress of the whole walk, so the extractor, run once for each element
  // with geometry, shows none.
  extract->SetNoProgress(true);
  extract->SetInput(holder->GetGeometry());
  extract->DoIt();
  auto* lines = dynamic_cast<TEntity*>(extract->GetLines());
  for (int i = 0; lines && i < lines->ElementsCount(); ++i) {
    TElement* line = lines->Get(i);
    for (int j = 0; j < line->GetOwnersCount(); ++j) {
      auto* carrier = dynamic_cast<TFenraLineElement*>(line->GetOwnerEntity(j));
      // One carrier must meet both conditions: a line with the right code in another layer does
      // not count.
      if (carrier && carrier->IsMyOwner(GetLines()) && carrier->Presnost == Presnost) return true;
    }
  }
  return false;
}

void TFindAreasWithLinePresnost::DoIt() {
  TTool::DoIt();
  TEntity* areas = GetAreas();
  if (!areas || !GetLines()) return;
  TRectEntity* result =
      HeldChild<TRectEntity>(result_, ("ATR_PUV " + std::to_string(Presnost)).c_str());
  SetOutput(result);
  StartProgress(Comment, 0, areas->GetLastIndex());
  const ProgressScope end(this, true);
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    // With 120 elements this reports at 0, 50 and 100; a hit below also lets messages through.
    if (i % kMessageStep == 0) {
      SetProgress(i);
      Application().ProcessMessages();
    }
    TElement* element = areas->Get(i);
    if (!HasLineOfAccuracy(element)) continue;
    // An element listed twice in Areas enters the result once.
    if (result->IndexOf(element) < 0) result->AddAndUpdateRect(element);
    SetProgressText(std::to_string(result->ElementsCount()) + "/" +
                    std::to_string(areas->ElementsCount()));
    Application().ProcessMessages();
  }
}

void TFindAreasWithLinePresnost::DescribeProperties(
    PropertyBuilder<TFindAreasWithLinePresnost>& b) {
  using C = TFindAreasWithLinePresnost;
  b.Element<TEntity>("Areas", &C::GetAreas, &C::SetAreas);
  b.Element<TEntity>("Lines", &C::GetLines, &C::SetLines);
  b.Integer("Presnost", &C::Presnost, &C::Presnost);
  b.String("Comment", &C::Comment, &C::Comment);
}

}  // namespace ulmar

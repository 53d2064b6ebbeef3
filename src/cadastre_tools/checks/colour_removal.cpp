/*
 * Frees the parcels whose colour equals AreaColor and then the lines left without an area. The
 * order of the two passes matters: the second asks AreasOfLine of each line it reaches, so the
 * parcels must be gone by then. Both passes share one progress display, with a new maximum and a
 * fresh count of removals for the lines.
 */
#include "cadastre_tools/checks/colour_removal.h"

#include "domain/cadastre/cadastral_elements.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/borders/layer_borders.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTestTool, "testtool")

namespace {
constexpr int kMessageStep = 50;
}  // namespace

void TTestTool::DoIt() {
  TTool::DoIt();
  TEntity* areas = GetAreasEntity();
  TEntity* lines = GetLinesEntity();
  if (!areas || !lines || areas->ElementsCount() == 0) return;
  StartProgress("Rušení parcel se špatnou barvou", 0, areas->GetLastIndex());
  const ProgressScope end(this, true);
  int removed = 0;
  int walked = 0;
  // Walked from the end, so the indexes still to be visited hold even when a freed parcel leaves
  // the list.
  for (int i = areas->ElementsCount() - 1; i >= 0; --i) {
    ++walked;
    auto* parcel = dynamic_cast<Tgis_Parcela*>(areas->Get(i));
    if (!parcel) continue;
    if (parcel->Barva == AreaColor) {
      parcel->Free();
      ++removed;
    }
    SetProgress(walked);
    SetProgressText("plochy " + std::to_string(i) + "/" + std::to_string(removed));
    if (i % kMessageStep == 0) Application().ProcessMessages();
  }
  if (lines->ElementsCount() == 0) return;
  SetMaxProgress(lines->GetLastIndex());
  removed = 0;
  for (int i = lines->ElementsCount() - 1; i >= 0; --i) {
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    if (!line) break;
    // A line that still bounds at least one area stays, so a border shared with a parcel of
    // another colour survives.
    if (!AreasOfLine(line->GetGeometry()).empty()) continue;
    line->Free();
    ++removed;
    SetProgressText("linie " + std::to_string(i) + "/" + std::to_string(removed));
  }
}

void TTestTool::DescribeProperties(PropertyBuilder<TTestTool>& b) {
  using C = TTestTool;
  b.Element<TEntity>("AreasEntity", &C::GetAreasEntity, &C::SetAreasEntity);
  b.Element<TEntity>("LinesEntity", &C::GetLinesEntity, &C::SetLinesEntity);
  b.Integer("AreaColor", &C::AreaColor, &C::AreaColor);
}

}  // namespace ulmar

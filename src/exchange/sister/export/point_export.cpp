/*
 * Writes the point objects of the input to a block, each followed by its attribute record through
 * ExportObject, and then has the attribute tables put in place.
 */
#include "exchange/sister/export/point_export.h"

#include "exchange/sister/block_writer.h"
#include "exchange/sister/fenra_elements.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportPointsToFenra, "ExpPoints")

void TExportPointsToFenra::DoIt() {
  TTool::DoIt();
  auto* points = dynamic_cast<TEntity*>(GetInput());
  if (!points || BlockName.empty()) return;
  HourglassCursor hourglass;
  ExportPoints(points);
  FinishTables();
}

void TExportPointsToFenra::ExportPoints(TEntity* points) {
  ElementPtr<TFenraPointWriter> writer(New<TFenraPointWriter>());
  try {
    writer->Open(BlockName, true);
  } catch (const Exception& e) {
    PostProtocolText(BlockName + ": " + e.what());
    return;
  }
  StartProgress("Export bodu do " + BlockName, 0, points->ElementsCount());
  for (int i = 0; i < points->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    auto* point = dynamic_cast<TFenraPointElement*>(points->Get(i));
    if (!point) continue;
    // Other children count too: line, point, point gives the points 2 and 3, unlike the gapless
    // numbers of exported lines.
    point->ID = i + 1;
    // Comes before both writes, so that whatever the handler changes in the point reaches the
    // block and the table.
    DoBeforeExport(point);
    writer->WritePoint(point);
    ExportObject(point);
  }
  EndProgress();
}

}  // namespace ulmar

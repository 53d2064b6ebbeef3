/*
 * Numbers the line objects of the input, finds their neighbours at both ends and writes them to a
 * block with their attribute records. TExportLinesToFenra first runs TPrepareExportLinesToFenra on
 * the same input, because a connection record holds the neighbours' numbers. Each line then goes
 * to the block writer and on to ExportObject, and FinishTables closes the run.
 */
#include "exchange/sister/export/line_export.h"

#include "exchange/sister/block_writer.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/topology/nodes.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPrepareExportLinesToFenra, "ExpLines")
ULMAR_DEFINE_CLASS(TExportLinesToFenra, "ExpLines")

namespace {

// The neighbour's number and the branch's flag; none leaves the entry as it is.
void SetLink(TDrziSeLink& link, TNodeBranch* branch, TEntity* lines) {
  TPolyLineElement* polyline = branch ? branch->GetLine() : nullptr;
  if (!polyline) return;
  // Looks only for an owner that belongs to the exported lines: a number from any other line
  // object would point to the wrong line in the new block.
  auto* neighbour = dynamic_cast<TFenraLineElement*>(
      polyline->FindClassWithOwnerInOwners(TFenraLineElement::StaticClass(), lines));
  if (!neighbour) return;
  link = {neighbour->ID, branch->GetLineBegin()};
}

}  // namespace

void TPrepareExportLinesToFenra::FillEnd(TFenraLineElement* line, bool begin, TEntity* lines) {
  auto* polyline = dynamic_cast<TPolyLineElement*>(line->GetGeometry());
  TNode* node = nullptr;
  TNodeBranch* branch = nullptr;
  GiveNodeBranchForLine(polyline, begin, node, branch);
  // An end without a node keeps its "no neighbour" entries, which DoIt has set beforehand.
  if (!node || !branch) return;
  TDrziSe& d = line->DrziSe;
  // Entries: start right, end left, start left, end right.
  SetLink(d.Links[begin ? 0 : 3], node->GetNextBranchRight(branch), lines);
  SetLink(d.Links[begin ? 2 : 1], node->GetNextBranchLeft(branch), lines);
}

void TPrepareExportLinesToFenra::DoIt() {
  TTool::DoIt();
  auto* lines = dynamic_cast<TEntity*>(GetInput());
  if (!lines) return;
  int32_t id = 0;
  // All numbers are given before the first link is made, since a line can have a later one as
  // neighbour. Other children take no number: line, point, line gives 1 and 2.
  for (int i = 0; i < lines->ElementsCount(); ++i)
    if (auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i))) line->ID = ++id;
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    if (!line) continue;
    line->DrziSe = NedrziSe;
    if (NoTopology) continue;
    FillEnd(line, true, lines);
    FillEnd(line, false, lines);
  }
  SetOutput(lines);
}

void TPrepareExportLinesToFenra::DescribeProperties(
    PropertyBuilder<TPrepareExportLinesToFenra>& b) {
  using T = TPrepareExportLinesToFenra;
  b.Boolean("NoTopology", &T::NoTopology, &T::NoTopology);
}

void TExportLinesToFenra::DoIt() {
  TTool::DoIt();
  auto* lines = dynamic_cast<TEntity*>(GetInput());
  if (!lines || BlockName.empty()) return;
  {
    ElementPtr<TPrepareExportLinesToFenra> prepare(New<TPrepareExportLinesToFenra>());
    prepare->NoTopology = NoTopology;
    prepare->SetInput(lines);
    prepare->DoIt();
  }
  ElementPtr<TFenraLinWriter> writer(New<TFenraLinWriter>());
  try {
    // If the block can't be opened, the export ends here, before any attribute table is made.
    writer->Open(BlockName, true);
  } catch (const Exception& e) {
    PostProtocolText(BlockName + ": " + e.what());
    return;
  }
  writer->NoTopology = NoTopology;
  // The same rule as in UseExportDBFClass, so block and attribute table agree on the kind.
  if (JedenDruh >= 1) writer->Druh = static_cast<int16_t>(JedenDruh);
  const int count = lines->ElementsCount();
  StartProgress("Export linií do " + BlockName, 0, count);
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    if (!line) continue;
    writer->WriteLin2(line);
    ExportObject(line);
  }
  SetProgressText("Konec exportu ...");
  EndProgress();
  // The block writer is released before FinishTables, which may put up a message box.
  writer.reset();
  FinishTables();
}

void TExportLinesToFenra::DescribeProperties(PropertyBuilder<TExportLinesToFenra>& b) {
  using T = TExportLinesToFenra;
  b.Boolean("NoTopology", &T::NoTopology, &T::NoTopology);
}

}  // namespace ulmar

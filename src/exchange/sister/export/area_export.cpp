/*
 * Writes an area layer to a block, boundary lines first, then areas. Before that a preparing tool
 * assigns the area numbers afresh, gives areas inside a hole their parent's number and extracts
 * the boundary lines when the caller set none. Both writing passes read these numbers back from
 * ID, so they need the preparation to have run over the same area list. Shared polylines tie it
 * all together: the shapes that own one tell which areas lie on its two sides. The derived
 * exporter replaces the attribute step, taking values from another layer's areas under each
 * object's reference point.
 */
#include "exchange/sister/export/area_export.h"

#include <set>
#include <unordered_set>
#include <vector>

#include "exchange/sister/block_writer.h"
#include "exchange/sister/export/boundary_lines.h"
#include "exchange/sister/export/dbf_export.h"
#include "exchange/sister/export/line_export.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"
#include "exchange/table/table_definitions.h"
#include "geometry/index/qtree.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/world_hooks.h"
#include "model/values/property_elements.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPrepareExportAreasToFenra, "ExpAreas")
ULMAR_DEFINE_CLASS(TExportAreasToFenra, "ExpAreas")
ULMAR_DEFINE_CLASS(TExportAreasToFenraPropsFromAreaQTree, "ExpAreas")

namespace {

// True also for a missing geometry or one that is no area. Numbering and ExportAreas both skip by
// this test and must agree, because an area skipped in numbering keeps ID -1, which is no valid
// record number.
bool IsHoleShape(TFenraAreaElement* area) {
  auto* shape = dynamic_cast<TAreaElement*>(area->GetGeometry());
  return !shape || shape->IsHole;
}

TFenraLineElement* LineObjectIn(TElement* polyline, TEntity* lines) {
  return polyline ? dynamic_cast<TFenraLineElement*>(polyline->FindClassWithOwnerInOwners(
                        TFenraLineElement::StaticClass(), lines))
                  : nullptr;
}

}  // namespace

TFenraAreaElement* AreaObjectOfShape(TElement* shape, TEntity* areas) {
  if (!shape || !areas) return nullptr;
  auto* area =
      dynamic_cast<TFenraAreaElement*>(shape->FindOwnerClass(TFenraAreaElement::StaticClass()));
  // A hole ring may have no area object of its own, so the shape around it is asked instead. An
  // owner that was found but is missing from `areas` gives null without this second try.
  if (!area)
    if (auto* ring = dynamic_cast<TAreaElement*>(shape); ring && ring->IsHole)
      if (TPolyElement* outer = ring->GetHoleOwnerArea())
        area = dynamic_cast<TFenraAreaElement*>(
            outer->FindOwnerClass(TFenraAreaElement::StaticClass()));
  return area && areas->IndexOf(area) >= 0 ? area : nullptr;
}

// Takes the first shape over the polyline that has it in the wanted orientation and whose area is
// in `areas`; a shape of an area outside the list does not end the search. For a line between
// areas 3 and 5 the two orientations give one number each, and on the outer edge of the layer one
// of them gives -1.
int32_t AreaNumberForLine(TFenraLineElement* line, bool orientation, TEntity* areas) {
  auto* polyline = line ? dynamic_cast<TPolyLineElement*>(line->GetGeometry()) : nullptr;
  if (!polyline) return -1;
  for (int i = 0; i < polyline->GetOwnersCount(); ++i) {
    auto* shape = dynamic_cast<TPolyLineAreaElement*>(polyline->GetOwnerEntity(i));
    if (!shape || !shape->HasLine(polyline, orientation)) continue;
    if (TFenraAreaElement* area = AreaObjectOfShape(shape, areas)) return area->ID;
  }
  return -1;
}

// ---- preparing ----

// From each hole over the shared boundary lines to every area that fills it and its
// neighbours there; never into the holes of those, whose areas have their own parent.
void TPrepareExportAreasToFenra::MarkChildren(TFenraAreaElement* area, TEntity* areas) {
  auto* shape = dynamic_cast<TAreaElement*>(area->GetGeometry());
  TRectEntity* holes = shape ? shape->GetHoles() : nullptr;
  if (!holes || holes->ElementsCount() == 0) return;
  area->HasChildren = true;
  std::unordered_set<TElement*> visited;
  std::vector<TPolyLineAreaElement*> todo;
  std::set<TFenraAreaElement*> collected;
  // True just once per area, and the walk goes on only from shapes accepted here. The parent and
  // areas outside the list are turned down, so the walk cannot pass through them.
  auto collect = [&](TFenraAreaElement* owner) {
    if (!owner || owner == area || areas->IndexOf(owner) < 0) return false;
    if (!collected.insert(owner).second) return false;
    owner->PaterNo = area->ID;
    return true;
  };
  for (int i = 0; i < holes->ElementsCount(); ++i)
    if (auto* hole = dynamic_cast<TPolyLineAreaElement*>(holes->Get(i))) {
      visited.insert(hole);
      todo.push_back(hole);
      // A hole that is the very geometry of an area object.
      collect(
          dynamic_cast<TFenraAreaElement*>(hole->FindOwnerClass(TFenraAreaElement::StaticClass())));
    }
  // If areas 2 and 3 fill a hole of area 1 and 3 touches only 2, the hole's lines lead to 2 and
  // the lines of 2 lead on to 3, so both get PaterNo 1. Each shape is marked as visited before it
  // is judged, which makes the loop end.
  while (!todo.empty()) {
    TPolyLineAreaElement* from = todo.back();
    todo.pop_back();
    for (int i = 0; i < from->ElementsCount(); ++i) {
      auto* polyline = dynamic_cast<TPolyLineElement*>(from->Get(i));
      if (!polyline) continue;
      for (int k = 0; k < polyline->GetOwnersCount(); ++k) {
        auto* other = dynamic_cast<TPolyLineAreaElement*>(polyline->GetOwnerEntity(k));
        if (!other || visited.count(other) || other->IsHole) continue;
        visited.insert(other);
        if (collect(dynamic_cast<TFenraAreaElement*>(
                other->FindOwnerClass(TFenraAreaElement::StaticClass()))))
          todo.push_back(other);
      }
    }
  }
}

void TPrepareExportAreasToFenra::DoIt() {
  TTool::DoIt();
  auto* areas = dynamic_cast<TEntity*>(GetInput());
  if (!areas) return;
  if (!GetLines()) {
    ElementPtr<TExtractLinesForAreas> extract(New<TExtractLinesForAreas>());
    extract->SetInput(areas);
    extract->DoIt();
    // The collection belongs to the extracting tool, so that tool is freed in a way that leaves
    // its output alive. From here made_lines_ owns it and lines_ refers to it.
    made_lines_.reset(dynamic_cast<TEntity*>(FreeToolKeepingOutput(extract.release())));
    lines_ = made_lines_.get();
  }
  if (!GetLines()) return;
  for (int i = 0; i < areas->ElementsCount(); ++i)
    if (auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i))) {
      // Numbers from an earlier run must go first, since the next loop skips any area whose ID is
      // already 0 or more.
      area->ID = -1;
      area->PaterNo = -1;
      area->HasChildren = false;
    }
  int32_t counter = 0;
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i));
    // An area listed twice keeps its first number, and skipped areas use none up: an area, a hole
    // shape and another area get 1, -1 and 2. Counting starts at 1 because the writers refuse
    // lower record numbers.
    if (!area || IsHoleShape(area) || area->ID >= 0) continue;
    area->ID = area->Cislo = ++counter;
    if (Druh >= 1) area->Druh = static_cast<int16_t>(Druh);
  }
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i));
    if (area && area->ID >= 1) MarkChildren(area, areas);
  }
  SetOutput(areas);
}

void TPrepareExportAreasToFenra::DescribeProperties(
    PropertyBuilder<TPrepareExportAreasToFenra>& b) {
  using T = TPrepareExportAreasToFenra;
  b.Element<TEntity>("Lines", &T::GetLines, &T::SetLines);
  b.Integer("Druh", &T::Druh, &T::Druh);
}

// ---- writing ----

void TExportAreasToFenra::DoIt() {
  TTool::DoIt();
  auto* areas = dynamic_cast<TEntity*>(GetInput());
  if (!areas || BlockName.empty()) return;
  HourglassCursor hourglass;
  StartProgress(GetName(), 0, 100);
  SetProgressText("příprava ploch...");
  ElementPtr<TEntity> made;
  TEntity* lines = nullptr;
  {
    ElementPtr<TPrepareExportAreasToFenra> prepare(New<TPrepareExportAreasToFenra>());
    prepare->SetLines(GetLines());
    prepare->Druh = DruhPloch;
    prepare->SetInput(areas);
    prepare->DoIt();
    // Lines that the tool extracted would go with it at the end of this block, so their ownership
    // moves to `made`, which lasts until both passes are over.
    lines = prepare->GetLines();
    made.reset(prepare->TakeMadeLines());
  }
  if (lines) {
    SetProgressText("příprava linií...");
    ElementPtr<TPrepareExportLinesToFenra> prepare(New<TPrepareExportLinesToFenra>());
    prepare->SetInput(lines);
    prepare->DoIt();
    // A failure among the lines also skips the areas, while the progress display and the tables
    // are still finished below.
    try {
      ExportLines(lines);
      ExportAreas(lines);
    } catch (const Exception& e) {
      PostProtocolText(BlockName + ": " + e.what());
    }
  }
  EndProgress();
  FinishTables();
}

void TExportAreasToFenra::ExportLines(TEntity* lines) {
  auto* areas = dynamic_cast<TEntity*>(GetInput());
  ElementPtr<TFenraLinWriter> writer(New<TFenraLinWriter>());
  writer->Open(BlockName, true);
  if (DruhLinii >= 1) writer->Druh = DruhLinii;
  SetProgressText("Export linií...");
  SetMaxProgress(lines->ElementsCount());
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    if (i % 50 == 0) {
      SetProgress(i);
      ProcessPendingMessages();
    }
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    if (!line) continue;
    const int32_t left = AreaNumberForLine(line, true, areas);
    const int32_t right = AreaNumberForLine(line, false, areas);
    DoBeforeExport(line);
    writer->WriteLinCisla(line, left, right);
    if (DBFLinii) {
      // Lines go to the table even when ExportDBF is off. Both settings are put back because
      // ExportAreas later calls ExportObject under the caller's values.
      const int32_t jeden = JedenDruh;
      const bool export_dbf = ExportDBF;
      JedenDruh = DruhLinii;
      ExportDBF = true;
      ExportObject(line);
      JedenDruh = jeden;
      ExportDBF = export_dbf;
    }
  }
  SetProgressText("OK.");
}

void TExportAreasToFenra::ExportAreas(TEntity* lines) {
  auto* areas = dynamic_cast<TEntity*>(GetInput());
  ElementPtr<TFenraAreaWriter> writer(New<TFenraAreaWriter>());
  writer->Open(BlockName, true);
  SetProgressText("Export ploch...");
  SetMaxProgress(areas->ElementsCount());
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    if (i % 50 == 0) {
      SetProgress(i);
      ProcessPendingMessages();
    }
    auto* area = dynamic_cast<TFenraAreaElement*>(areas->Get(i));
    if (!area || IsHoleShape(area)) continue;
    DoBeforeExport(area);
    auto* shape = dynamic_cast<TPolyLineAreaElement*>(area->GetGeometry());
    // The area record points to its boundary by the ID of the line object over the shape's first
    // polyline. It gets -1 when the shape is not built of polylines, is empty, or that polyline
    // has no line object in `lines`.
    TFenraLineElement* first =
        shape && shape->ElementsCount() > 0 ? LineObjectIn(shape->Get(0), lines) : nullptr;
    writer->WriteArea(area, first ? first->ID : -1);
    ExportObject(area);
  }
  SetProgressText("OK");
}

void TExportAreasToFenra::DescribeProperties(PropertyBuilder<TExportAreasToFenra>& b) {
  using T = TExportAreasToFenra;
  b.Element<TEntity>("Lines", &T::GetLines, &T::SetLines);
  b.Integer<int16_t>("DruhLinii", &T::DruhLinii, &T::DruhLinii);
  b.Boolean("DBFLinii", &T::DBFLinii, &T::DBFLinii);
  b.Integer<int16_t>("DruhPloch", &T::DruhPloch, &T::DruhPloch);
  b.String("AreaExportComment", &T::AreaExportComment, &T::AreaExportComment);
  b.String("LinesExportComment", &T::LinesExportComment, &T::LinesExportComment);
}

// ---- attributes from an area layer ----

namespace {

// The elements of the leaves whose squares hold the point.
void CollectAt(TQTree* node, double x, double y, std::vector<TElement*>& out) {
  if (!node) return;
  // The children of a leaf are elements, those of an inner node are subtrees. A leaf is handed
  // over unfiltered, so the caller has to test each shape against the point and drop repeats.
  if (node->GetIsLeaf()) {
    for (TElement* e : node->Children()) out.push_back(e);
    return;
  }
  for (int i = 0; i < static_cast<int>(node->Children().size()); ++i) {
    TQTree* sub = node->SubTree(i);
    if (sub && sub->IsOverRectangle(x, y, x, y)) CollectAt(sub, x, y, out);
  }
}

}  // namespace

// Holds just the script used last: for objects of kinds 1, 1, 2, 1 it is set up three times. A
// missing file gives null and leaves no script held, so the next call looks for the file again.
TMovedItemContainer* TExportAreasToFenraPropsFromAreaQTree::TransferScript(
    const std::string& file) {
  if (script_ && file == script_file_) return script_.get();
  script_file_ = file;
  script_.reset();
  if (!FileExists(file)) return nullptr;
  script_.reset(New<TMovedItemContainer>());
  script_->SetFileName(file);
  return script_.get();
}

void TExportAreasToFenraPropsFromAreaQTree::ExportObject(TFenraElement* element) {
  TRectEntityQTree* tree = GetAreaQTree();
  if (!tree || !element) return TExportAreasToFenra::ExportObject(element);
  TDynamicProperties* props = GetDynamicProps();
  // The same properties object serves every exported element, so the values of the one before must
  // go first.
  props->FreeAll();
  if (TGeometry* shape = element->GetGeometry()) {
    const double x = shape->GetRefX(), y = shape->GetRefY();
    std::vector<TElement*> found;
    CollectAt(tree, x, y, found);
    std::unordered_set<TElement*> seen;
    for (TElement* e : found) {
      auto* area = dynamic_cast<TFenraAreaElement*>(e);
      if (!area) break;
      if (!seen.insert(area).second) continue;
      auto* ring = dynamic_cast<TAreaElement*>(area->GetGeometry());
      if (!ring || !ring->XYIsInside(x, y)) continue;
      // The kind of the exported element picks the script, not the kind of the area under it. When
      // several areas hold the point they are applied in turn, and a later one sets the same
      // targets again.
      TMovedItemContainer* script = TransferScript(
          AnsiUpperCase(FenraControlFileName(ControlDir, 'P', element->Druh, ".TDS")));
      for (int i = 0; script && i < script->Count(); ++i) {
        const std::string from = script->GetSourceItem(i);
        if (from.empty() || from[0] == '*') continue;
        if (area->HasPropertyByName(from) || area->HasDBFItem(from))
          props->SetPropertyStringByName(script->GetTargetItem(i),
                                         area->GetPropertyStringByName(from));
      }
    }
  }
  // With a table, this method sets none of the collected values on the element; without one, the
  // loop below sets them there under upper-cased names.
  if (ExportDBF) {
    UseExportDBFClass(element);
    if (RegisterObject)
      if (TFenraBlockRegister* reg = GetRegister()) reg->RegisterObject(element);
    return;
  }
  for (int i = 0; i < props->ElementsCount(); ++i) {
    TElement* value = props->Get(i);
    if (value && !value->GetName().empty())
      element->SetPropertyStringByName(AnsiUpperCase(value->GetName()),
                                       props->GetPropertyStringByName(value->GetName()));
  }
}

void TExportAreasToFenraPropsFromAreaQTree::DescribeProperties(
    PropertyBuilder<TExportAreasToFenraPropsFromAreaQTree>& b) {
  using T = TExportAreasToFenraPropsFromAreaQTree;
  b.Element<TRectEntityQTree>("AreaQTree", &T::GetAreaQTree, &T::SetAreaQTree);
}

}  // namespace ulmar

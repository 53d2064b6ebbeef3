/*
 * Carries lines from a source layer to a target layer in three ways. The two copying tools use the
 * same layer checks and loop condition; one gives the copied element the source's own geometry
 * object, the other builds a second polyline vertex by vertex. The attribute tool copies no
 * elements: it indexes the source in a tree, looks up the reference point of each target element
 * there and writes the property texts of the element it finds under the mapped names.
 */
#include "geometry/copying/line_copying.h"

#include <unordered_set>

#include "geometry/index/qtree.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCopyLinesFromTo, "copying")
ULMAR_DEFINE_CLASS(THardCopyLinesFromTo, "copying")
ULMAR_DEFINE_CLASS(TTransferLineAttributes, "copying")

// ---- copying ----

void TCopyLinesFromTo::DescribeProperties(PropertyBuilder<TCopyLinesFromTo>& b) {
  using T = TCopyLinesFromTo;
  b.String("Comment", &T::Comment, &T::Comment);
  b.Element<TEntity>("NewLines", &T::GetNewLines, &T::SetNewLines);
  b.Boolean("DontSaveNewLines", &T::DontSaveNewLines, &T::DontSaveNewLines);
}

// Use source and target only after true: a failed check can leave one of them set and the other
// not.
bool TCopyLinesFromTo::CheckLayers(TEntity*& source, TEntity*& target) {
  TElement* input = GetInput();
  TElement* output = GetOutput();
  if (!input) {
    ShowMessage(Comment + " Chybí zdrojová vrstva!");
    return false;
  }
  if (!output) {
    ShowMessage(Comment + " Chybí cílová vrstva!");
    return false;
  }
  source = dynamic_cast<TEntity*>(input);
  if (!source) {
    ShowMessage(Comment + " zdroj(" + input->GetName() + ") není entita!");
    return false;
  }
  target = dynamic_cast<TEntity*>(output);
  if (!target) {
    ShowMessage(Comment + " cíl(" + output->GetName() + ") není entita!");
    return false;
  }
  return true;
}

// Written as a loop condition. The messages are handled before the count is read, so if a handler
// shortens the source, the loop ends instead of reading past the end.
bool TCopyLinesFromTo::Next(TEntity* source, int i) {
  if (i % 50 == 0) {
    SetProgress(i);
    ProcessPendingMessages();
  }
  return i < source->ElementsCount();
}

void TCopyLinesFromTo::AddCopy(TEntity* into, TElement* copy) {
  if (auto* rect = dynamic_cast<TRectEntity*>(into))
    rect->AddAndUpdateRect(copy);
  else
    into->AddElement(copy);
}

void TCopyLinesFromTo::DoIt() {
  TTool::DoIt();
  TEntity *source = nullptr, *target = nullptr;
  if (!CheckLayers(source, target)) return;
  StartProgress(Comment, 0, source->GetLastIndex());
  // Each run starts a fresh collection in place of the last one, and with DontSaveNewLines it
  // simply stays empty.
  auto* new_lines = New<TPolyLineCollection>();
  SetNewLines(new_lines);
  std::unordered_set<TElement*> in_target;
  for (int i = 0; i < target->ElementsCount(); ++i) in_target.insert(target->Get(i));
  for (int i = 0; Next(source, i); ++i) {
    auto* element = dynamic_cast<TGeometryElement*>(source->Get(i));
    TGeometry* g = element ? element->GetGeometry() : nullptr;
    if (!g) continue;
    bool there = false;
    for (int k = 0; k < g->GetOwnersCount() && !there; ++k) {
      TEntity* owner = g->GetOwnerEntity(k);
      // The source element owns the geometry too, so it does not count here. The set gives a quick
      // first answer; IndexOf then confirms that the remembered element is still in the target, as
      // handled messages may have changed it since.
      there = owner != element && in_target.count(owner) && target->IndexOf(owner) >= 0;
    }
    if (there) continue;
    auto* copy = dynamic_cast<TGeometryElement*>(CreateElementCopy(element));
    if (!copy) continue;
    copy->SetGeometry(g);
    element->AfterCopy(copy);
    AddCopy(target, copy);
    // Remembered at once, so that a second source element with the same geometry finds this copy
    // among the owners and is skipped.
    in_target.insert(copy);
    if (!DontSaveNewLines) new_lines->AddAndUpdateRect(copy);
  }
  EndProgress();
}

std::string THardCopyLinesFromTo::PositionalName(int) { return "Output"; }

void THardCopyLinesFromTo::DoIt() {
  TTool::DoIt();
  TEntity *source = nullptr, *target = nullptr;
  if (!CheckLayers(source, target)) return;
  StartProgress(Comment, 0, source->GetLastIndex());
  for (int i = 0; Next(source, i); ++i) {
    auto* element = dynamic_cast<TGeometryElement*>(source->Get(i));
    auto* line = element ? dynamic_cast<TPolyLineElement*>(element->GetGeometry()) : nullptr;
    if (!line) continue;
    ElementPtr<TElement> copy_holder(CreateElementCopy(element));
    auto* copy = dynamic_cast<TGeometryElement*>(copy_holder.get());
    ElementPtr<TElement> line_holder(CreateElementCopy(line));
    auto* new_line = dynamic_cast<TPolyLineElement*>(line_holder.get());
    // When either copy failed or has the wrong type, both holders are still in charge of what was
    // created. Each is released only after something else has taken its object: the line after
    // SetGeometry, the element after AddCopy.
    if (!copy || !new_line) continue;
    // This relies on CreateElementCopy giving a polyline without vertices; any it brought along
    // would stand before the ones appended here.
    for (int k = 0; k < line->GetCoordsCount(); ++k) new_line->AddXY(line->GetX(k), line->GetY(k));
    // The rectangle and the label values depend on the vertices, so they are worked out after the
    // last one is in and before the element takes the line.
    new_line->RecalculateRect();
    new_line->CalculateLabelProps();
    copy->SetGeometry(new_line);
    line_holder.release();
    element->AfterCopy(copy);
    AddCopy(target, copy);
    copy_holder.release();
  }
  EndProgress();
}

// ---- attributes ----

void TTransferLineAttributes::DescribeProperties(PropertyBuilder<TTransferLineAttributes>& b) {
  using T = TTransferLineAttributes;
  b.Element<TEntity>("SourceLevel", &T::GetSourceLevel, &T::SetSourceLevel);
  b.Element<TEntity>("TargetLevel", &T::GetTargetLevel, &T::SetTargetLevel);
  b.Float("Tolerance", &T::Tolerance, &T::Tolerance);
  b.Element<TStringListElement>("TransferModel", &T::GetTransferModel, nullptr);
  b.Boolean("SilentMode", &T::SilentMode, &T::SilentMode);
}

TStringListElement* TTransferLineAttributes::GetTransferModel() {
  return HeldChild<TStringListElement>(TransferModel);
}

TFindRectEntityInQTreeByXY* TTransferLineAttributes::Finder() {
  return HeldChild<TFindRectEntityInQTreeByXY>(finder_);
}

void TTransferLineAttributes::DoIt() {
  TTool::DoIt();
  Error = 0;
  TEntity* source = GetSourceLevel();
  TEntity* target = GetTargetLevel();
  if (!source || !target) {
    Error = 1;
    ShowMessage("Nebyla nastavena zdrojová nebo cílová vrstva - The end");
    return;
  }
  if (source->ElementsCount() == 0 || target->ElementsCount() == 0) {
    Error = 1;
    ShowMessage("Zdrojová nebo cílová vrstva neobsahuje žádné linie - The end");
    return;
  }
  // Read from the field and not through GetTransferModel, which would create an empty list just to
  // report it as missing.
  TStringListElement* model = TransferModel.Get();
  if (!model || model->ElementsCount() == 0) {
    Error = 1;
    ShowMessage("Nejsou definovány atributy pro přenos - The end");
    return;
  }
  SetProgressText("Příprava zdrojové vrstvy...");
  // The tree of the previous run stays reachable through GetSourceTree until this point, where a
  // new one takes its place.
  LetGoOfField(source_tree_);
  TRectEntityQTree* tree = IndexChildren(source, "Source QT", GetNoProgress());
  AddElement(tree);
  source_tree_ = tree;
  StartProgress("Přenos atributů z vrstvy " + source->GetName() + " do " + target->GetName(), 0,
                target->GetLastIndex());
  TFindRectEntityInQTreeByXY* finder = Finder();
  finder->SetInput(tree);
  finder->SetTolerance(Tolerance);
  LCount = 0;
  for (int i = 0; i < target->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    // Handling the messages may have shortened the target, so the index is tested again before it
    // is used.
    if (i >= target->ElementsCount()) break;
    auto* line = dynamic_cast<TGeometryElement*>(target->Get(i));
    if (!line) continue;
    finder->X = line->GetRefX();
    finder->Y = line->GetRefY();
    finder->DoIt();
    TElement* found = finder->GetOutput();
    if (!found) continue;
    // An entry A=B reads property A of the found source element and writes its text to property B
    // of the target line.
    for (int k = 0; k < model->ElementsCount(); ++k)
      line->SetPropertyStringByName(model->GetString(k),
                                    found->GetPropertyStringByName(model->GetNameAtIndex(k)));
    // Counts the lines for which a source element was found, whatever values were written.
    ++LCount;
    SetProgressText(IntToStr(i) + " zpracováno, " + IntToStr(LCount) + " přenos");
  }
  EndProgress();
  if (!SilentMode) ShowMessage("Asi hotovo (teda jako přenos Atributů)");
  // Only a run that got past the checks reports a change; the early returns post nothing.
  PostMsg(tm_ModelChanged, nullptr, nullptr, false);
}

}  // namespace ulmar

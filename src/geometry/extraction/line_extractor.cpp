/*
 * Polylines are gathered in two stages. The recursor's walk first puts them into a temporary child
 * entity, and only after the walk are they passed or copied into Output, so Output does not grow
 * while the input is still being walked. DoIt resets the state that the callbacks share before the
 * walk starts, and Process does nothing without the temporary entity.
 */
#include "geometry/extraction/line_extractor.h"

#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLineExtractor, "extraction")

void TLineExtractor::DescribeProperties(PropertyBuilder<TLineExtractor>& b) {
  using T = TLineExtractor;
  b.Boolean("CopyLines", &T::CopyLines, &T::CopyLines);
  b.Boolean("NoDuplicates", &T::NoDuplicates, &T::NoDuplicates);
  b.Integer("MaxLevel", &T::MaxLevel, &T::MaxLevel);
}

void TLineExtractor::SetOutput(TElement* element) { HoldOutput(element); }

void TLineExtractor::DoIt() {
  TTool::DoIt();
  if (!GetOutput()) SetOutput(New<TOwnerEntity>());
  auto* output = dynamic_cast<TEntity*>(GetOutput());
  if (!output) {
    PostTextMsg(tm_AddToProtocol, "ERROR: LineExtractor expected TEntity at output!", nullptr);
    return;
  }
  // A run broken off by an exception leaves its temporary child behind; it is let go before a new
  // one is made.
  LetGoOfField(first_lines_);
  auto* first = New<TOwnerEntity>();
  AddElement(first);
  first_lines_ = first;
  in_holes_ = 0;
  collected_.clear();
  TRecursor::DoIt();
  collected_.clear();
  if (CopyLines) {
    for (int i = 0; i < first->ElementsCount(); ++i) {
      auto* line = dynamic_cast<TPolyElement*>(first->Get(i));
      if (!line) continue;
      auto* copy = dynamic_cast<TPolyElement*>(CreateElementCopy(line));
      if (!copy) continue;
      for (int k = 0; k < line->GetCoordsCount(); ++k) copy->AddXY(line->GetX(k), line->GetY(k));
      output->AddElement(copy);
    }
  } else {
    output->PAddAllFrom(first);
  }
  LetGoOfField(first_lines_);
}

bool TLineExtractor::QProcessBefore(TElement* e) { return e && e->Is<TPolyLineElement>(); }

void TLineExtractor::Process(TElement* e) {
  TEntity* first = first_lines_.Get();
  if (!first) return;
  // The handle is noted in both modes, but a second meeting is dropped only with NoDuplicates.
  if (!collected_.insert(e->Handle()).second && NoDuplicates) return;
  first->AddElement(e);
}

bool TLineExtractor::QGoInside(TElement* e) {
  auto* area = dynamic_cast<TAreaElement*>(e);
  if (area && !area->Is<TMultiAreaElement>()) {
    // Holes are walked ahead of the depth test below, so an area at the limit still gives its hole
    // lines.
    if (TRectEntity* holes = area->GetHoles()) {
      ++in_holes_;
      try {
        GoInside(holes);
      } catch (...) {
        --in_holes_;
        throw;
      }
      --in_holes_;
    }
  }
  // With MaxLevel 2, an element met at Level 1 is entered and one met at Level 2 is not.
  if (in_holes_ == 0 && MaxLevel >= 1 && Level >= MaxLevel) return false;
  return e && e->Is<TEntity>() && !e->Is<TPolyLineElement>();
}

}  // namespace ulmar

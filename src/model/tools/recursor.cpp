#include "model/tools/recursor.h"

#include <algorithm>

namespace ulmar {

ULMAR_DEFINE_CLASS(TRecursor, "recursor")
ULMAR_DEFINE_CLASS(TRecursorWithTools, "recursor")

void TRecursor::DescribeProperties(PropertyBuilder<TRecursor>& b) {
  b.Boolean("NotInside", &TRecursor::NotInside, &TRecursor::NotInside);
  b.Integer("Level", &TRecursor::Level, &TRecursor::Level);
}

void TRecursor::DoIt() {
  Level = 1;
  TElement* input = GetInput();
  if (!input) return;
  PrepareOutPut();
  Visit(input);
}

// The work may free the element it is given: nothing more is asked about it then.
void TRecursor::Visit(TElement* element) {
  const THandle handle = element->Handle();
  if (QProcessBefore(element)) {
    Process(element);
    if (ElementByHandle(handle) != element) return;
  }
  if (QGoInside(element)) {
    GoInside(element);
    if (ElementByHandle(handle) != element) return;
  }
  if (QProcessAfter(element)) Process(element);
}

bool TRecursor::Walking(THandle handle) const {
  return std::find(walking_.begin(), walking_.end(), handle) != walking_.end();
}

void TRecursor::GoInside(TElement* element) {
  if (NotInside || GetBreakWork()) return;
  auto* entity = ElementAs<TEntity>(element);
  if (!entity) return;
  const THandle self = entity->Handle();
  if (Walking(self)) return;
  walking_.push_back(self);
  ++Level;
  struct Leave {
    TRecursor* walk;
    ~Leave() {
      --walk->Level;
      walk->walking_.pop_back();
    }
  } leave{this};
  const int count = entity->ElementsCount();
  for (int i = 0; i < count && !GetBreakWork(); ++i) {
    // The work may free children, or the entity itself: the walk then ends the list
    // where it now ends, or leaves the entity.
    if (ElementByHandle(self) != entity || i >= entity->ElementsCount()) break;
    TElement* child = entity->Get(i);
    if (!child || QPassBy(child) || Walking(child->Handle())) continue;
    Visit(child);
  }
}

bool TRecursor::QGoInside(TElement* element) { return ElementAs<TEntity>(element) != nullptr; }
bool TRecursor::QProcessBefore(TElement*) { return false; }
bool TRecursor::QProcessAfter(TElement*) { return false; }
void TRecursor::Process(TElement*) {}
void TRecursor::PrepareOutPut() {}
bool TRecursor::QPassBy(TElement*) { return false; }

// ---- with tools ----

void TRecursorWithTools::DescribeProperties(PropertyBuilder<TRecursorWithTools>& b) {
  b.Element<TTool>("BeforeTool", &TRecursorWithTools::GetBeforeTool,
                   &TRecursorWithTools::SetBeforeTool);
  b.Element<TTool>("AfterTool", &TRecursorWithTools::GetAfterTool,
                   &TRecursorWithTools::SetAfterTool);
  b.Element<TTool>("QGoInsideTool", &TRecursorWithTools::GetQGoInsideTool,
                   &TRecursorWithTools::SetQGoInsideTool);
}

bool TRecursorWithTools::QGoInside(TElement* element) {
  if (!dynamic_cast<TEntity*>(element)) return true;
  TTool* tool = QGoInsideTool.Get();
  if (!tool) return true;
  tool->SetInput(element);
  TWeakRef<TTool> running(tool);
  tool->DoIt();
  return running.Get() && tool->GetOutput() != nullptr;  // a tool freed while it ran says no
}

bool TRecursorWithTools::QProcessBefore(TElement* element) {
  if (TTool* tool = BeforeTool.Get()) {
    tool->SetInput(element);
    tool->DoIt();
  }
  return false;
}

bool TRecursorWithTools::QProcessAfter(TElement* element) {
  if (TTool* tool = AfterTool.Get()) {
    tool->SetInput(element);
    tool->DoIt();
  }
  return false;
}

}  // namespace ulmar

#include "model/tools/recursor.h"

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

void TRecursor::GoInside(TElement* element) {
  if (NotInside || GetBreakWork()) return;
  // For every element walked: the class record answers faster than a dynamic_cast.
  auto* entity = ElementAs<TEntity>(element);
  if (!entity) return;
  const THandle self = entity->Handle();
  if (!walking_.insert(self).second) return;
  ++Level;
  try {
    const int count = entity->ElementsCount();
    for (int i = 0; i < count && !GetBreakWork(); ++i) {
      // The work may free children, or the entity itself: the walk then ends the list
      // where it now ends, or leaves the entity.
      if (ElementByHandle(self) != entity || i >= entity->ElementsCount()) break;
      TElement* child = entity->Get(i);
      if (!child || walking_.count(child->Handle())) continue;
      Visit(child);
    }
  } catch (...) {
    --Level;
    walking_.erase(self);
    throw;
  }
  --Level;
  walking_.erase(self);
}

bool TRecursor::QGoInside(TElement* element) { return ElementAs<TEntity>(element) != nullptr; }
bool TRecursor::QProcessBefore(TElement*) { return false; }
bool TRecursor::QProcessAfter(TElement*) { return false; }
void TRecursor::Process(TElement*) {}
void TRecursor::PrepareOutPut() {}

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

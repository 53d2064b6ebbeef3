/*
 * Walks an element tree with an explicit stack of levels, calling overridable questions and work
 * at each element. Enter handles one element and may push its level; Walk advances the top level
 * until the stack is back at its base. Handles are looked up again after work that may have freed
 * an element, before the walk touches it.
 */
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
bool TRecursor::Enter(TElement* element) {
  // Taken first, because the element may be gone once Process returns.
  const THandle handle = element->Handle();
  if (QProcessBefore(element)) {
    Process(element);
    if (ElementByHandle(handle) != element) return false;
  }
  if (QGoInside(element)) {
    if (ElementByHandle(handle) != element) return false;
    if (Push(element, true)) return true;
    // Reached when Push refuses, for instance under NotInside: the element still gets its
    // LeftInside call and then its after question.
    LeftInside(element);
    if (ElementByHandle(handle) != element) return false;
  }
  if (QProcessAfter(element)) Process(element);
  return false;
}

bool TRecursor::Push(TElement* element, bool after) {
  if (NotInside || GetBreakWork()) return false;
  auto* entity = ElementAs<TEntity>(element);
  if (!entity) return false;
  const THandle handle = entity->Handle();
  // A handle already in the set is an entity further up the current path; entering it again would
  // loop.
  if (!walking_.insert(handle).second) return false;
  // The count is fixed here, so children appended during the walk are not visited beyond it.
  levels_.push_back({entity, handle, entity->ElementsCount(), 0, after});
  ++Level;
  return true;
}

void TRecursor::Pop() {
  walking_.erase(levels_.back().handle);
  levels_.pop_back();
  --Level;
}

void TRecursor::Walk(size_t base) {
  // A failure leaves the levels this call opened.
  struct Unwind {
    // The destructor also runs when an exception passes, so Level, levels_ and walking_ return to
    // their state before the call.
    TRecursor* walk;
    size_t base;
    ~Unwind() {
      while (walk->levels_.size() > base) walk->Pop();
    }
  } unwind{this, base};
  while (levels_.size() > base) {
    Level_& top = levels_.back();
    // The work may free children, or the entity itself: the walk then ends the list where
    // it now ends, or leaves the entity.
    const bool alive = ElementByHandle(top.handle) == top.entity;
    if (!alive || top.next >= top.count || GetBreakWork() ||
        top.next >= top.entity->ElementsCount()) {
      // Copied out because Pop destroys the level that top refers to.
      TEntity* entity = top.entity;
      const THandle handle = top.handle;
      const bool after = top.after;
      Pop();
      if (!alive) continue;
      LeftInside(entity);
      if (after && ElementByHandle(handle) == entity && QProcessAfter(entity)) Process(entity);
      continue;
    }
    // Next moves on before Enter, which may push a level and so invalidate top.
    TElement* child = top.entity->Get(top.next++);
    if (!child || QPassBy(child) || Walking(child->Handle())) continue;
    Enter(child);
  }
}

void TRecursor::Visit(TElement* element) {
  // The base lets Process call GoInside in the middle of a walk: the inner Walk finishes its own
  // levels and leaves the outer ones alone.
  const size_t base = levels_.size();
  if (Enter(element)) Walk(base);
}

void TRecursor::GoInside(TElement* element) {
  const size_t base = levels_.size();
  if (Push(element, false)) Walk(base);
}

void TRecursor::LeftInside(TElement*) {}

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
  // The weak reference is tested first, so a freed tool is not asked for its output.
  return running.Get() && tool->GetOutput() != nullptr;  // a tool freed while it ran says no
}

bool TRecursorWithTools::QProcessBefore(TElement* element) {
  if (TTool* tool = BeforeTool.Get()) {
    tool->SetInput(element);
    tool->DoIt();
  }
  // The tool has done the work, so Process is not wanted as well.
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

/*
 * Runs the command line made from GlobalPath to find an entity, asks the user, and takes the
 * children of ElementClass out of it. DoIt drives the whole run and works from the path and class
 * set before it; without a class it still asks and then reports zero. FreedCount and KeptCount
 * hold the outcome until the next run.
 */
#include "editing/picking/element_killers.h"

#include "geometry/elements/rect_entity.h"
#include "model/core/element_handles.h"
#include "model/core/message_kinds.h"
#include "platform/application/user_service.h"
#include "script/line/command_line.h"
#include "shell/forms/confirm_dialog.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAllElementKiller, "element_killers")
ULMAR_DEFINE_CLASS(TSelectElementKiller, "element_killers")

void TAllElementKiller::DescribeProperties(PropertyBuilder<TAllElementKiller>& b) {
  using T = TAllElementKiller;
  b.String("GlobalPath", &T::GetGlobalPath, &T::SetGlobalPath);
  b.String("ElementClassName", &T::GetElementClassName, &T::SetElementClassName);
  b.String("ConfirmText", &T::ConfirmText, &T::ConfirmText);
  b.Integer("FreedCount", &T::FreedCount, nullptr).StoredNever();
  b.Integer("KeptCount", &T::KeptCount, nullptr).StoredNever();
}

void TAllElementKiller::SetGlobalPath(const std::string& path) {
  GlobalPath = path;
  if (path.empty()) return;
  if (!command_line_.Get()) {
    auto* line = New<TCommandLine>();
    AddElement(line);
    command_line_ = line;
  }
  command_line_->SetLine(path);
}

std::string TAllElementKiller::GetElementClassName() const {
  return ElementClass ? std::string(ElementClass->Name()) : std::string();
}

void TAllElementKiller::SetElementClassName(const std::string& name) {
  ElementClass = GetUlmarClass(name);
  if (!ElementClass)
    PostTextMsg(tm_AddToProtocol, "ElementKiller - unknown class: " + name, nullptr);
}

TEntity* TAllElementKiller::FindEntity() {
  TCommandLine* line = command_line_.Get();
  // The path is tested too, because clearing it leaves the interpreter with its earlier line,
  // which would run again here.
  if (GlobalPath.empty() || !line) return nullptr;
  line->DoIt();
  return EntityOfResultLine(line->GetResultLine());
}

void TAllElementKiller::DoIt() {
  inherited::DoIt();
  FreedCount = KeptCount = 0;
  TEntity* entity = FindEntity();
  if (!entity) {
    ShowMessage("Nemohu nalézt cestu: " + GlobalPath);
    return;
  }
  // The entity may go while the dialog is open; the weak reference is then null and the raw
  // pointer is not used.
  TWeakRef<TEntity> target(entity);
  if (!t_ConfirmDialog::Confirm(ConfirmText) || !target.Get()) return;
  int32_t count = 0;
  // Backwards, so that a removal does not shift the children still to be visited.
  for (int i = entity->ElementsCount() - 1; i >= 0 && ElementClass; --i) {
    // One removal may take siblings along: if 5 children shrink to 2 at i = 4, then 3 and 2 are
    // skipped and the walk resumes at 1.
    if (i >= entity->ElementsCount()) continue;
    TElement* child = entity->Get(i);
    if (!child || !child->InheritsFrom(ElementClass)) continue;
    // Read before the removal, which may destroy the child; afterwards only its address is
    // compared.
    const THandle handle = child->Handle();
    entity->FreeElementIndex(i);
    ++count;
    // A child that another owner keeps is only detached: it is not gone.
    if (ElementByHandle(handle) == child)
      ++KeptCount;
    else
      ++FreedCount;
  }
  if (count > 0) {
    if (auto* rect = ElementAs<TRectEntity>(entity)) rect->ResetAndUpdate();
    PostMsgToOwners(tm_BreakAndReview, nullptr, false);
    PostMsg(tm_ModelChanged, nullptr, nullptr, false);
  }
  std::string text = "Bylo odstraněno celkem " + std::to_string(count) + " elementů";
  if (KeptCount > 0)
    text += "\r\nz toho " + std::to_string(KeptCount) + " jen vyjmuto (patří i jinam)";
  ShowMessage(text);
}

}  // namespace ulmar

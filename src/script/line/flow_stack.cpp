/*
 * Keeps the nested constructs of a script as a list whose last record is the innermost one. Lines
 * are skipped while that record is a shadow; Open passes the state on to new records, so testing
 * the last one is enough. LeaveLoop only changes the status of records, while Close and Clear
 * remove them.
 */
#include "script/line/flow_stack.h"

namespace ulmar {

TFlowInfo* TFlowStack::Last() const {
  TOwnerEntity* infos = entity_.IfAny();
  if (!infos) return nullptr;
  const uint64_t version = infos->ListVersion();
  // The remembered record holds only for the same list at the same version; another list could
  // have an equal version.
  if (version == last_version_ && last_of_.Get() == infos) return last_.Get();
  TFlowInfo* last = infos->ElementsCount() == 0
                        ? nullptr
                        : ElementAs<TFlowInfo>(infos->Get(infos->GetLastIndex()));
  last_ = last;
  last_version_ = version;
  last_of_ = infos;
  return last;
}

bool TFlowStack::Skipping() const {
  TFlowInfo* last = Last();
  return last && last->IsShadow();
}

TFlowInfo* TFlowStack::Open(TFlowInfoType type) {
  const bool shadow = Skipping();
  auto* info = New<TFlowInfo>();
  info->FlowType = type;
  // Inside a skipped construct everything is skipped, conditions are not even evaluated.
  if (shadow) info->Status = fi_Shadow;
  Entity()->AddElement(info);
  return info;
}

void TFlowStack::Close(TFlowInfo* info) {
  TOwnerEntity* infos = Entity();
  const int last = infos->GetLastIndex();
  if (last >= 0 && infos->Get(last) == info)
    infos->FreeElementIndex(last);
  else
    infos->FreeElement(info);
}

void TFlowStack::Clear() {
  if (TOwnerEntity* infos = entity_.IfAny()) infos->FreeAll();
}

bool TFlowStack::LeaveLoop(bool toContinue) {
  TOwnerEntity* infos = entity_.IfAny();
  if (!infos) return false;
  int loop = infos->GetLastIndex();
  for (; loop >= 0; --loop) {
    auto* info = dynamic_cast<TFlowInfo*>(infos->Get(loop));
    if (info && info->IsLoop()) break;
  }
  if (loop < 0) return false;
  // Leaving a FOR from an IF inside it makes the IF a shadow; the FOR becomes one too, or
  // fi_FOR_Continue when it is to go on.
  for (int i = infos->GetLastIndex(); i > loop; --i)
    if (auto* info = dynamic_cast<TFlowInfo*>(infos->Get(i))) info->Status = fi_Shadow;
  static_cast<TFlowInfo*>(infos->Get(loop))->Status = toContinue ? fi_FOR_Continue : fi_Shadow;
  return true;
}

}  // namespace ulmar

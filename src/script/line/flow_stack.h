#pragma once
// The open IF, FOR, WHILE and REPEAT records of a run, innermost last: the children of the
// interpreter's "Flow_Infos" entity, where scripts can see them.
#include "script/line/flow_info.h"
#include "script/line/line_parts.h"

namespace ulmar {

class TFlowStack {
public:
  explicit TFlowStack(TEntity& holder) : entity_(holder, "Flow_Infos") {}

  TOwnerEntity* Entity() { return entity_.Get(); }  // created on first use
  TOwnerEntity* IfAny() const { return entity_.IfAny(); }
  TFlowInfo* Last() const;  // none without an open record
  // Whether the innermost record skips the lines under it.
  bool Skipping() const;
  // A new innermost record; inside a skipped construct it is skipped too.
  TFlowInfo* Open(TFlowInfoType type);
  // Frees the record; the innermost one goes without a search.
  void Close(TFlowInfo* info);
  void Clear();
  // BREAK (or CONTINUE): every record inside the innermost loop becomes a shadow, the loop
  // itself a shadow (or a continue). False without an open loop.
  bool LeaveLoop(bool toContinue);

private:
  TLinePart entity_;
  // The innermost record as Last found it, while the records' list is unchanged.
  mutable TWeakRef<TFlowInfo> last_;
  mutable uint64_t last_version_ = 0;
  mutable TWeakRef<TOwnerEntity> last_of_;
};

}  // namespace ulmar

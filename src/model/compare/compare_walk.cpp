// The comparison walk of a compare model.
#include <string>

#include "model/compare/compare_model.h"
#include "model/core/world_hooks.h"
#include "platform/numbers/numeric.h"
#include "platform/text/text_case.h"

namespace ulmar {

namespace {
TEntity* AsEntity(TElement* element) { return dynamic_cast<TEntity*>(element); }

// An element that is no entity, or none at all, counts as childless.
int ChildCount(TElement* element) {
  TEntity* entity = AsEntity(element);
  return entity ? entity->ElementsCount() : 0;
}

// The child at index while the element still has it; the lists may change while pending
// messages are processed.
TElement* ChildAt(TElement* element, int index) {
  TEntity* entity = AsEntity(element);
  return entity && index < entity->ElementsCount() ? entity->Get(index) : nullptr;
}
}  // namespace

// The left model must be set beforehand: this call runs the whole walk before it returns, and
// without a left element the root just ends as csLeftNotFound.
void TCompareModel::SetModel2(TElement* element) {
  // A compare model used again shows this comparison alone.
  if (TCompareNodes* nodes = FindNodes()) FreeElement(nodes);
  if (TStringListElement* props = FindErrProps()) FreeElement(props);
  matched_.clear();
  on_path_.clear();
  Status = csOK;
  GlobalStatus = csOK;
  Differences = 0;
  LastProgress = 0;
  ActualIndex = 0;
  inherited::SetModel2(element);
  // The root stands for 100 units of progress, split evenly at each level: with 4 children each
  // gets 25, and 5 children below one of them get 5 each.
  ProgressPart = 100;
  if (Comment.empty()) Comment = kDefaultCompareComment;
  if (DifferencesText.empty()) DifferencesText = kDefaultDifferencesText;
  Compare();
}

void TCompareModel::Compare() {
  TTool* progress = GetProgress();
  progress->StartProgress(Comment, 0, GetModel1() && GetModel1()->Is<TEntity>() ? 100 : 0);
  try {
    // The root pair does not pass through CompareChildren, so its right element is marked as
    // paired here.
    Match(GetModel2());
    CompareNode(this);
  } catch (...) {
    progress->EndProgress();
    throw;
  }
  progress->EndProgress();
  ProcessPendingMessages();
}

void TCompareModel::Match(TElement* right) {
  if (right) matched_.insert(right->Handle());
}

bool TCompareModel::Matched(const TElement* right) const {
  return matched_.count(right->Handle()) > 0;
}

void TCompareModel::CompareNode(TCompareNode* node) {
  node->Status = csOK;
  TElement* left = node->GetModel1();
  TElement* right = node->GetModel2();
  if (!left) {
    // An element found only on the right becomes a single node; its subtree is not listed.
    // Progress stays put, as such a node keeps a ProgressPart of 0.
    node->Status = csLeftNotFound;
    if (right) node->SetName(right->GetName());
    return;
  }
  // The end of this node's share is fixed before the descent. Setting ActualIndex to it afterwards
  // makes up for rounding and for children that were skipped.
  const double next = ActualIndex + node->ProgressPart;
  node->SetName(left->GetName());
  if (!right) {
    node->Status = csRightNotFound;
    ActualIndex = next;
    return;
  }
  if (CompareType == ctCompareAll) CompareProperties(node);
  if (node->Status != csOK && !CompareThruDifference) {
    ++Differences;
    ActualIndex = next;
    return;
  }
  // An ownership cycle in the left model would lead the walk round it for ever.
  const THandle handle = left->Handle();
  // A stop class still gets its own pair compared; only the levels below it, on both sides, are
  // left out.
  if (GetStopClasses()->CheckClassModel(left) || on_path_.count(handle)) {
    ActualIndex = next;
    return;
  }
  const bool descends = ChildCount(left) > 0;
  if (descends) {
    // Holds just the ancestors of the current element, so an element reached again by another
    // branch is still walked.
    on_path_.insert(handle);
    CompareChildren(node);
    on_path_.erase(handle);
  }
  ActualIndex = next;
  if (descends) ReportProgress();
  // Also below a left element without children: what only the right side has is missing
  // on the left.
  CompareUnmatched(node);
}

void TCompareModel::CompareChildren(TCompareNode* node) {
  const int count = ChildCount(node->GetModel1());
  // CompareNode calls this only for a left element with children, so the divisor is above zero.
  const double part = node->ProgressPart / count;
  for (int i = 0; i < count; ++i) {
    TElement* child = ChildAt(node->GetModel1(), i);
    if (!child) continue;
    TCompareNode* sub = node->NewNode();
    sub->ProgressPart = part;
    sub->SetModel1(child);
    TElement* match = FindMatch(node, child);
    sub->SetModel2(match);
    Match(match);
    CompareNode(sub);
    if (sub->Status != csOK || sub->GlobalStatus != csOK) node->GlobalStatus = csDifference;
  }
}

void TCompareModel::CompareUnmatched(TCompareNode* node) {
  const int count = ChildCount(node->GetModel2());
  for (int i = 0; i < count; ++i) {
    TElement* child = ChildAt(node->GetModel2(), i);
    if (!child || Matched(child)) continue;
    TCompareNode* sub = node->NewNode();
    // With no left element set, CompareNode marks the node csLeftNotFound and names it after the
    // right one.
    sub->SetModel2(child);
    Match(child);
    CompareNode(sub);
    node->GlobalStatus = csDifference;
  }
}

TElement* TCompareModel::FindMatch(TCompareNode* node, TElement* left) {
  TEntity* right = AsEntity(node->GetModel2());
  if (!right) return nullptr;
  if (CompareType == ctCompareNames) return right->FindElementName(left->GetName());

  TInheritanceModel* rule = nullptr;
  if (CompareType == ctCompareAll) {
    rule = GetCompareScript()->CheckClassModel(left);
    if (!rule) {
      // The status goes to the parent node; the child without a rule gets no partner and so
      // becomes csRightNotFound itself.
      node->Status = csClassNotFound;
      return nullptr;
    }
  }
  const std::string name = AnsiUpperCase(left->GetName());
  for (int i = 0; i < right->ElementsCount(); ++i) {
    TElement* candidate = right->Get(i);
    // Outside name-only mode the classes must be identical; a descendant does not pair with its
    // base. The first candidate that fits wins.
    if (!candidate || candidate->ClassType() != left->ClassType()) continue;
    if (CompareType == ctCompareAll ? KeysMatch(rule, left, candidate)
                                    : AnsiUpperCase(candidate->GetName()) == name)
      return candidate;
  }
  return nullptr;
}

bool TCompareModel::KeysMatch(TInheritanceModel* rule, TElement* left, TElement* right) {
  TStringListElement* keys = KeyPropertiesOf(rule);
  const int count = keys ? keys->ElementsCount() : 0;
  // A rule without keys lets this loop run zero times, so any two elements of one class match.
  for (int i = 0; i < count; ++i) {
    const std::string property = keys->GetNameAtIndex(i);
    if (!SameText(left->GetPropertyStringByName(property),
                  right->GetPropertyStringByName(property)))
      return false;
  }
  return true;
}

void TCompareModel::CompareProperties(TCompareNode* node) {
  TElement* left = node->GetModel1();
  TElement* right = node->GetModel2();
  TInheritanceModel* rule = GetCompareScript()->CheckClassModel(left);
  if (!rule) {
    node->Status = csClassNotFound;
    return;
  }
  TStringListElement* properties = PropertiesOf(rule);
  const int count = properties ? properties->ElementsCount() : 0;
  for (int i = 0; i < count; ++i) {
    const std::string property = properties->GetNameAtIndex(i);
    const int order = CompareText(left->GetPropertyStringByName(property),
                                  right->GetPropertyStringByName(property));
    if (order != 0) {
      // The first differing property ends the comparison, so the node records one name with its
      // comparison result, not a full list.
      node->Status = csDifference;
      node->GetErrProps()->AddNameString(property, std::to_string(order));
      return;
    }
  }
  node->Status = csOK;
}

void TCompareModel::ReportProgress() {
  const int32_t whole = RoundTo<int32_t>(ActualIndex);
  // Reports only when the rounded value has grown: after 12 was shown, 12.4 stays silent and 13.1
  // shows 13. This also limits how often pending messages are processed.
  if (whole <= LastProgress) return;
  LastProgress = whole;
  TTool* progress = GetProgress();
  progress->SetProgressText(DifferencesText + " " + std::to_string(Differences));
  progress->SetProgress(whole);
  ProcessPendingMessages();
}

}  // namespace ulmar

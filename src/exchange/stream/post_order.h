#pragma once
// The order in which the streams write a tree: children before their owners, down the child
// lists as they are held, without recursion, so that a deep tree cannot exhaust the stack.
#include <vector>

#include "model/core/entity.h"

namespace ulmar {

// `take(element)` is asked once for each element met (the root first) and says whether the
// walk takes it in; it keeps its own record, so that shared children and ownership cycles
// are taken once. Each element taken is given to `emit` after its children.
template <class Take, class Emit>
void VisitPostOrder(TElement* root, Take&& take, Emit&& emit) {
  struct Frame {
    TEntity* entity;
    int next;
    int count;
  };
  constexpr int kAhead = 6;
  std::vector<Frame> stack;
  auto visit = [&](TElement* element) {
    if (!take(element)) return;
    if (auto* entity = ElementAs<TEntity>(element)) {
      const int count = entity->ListedCount();
      stack.push_back({entity, 0, count});
      // Its first children are asked for together, so that a short list costs one wait on
      // memory instead of one for each child; the loop below keeps asking ahead.
      for (int k = 0; k < count && k < kAhead; ++k)
        if (TElement* child = entity->ListedChild(k)) __builtin_prefetch(child);
    } else {
      emit(element);
    }
  };
  if (root) visit(root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.count) {
      // The element met a few children on is asked for from memory ahead of its visit.
      if (top.next + kAhead < top.count)
        if (TElement* later = top.entity->ListedChild(top.next + kAhead)) __builtin_prefetch(later);
      // may grow the stack
      if (TElement* child = top.entity->ListedChild(top.next++)) visit(child);
    } else {
      TEntity* done = top.entity;
      stack.pop_back();
      emit(done);
    }
  }
}

// The elements taken, appended to `order` each after its children.
template <class Take>
void AppendPostOrder(TElement* root, Take&& take, std::vector<TElement*>& order) {
  VisitPostOrder(root, take, [&order](TElement* element) { order.push_back(element); });
}

}  // namespace ulmar

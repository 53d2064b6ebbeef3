/*
 * Keeps an edited level and its quad trees in step as elements come and go.
 */
#include "editing/editors/level_membership.h"

#include "geometry/index/qtree.h"

namespace ulmar {

void AddToLevel(TElement* element, TEntity* level, TRectEntityQTree* tree) {
  if (!level || !element) return;
  if (level->IndexOf(element) < 0) {
    if (auto* rect = ElementAs<TRectEntity>(level))
      rect->AddAndUpdateRect(element);
    else
      level->AddElement(element);
  }
  if (tree) tree->SetNextRectEntity(element);
}

void RemoveFromLevel(TElement* element, TEntity* level) {
  // Counted down because a removal can shorten the owner list; owners that are neither this level
  // nor a quad tree keep the element.
  for (int i = element->GetOwnersCount() - 1; i >= 0; --i)
    if (TEntity* owner = element->GetOwnerEntity(i);
        owner && (owner == level || ElementAs<TQTree>(owner)))
      owner->RemoveElement(element);
}

}  // namespace ulmar

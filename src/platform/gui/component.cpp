/*
 * Implements ownership and change notices: an owner lists its components and deletes them when it
 * goes, and each one takes itself off that list. Changed passes to the peer at once or, inside an
 * update, is held back until the outermost EndUpdate.
 */
#include "platform/gui/component.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace ulmar {

TComponent::TComponent(TComponent* owner, std::string name)
    : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Does nothing new when a derived destructor has already called it: watchers, peer and owned
  // components are gone by then.
  BeginDestroy();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::SetOwner(TComponent* owner) {
  if (owner == owner_ || destroying_) return;
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  owner_ = owner;
  if (owner_) owner_->components_.push_back(this);
}

std::weak_ptr<const void> TComponent::LifeToken() {
  if (!life_ && !destroying_) life_ = std::make_shared<const int>(0);
  return life_;
}

void TComponent::BeginDestroy() {
  // Set first, so that from here on LifeToken makes no new token and SetOwner does nothing.
  destroying_ = true;
  life_.reset();
  std::vector<std::function<void()>> watchers = std::move(watchers_);
  for (auto& watcher : watchers) watcher();
  peer_.reset();
  // Last made, first freed: what was made later may refer to what was made before.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    delete last;  // takes itself off the list
  }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* component : components_)
    if (AnsiSameText(component->Name(), name)) return component;
  return nullptr;
}

void TComponent::Changed() {
  if (updates_ > 0) {
    changed_in_update_ = true;
    return;
  }
  if (peer_ && !destroying_) peer_->Changed();
}

void TComponent::EndUpdate() {
  // With two nested BeginUpdate calls the first EndUpdate leaves the count at 1 and returns; the
  // second reaches 0 and notifies if anything changed. A surplus call is ignored.
  if (updates_ == 0 || --updates_ > 0 || !changed_in_update_) return;
  changed_in_update_ = false;
  Changed();
}

}  // namespace ulmar

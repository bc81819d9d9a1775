/*
 * Keeps both ends of the ownership link in step: a component joins its owner's list on
 * construction and leaves it on destruction, after first destroying whatever it still owns itself.
 */
#include "platform/forms/component.h"

#include <algorithm>

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->owned_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

Component* Component::FindComponent(std::string_view name) const {
  for (Component* c : owned_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Component::DestroyComponents() {
  while (!owned_.empty()) {
    Component* last = owned_.back();
    delete last;  // its destructor removes it from owned_
  }
}

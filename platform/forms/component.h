#pragma once
// The ownership tree of the window layer. A component is owned by the component that was
// given as its owner when it was created and is destroyed with it; destroying a component
// earlier removes it from its owner. Controls are owned by their parent control, windows by
// the window or application that created them, timers, menus and dialogs by their window.
#include <string>
#include <string_view>
#include <vector>

class Component {
 public:
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return owner_; }

  // The design name ("Edit5"); empty unless set.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The components this one owns, in the order of their creation.
  const std::vector<Component*>& Components() const { return owned_; }
  // The first owned component of that name, searched in this component only.
  Component* FindComponent(std::string_view name) const;

 protected:
  // Destroys the owned components, the last created first. Derived classes whose members
  // the owned components still use call it from their own destructor.
  void DestroyComponents();

 private:
  Component* owner_;
  std::string name_;
  std::vector<Component*> owned_;
};

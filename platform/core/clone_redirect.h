#pragma once
// References a component declares into its own hierarchy, redirected when the hierarchy is copied
// (Instantiate): each registered redirect is told of every component of a copy, with the
// counterpart lookup of the copy. Only declared references move; every other reference a copy
// keeps as it was. Registered at start-up, main thread. A redirect registered with the test of
// the classes it looks at is told only of components of those classes: the test is asked once per
// class of copied component, and its answer kept.

#include <functional>

namespace engine {

class Component;
class Object;

// The object's counterpart in the copy; the object itself when it lies outside the original.
using CloneCounterpart = std::function<Object*(Object*)>;
// Looks at one component of a copy (of any class: it checks its own) and moves its references.
using CloneRedirect = std::function<void(Component& copy, const CloneCounterpart& counterpart)>;

// Whether a redirect looks at `copy`: its answer must depend on the component's class alone.
using CloneRedirectApplies = bool (*)(const Component& copy);

void RegisterCloneRedirect(CloneRedirect redirect);
void RegisterCloneRedirect(CloneRedirectApplies applies, CloneRedirect redirect);

// The test of a redirect that looks at the components that are a T.
template <class T>
bool CloneRedirectAppliesTo(const Component& copy) {
    return dynamic_cast<const T*>(&copy) != nullptr;
}

}  // namespace engine

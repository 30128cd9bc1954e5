#pragma once
// References a component declares into its own hierarchy, redirected when the hierarchy is copied
// (Instantiate): each registered redirect is told of every component of a copy, with the
// counterpart lookup of the copy. Only declared references move; every other reference a copy
// keeps as it was. Registered at start-up, main thread.

#include <functional>

namespace engine {

class Component;
class Object;

// The object's counterpart in the copy; the object itself when it lies outside the original.
using CloneCounterpart = std::function<Object*(Object*)>;
// Looks at one component of a copy (of any class: it checks its own) and moves its references.
using CloneRedirect = std::function<void(Component& copy, const CloneCounterpart& counterpart)>;

void RegisterCloneRedirect(CloneRedirect redirect);

}  // namespace engine

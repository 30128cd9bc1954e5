#pragma once
// A count that moves whenever a component joins a game object or is marked for destroy, or a game
// object's active or dying state changes, anywhere (physics adds its colliders' list): a service
// keeping a list of the components on active objects makes it again only when the count has moved.

#include <cstdint>

namespace engine {

std::uint64_t ComponentStateChanges();
void NoteComponentStateChange();

}  // namespace engine

#pragma once
// Components found across the loaded scene: what the singletons look for before they make their
// own object.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace Rw {

// Every T on the scene's objects, roots in order and each hierarchy depth first; objects inactive
// in the hierarchy only when asked. Empty without a running Player.
template <class T>
std::vector<T*> FindComponents(bool includeInactive = false) {
    std::vector<T*> found;
    engine::Player* player = engine::Player::Current();
    if (!player) return found;
    for (engine::GameObject* root : player->GetScene().RootObjects()) {
        if (!root) continue;
        std::vector<T*> more = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// The first T on an object active in the hierarchy, or null.
template <class T>
T* FindActiveComponent() {
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    for (engine::GameObject* root : player->GetScene().RootObjects()) {
        if (!root) continue;
        if (T* t = root->GetComponentInChildren<T>(false)) return t;
    }
    return nullptr;
}

}  // namespace Rw

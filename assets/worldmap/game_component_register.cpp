#include "assets/worldmap/game_component_register.h"

#include <utility>

#include "assets/pools/list_pool.h"
#include "foundation/patch/patch_hook.h"

using Lists = GameMap::Core::ListPool<GameComponentCallback>;

GameComponentRegister::~GameComponentRegister() {
    for (auto*& list : m_lists)
        if (list) Lists::Release(std::exchange(list, nullptr));
}

std::vector<GameComponentCallback>& GameComponentRegister::List(GameComponentStep step) {
    auto*& list = m_lists[static_cast<std::size_t>(step)];
    if (!list) list = Lists::Get();
    return *list;
}

void GameComponentRegister::SceneRecycle() {
    RW_PATCH(GameComponentRegister, SceneRecycle);
    for (auto*& list : m_lists)
        if (list) Lists::Release(std::exchange(list, nullptr));
}

std::size_t GameComponentRegister::HeldLists() const {
    std::size_t held = 0;
    for (const auto* list : m_lists)
        held += list != nullptr;
    return held;
}

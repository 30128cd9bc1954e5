/*
 * Keeps script-made elements in one list and finds them by a linear search on the entity's
 * address. Keeping adds to the list; streaming and dropping first move the element out and erase
 * its entry, then pass it on, so a call that comes back into the store no longer finds it. An
 * unknown entity is answered with false, null or no action.
 */
#include "worldmap/core/things/bridge_element_store.h"

#include <algorithm>
#include <utility>

#include "foundation/patch/patch_hook.h"

BridgeElementStore::Entity* BridgeElementStore::Keep(std::unique_ptr<Entity> entity) {
    RW_PATCH(BridgeElementStore, Keep, entity);
    if (!entity) return nullptr;
    // The address is taken before the pointer is moved. It stays valid as the list grows, because
    // only the owning pointers move and not the entity.
    Entity* kept = entity.get();
    SceneThing thing;
    thing.entity = std::move(entity);
    m_kept.push_back(std::move(thing));
    return kept;
}

void BridgeElementStore::KeepThing(SceneThing thing) {
    RW_PATCH(BridgeElementStore, KeepThing, thing);
    if (thing) m_kept.push_back(std::move(thing));
}

bool BridgeElementStore::StreamKept(Entity* entity, std::int32_t cullType) {
    RW_PATCH(BridgeElementStore, StreamKept, entity, cullType);
    auto it = std::find_if(m_kept.begin(), m_kept.end(),
                           [entity](const SceneThing& t) { return t.entity.get() == entity; });
    if (it == m_kept.end()) return false;
    SceneThing thing = std::move(*it);
    m_kept.erase(it);
    // A cull object already given out by CullObjectOf is reused, so pointers to it still match the
    // one that streaming receives.
    if (!thing.cullObject)
        thing.cullObject = std::make_unique<Game::SceneCull::SceneObjectData>(thing.entity.get());
    return SceneThingsData::Instance().Stream(std::move(thing), cullType);
}

Game::SceneCull::SceneObjectData* BridgeElementStore::CullObjectOf(Entity* entity) {
    RW_PATCH(BridgeElementStore, CullObjectOf, entity);
    auto it = std::find_if(m_kept.begin(), m_kept.end(),
                           [entity](const SceneThing& t) { return t.entity.get() == entity; });
    if (it == m_kept.end()) return nullptr;
    if (!it->cullObject) it->cullObject = std::make_unique<Game::SceneCull::SceneObjectData>(entity);
    return it->cullObject.get();
}

void BridgeElementStore::Drop(Entity* entity) {
    RW_PATCH(BridgeElementStore, Drop, entity);
    auto it = std::find_if(m_kept.begin(), m_kept.end(),
                           [entity](const SceneThing& t) { return t.entity.get() == entity; });
    if (it == m_kept.end()) return;
    SceneThing thing = std::move(*it);
    m_kept.erase(it);
    // The local thing still owns the entity during Destroy and frees it when this function
    // returns.
    thing.entity->Destroy();
}

bool BridgeElementStore::Holds(const Entity* entity) const {
    return std::any_of(m_kept.begin(), m_kept.end(),
                       [entity](const SceneThing& t) { return t.entity.get() == entity; });
}

void BridgeElementStore::OnInit() {
    RW_PATCH(BridgeElementStore, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

void BridgeElementStore::Reset() {
    RW_PATCH(BridgeElementStore, Reset);
    // Shown elements are hidden first, while they still exist; clearing the list then frees them
    // all. Destroy is not called here, unlike in Drop. The entity is used unchecked, so an entry
    // without one must never be kept.
    for (SceneThing& thing : m_kept)
        if (thing.entity->IsShow()) thing.entity->OnHide();
    m_kept.clear();
}

/*
 * Tracks map entities by id in two independent static tables and sends change notices to the shown
 * ones. Registering in one table does not register in the other, and only SceneElementRegistry
 * touches the entity's flag and block culling. Each broadcast goes through ForEachShown, which
 * copies the table first so that callbacks may show or hide entities. The tables hold plain
 * pointers and own nothing, so an entity has to be unregistered before it is destroyed.
 */
#include "worldmap/core/map/scene_element_registry.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/map_broadcast_contracts.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/world_map_links.h"

void SceneElementRegistry::Register(std::int32_t id, Entity* sceneEntity) {
    RW_PATCH_STATIC(SceneElementRegistry, Register, id, sceneEntity);
    if (id <= 0 || !sceneEntity) return;
    sceneEntity->SetIsReqistryElement(true);
    dict.Register(id, sceneEntity);
}

void SceneElementRegistry::Unregister(std::int32_t id) {
    RW_PATCH_STATIC(SceneElementRegistry, Unregister, id);
    if (id <= 0) return;
    // Looked up before the key is removed below, since the flag and the cull object can only be
    // reached through the entity. An unknown id skips this block.
    if (Entity* entity = dict.Get(id)) {
        entity->SetIsReqistryElement(false);
        if (Game::SceneCull::ISceneObject* cull = entity->CullObject())
            WorldMapLinks::Elements().RemoveFromBlockCulling(cull);
    }
    dict.Unregister(id);
}

SceneElementRegistry::Entity* SceneElementRegistry::Get(std::int32_t id) {
    RW_PATCH_STATIC(SceneElementRegistry, Get, id);
    return dict.Get(id);
}

std::vector<SceneElementRegistry::Entity*> SceneElementRegistry::FindAll(
    const std::function<bool(Entity*)>& match) {
    RW_PATCH_STATIC(SceneElementRegistry, FindAll, match);
    std::vector<Entity*> found;
    // An empty match selects nothing; calling it would throw.
    if (!match) return found;
    dict.ForEach([&](Entity* const& entity) {
        // Runs during the walk of the table itself, without a snapshot as in ForEachShown, so
        // match should only inspect entities and not register or unregister them.
        if (entity && match(entity)) found.push_back(entity);
    });
    return found;
}

void SceneElementRegistry::Clear() {
    RW_PATCH_STATIC(SceneElementRegistry, Clear);
    dict.Clear();
}

void SceneElementRegistry::ClcikEntity(Entity* entity) {
    RW_PATCH_STATIC(SceneElementRegistry, ClcikEntity, entity);
    // The entity is passed on unchecked, so listeners must be ready for null if a caller passes
    // it.
    if (OnClick.ListenerCount() > 0) OnClick.Invoke(entity);
}

void SceneActiveElementRegistry::Register(std::int32_t id, Entity* sceneEntity) {
    RW_PATCH_STATIC(SceneActiveElementRegistry, Register, id, sceneEntity);
    if (id <= 0 || !sceneEntity) return;
    dict.Register(id, sceneEntity);
}

void SceneActiveElementRegistry::Unregister(std::int32_t id) {
    RW_PATCH_STATIC(SceneActiveElementRegistry, Unregister, id);
    if (id <= 0) return;
    dict.Unregister(id);
}

SceneActiveElementRegistry::Entity* SceneActiveElementRegistry::Get(std::int32_t id) {
    RW_PATCH_STATIC(SceneActiveElementRegistry, Get, id);
    return dict.Get(id);
}

void SceneActiveElementRegistry::Clear() {
    RW_PATCH_STATIC(SceneActiveElementRegistry, Clear);
    dict.Clear();
}

void SceneActiveElementRegistry::ForEachShown(const std::function<void(Entity*)>& fun) {
    RW_PATCH_STATIC(SceneActiveElementRegistry, ForEachShown, fun);
    // Ids are kept beside the pointers so that each entity can be looked up again before its turn.
    // With 5, 7 and 9 shown, if the callback for 5 unregisters 7, the lookup of 7 no longer
    // matches and 9 comes next. An entity registered during the walk waits for the next broadcast.
    std::vector<std::pair<std::int32_t, Entity*>> shown;
    shown.reserve(dict.ElementDict.size());
    for (const auto& [id, entity] : dict.ElementDict)
        if (entity) shown.emplace_back(id, entity);
    for (const auto& [id, entity] : shown) {
        // Left (hidden, or gone) while the walk ran: not visited.
        if (dict.Get(id) != entity) continue;
        // Reached only after the pointer comparison, which does not dereference the entity, so one
        // unregistered and destroyed earlier in the walk is not touched.
        fun(entity);
    }
}

void SceneActiveElementRegistry::OnChangedVision() {
    RW_PATCH_STATIC(SceneActiveElementRegistry, OnChangedVision);
    ForEachShown([](Entity* entity) { entity->OnChangedVision(); });
}

void SceneActiveElementRegistry::OnChangedOpenFog() {
    RW_PATCH_STATIC(SceneActiveElementRegistry, OnChangedOpenFog);
    ForEachShown([](Entity* entity) {
        // The notice is optional: entities that do not implement the interface give a null cast
        // and are passed over. The two broadcasts below filter the same way.
        if (auto* fog = dynamic_cast<IFogChangedElement*>(entity)) fog->OnFogChanged();
    });
}

void SceneActiveElementRegistry::OnCheckLocalBlockElement() {
    RW_PATCH_STATIC(SceneActiveElementRegistry, OnCheckLocalBlockElement);
    ForEachShown([](Entity* entity) {
        if (auto* cell = dynamic_cast<ILocalBlockElement*>(entity)) cell->OnCheckLocalBlockElement();
    });
}

void SceneActiveElementRegistry::TryCheckDisconnection() {
    RW_PATCH_STATIC(SceneActiveElementRegistry, TryCheckDisconnection);
    ForEachShown([](Entity* entity) {
        if (auto* grid = dynamic_cast<IDisconnectionElement*>(entity)) grid->TryCheckDisconnection();
    });
}

/*
 * Moves the map camera for scripted gestures, drives the map's update registries from the engine's
 * callbacks, and takes a count of what streaming shows. A gesture only stores a step and a frame
 * count; Update then spends them one frame at a time, and Moving tells the waiting demo when they
 * are used up. The count reads the streaming controller, the element registry and the element
 * loaders, and changes none of them, but it also calls the script's TakeBlocks for the block
 * lists.
 */
#include "app/gameclient/worldmap_entry_view.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "foundation/mono/map_cs_update_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/scene_element_type.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace gameclient {

namespace {

using EntryEntity = WorldMapSystem::SceneEntityBase;

// The first three values index the counts array in MapEntryShownLine, so None must stay last and
// must not be used as an index. Another countable kind needs a larger array.
enum class EntryShownKind { Building, Road, Thing, None };

EntryShownKind EntryKindOf(const EntryEntity& entity) {
    const ElementDataBase* data = entity.Data();
    if (!data) return EntryShownKind::None;
    switch (data->ElementType()) {
        case SceneElementType::RoadPath:
        case SceneElementType::OldRoadPath:
            return EntryShownKind::Road;
        case SceneElementType::DefualtThings:
        case SceneElementType::Rivers:
        case SceneElementType::Freld:
        case SceneElementType::Water:
        case SceneElementType::ScaleThings:
            return EntryShownKind::Thing;
        case SceneElementType::None:
        case SceneElementType::FogVision:
        case SceneElementType::FogVisionStamp:
            return EntryShownKind::None;
        // A kind not named above counts as a building, so a new fog-like or road-like type has to
        // be added to its case.
        default:
            return EntryShownKind::Building;
    }
}

}  // namespace

void MapEntryCamera::Glide(float dx, float dy, float dz, std::int32_t frames) {
    if (engine::GameObject* host = engine::GameObject::Find(kHostName))
        if (auto* camera = host->GetComponent<MapEntryCamera>()) camera->BeginGlide({dx, dy, dz}, frames);
}

void MapEntryCamera::InstallBindings() {
    ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
        env.Binder().Class<MapEntryCamera>().Static(
            "Glide", [](float dx, float dy, float dz, std::int32_t frames) { Glide(dx, dy, dz, frames); });
    });
}

// A count of zero or less becomes one frame, which avoids dividing by zero and makes the move a
// single jump. An offset of 30 over 15 frames gives steps of 2. A new glide replaces what is left
// of the running one; the distance already covered stays.
void MapEntryCamera::BeginGlide(engine::Vector3 by, std::int32_t frames) {
    m_left = frames > 0 ? frames : 1;
    const float n = static_cast<float>(m_left);
    m_step = {by.x / n, by.y / n, by.z / n};
}

void MapEntryCamera::Update() {
    // The camera moves before the map's updates run, so they see this frame's position rather than
    // the last one's.
    if (m_left > 0) {
        engine::Transform* t = GetTransform();
        const engine::Vector3 at = t->Position();
        t->SetPosition({at.x + m_step.x, at.y + m_step.y, at.z + m_step.z});
        --m_left;
    }
    MapCsUpdateMgr::Update();
}

void MapEntryCamera::LateUpdate() {
    MapCsUpdateMgr::LateUpdate();
}

void MapEntryCamera::FixedUpdate() {
    Game::SceneCull::ElementsShowQueue::FixedUpdate();
    MapCsUpdateMgr::FixedUpdate();
}

std::string MapEntryShownLine() {
    const SceneElementCtrl& ctrl = SceneElementCtrl::Instance();
    int tiles = 0;
    int cells = 0;
    for (const auto& tile : ctrl.Cells().others)
        tiles += tile && tile->IsShow() ? 1 : 0;
    for (const auto& cell : ctrl.Cells().grids)
        cells += cell && cell->IsShow() ? 1 : 0;

    // Each element once: the registered ones and those the element loaders hold.
    std::set<const EntryEntity*> seen;
    int counts[3] = {0, 0, 0};
    const auto count = [&seen, &counts](const EntryEntity* entity) {
        // A hidden element is rejected before it enters the set. The insert comes last and fails
        // for a pointer already counted.
        if (!entity || !entity->IsShow() || !seen.insert(entity).second) return;
        const EntryShownKind kind = EntryKindOf(*entity);
        if (kind != EntryShownKind::None) ++counts[static_cast<int>(kind)];
    };
    for (const EntryEntity* entity : SceneElementRegistry::FindAll([](EntryEntity*) { return true; }))
        count(entity);
    for (const auto& [key, loader] : ctrl.elementLoaders()) {
        const auto* group =
            loader ? dynamic_cast<const Game::SceneCull::CullGroupControllerBase*>(loader->Controller())
                   : nullptr;
        // A missing loader, or a controller that is not group based, has no slots to walk and is
        // skipped.
        if (!group) continue;
        for (int slot = 0; slot < group->curCount(); ++slot) {
            const auto* cull = dynamic_cast<const Game::SceneCull::SceneObject*>(group->SlotObject(slot));
            // The cast result may be null for an empty or foreign slot object; count accepts null
            // as well.
            if (cull) count(dynamic_cast<const EntryEntity*>(cull->CurSceneThings()));
        }
    }

    // The dashes stay when the script has no TakeBlocks or does not answer with a table.
    std::string entered = "-";
    std::string left = "-";
    if (ScriptCall::Has("MapCsharpBridgeMgr", "TakeBlocks")) {
        const lua::LuaRef blocks = ScriptCall::Call<lua::LuaRef>("MapCsharpBridgeMgr", "TakeBlocks");
        if (blocks.IsTable()) {
            entered = blocks.Get("entered").As<std::string>();
            left = blocks.Get("left").As<std::string>();
        }
    }
    return fmt::format(
        "[map] shown: {} tiles, {} cull cells, {} buildings, {} roads, {} things; blocks entered {}, "
        "left {}",
        tiles, cells, counts[static_cast<int>(EntryShownKind::Building)],
        counts[static_cast<int>(EntryShownKind::Road)], counts[static_cast<int>(EntryShownKind::Thing)],
        entered, left);
}

}  // namespace gameclient

/*
 * Places villages around a main city and takes them away again. The single-village overload does
 * the work: the slot's index in vIdxs picks a layout row, the row gives a position, the bridge
 * makes or updates the element, and the show queue brings it into view. The list overload only
 * fixes the order, which matters because first appearance decides the row. Dict remembers what was
 * placed so that hiding can undo it element by element.
 */
#include "worldmap/core/things/village_manager.h"

#include <algorithm>
#include <cmath>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/things/bridge_element_store.h"
#include "worldmap/core/things/world_map_bridge.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"

void VillageManager::ShowVillage(MainCity& mainCity, const std::vector<SimpleMapItemObject>& villageList) {
    RW_PATCH_OVERLOAD(VillageManager, ShowVillage, 0, mainCity, villageList);
    std::vector<SimpleMapItemObject> sorted = villageList;
    // Sorting a copy gives the lowest new slot the lowest free row, whatever order the list came
    // in. The sort is stable, so if a slot appears twice the later entry is applied last and its
    // values stay.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const SimpleMapItemObject& a, const SimpleMapItemObject& b) { return a.slotId < b.slotId; });
    for (const SimpleMapItemObject& v : sorted)
        ShowVillage(mainCity, v);
}

void VillageManager::ShowVillage(MainCity& mainCity, const SimpleMapItemObject& vdata) {
    RW_PATCH_OVERLOAD(VillageManager, ShowVillage, 1, mainCity, vdata);
    if (vdata.slotId < 10000) return;
    auto at = std::find(vIdxs.begin(), vIdxs.end(), vdata.slotId);
    // The place is taken before the row is looked up, so a slot without a row still uses up an
    // index.
    if (at == vIdxs.end()) at = vIdxs.insert(vIdxs.end(), vdata.slotId);
    const auto k = static_cast<std::int32_t>(at - vIdxs.begin());
    const engine::Vector2Int city = mainCity.GridPos();
    const std::optional<engine::Vector3> pos = DataManager::Instance().GetVillagPos(city.x, city.y, k);
    if (!pos) return;
    const auto x = static_cast<std::int32_t>(pos->x);
    const auto z = static_cast<std::int32_t>(pos->z);
    WorldMapBridge& bridge = WorldMapBridge::Init();
    Entity* element = nullptr;
    // The bridge takes the row as a positive number and the grid holds it negated: 154 goes in for
    // grid row -154.
    const bool made = bridge.AddBuildingBase(element, vdata.slotId, vdata.itemId, x, std::abs(z), vdata.level,
                                             vdata.roleId, 0, vdata.state, CampEnum::Neutral, 0);
    // False has two meanings: a null element means none could be made, otherwise the slot was
    // already occupied and is brought up to date below.
    if (!made) {
        if (!element) return;
        const CampEnum cityCamp = mainCity.Data() ? mainCity.Data()->camp : CampEnum::Neutral;
        // A different building means a new element, so the old pointer is cleared first and only
        // the one the bridge hands back is used from here on.
        if (element->Data() && element->Data()->BuildingId() != vdata.itemId) {
            element = nullptr;
            bridge.RefreshBuildingDataBuildingId(vdata.slotId, vdata.itemId, cityCamp, 0, element);
            if (!element) return;
        }
        if (auto* data = dynamic_cast<NetElementDataBase*>(element->Data())) {
            if (data->roleId != vdata.roleId)
                bridge.RefreshBuildingDataRoleId(vdata.slotId, vdata.roleId, cityCamp, 0);
            if (data->level() != vdata.level)
                bridge.RefreshBuildingDataLevel(vdata.slotId, vdata.level, 0.0f, CampEnum::Neutral, 0);
        }
    }
    const engine::Vector3 place{static_cast<float>(x), 0.0f, static_cast<float>(-z)};
    element->SetPos(place);
    // Overwrites an earlier entry, since a remade village has a new address.
    Dict.insert_or_assign(vdata.slotId, element);
    // An element already on show is not queued again; only its model is moved, if one has been
    // loaded.
    if (element->IsShow()) {
        if (IGameAsset* held = element->Entity())
            if (engine::GameObject* go = held->Obj()) go->GetTransform()->SetPosition(element->Pos());
        return;
    }
    Game::SceneCull::SceneObject* cull = BridgeElementStore::Instance().CullObjectOf(element);
    if (!cull) cull = dynamic_cast<Game::SceneCull::SceneObject*>(element->CullObject());
    if (cull) Game::SceneCull::ElementsShowQueue::OnShow(cull, mainCity.parent());
}

void VillageManager::HideVillage(MainCity& mainCity) {
    RW_PATCH(VillageManager, HideVillage, mainCity);
    BridgeElementStore& store = BridgeElementStore::Instance();
    for (const auto& [slotId, element] : Dict) {
        // The element leaves the show queue before it is destroyed, so the queue is not left with
        // a pointer to a dead cull object.
        if (auto* cull = dynamic_cast<Game::SceneCull::SceneObject*>(element->CullObject())) {
            Game::SceneCull::ElementsShowQueue::OnHide(cull, true);
            Game::SceneCull::ElementsShowQueue::Forget(cull);
        }
        // The slot is freed only if it still refers to this element; another may have taken it
        // since.
        if (SceneElementRegistry::Get(slotId) == element) SceneElementRegistry::Unregister(slotId);
        // The store destroys what it holds, so exactly one of the two branches may end the
        // element.
        if (store.Holds(element))
            store.Drop(element);
        else
            element->Destroy();
    }
    Dict.clear();
}

/*
 * Turns a collected amount into a handful of icon objects and sends each from a model's tips node
 * to a target. Control runs from a Show call through GetFlyCount to GetItem, which either reuses
 * an object from the item's pool or loads one; both ways meet in StartFly. The FlyItem component
 * then flies the icon, and the seam set by InstallUiLinks brings the object back to RecycelItem,
 * which refills the pool. The item id travels the whole way, because it picks both the prefab and
 * the pool. The icon path lookup at the end is separate and keeps its own cache.
 */
#include "city/items_fly_manager.h"

#include <cmath>
#include <functional>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "city/city_build_manager.h"
#include "city/city_text_parse.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/item.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/framework/ui_links.h"
#include "util/asset_utility.h"
#include "util/e_res_cache_policy.h"
#include "util/p.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace {

// The UI's city seam answered by the fly manager.
class CityItemsFlyLinks final : public ICityItemsFly {
public:
    void RecycelItem(std::int32_t itemId, engine::GameObject& icon) override {
        ItemsFlyManager::Instance().RecycelItem(itemId, &icon);
    }
};

// The tips node of an element's loaded model; none when the element, its model or the node is
// missing.
engine::Transform* ItemsFlyStartNode(WorldMapSystem::SceneEntityBase* entity) {
    // The model is asked for only once it has loaded; until then a collect simply shows no icons.
    if (!entity || !entity->IsLoaded()) return nullptr;
    IGameAsset* asset = entity->Entity();
    return asset ? asset->Item(ItemsFlyManager::kStartNodePath) : nullptr;
}

// The element's resource icons fly from its tips node to the target (nothing without the node or
// the element's building row).
void ItemsFlyFromElement(ItemsFlyManager& mgr, WorldMapSystem::SceneEntityBase* entity, std::int32_t count,
                         engine::Transform* target) {
    engine::Transform* node = ItemsFlyStartNode(entity);
    if (!node) return;
    const buildings* row = entity->Data() ? entity->Data()->Config() : nullptr;
    // The node also goes in as the layer, so the icons become children of the model's tips node
    // while they fly.
    if (row)
        mgr.Show(CityTextParse::BuildingResourceId(*row), count, node->TransformPoint(node->LocalPosition()),
                 target, node);
}

}  // namespace

void ItemsFlyManager::InstallUiLinks() {
    RW_PATCH_STATIC(ItemsFlyManager, InstallUiLinks);
    // The installed object holds no state and looks the manager up on each call, so it never keeps
    // a pointer to one.
    UILinks::SetCityItemsFly(std::make_shared<CityItemsFlyLinks>());
}

void ItemsFlyManager::OnInit() {
    RW_PATCH(ItemsFlyManager, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

// Only the pools go: cached icon paths and the fly limit stay as they are.
void ItemsFlyManager::Reset() {
    RW_PATCH(ItemsFlyManager, Reset);
    // The pooled objects are not destroyed here: the scene that owns them goes.
    for (auto& [itemId, pool] : m_PoolDic)
        pool.clear();
    m_PoolDic.clear();
}

// Rounds up, so any positive amount shows at least one icon: 1 and 300 give 1, 301 gives 2, and
// 5000 gives 17, which the default limit cuts to 10. Zero and negative amounts give 0.
std::int32_t ItemsFlyManager::GetFlyCount(std::int32_t count) const {
    RW_PATCH(ItemsFlyManager, GetFlyCount, count);
    const float icons = std::ceil(static_cast<float>(count) / kAmountPerIcon);
    if (icons <= 0.0f) return 0;
    // A limit of 0 or less is returned as it is, and the loop in Show then starts nothing.
    return icons < static_cast<float>(m_maxFlyCount) ? static_cast<std::int32_t>(icons) : m_maxFlyCount;
}

void ItemsFlyManager::ShowBuildingResFly(std::int32_t cityId, std::int32_t count, engine::Transform* target) {
    RW_PATCH(ItemsFlyManager, ShowBuildingResFly, cityId, count, target);
    if (!target || !CityBuildManager::Exists()) return;
    ItemsFlyFromElement(*this, CityBuildManager::Instance()[cityId], count, target);
}

void ItemsFlyManager::ShowVillageResFly(std::int32_t cityId, std::int32_t count, engine::Transform* target) {
    RW_PATCH(ItemsFlyManager, ShowVillageResFly, cityId, count, target);
    if (!target) return;
    // A null element is turned away by ItemsFlyStartNode, so the lookup result needs no check of
    // its own here.
    ItemsFlyFromElement(*this, SceneActiveElementRegistry::Get(cityId), count, target);
}

void ItemsFlyManager::Show(std::int32_t itemId, std::int32_t count, engine::Vector3 startPosition,
                           engine::Transform* target, engine::Transform* layer) {
    RW_PATCH(ItemsFlyManager, Show, itemId, count, startPosition, target, layer);
    const std::int32_t icons = GetFlyCount(count);
    // Each icon takes its own way through GetItem. With 3 live objects in the pool and 5 icons to
    // show, three start at once and two are loaded.
    for (std::int32_t i = 0; i < icons; ++i)
        GetItem(itemId, startPosition, target, layer);
}

std::deque<engine::Ref<engine::GameObject>>& ItemsFlyManager::GetPoolByItemId(std::int32_t itemId) {
    RW_PATCH(ItemsFlyManager, GetPoolByItemId, itemId);
    // An id seen for the first time gets an empty pool here. The reference stays good while pools
    // for other ids are added, but not past Reset, which clears the table.
    return m_PoolDic[itemId];
}

void ItemsFlyManager::GetItem(std::int32_t itemId, engine::Vector3 position, engine::Transform* target,
                              engine::Transform* layer) {
    RW_PATCH(ItemsFlyManager, GetItem, itemId, position, target, layer);
    std::deque<engine::Ref<engine::GameObject>>& pool = GetPoolByItemId(itemId);
    if (pool.empty()) {
        LoadItem(itemId, position, target, layer);
        return;
    }
    // The pointer is read before the pop, which destroys the entry's Ref. A destroyed object
    // leaves the pool as well, so it is not met again.
    engine::GameObject* go = pool.front().Get();
    pool.pop_front();
    if (go) StartFly(go, itemId, position, target, layer);  // a destroyed one flies no icon
}

void ItemsFlyManager::LoadItem(std::int32_t itemId, engine::Vector3 position, engine::Transform* target,
                               engine::Transform* layer) {
    RW_PATCH(ItemsFlyManager, LoadItem, itemId, position, target, layer);
    const ::item* row = DataManager::Instance().GetItemById(itemId);
    if (!row) return;
    // The target or the layer can be destroyed before the load calls back; the Refs then yield
    // null instead of a dangling pointer.
    engine::Ref<engine::Transform> targetRef(target);
    engine::Ref<engine::Transform> layerRef(layer);
    ModuleCenter::prefabLoader().LoadPrefab<engine::GameObject>(
        AssetUtility::GetEffectPrefabAsset(row->flyEffect),
        std::function<void(engine::GameObject*)>([itemId, position, targetRef,
                                                  layerRef](engine::GameObject* go) {
            if (go)
                ItemsFlyManager::Instance().StartFly(go, itemId, position, targetRef.Get(), layerRef.Get());
        }),
        eResCachePolicy::SceneCache);
}

void ItemsFlyManager::StartFly(engine::GameObject* go, std::int32_t itemId, engine::Vector3 position,
                               engine::Transform* target, engine::Transform* layer) {
    RW_PATCH(ItemsFlyManager, StartFly, go, itemId, position, target, layer);
    // A reused object arrives inactive and without a parent, as RecycelItem left it. It is placed
    // under its layer before it becomes active.
    AddToLayer(go, layer);
    go->SetActive(true);
    if (FlyItem* fly = go->GetComponent<FlyItem>())
        fly->Show(itemId, position, target);
    else
        P::LogError("fly effect " + go->Name() + " of item " + std::to_string(itemId) + " has no FlyItem");
}

void ItemsFlyManager::AddToLayer(engine::GameObject* item, engine::Transform* layer) {
    RW_PATCH(ItemsFlyManager, AddToLayer, item, layer);
    // With false the icon keeps its local placement relative to the layer. Without a layer it
    // stays where it is.
    if (item && layer) item->GetTransform()->SetParent(layer, false);
}

void ItemsFlyManager::RecycelItem(std::int32_t itemId, engine::GameObject* go) {
    RW_PATCH(ItemsFlyManager, RecycelItem, itemId, go);
    if (!go) return;
    std::deque<engine::Ref<engine::GameObject>>& pool = GetPoolByItemId(itemId);
    // An object pooled twice would be handed out for two flights at once, so a second return stops
    // here.
    for (const engine::Ref<engine::GameObject>& kept : pool)
        if (kept.Get() == go) {
            P::LogError("fly icon " + go->Name() + " of item " + std::to_string(itemId) +
                        " was given back twice");
            return;
        }
    // The layer is usually part of a model; detaching keeps the idle icon from being destroyed
    // together with it.
    go->SetActive(false);
    go->GetTransform()->SetParent(nullptr, true);
    pool.emplace_back(go);
}

engine::Sprite* ItemsFlyManager::Item(std::int32_t buildingId) const {
    RW_PATCH(ItemsFlyManager, Item, buildingId);
    const auto found = m_SpriteDic.find(buildingId);
    return found == m_SpriteDic.end() ? nullptr : found->second.Get();
}

std::optional<std::string> ItemsFlyManager::GetResPathByBuildingId(std::int32_t buildingId) {
    RW_PATCH(ItemsFlyManager, GetResPathByBuildingId, buildingId);
    // Only complete paths are cached: a building whose row or item row is missing is looked up
    // again on the next call.
    if (const auto found = m_ResPathDic.find(buildingId); found != m_ResPathDic.end()) return found->second;
    const buildings* row = DataManager::Instance().GetBuildingById(buildingId);
    if (!row) return std::nullopt;
    const ::item* itemRow = DataManager::Instance().GetItemById(CityTextParse::BuildingResourceId(*row));
    if (!itemRow) return std::nullopt;
    std::string path = AssetUtility::GetUIAsset(std::string(kIconFolder) + itemRow->icon);
    m_ResPathDic[buildingId] = path;
    return path;
}

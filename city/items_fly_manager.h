#pragma once
// Flying reward icons: when the player collects from a city building or a village, a few icons of
// the resource item burst out of the model's tips node and fly to a target the scripts name.
// ItemsFlyManager decides how many fly for an amount (one per 300, at most MaxFlyCount), takes
// icon objects from a pool per item id or loads the item's fly effect, and starts each flight;
// the icon (FlyItem) hands itself back through the UI's city seam when it lands. A world-map
// singleton: the pools are emptied on a scene change. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/mono/game_world_single.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ScriptBinder;
namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class ItemsFlyManager : public GameWorldSingle<ItemsFlyManager> {
public:
    static constexpr float kAmountPerIcon = 300.0f;
    static constexpr const char* kStartNodePath = "ShowNode/ModelNode/TipsNode";
    static constexpr const char* kIconFolder = "Item/";

    static void BindScript(ScriptBinder& b);
    // The UI's city seam: flown icons come back here.
    static void InstallUiLinks();

    void OnInit() override;
    void Reset() override;

    std::int32_t MaxFlyCount() const { return m_maxFlyCount; }
    void SetMaxFlyCount(std::int32_t value) { m_maxFlyCount = value; }

    // Icons from the own-city building with that index.
    void ShowBuildingResFly(std::int32_t cityId, std::int32_t count, engine::Transform* target);
    // Icons from the shown map element (a village) with that id.
    void ShowVillageResFly(std::int32_t cityId, std::int32_t count, engine::Transform* target);
    void Show(std::int32_t itemId, std::int32_t count, engine::Vector3 startPosition,
              engine::Transform* target, engine::Transform* layer);
    // A landed icon back into the pool of its item; one already there is reported and kept once.
    void RecycelItem(std::int32_t itemId, engine::GameObject* go);
    // The sprite kept for a building id (nothing fills the table).
    engine::Sprite* Item(std::int32_t buildingId) const;

    std::int32_t GetFlyCount(std::int32_t count) const;
    void GetItem(std::int32_t itemId, engine::Vector3 position, engine::Transform* target,
                 engine::Transform* layer);
    void LoadItem(std::int32_t itemId, engine::Vector3 position, engine::Transform* target,
                  engine::Transform* layer);
    std::deque<engine::Ref<engine::GameObject>>& GetPoolByItemId(std::int32_t itemId);
    void AddToLayer(engine::GameObject* item, engine::Transform* layer);
    // The icon path of a building's resource item ("Item/" + icon as a UI asset), cached; none
    // when a row is missing.
    std::optional<std::string> GetResPathByBuildingId(std::int32_t buildingId);

    // ---- fields, in declaration order
    std::unordered_map<std::int32_t, std::deque<engine::Ref<engine::GameObject>>> m_PoolDic;
    std::int32_t m_maxFlyCount = 10;
    std::unordered_map<std::int32_t, engine::Ref<engine::Sprite>> m_SpriteDic;
    std::unordered_map<std::int32_t, std::string> m_ResPathDic;

private:
    void StartFly(engine::GameObject* go, std::int32_t itemId, engine::Vector3 position,
                  engine::Transform* target, engine::Transform* layer);
};

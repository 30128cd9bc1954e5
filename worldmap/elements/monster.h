#pragma once
// The elements map battles fight against. Monster stands on a map slot: when its model arrives it
// is turned halfway between the two directions to its related slots that are farthest apart, gets
// a click box and its animator; a map battle brackets it (OnStartBattle / OnOverBattle), during
// which triggers are only remembered and the model cannot be hidden. WorldMapBoss turns its model
// about and moves it, children first, to render layer 30.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace GameMap::Things {

class Monster : public WorldMapResizeElement<BuildingData> {
    using Base = WorldMapResizeElement<BuildingData>;

public:
    static inline bool IsMonsterAngle = true;

    explicit Monster(std::shared_ptr<const IMapPosTramsform> tramsform);

    void OnEntityLoaded(bool isLoaded) override;
    void SetModelLayer(bool isVisible);
    void PlayAnimation(const std::string& aniName, bool isBreak);
    void OnStartBattle();
    void OnOverBattle(bool IsVictory);
    void OnHide() override;

    // The turn halfway between the widest pair of directions (headings by MathTool.ToAngle).
    static float AngleBetweenWidestPair(const std::vector<engine::Vector3>& dirs);

    float transAngle = 180.0f;
    bool isShowModel = true;
    std::string lastAnim;
    engine::Animator* animator() const;
    engine::Transform* mShowNode() const { return m_showNode.Get(); }

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(Monster, Base, OnEntityLoaded, void(bool));
    RW_PATCH_BASE_DECLARE(Monster, Base, OnHide, void());

private:
    void TurnModel();

    engine::Ref<engine::Animator> m_animator;  // on the model; dropped on hide
    engine::Ref<engine::Transform> m_showNode;
    static inline std::vector<engine::Vector3> relatedDirs;  // scratch, shared by all monsters
};

}  // namespace GameMap::Things

class WorldMapBossData : public NetElementDataBase {
public:
    void SetData(const SimpleElementData* data) override;
    std::int32_t resId = 0;
};

class WorldMapBoss : public WorldMapResizeElement<WorldMapBossData> {
    using Base = WorldMapResizeElement<WorldMapBossData>;

public:
    static constexpr int kBossLayer = 30;
    explicit WorldMapBoss(std::shared_ptr<const IMapPosTramsform> tramsform);
    void OnEntityLoaded(bool isLoaded) override;
    // Depth first: each child's subtree, then the transform's own object.
    static void ChangeLayer(engine::Transform* transform, int layer);

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(WorldMapBoss, Base, OnEntityLoaded, void(bool));
};

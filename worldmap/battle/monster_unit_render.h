#pragma once
// The renders of the units that stand for world-map elements: monsters and city bosses, and world
// bosses. They own no model: they find the element the unit stands for and drive its model. The
// monster render adds a head and the zoom reactions of the resize manager (a city boss has no
// head and falls asleep when it dies); the world-boss render plays animations as triggers on the
// boss's animator.

#include <cstdint>
#include <map>
#include <string>

#include "worldmap/battle/unit_render.h"
#include "worldmap/core/i_world_map_resize.h"

class IRenderHead;
namespace GameMap::Things {
class Monster;
}
namespace engine {
class Animator;
}

class MonsterUnitRender : public UnitRender, public IWorldMapResize {
public:
    // The monster element under the model's slot, bound (and told its battle started) on first use.
    GameMap::Things::Monster* monster() const;
    IRenderHead* HeadModule();

    engine::Transform* Trans() const override;
    bool KeepsModelOrientation() const override { return true; }
    void ShowAfter() override;
    void LateUpdate(float dt) override;
    void OnChangedHealth(std::int64_t loss, AttackType attackType) override;
    void OnPlaySkill(std::int32_t skillId, std::int32_t targetId) override;
    void PlayAnimation(const std::string& aniName, bool isBreak) override;
    void OnEnterStateCallback(eUnitState state) override;
    void OnRelease() override;

    void Resize(float cameraY, float size) override;
    void CameraZoomChange(std::int32_t zoomType) override;
    ZoomScaleType GetZoomScaleType() override { return ZoomScaleType::BattleArmy; }
    engine::Vector3 GetCrtScale() override { return {}; }
    std::int32_t WorldMapResId() override { return 0; }
    std::map<std::int32_t, float> WorldMapAngleOfView() override;

private:
    bool IsCityBoss() const;
    mutable engine::Watched<GameMap::Things::Monster> _Monster;  // the map's element, while it lives
    bool m_resizeRegistered = false;
};

class WorldBossRender : public UnitRender {
public:
    bool TryGetBossModel() const;
    engine::Transform* Trans() const override;
    engine::Animator* animator();

    void PlayAnimation(const std::string& aniName, bool isBreak) override;
    void OnPlaySkill(std::int32_t skillId, std::int32_t targetId) override;
    void OnRelease() override;

    std::string lastAnim;

private:
    mutable engine::Ref<engine::Transform> m_transform;
    mutable engine::Ref<engine::Animator> m_animator;
};

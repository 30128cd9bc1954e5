#pragma once
// The render of an army on the world map: an empty holder object on layer 30 that the army's
// soldiers follow, a formation module picked by the army's kind (soldier rings, or siege vehicles)
// and the head widget. The camera's zoom, the unit-model switch and the soldier budget decide
// whether soldiers and head parts show; the render scales with the camera through the world map's
// resize manager and is an end point of the map's march lines.

#include <cstdint>
#include <map>
#include <string>

#include "worldmap/battle/unit_render.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/core/map/city_path.h"

class IRenderHead;

// The animation names the map renders and other battle modes play on soldiers.
struct ArmyUnitAni {
    static inline const std::string Stay = "stay";
    static inline const std::string Run = "run";
    static inline const std::string Die = "die";
    static inline const std::string Born = "born";
    static inline const std::string Virus = "virus";
    static inline const std::string Run2 = "run2";
};

// The soldiers of an army render, as the render drives them.
class IFormationRenderModule {
public:
    virtual ~IFormationRenderModule() = default;
    virtual void ShowSoldierFormation() = 0;
    virtual void OnChangedSoldierFormation() = 0;
    virtual void HideSoldierFormation() = 0;
    virtual void PlayAnimation(const std::string& aniName) = 0;
    virtual bool IsShowModel() const = 0;
    virtual void OnRefreshPosition() = 0;
    virtual void OnRefreshDirection() = 0;
    virtual void OnRefreshResize() = 0;
    // Units per second.
    virtual void SetSpeed(float speed) = 0;
};

class ArmyUnitRender : public UnitRender, public IWorldMapResize, public ICityPathPosTarget {
public:
    // The render layer of the holder object.
    static constexpr int kHolderLayer = 30;
    // Nearer than this (squared) a change glides at normal speed; farther, up to ArmyResetSqr,
    // it catches up at kCatchUpSpeed times.
    static constexpr float kCatchUpMinSqr = 0.04f;
    static constexpr float kCatchUpSpeed = 5.0f;

    IRenderHead* HeadModule();
    // The siege-vehicle module for siege armies, else the soldier rings; looked up on every use.
    IFormationRenderModule* formationModule();

    void Show() override;
    void SetSoldierObj();
    void ShowAfter() override;
    void ResetRender() override;
    void FrameUpdate(float dt) override;
    void LateUpdate(float dt) override;

    void ChangedPosition(engine::Vector3 Position, bool isSmooth) override;
    void OnChangedSpeed(float Speed) override;
    void OnChangedHealth(std::int64_t loss, AttackType attackType) override;
    void OnPlaySkill(std::int32_t skillId, std::int32_t targetId) override;
    void PlayAnimation(const std::string& aniName, bool isBreak) override;
    void OnEnterStateCallback(eUnitState state) override;
    void OnChangedPower(std::int32_t Power) override;
    void OnChangedMorale(std::int32_t Morale) override;
    void OnChangedBuff(const ArmyBuffInfo& buffInfo) override;
    void ChangedPathPosition(engine::Vector3 Position) override;
    void OnClearBattle() override;
    void SetMoraleImageFillAmount(std::int32_t curVal);
    float ZoomSize() const override { return ArmyZoomSize; }
    void OnRenderPosition(engine::Vector3 pos) override;
    void OnRenderDirection(engine::Vector3 dir) override;

    void OnRelease() override;
    void Dispose() override;

    // IWorldMapResize
    void Resize(float cameraY, float size) override;
    void CameraZoomChange(std::int32_t zoomType_) override;
    ZoomScaleType GetZoomScaleType() override { return ZoomScaleType::BattleArmy; }
    engine::Vector3 GetCrtScale() override { return {}; }
    std::int32_t WorldMapResId() override { return 0; }
    std::map<std::int32_t, float> WorldMapAngleOfView() override;
    // The army size factors by zoom type, shared with the monster render.
    static const std::map<std::int32_t, float>& ArmyAngleOfView();

    // ICityPathPosTarget
    engine::Vector3 PathPosition() const override;
    std::int64_t TragetRoleId() const override;
    std::int64_t TragetLegionIndex() const override;
    // Renewed when the render goes back to its pool: a line kept to it lets go.
    const engine::LifeToken& Life() const override { return m_pathLife; }

    float ArmyZoomSize = 1.0f;
    std::int32_t zoomType = 0;

private:
    bool IsDead() const;
    bool m_resizeRegistered = false;
    engine::LifeToken m_pathLife;
};

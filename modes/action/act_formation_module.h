#pragma once
// The formation of an action entity: the hero model at the entity and its soldiers in rings
// around it. It shrinks and regrows with the entity's HP (outer rings lost first), shows the
// hero's death (a role's fallen hero plays "die" for 3 s, then the effect 20016 marks the spot
// until the hero shows again), passes animations, speeds, facing, scale and stealth on to the
// models, and divides the ring layout into angular sectors so that a skill with several targets
// sends each sector's soldiers against one target. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "modes/action/act_move_module.h"
#include "platform/math/vector3.h"

class ActSoldierRender;
class MapEffect;
class ArgpTarget;

class ActFormationModule : public ActBaseModule, public IActFormationModule, public ICsUpdate {
public:
    static constexpr std::string_view kModuleName = IActFormationModule::kModuleName;
    static constexpr std::int32_t kDeathEffectId = 20016;
    // HP is shown in this many shares: one for the inner ring, one for each outer soldier.
    static constexpr std::int32_t kHpShares = 13;
    static constexpr float kInnerRingDistance = 1.5f;

    static inline std::int32_t circleNum = 4;
    static inline std::int32_t eachNum = 4;
    static inline std::int32_t targetMaxNum = 4;  // declared; the entity model's own count is used
    static inline float HeroScale = 0.6f;         // declared; the entity model's own scale is used

    ActFormationModule();
    ~ActFormationModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    // ---- life ----
    void Show() override;
    void Hide() override;
    void Dispose() override;
    void Update(float dt) override;

    // ---- the models ----
    void ShowHeroModel() override;
    void ShowSoldierModel() override;
    void ClearHeroModel();
    void ClearSoldierModel() override;
    void HideSoldierFormation();
    void OnChangedFormation() override;
    // The name cached (none cached too) from the hero row's model.
    static std::string GetModelName(std::int32_t heroId);

    // ---- passing on ----
    void OnRefreshPosition(bool isforce) override;
    void OnRefreshDirection();
    void RefreshDirection() override { OnRefreshDirection(); }
    void SetSpeed(float moveSpeed) override;
    void SetSmoothType(eActSmoothType smoothType, float smoothTime);
    void ShowModelScale(float v) override;
    void PlayAnimation(const std::string& aniName, float soldierSpeed, float heroSpeed,
                       const std::string& heroAniName) override;
    void SetAnimSpeed(const std::string& aniName, float speed);
    void SetModelActive(bool active);
    void InStealth(float stealth) override;
    engine::Transform* GetEffectContainer(std::int32_t effPointId) const;
    engine::Transform* GetEffectNode(std::int32_t pointId) override { return GetEffectContainer(pointId); }
    engine::Transform* GetSkeleton(const std::string& nameKey) override;
    void OnLoadCallback(ActSoldierRender* render);

    // ---- sectors ----
    // The sector of the first target, of as many equal sectors as targets (0 for no target).
    std::int32_t GetStartIndex(const std::vector<std::shared_ptr<ArgpTarget>>& targets) const;
    engine::Vector3 GetLatelyPosition(std::int32_t index) const;
    void SetSkillDirection(std::int32_t index, engine::Vector3 sortPos, ActEntity* lockEnemy,
                           float ballSpeed);
    void UnlockEmemy();

    bool IsShowModel() const { return m_isShowModel; }
    void SetIsShowModel(bool v) { m_isShowModel = v; }

    static inline std::map<std::int32_t, std::string> modelNames;
    std::vector<ActSoldierRender*> mSoldiers;  // not owned: the renders' class pool owns them
    ActSoldierRender* HeroRender = nullptr;
    std::int32_t allSoldierNum = 0;
    std::shared_ptr<MapEffect> deathEffect;
    float delayRelease = 0.0f;
    float delayMaxRelease = 3.0f;
    std::vector<std::vector<std::vector<std::int32_t>>> soldiers;
    std::vector<engine::Vector3> grids;
    std::int32_t MaxTargetNum = 4;
    ActSmoothParam directParam;

    // Soldier models placed in formations since the process started (a figure of the demo run).
    static inline std::int64_t SoldierCount = 0;

private:
    ActSoldierRender* AddSoldier(const std::string& name, std::int32_t layoutIndex);
    engine::Vector3 EntityWorldPosition() const;
    void AddDeathEffect();
    void DestroyDeathEffect();
    const std::vector<std::vector<std::int32_t>>* Sectors() const;
    void RegisterDelay();
    void UnregisterDelay() { m_wantUpdate = false; }

    bool m_isShowModel = false;
    bool m_registered = false;
    bool m_wantUpdate = false;
};

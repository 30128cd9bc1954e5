#pragma once
// The base of every action module, the operations the entity, the service and the scene ask of
// the modules that later parts of the mode build (each found by its module name, skipped when the
// entity has none), and the registry that makes modules by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modes/action/act_records.h"
#include "platform/math/vector3.h"

class ActEntity;
namespace engine {
class Transform;
}

enum class eEntityState : std::int32_t {
    Idle = 0,
    Death = 1,
    Move = 2,
    Born = 3,
    Revive = 4,
    Skill = 5,
    Imprison = 6,
    Ghost = 7,
    Vertigo = 8,
    Taunt = 9,
    LimitMove = 10,
    BigSize = 11,
};

class ActBaseModule {
public:
    virtual ~ActBaseModule() = default;
    // The module's type name ("ActStateModule"): the key of the entity's module table.
    virtual std::string_view ModuleName() const = 0;

    virtual void OnInit(ActEntity* owner);
    virtual void TryShow();
    virtual void Show();
    virtual void TryHide();
    virtual void Hide();
    virtual void SetActive(bool active);
    virtual void Dispose();

    ActEntity* entity = nullptr;
    bool IsShowing = false;
    bool IsInit = false;
};

// Makes modules by type name. Names not registered yet are skipped by InitModule (logged once a
// name), so an entity kind may list modules that a later part of the mode brings.
class ActModuleRegistry {
public:
    using Factory = std::function<std::unique_ptr<ActBaseModule>()>;
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register() {
        Register(std::string(T::kModuleName), [] { return std::make_unique<T>(); });
    }
    static void Unregister(const std::string& name);
    static bool Has(const std::string& name);
    // None (and a log line the first time for the name) when the name is not registered.
    static std::unique_ptr<ActBaseModule> Make(const std::string& name);
    // The registered names, sorted.
    static std::vector<std::string> Names();
};

// ---- what the mode asks of its modules ----
// A module class derives from ActBaseModule and from the contract of its name.

class IActStateModule {
public:
    static constexpr std::string_view kModuleName = "ActStateModule";
    virtual ~IActStateModule() = default;
    // Enters the state with the tick time, no other parameters and an empty target.
    virtual void EnterState(eEntityState state, float tickTime) = 0;
    virtual bool LeaveState(eEntityState state, bool isBreak) = 0;
    virtual eEntityState CurStateType() const = 0;
    // The entity's object of the state exists and is entered.
    virtual bool IsEnterState(eEntityState state) const {
        (void)state;
        return false;
    }
};

class IActMoveModule {
public:
    static constexpr std::string_view kModuleName = "ActMoveModlue";
    static constexpr std::int32_t SyncMove = 0;
    static constexpr std::int32_t Repel = 2;
    virtual ~IActMoveModule() = default;
    virtual void StartMove(std::shared_ptr<std::vector<ArgpPosition2D>> positions, std::int32_t moveType) = 0;
    virtual void StopMove() = 0;
    virtual void SetSpeed(float speed) = 0;
};

class IActNavModule {
public:
    static constexpr std::string_view kModuleName = "ActNavAiModlue";
    virtual ~IActNavModule() = default;
    virtual bool TryCanMove(engine::Vector3 worldPos) = 0;
    virtual void OnRefreshPosition() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetNavMove(engine::Vector3 worldPos) = 0;
    virtual void StopNavMove() = 0;
};

class IActFormationModule {
public:
    static constexpr std::string_view kModuleName = "ActFormationModule";
    virtual ~IActFormationModule() = default;
    virtual void OnRefreshPosition(bool isforce) = 0;
    virtual void RefreshDirection() = 0;
    virtual void OnChangedFormation() = 0;
    // The effect node for a map_effect point id; none when the formation has none.
    virtual engine::Transform* GetEffectNode(std::int32_t pointId) = 0;
    // What the entity states ask of the models (a formation without models does nothing).
    virtual void PlayAnimation(const std::string& aniName, float soldierSpeed, float heroSpeed,
                               const std::string& heroAniName) {
        (void)aniName, (void)soldierSpeed, (void)heroSpeed, (void)heroAniName;
    }
    virtual void SetSpeed(float moveSpeed) { (void)moveSpeed; }
    virtual void ShowModelScale(float v) { (void)v; }
    virtual void InStealth(float stealth) { (void)stealth; }
    virtual void ShowHeroModel() {}
    virtual void ShowSoldierModel() {}
    virtual void ClearSoldierModel() {}
    // A bone of the hero model by name; none when it is not loaded or has no such bone.
    virtual engine::Transform* GetSkeleton(const std::string& nameKey) {
        (void)nameKey;
        return nullptr;
    }
};

class IActSkillModule {
public:
    static constexpr std::string_view kModuleName = "ActSkillModule";
    virtual ~IActSkillModule() = default;
    virtual void OnSyncAttack(const std::shared_ptr<ArpgAttackResponse>& response) = 0;
    virtual void OnDestorySkills() = 0;
};

class IActBufferModule {
public:
    static constexpr std::string_view kModuleName = "ActBufferModule";
    virtual ~IActBufferModule() = default;
    virtual void onSyncBuffer(const BuffResponse& response) = 0;
    virtual void ClearAll() = 0;
};

class IActHeadModule {
public:
    static constexpr std::string_view kModuleName = "ActHeadModule";
    virtual ~IActHeadModule() = default;
    virtual void RefreshHead() = 0;
    // A buff with an icon was added to or removed from the bar's entity.
    virtual void OnAddOrDelBuff(const BufferInfo& buffInfo, bool isAdd) { (void)buffInfo, (void)isAdd; }
};

class IActMonsterHeadModule {
public:
    static constexpr std::string_view kModuleName = "ActMonsterHeadModule";
    virtual ~IActMonsterHeadModule() = default;
    virtual void RefreshHead() = 0;
};

class IActUIModule {
public:
    static constexpr std::string_view kModuleName = "ActUIModule";
    virtual ~IActUIModule() = default;
    virtual void SetBetHitNum(const std::vector<AtkInfo>& atkInfo) = 0;
};

class IActBoxSizeModule {
public:
    static constexpr std::string_view kModuleName = "ActBoxSizeModule";
    virtual ~IActBoxSizeModule() = default;
    virtual void UpdateScale() = 0;
};

class IActEffModelModule {
public:
    static constexpr std::string_view kModuleName = "ActEffModelModule";
    virtual ~IActEffModelModule() = default;
    virtual void RefreshPosition() = 0;
    virtual void RefreshDirection() = 0;
};

class IActCollectModule {
public:
    static constexpr std::string_view kModuleName = "ActCollectModule";
    virtual ~IActCollectModule() = default;
    virtual void SetState(CollectState state, std::int64_t remainTime) = 0;
};

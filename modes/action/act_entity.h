#pragma once
// The pooled action entity: owner of one scene object made from the container template, a model,
// the buff states now on it and a table of modules (made by name on the first use of the pooled
// object and kept across uses). The single place where position, angle, HP, morale, speed, death
// and buff states are set, so that each change reaches the modules that show it. Main thread.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "assets/pooled_class_object.h"
#include "modes/action/act_base_module.h"
#include "modes/action/act_entity_model.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/iter_dictionary.h"

class MapEffect;
namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

enum class EntityDomain : std::int32_t { Player = 1, Monster = 2, Trap = 3, Collect = 4, BuffSprite = 5 };

class ActEntity : public Pool::PooledClassObject {
public:
    using ModuleTable = tsl::ordered_map<std::string, std::unique_ptr<ActBaseModule>>;

    explicit ActEntity(std::unique_ptr<ActEntityModel> model);
    ~ActEntity() override;

    // ---- pooled life ----
    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    virtual void RegisterUpdate(ActBaseModule* module);
    virtual void UnregisterUpdate(ActBaseModule* module);
    virtual bool IsInvalid() const;

    // ---- position and facing ----
    virtual engine::Vector3 Position() const;
    virtual void SetPosition(engine::Vector3 value, bool isformAi, bool isforce);
    virtual float Angle() const;
    virtual void SetAngle(float angle);

    virtual void SetModel(const ActEntityInfo& info);
    virtual void InitEntity(engine::GameObject* obj, const std::vector<std::string>& modules);
    virtual void OnEntityRefresh(const ActEntityInfo& info, bool isBorn, bool isRevive);
    virtual void Update();
    virtual void SetActive(bool Active);
    virtual void SetEntityHP(std::int64_t curHp);
    virtual void SetShiQi(std::int32_t shiQi);
    virtual void SetSpeed(float speed);
    virtual void SetIsDead(bool dead);
    virtual bool GetIsDead() const;
    virtual void Dead();
    virtual void OnLeaveStateCallback(eEntityState state, bool isBreak);
    virtual void OnEnterStateCallback(eEntityState state);
    virtual bool IsCanMove() const;
    virtual void SetIsCanMove(bool canMove);
    virtual void EnterBuffState(eEntityState state);
    virtual void LeaveBuffState(eEntityState state);
    virtual void OnLoadCallback();
    virtual void UpdateScale();
    virtual std::shared_ptr<MapEffect> AddParentEffect(std::int32_t effId);
    virtual std::shared_ptr<MapEffect> AddWorldEffect(std::int32_t effId, engine::Vector3 pos,
                                                      std::function<void(std::int32_t)> callback);

    // ---- module table ----
    void InitModule(const std::vector<std::string>& types);
    void AddModule(const std::string& type);
    ActBaseModule* GetModule(std::string_view type) const;
    // The module of T's name as T (a contract or a module class); none when absent.
    template <class T>
    T* GetModule() const {
        return dynamic_cast<T*>(GetModule(T::kModuleName));
    }
    IActBoxSizeModule* BoxSizeModule() const { return GetModule<IActBoxSizeModule>(); }
    template <class T>
    void RemoveModule() {
        if (modules) modules->erase(std::string(T::kModuleName));
    }
    void SetActiveModule(bool isActive);
    void TryShowModule();
    void TryHideModule();
    void DisposeModules();

    // ---- asked by the scripts ----
    void MoveToDirection(engine::Vector3 direction);
    void MoveStop();
    engine::Vector3 GetFrontPosition(float far) const;
    engine::Vector3 GetFarPosition(engine::Vector3 direct, float far) const;
    bool IsCanSkill(bool isNormalAttack) const;
    bool IsMoveed() const;
    static std::int32_t GenGuildId();

    // ---- states and queries ----
    void AddOrDelState(eEntityState state, bool isstate);
    bool IsLockAction() const;
    bool IsMyRole() const;
    bool IsMyTeam() const;
    bool IsAttackCollision(const ActEntity& enemy) const;
    bool IsAreaCollision(const ActEntity& enemy, float far) const;
    template <class T>
    T* GetModel() const {
        return dynamic_cast<T*>(Model.get());
    }
    // The state module, when the entity has one, enters the state (no other parameters, no target).
    void EnterState(eEntityState state, float tickTime);

    std::unique_ptr<ModuleTable> modules;
    std::unique_ptr<IterDictionary<std::int64_t, ActBaseModule*>> mUpdateModules;
    engine::Ref<engine::NavMeshAgent> navAi;
    bool IsCanPlayAnim = true;
    std::unique_ptr<ActEntityModel> Model;
    bool _IsCanMove = true;
    std::set<eEntityState> States;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::GameObject> gameObject;
    EntityDomain Domain = EntityDomain::Player;
    static inline std::int32_t EntityGuildKey = 1001;
    bool isRender = false;
    std::shared_ptr<MapEffect> HitEffect;
    std::shared_ptr<MapEffect> FireRangerEffect;
    engine::Ref<engine::Transform> EffectContainer;
    engine::Ref<engine::Transform> ModelContainer;
    std::int32_t index = 1;
    engine::Vector3 _Position;
    float _Angle = 0.0f;
    bool IsDead = false;

    static constexpr std::int32_t kEffectLayer = 30;
};

class ActPlayerEntity : public ActEntity {
public:
    ActPlayerEntity();

    void OnRelease() override;
    void OnEntityRefresh(const ActEntityInfo& info, bool isBorn, bool isRevive) override;
    void SetEntityHP(std::int64_t curHp) override;
    void SetShiQi(std::int32_t shiQi) override;
    void SetSpeed(float speed) override;
    void Dead() override;
    bool IsCanMove() const override;
    void SetIsCanMove(bool canMove) override;
    void EnterBuffState(eEntityState state) override;
    void LeaveBuffState(eEntityState state) override;
    std::shared_ptr<MapEffect> AddParentEffect(std::int32_t effId) override;
};

class ActBossEntity : public ActPlayerEntity {};
class ActMonsterEntity : public ActPlayerEntity {};
class ActBuffSpriteEntity : public ActPlayerEntity {};

// Traps and collectable items: placed by their record, their effect model follows them.
class ActPlacedEntity : public ActEntity {
public:
    using ActEntity::ActEntity;

    void OnEntityRefresh(const ActEntityInfo& info, bool isBorn, bool isRevive) override;
    engine::Vector3 Position() const override;
    void SetPosition(engine::Vector3 value, bool isAi, bool isforce) override;
    void SetAngle(float angle) override;
};

class ActTrapEntity : public ActPlacedEntity {
public:
    ActTrapEntity();
};

class ActCollectItemEntity : public ActPlacedEntity {
public:
    ActCollectItemEntity();
};

#pragma once
// The base of every projectile (arrows, bolts, stones, tornadoes, orbiting blades): a light caster
// on a pooled effect object. It copies its sender's attributes so that it can be the caster of the
// damage its buffs deal, flies along the path of its class (Move at every physics step), notices the
// units it touches through the trigger contacts of its object, applies its fly buffs to the units it
// passes and its end buffs where it ends, and goes back to the effect pool when it ends.
// Path classes override the hooks: InitSpecial (set-up after Init), Start (the path, once the
// behaviour starts), Move (one physics step), ProjectileTriggerWall (walls), DestorySelfSpc (after
// the end) and OnDestroyClearCache (their own reset, calling this one). Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/targeting/target_filters.h"
#include "battle/units/caster_ref.h"
#include "battle/units/fake_caster.h"
#include "config/generated/records/projectile.h"
#include "foundation/scene/observer_mono.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"

class Buff;
class ICharacter;
class TDProjectilePoint;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;
enum class BuffTypeEnum : std::int32_t;

namespace engine {
class Collider;
}

class Projectile : public FakeCaster {
public:
    Projectile();
    ~Projectile() override;

    // --- the row's properties (none of them may be read before Init)
    const std::string& EffectName() const;
    const std::string& ModelName() const;
    std::int32_t EffectDestroyName() const;
    bool NeedFlyCheck() const;
    const TDSkillFindTagetRange* FindTargetRange() const;
    const TDSkillFindTagetRange* AbsFindTargetRange() const;
    const TDSkillForm* FormDestroy() const;
    const TDSkillCenter* CenterDestroy() const;
    bool IsFollow() const;
    const std::string& DestoryMusic() const;
    std::int32_t Kind() const;
    const std::string& FirePoint() const;
    const TDProjectilePoint* EndPointRule() const;
    const std::string& EndHeight() const;
    const std::vector<std::vector<float>>& ControlPointRule() const;
    float DamageRed() const;
    float MDurationTime() const;
    bool IsPenetrateBullet() const;
    float FlyDistance() const;
    std::int32_t MBuffID() const { return 0; }
    // First number of the row's speed array (units per second); 0 when it has none.
    virtual float Speed() const;
    // Second number of the row's speed array (units per second squared); 0 when it has none.
    float Acceleration() const;

    // --- the caster contract
    CasterType MCasterType() override;
    std::int32_t OwnerUnit() override;
    LifeFlag GetLifeFlag() override;
    float GetAtk() override;
    bool IsHuangUpMode() override;
    // The sender's damage for the factor, weakened by max(minRed, 1 - damageRed x penetrateCnt).
    float GetRealHarm(float harmFactor, ICharacter* targetCharacterScript, bool& bCrit,
                      bool& doubleCrit) override;

    // --- the flight
    // Once per spawn, right after the behaviour was attached (the factory).
    virtual void Init(float HitDamagePer, const projectile* projectileData, ICaster* sender,
                      ICharacter* target, engine::Vector3 curTargetPosition, std::int32_t casterKind,
                      engine::Vector3 firePointTrans, std::int32_t _skillId, bool _spyState);
    // The path set-up, at the end of Init.
    virtual void InitSpecial() {}
    // One physics step of the path.
    virtual void Move() {}
    // The end buffs, from the last to the first, at the projectile's position and facing.
    virtual void AreaDamage(ICharacter* targetObj, bool isHangUp);
    // A city wall touched: ends on it (paths that fly over walls do nothing).
    virtual void ProjectileTriggerWall(ICharacter* wall);
    // Every collider that enters the projectile's trigger.
    virtual void ProjectileTriggerEnter(engine::Collider* other);
    // After the end steps.
    virtual void DestorySelfSpc() {}
    // The end effect, at the projectile.
    virtual void SpawnDestoryEffect();
    // Ends the projectile on targetObj (or on nothing): back to the pool, the end sound, the end
    // effect, the end buffs, the attachments, then the behaviour is destroyed.
    void DestorySelf(ICharacter* targetObj);
    // A unit clearing its cached projectiles ends them through this: the orbiting blades (the
    // projectiles units cache) override it; the others are left to their own end.
    virtual void DestroyThis() {}
    // Waits `time` seconds of game time, then ends the projectile on nothing.
    engine::Coroutine StartLifetimer(float time);
    // The battle log of the tornado hazard: a hit during a fight under the tornado weather.
    void UpMapBuffLog(ICharacter* other);
    // 1 plus the sender's damage adds of the given buff types, read from the sender while it lives
    // (1 once it is gone or when it has no buff manager).
    float GetAllDamageAdd(std::span<const BuffTypeEnum> targetDebuffList);

    // The weakening of the damage after passing penetrateCnt units.
    float WeakFactor() const;

    // --- state
    std::int32_t penetrateCnt = 0;
    float lifetime = 2.0f;
    LiveRef<ICharacter> target;
    engine::Vector3 targetPos{};
    // The sender when it is a unit. Its damage-add table is read through it while it lives, never
    // kept nor cleared here: the table is the sender's.
    LiveRef<ICharacter> senderCharacter;
    const projectile* tbProjectileData = nullptr;
    std::vector<std::shared_ptr<Buff>> FlyCheckBuffList;
    std::vector<std::shared_ptr<Buff>> DestroyBuffList;
    std::int32_t mCasterKind = 0;
    engine::Vector3 firePointTrans{};
    FindTargetRangeType mDestoryFindTargetRangeType;
    engine::Vector3 mBornPoint{};
    std::int32_t skillId = -1;
    bool SpyState = false;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnDestroyClearCache() override;

    // The sender is gone (none, destroyed, or its object gone).
    bool SenderGone();

private:
    void OnTriggerEnter(engine::Collider* other);
    // Spawns the buffs of ids (walked last to first) into the lists; ids yielding none are skipped.
    void SpawnBuffs(std::span<const std::int32_t> ids, std::vector<std::shared_ptr<Buff>>* first,
                    std::vector<std::shared_ptr<Buff>>* second);
    void RecycleBuffs(std::vector<std::shared_ptr<Buff>>& list);

    Rw::Mono::ObserverMono::TriggerAction mTriggerAction;
    engine::Ref<engine::GameObject> mTriggerObject;
};

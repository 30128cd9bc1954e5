#pragma once
// The units' seam to the buffs (BattleLinks::Buffs), answered by battle/buffs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/math/vector3.h"

// Buffs.
class IBuffsLinks {
public:
    virtual ~IBuffsLinks() = default;
    // BuffManager.TryGetBuffTypeByBuffList of the unit's buff manager.
    virtual bool TryGetBuffTypeByBuffList(ICharacter& character, std::int32_t buffType);
    // The unit has a buff manager with a buff list.
    virtual bool HasBuffList(ICharacter& character);
    // Whether the unit's buff list holds a buff of any of the types (by default one
    // TryGetBuffTypeByBuffList a type, in order).
    virtual bool HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes);
    // The sums over mSpeedBuffTypeDict / mAnimationSpeedBuffTypeDict (value x stack count each):
    // proportional buffs into prop, the others into value.
    struct SpeedSums {
        float prop = 0.0f;
        float value = 0.0f;
    };
    virtual SpeedSums SpeedBuffSums(ICharacter& character);
    virtual SpeedSums AnimationSpeedBuffSums(ICharacter& character);
    // The unit's buff manager (the callers test that it has one).
    virtual bool TryTiggerImmune(ICharacter& character, std::int32_t buffType);
    virtual void TiggerCounter(ICharacter& character, std::int32_t skillType, ICharacter* attacker);
    virtual void TriggerByCharDie(ICharacter& character);
    virtual void RecoverAllBuff(ICharacter& character);
    virtual void CreatEffect(ICharacter& character, std::int32_t effectId);
    virtual void DestroyEffect(ICharacter& character, std::int32_t effectId);
    virtual void SetShieldBaseValue(ICharacter& character, float value);
    // BuffFactory.SpawnBuff(buffId, caster, the skill row's form and centre point (none without a
    // row), spy), then SetIsTriggerState(triggerDamage), SetSingleTarget(target) and
    // ApplyBuff(skillId, recycle). False when the id yields no buff.
    virtual bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy,
                           ICharacter& target, std::int32_t skillId, bool triggerDamage);
    // BuffFactory.instance's ClearMemory when it exists.
    virtual void ClearBuffFactory();
    // A new BuffManager for the unit, its isWall flag set as given (null until the buffs library
    // installs its seam).
    virtual std::shared_ptr<::BuffManager> CreateBuffManager(ICharacter& character, bool isWall);
    // The unit's buff manager (the callers test that it has one): its per-frame update,
    // DestroyAllEffect, TryCacheMainMaterial and Destroy.
    virtual void UpdateBuffManager(ICharacter& character);
    virtual void DestroyAllEffect(ICharacter& character);
    virtual void TryCacheMainMaterial(ICharacter& character);
    virtual void DestroyBuffManager(ICharacter& character);
    // A unit's BuffPanel: its bars follow the unit (each placement of its HP panel).
    virtual void UpdateBuffPanel(::BuffPanel& panel);
    // The unit's buff manager holds a buff of that id (mBuffListById); false without one.
    virtual bool HasBuffById(ICharacter& character, std::int32_t buffId);
    // BuffManager.ClearBuffByBuffId of the unit's buff manager: ends its buffs of that id.
    virtual void ClearBuffByBuffId(ICharacter& character, std::int32_t buffId);
    // --- buffs a hazard keeps and applies again (traps, the weather)
    // BuffFactory.SpawnBuff(buffId, caster) without a form, centre point or spy: null for an id
    // that yields no buff (always null until the buffs library installs its seam).
    virtual std::shared_ptr<::Buff> SpawnBuff(std::int32_t buffId, ICaster& caster);
    // Buff.SetSingleTarget (none: no target) and Buff.SetRangeTargets (an area buff at the position,
    // with the directions, for the hang-up mode).
    virtual void SetSingleTarget(::Buff& buff, ICharacter* target);
    virtual void SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3 position,
                                 engine::Vector3 forward, engine::Vector3 right, bool isHangUp);
    // Buff.ApplyBuff(skillId, recycle) of a kept buff.
    virtual void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle);
    // The name of the buff's class ("Bramble", "Subsidence", ...); empty for none.
    virtual std::string BuffClassName(const ::Buff& buff);
    // BuffManager.BrambleEnd(buffId) and SubsidenceEnd() of the unit's buff manager (the callers
    // test that it has one).
    virtual void BrambleEnd(ICharacter& character, std::int32_t buffId);
    virtual void SubsidenceEnd(ICharacter& character);
    // BuffFactory.InstantiateObj: a model of that name and pool group from the model pool, handed
    // to the callback (none arrives until the buffs library installs its seam).
    virtual void InstantiateObj(const std::string& modelName, const std::string& group,
                                std::function<void(engine::GameObject*)> callback);
    // Where a skill's animation-event buff goes: aimed at a live target, or at the centre node
    // with no target.
    struct SkillEventBuffPlacement {
        ICharacter* target = nullptr;
        engine::Vector3 position{};
        engine::Vector3 forward{};
        engine::Vector3 right{};
        bool hangUp = false;
    };
    // One buff of a skill's animation event: BuffFactory.SpawnBuff(buffId, caster, the row's Form
    // and CenterPoint, false); then SetSkillHitDamagePer(hitDamagePer), SetSkillDamageTargets(a
    // copy of the targets, when given), SetRangeTargets(placement) and ApplyBuff(realSkillId,
    // false), made as one ApplyRangeBuff request. False when no buff came back.
    virtual bool ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row,
                                     float hitDamagePer, const std::vector<ICharacter*>* targets,
                                     const SkillEventBuffPlacement& placement, std::int32_t realSkillId);
    // One buff placed by range around a position and applied: BuffFactory.SpawnBuff(buffId,
    // caster, the skill row's form and centre (none without a row), spy), SetSkillHitDamagePer,
    // SetSkillDamageTargets when a list is given (the buff searches a copy), SetRangeTargets and
    // ApplyBuff(skillId, recycle). False when the id yields no buff.
    struct RangeBuffRequest {
        std::int32_t buffId = 0;
        ICaster* caster = nullptr;
        const skill* formSkill = nullptr;
        bool spy = false;
        float hitDamagePer = 1.0f;
        const std::vector<ICharacter*>* skillDamageTargets = nullptr;
        ICharacter* target = nullptr;
        engine::Vector3 position{};
        engine::Vector3 forward{};
        engine::Vector3 right{};
        bool isHangUp = false;
        std::int32_t skillId = 0;
        bool recycle = false;
    };
    virtual bool ApplyRangeBuff(const RangeBuffRequest& request);
    // --- buffs a projectile keeps for its flight and its end
    // BuffFactory.SpawnBuff(buffId, caster, form, centre, spy): null for an id that yields no buff
    // (always null until the buffs library installs its seam).
    virtual std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster& caster,
                                                      const TDSkillForm* form, const TDSkillCenter* center,
                                                      bool spy);
    // Buff.GetAppointhero (none: no list) and the buff's own target filter (none: it has none).
    virtual const std::vector<std::unique_ptr<TDAppointhero>>* BuffAppointhero(const ::Buff& buff);
    virtual const FindTargetRangeType* BuffFindTargetRange(const ::Buff& buff);
    // Buff.Recycle: the buff goes back to the factory.
    virtual void RecycleBuff(::Buff& buff);
    // The sum of the unit's buff manager's damage adds (mDamageAddDictionary) over the buff types;
    // none when the unit has no buff manager.
    virtual std::optional<float> SumDamageAdd(ICharacter& character, std::span<const std::int32_t> buffTypes);
    // --- the walk back: AttackMachine.DestoryAllMachine (every attack machine destroyed).
    virtual void DestoryAllMachine();
    // --- buffs of timed skills: Buff.SetSkillHitDamagePer and Buff.SetTargets (the units the buff
    // strikes instead of its own search) of a spawned buff.
    virtual void SetSkillHitDamagePer(::Buff& buff, float hitDamagePer);
    virtual void SetTargets(::Buff& buff, const std::vector<ICharacter*>& targets);
    // --- the buff icon panel: a new, empty BuffPanel for the unit, its items disposed of when its
    // last holder lets it go (null until the buffs library installs its seam).
    virtual std::shared_ptr<::BuffPanel> CreateBuffPanel(ICharacter& character);
};

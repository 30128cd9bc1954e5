#pragma once
// The buffs seam's factory parts: the units, the skills and the pools reach BuffFactory through
// it; a unit's set-up makes its BuffManager through it. The manager's handlers stay the seam's
// defaults until they are built. Installed by BattleBuffs::Startup.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/units/i_buffs_links.h"

class BuffsLinks : public IBuffsLinks {
public:
    bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy, ICharacter& target,
                   std::int32_t skillId, bool triggerDamage) override;
    void ClearBuffFactory() override;
    bool ApplyRangeBuff(const RangeBuffRequest& request) override;
    bool ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row, float hitDamagePer,
                             const std::vector<ICharacter*>* targets,
                             const SkillEventBuffPlacement& placement, std::int32_t realSkillId) override;
    // The kept buffs of the hazards (traps, the weather): spawned once, aimed and applied again.
    std::shared_ptr<::Buff> SpawnBuff(std::int32_t buffId, ICaster& caster) override;
    void SetSingleTarget(::Buff& buff, ICharacter* target) override;
    void SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3 position, engine::Vector3 forward,
                         engine::Vector3 right, bool isHangUp) override;
    void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle) override;
    // The row's Type, the name its effect class is registered under.
    std::string BuffClassName(const ::Buff& buff) override;
    void InstantiateObj(const std::string& modelName, const std::string& group,
                        std::function<void(engine::GameObject*)> callback) override;
    // A unit's manager, made with its battle data (a wall segment's marked as such).
    std::shared_ptr<::BuffManager> CreateBuffManager(ICharacter& character, bool isWall) override;
    // --- a projectile's buffs (buffs_links_projectiles.cpp).
    std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster& caster, const TDSkillForm* form,
                                              const TDSkillCenter* center, bool spy) override;
    const std::vector<std::unique_ptr<TDAppointhero>>* BuffAppointhero(const ::Buff& buff) override;
    const FindTargetRangeType* BuffFindTargetRange(const ::Buff& buff) override;
    void RecycleBuff(::Buff& buff) override;
    // --- the manager part: each call goes to the unit's BuffManager (buffs_links_manager.cpp)
    bool TryGetBuffTypeByBuffList(ICharacter& character, std::int32_t buffType) override;
    bool HasBuffList(ICharacter& character) override;
    bool HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes) override;
    // The sender's damage adds that a projectile answers for its hits.
    std::optional<float> SumDamageAdd(ICharacter& character,
                                      std::span<const std::int32_t> buffTypes) override;
    SpeedSums SpeedBuffSums(ICharacter& character) override;
    SpeedSums AnimationSpeedBuffSums(ICharacter& character) override;
    bool TryTiggerImmune(ICharacter& character, std::int32_t buffType) override;
    void TiggerCounter(ICharacter& character, std::int32_t skillType, ICharacter* attacker) override;
    void TriggerByCharDie(ICharacter& character) override;
    void RecoverAllBuff(ICharacter& character) override;
    void CreatEffect(ICharacter& character, std::int32_t effectId) override;
    void DestroyEffect(ICharacter& character, std::int32_t effectId) override;
    void UpdateBuffManager(ICharacter& character) override;
    void DestroyAllEffect(ICharacter& character) override;
    void TryCacheMainMaterial(ICharacter& character) override;
    void DestroyBuffManager(ICharacter& character) override;
    bool HasBuffById(ICharacter& character, std::int32_t buffId) override;
    // The unit's buff icon panel (a hero's or an enemy's), made with its buff manager; destroying
    // the last hold on it disposes of its items.
    std::shared_ptr<::BuffPanel> CreateBuffPanel(ICharacter& character) override;
    void UpdateBuffPanel(::BuffPanel& panel) override;
    void ClearBuffByBuffId(ICharacter& character, std::int32_t buffId) override;
    // A drop of the unit's shield value, taken out of its shield records.
    void SetShieldBaseValue(ICharacter& character, float value) override;
    // --- the attack machines (attack_machine.cpp): AttackMachine::DestoryAllMachine.
    void DestoryAllMachine() override;
    // The timed skills' settings of a spawned buff.
    void SetSkillHitDamagePer(::Buff& buff, float hitDamagePer) override;
    void SetTargets(::Buff& buff, const std::vector<ICharacter*>& targets) override;
    // The ends of the thorns and the sink that traps call when a unit leaves them.
    void BrambleEnd(ICharacter& character, std::int32_t buffId) override;
    void SubsidenceEnd(ICharacter& character) override;
};

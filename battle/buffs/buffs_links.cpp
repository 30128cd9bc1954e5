/*
 * Connects callers that know just the links interface to BuffFactory, Buff, BuffManager and
 * AttackMachine. The three methods that spawn and apply in one call share a path: spawn, return
 * false if nothing came back, set the buff's inputs, and call ApplyBuff last so that it sees them.
 * Callers that keep a buff do the same in separate steps, with SpawnBuff, the setters and
 * ApplySpawnedBuff.
 */
#include "battle/buffs/buffs_links.h"

#include <memory>

#include "battle/buffs/attack_machine.h"
#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"

// Aims one buff at a single unit. formSkill may be null, in which case the buff is spawned without
// a form and centre. True means that a buff was spawned and applied, not that it had an effect.
bool BuffsLinks::ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy,
                           ICharacter& target, std::int32_t skillId, bool triggerDamage) {
    std::shared_ptr<Buff> buff =
        BuffFactory::SpawnBuff(buffId, &caster, formSkill ? formSkill->Form.get() : nullptr,
                               formSkill ? formSkill->CenterPoint.get() : nullptr, spy);
    if (!buff) return false;
    buff->SetIsTriggerState(triggerDamage);
    buff->SetSingleTarget(&target);
    buff->ApplyBuff(skillId, true);
    return true;
}

// One buff of a skill's animation event, never recycled (the event's step owns no pool slot).
bool BuffsLinks::ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row,
                                     float hitDamagePer, const std::vector<ICharacter*>* targets,
                                     const SkillEventBuffPlacement& placement, std::int32_t realSkillId) {
    std::shared_ptr<Buff> buff =
        BuffFactory::SpawnBuff(buffId, &caster, row.Form.get(), row.CenterPoint.get(), false);
    if (!buff) return false;
    buff->SetSkillHitDamagePer(hitDamagePer);
    // A null list means that the caller has no damage targets to pass, so the setter is not
    // called; an empty list is still passed on.
    if (targets) buff->SetSkillDamageTargets(*targets);
    buff->SetRangeTargets(placement.target, placement.position, placement.forward, placement.right,
                          placement.hangUp);
    buff->ApplyBuff(realSkillId, false);
    return true;
}

// Does nothing while no factory exists, and does not create one just to clear it.
void BuffsLinks::ClearBuffFactory() {
    if (BuffFactory* factory = BuffFactory::instance()) factory->ClearMemory();
}

// The request carries all the inputs, including whether the buff is recycled after use. Its
// formSkill and skillDamageTargets may be null, but the position and directions are passed on in
// every case.
bool BuffsLinks::ApplyRangeBuff(const RangeBuffRequest& request) {
    const skill* row = request.formSkill;
    std::shared_ptr<Buff> buff =
        BuffFactory::SpawnBuff(request.buffId, request.caster, row ? row->Form.get() : nullptr,
                               row ? row->CenterPoint.get() : nullptr, request.spy);
    if (!buff) return false;
    buff->SetSkillHitDamagePer(request.hitDamagePer);
    if (request.skillDamageTargets) buff->SetSkillDamageTargets(*request.skillDamageTargets);
    buff->SetRangeTargets(request.target, request.position, request.forward, request.right, request.isHangUp);
    buff->ApplyBuff(request.skillId, request.recycle);
    return true;
}

// Spawned without form, centre or spy flag. The result may be null, so callers must check it
// before the methods below, which take a reference.
std::shared_ptr<::Buff> BuffsLinks::SpawnBuff(std::int32_t buffId, ICaster& caster) {
    return BuffFactory::SpawnBuff(buffId, &caster, nullptr, nullptr, false);
}

void BuffsLinks::SetSingleTarget(::Buff& buff, ICharacter* target) {
    buff.SetSingleTarget(target);
}

void BuffsLinks::SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3 position,
                                 engine::Vector3 forward, engine::Vector3 right, bool isHangUp) {
    buff.SetRangeTargets(target, position, forward, right, isHangUp);
}

void BuffsLinks::SetSkillHitDamagePer(::Buff& buff, float hitDamagePer) {
    buff.SetSkillHitDamagePer(hitDamagePer);
}

void BuffsLinks::SetTargets(::Buff& buff, const std::vector<ICharacter*>& targets) {
    buff.SetTargets(targets);
}

// Set the targets and the hit percentage beforehand; this call adds nothing but the skill id and
// the recycle flag.
void BuffsLinks::ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle) {
    buff.ApplyBuff(skillId, recycle);
}

// A buff without a table row gives an empty string.
std::string BuffsLinks::BuffClassName(const ::Buff& buff) {
    const ::buff* row = buff.mBuffData();
    return row ? row->Type : std::string();
}

void BuffsLinks::InstantiateObj(const std::string& modelName, const std::string& group,
                                std::function<void(engine::GameObject*)> callback) {
    BuffFactory::InstantiateObj(modelName, group, std::move(callback));
}

// The manager is handed the unit's plain address, which gives it no ownership of the unit. isWall
// is set after construction, so the constructor cannot rely on it, but it is in place before the
// caller gets the manager.
std::shared_ptr<::BuffManager> BuffsLinks::CreateBuffManager(ICharacter& character, bool isWall) {
    auto manager = std::make_shared<BuffManager>(&character);
    manager->isWall = isWall;
    return manager;
}

void BuffsLinks::DestoryAllMachine() {
    AttackMachine::DestoryAllMachine();
}

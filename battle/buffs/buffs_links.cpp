#include "battle/buffs/buffs_links.h"

#include <memory>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "config/generated/records/skill.h"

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

void BuffsLinks::ClearBuffFactory() {
    if (BuffFactory* factory = BuffFactory::instance()) factory->ClearMemory();
}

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

std::shared_ptr<::BuffManager> BuffsLinks::CreateBuffManager(ICharacter&, bool isWall) {
    auto manager = std::make_shared<BuffManager>();
    manager->isWall = isWall;
    return manager;
}

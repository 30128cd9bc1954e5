// The buffs seam's projectile parts: a projectile keeps the buffs it makes in Init for its whole
// flight, aims each at the units it touches, and recycles them when it is cleared.
#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buffs_links.h"

std::shared_ptr<::Buff> BuffsLinks::SpawnBuffWithForm(std::int32_t buffId, ICaster& caster,
                                                      const TDSkillForm* form, const TDSkillCenter* center,
                                                      bool spy) {
    return BuffFactory::SpawnBuff(buffId, &caster, form, center, spy);
}

const std::vector<std::unique_ptr<TDAppointhero>>* BuffsLinks::BuffAppointhero(const ::Buff& buff) {
    return buff.GetAppointhero();
}

const FindTargetRangeType* BuffsLinks::BuffFindTargetRange(const ::Buff& buff) {
    return &buff.GetBuffFindTargetRange();
}

void BuffsLinks::RecycleBuff(::Buff& buff) {
    buff.Recycle();
}

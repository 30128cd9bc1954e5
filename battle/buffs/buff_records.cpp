#include "battle/buffs/buff_records.h"

#include <algorithm>

#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"

bool BuffTimedRecord::IsFinished() const {
    RW_PATCH(BuffTimedRecord, IsFinished);
    return engine::Time::GetTime() >= mBuffRecoverTime;
}

float OngoingDamageBuff::UseDamgeBuff(float maxHp) {
    RW_PATCH(OngoingDamageBuff, UseDamgeBuff, maxHp);
    return 0.0f;
}

void ChangeHpBuffType::UseBuffNow(ICharacter& unit) {
    RW_PATCH(ChangeHpBuffType, UseBuffNow, unit);
}

void MonitorAttributeBuffType::UpdateAttributeChangeByTarget(ICharacter& unit) {
    RW_PATCH(MonitorAttributeBuffType, UpdateAttributeChangeByTarget, unit);
}

void ShieldBuffType::UseTriggerBuff(ICharacter& unit) {
    RW_PATCH(ShieldBuffType, UseTriggerBuff, unit);
}

bool ImmuneParameter::Lists(BuffTypeEnum type) const {
    RW_PATCH(ImmuneParameter, Lists, type);
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ImmuneParameter::UseTrigger(ICharacter& unit, BuffTypeEnum type) {
    RW_PATCH(ImmuneParameter, UseTrigger, unit, type);
}

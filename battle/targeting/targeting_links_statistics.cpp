// The targeting seam's statistics and task-log parts.

#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

// The record is looked up anew on each call and then given the amount. No reference to it is kept
// here between calls, so this class holds nothing that could go stale.
void TargetingLinks::AddTreatment(bool camp, ICharacter& character, float amount) {
    RW_PATCH(TargetingLinks, AddTreatment, camp, character, amount);
    FightStatistics::Instance().GetFightDataInfo(camp, character).AddTreatment(amount);
}

void TargetingLinks::AddDamage(bool camp, ICharacter& character, float amount) {
    RW_PATCH(TargetingLinks, AddDamage, camp, character, amount);
    FightStatistics::Instance().GetFightDataInfo(camp, character).AddDamage(amount);
}

// Uses a separate entry of the same record that AddDamage reaches; a caller chooses between the
// two by the method it calls.
void TargetingLinks::AddDamageByWuShen(bool camp, ICharacter& character, float amount) {
    RW_PATCH(TargetingLinks, AddDamageByWuShen, camp, character, amount);
    FightStatistics::Instance().GetFightDataInfo(camp, character).AddDamageByWuShen(amount);
}

// Names one unit per call: the unit on the other side of the hit is not passed and needs a call of
// its own.
void TargetingLinks::AddTakeDamage(bool camp, ICharacter& character, float amount) {
    RW_PATCH(TargetingLinks, AddTakeDamage, camp, character, amount);
    FightStatistics::Instance().GetFightDataInfo(camp, character).AddTakeDamage(amount);
}

void TargetingLinks::AddInvulnerDamage(bool camp, ICharacter& character, float amount) {
    RW_PATCH(TargetingLinks, AddInvulnerDamage, camp, character, amount);
    FightStatistics::Instance().GetFightDataInfo(camp, character).AddInvulnerDamage(amount);
}

// damage stands second here, but fourth in RegisterHurtData; ints and floats convert silently, so
// check the order when editing calls.
void TargetingLinks::RegisterThornsDamagCharacter(std::int32_t ownerId, float damage, std::int32_t isFriend) {
    RW_PATCH(TargetingLinks, RegisterThornsDamagCharacter, ownerId, damage, isFriend);
    FightTaskLog::Instance().RegisterThornsDamagCharacter(ownerId, damage, isFriend);
}

void TargetingLinks::RegisterHurtData(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                                      float damage, std::int32_t isFriend) {
    RW_PATCH(TargetingLinks, RegisterHurtData, ownerId, targetId, skillId, damage, isFriend);
    FightTaskLog::Instance().RegisterHurtData(ownerId, targetId, skillId, damage, isFriend);
}

// A kill is reported by its own call, without a damage amount, since RegisterHurtData isn't told
// whether the hit was fatal.
void TargetingLinks::RegisterKillsTarget(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                                         std::int32_t isFriend) {
    RW_PATCH(TargetingLinks, RegisterKillsTarget, ownerId, targetId, skillId, isFriend);
    FightTaskLog::Instance().RegisterKillsTarget(ownerId, targetId, skillId, isFriend);
}

// isCloned is handed on without a test, so clones are not filtered out at this level.
void TargetingLinks::RegisterDiedCharacter(std::int32_t charaId, std::int32_t isFriend, bool isCloned) {
    RW_PATCH(TargetingLinks, RegisterDiedCharacter, charaId, isFriend, isCloned);
    FightTaskLog::Instance().RegisterDiedCharacter(charaId, isFriend, isCloned);
}

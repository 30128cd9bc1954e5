// The seam defaults of what the battle analytics log reads and records.

#include "battle/units/battle_links.h"

std::int32_t IBattleFlowLinks::userId() const {
    return 0;
}
bool IBattleFlowLinks::bAutoRelease() const {
    return false;
}
std::vector<std::string> IBattleFlowLinks::gamelist() const {
    return {};
}
std::int32_t IBattleFlowLinks::curPVPGrade() const {
    return 0;
}
std::vector<std::string> IBattleFlowLinks::GetBuyBuffList() {
    return {};
}
// With no fight behind it the base answers round 1 whatever the flag says, not 0 as for the ids
// and the grade.
std::int32_t IBattleFlowLinks::GetCurGameTypeRound(bool) {
    return 1;
}
// 1 is the neutral factor: a duration scaled by it stays as it is, while 0 would bring it to
// nothing.
float IBattleFlowLinks::GetGameSpeed() const {
    return 1.0f;
}
std::vector<std::vector<std::vector<std::int32_t>>> IBattleFlowLinks::environmentalRule() const {
    return {};
}
std::int32_t IBattleFlowLinks::m_opponentUserId() const {
    return 0;
}

// No value at all, which a caller can tell apart from a list that is present but empty.
std::optional<std::vector<std::int32_t>> ISkillsLinks::GetHaloSkillIds(ICharacter&, std::int32_t) {
    return std::nullopt;
}

void ITargetingLinks::FightLogOnDamagedMagic(ICharacter*, std::int32_t, float) {}
void ITargetingLinks::FightLogMijiEffectLog(const std::vector<std::int32_t>&,
                                            const std::vector<std::int32_t>&) {}

// What a failed skill leaves behind and is taken away: the effects and buffs of an interrupted
// chanting skill, and the effects and buffs its row names for a failure.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/skills/skill_releaser.h"
#include "battle/skills/timed_skills.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"

namespace {

constexpr std::int32_t kIntervalAttackType = 13;

// The distinct effect ids of the row's effect time-line, in time-line order; an entry that is
// empty or not a number names no effect.
std::vector<std::int32_t> EffectIds(const ::skill& row) {
    std::vector<std::int32_t> ids;
    for (const auto& frame : row.effTime) {
        if (!frame || frame->args.empty()) continue;
        const auto id = BattleCells::Int32(frame->args);
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

}  // namespace

void SkillReleaser::HideEffects(const std::vector<std::int32_t>& effectIds) {
    IPresentationLinks& presentation = BattleLinks::Presentation();
    for (std::int32_t id : effectIds) {
        const ::effect* row = DataManager::Instance().GetEffectById(id);
        if (!row) continue;
        if (engine::GameObject* shown = presentation.FindEffectFromTargetByName(*character, row->name))
            presentation.HideEffect(id, shown);
    }
}

void SkillReleaser::ChantingCleanUp(Skill* s) {
    if (s->isChanting != 1 || !isInterruptEffectAndBuff) return;
    isInterruptEffectAndBuff = false;
    if (!s->skillData || !character) return;
    HideEffects(EffectIds(*s->skillData));
    for (const auto& entry : s->skillData->buffTime)
        if (entry) BattleLinks::Buffs().ClearBuffByBuffId(*character, entry->id);
}

void SkillReleaser::FailCleanUp(Skill* s) {
    if (!s->skillData || !character) return;
    const ::skill& row = *s->skillData;
    std::vector<std::int32_t> effects;
    for (std::int32_t id : row.failCleanEffect) {
        if (id == -1) break;
        effects.push_back(id);
    }
    HideEffects(effects);
    for (std::int32_t buffId : row.failCleanBuff)
        BattleLinks::Buffs().ClearBuffByBuffId(*character, buffId);
    if (!row.failCleanTargetBuff.empty() && row.AttackType == kIntervalAttackType && row.distance != "0")
        if (auto* interval = dynamic_cast<IntervalSkill*>(s)) interval->FailClearTargetBuff();
}

// The releaser's answers to trigger notifications: another skill's start or finish, and a buff
// applied to the unit.
#include <algorithm>

#include "battle/skills/skill_releaser.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/cast_cache.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"

namespace {

// Decides which of the releaser's skills answer an event, and whether they go off now or later.
// Both notifications run each filed rule through a probability draw, id filters and CampMatches; a
// rule that passes either releases its skill at once or files it with a due time in a waiting
// table. Sides are told apart by the layer of the unit's object, where a unit without an object
// counts as layer -1.
int Layer(ICharacter* c) {
    engine::GameObject* go = c ? c->GameObject() : nullptr;
    return go ? go->Layer() : -1;
}

// A 0 in the list accepts any value, while an empty list accepts none: [3, 5] takes 5, [0] takes
// everything, [] refuses everything.
bool AnyOf(const std::vector<std::int32_t>& ids, std::int32_t value) {
    return std::any_of(ids.begin(), ids.end(), [value](std::int32_t e) { return e == 0 || e == value; });
}

}  // namespace

// Sides are compared by layer, not by unit, so two units without objects count as the same side. A
// camp value not listed here puts no limit on the other unit.
bool SkillReleaser::CampMatches(SkillTargetCampType camp, ICharacter* own, ICharacter* other) {
    const bool sameSide = Layer(own) == Layer(other);
    switch (camp) {
        case SkillTargetCampType::Enemy:
            return !sameSide;
        case SkillTargetCampType::Friend:
            return sameSide;
        case SkillTargetCampType::FriendOutSelf:
            return sameSide && other != own;
        case SkillTargetCampType::OnlyMyself:
            return other == own;
        default:
            return true;
    }
}

void SkillReleaser::OnNotifyReleaseSkill(std::int32_t mSoldierType, std::int32_t mSoldierKind,
                                         std::int32_t mSkillType, std::int32_t mSkillId, ICharacter* caster,
                                         SkillPhase skillPhase) {
    RW_PATCH(SkillReleaser, OnNotifyReleaseSkill, mSoldierType, mSoldierKind, mSkillType, mSkillId, caster,
             skillPhase);
    // By index: a release may file skills and grow the table.
    for (std::size_t i = 0; i < ActiveTriggerSkillDict.size(); ++i) {
        Skill* s = ActiveTriggerSkillDict[i].first;
        // Use this reference only up to the release below. If the table grows there, its entries
        // may move; the next turn fetches the rule afresh.
        const BattleCells::TriggerRule& rule = ActiveTriggerSkillDict[i].second;
        // Drawn before any filter, so each entry uses up one random number per notification even
        // when its phase does not fit. Moving it down would shift the later draws.
        const float draw = engine::Random::Range(0.0f, 1.0f);
        if (rule.phase != skillPhase) continue;
        if (draw > rule.probability) continue;
        // An id in the rule can name one skill or a family of ten: 1052 matches 10520 to 10529
        // through the division, and also 1052 itself. A 0 matches any skill.
        const bool idMatches =
            std::any_of(rule.skillIds.begin(), rule.skillIds.end(),
                        [mSkillId](std::int32_t e) { return e == 0 || e == mSkillId / 10 || e == mSkillId; });
        if (!idMatches) continue;
        if (rule.skillType != SkillTypeEnum::None && static_cast<std::int32_t>(rule.skillType) != mSkillType)
            continue;
        if (!CampMatches(rule.camp, skillCaster, caster)) continue;
        if (!AnyOf(rule.soldierTypes, mSoldierType) || !AnyOf(rule.soldierKinds, mSoldierKind)) continue;
        if (rule.immediate || rule.time == 0) {
            // Only an immediate release has to pass FirstReleaseInChain; the waiting branch does
            // not ask it.
            if (TriggerSkillNotifyManager::Instance().FirstReleaseInChain(s)) ReleaseActiveTriggerSkill(s);
        } else {
            // A skill waits at most once, and a repeated trigger pushes it back. With a delay of
            // 3, triggers at 10 and 12 leave one entry due at 15, not two at 13 and 15.
            const float due = Now() + rule.time;
            bool found = false;
            for (auto& [k, d] : CurWaitTriggerActiveSkillDict)
                if (k == s) {
                    d = due;
                    found = true;
                }
            if (!found) CurWaitTriggerActiveSkillDict.emplace_back(s, due);
        }
    }
}

void SkillReleaser::NotifyToleranceBuff(std::int32_t mSkillId, std::int32_t buffId, ICaster* fromCharacter) {
    RW_PATCH_OVERLOAD(SkillReleaser, NotifyToleranceBuff, 0, mSkillId, buffId, fromCharacter);
    // A cast that yields null is harmless, as the other overload returns at once on a null unit.
    NotifyToleranceBuff(mSkillId, buffId, CachedCast<ICharacter>(fromCharacter));
}

// The probability, buff id and camp decide here; mSkillId takes no part in the choice. One buff
// can set off several skills, because the loop goes on after a release.
void SkillReleaser::NotifyToleranceBuff(std::int32_t mSkillId, std::int32_t buffId,
                                        ICharacter* fromCharacter) {
    RW_PATCH_OVERLOAD(SkillReleaser, NotifyToleranceBuff, 1, mSkillId, buffId, fromCharacter);
    if (ToleranceBuffDic.empty() || !fromCharacter) return;
    for (std::size_t i = 0; i < ToleranceBuffDic.size(); ++i) {
        Skill* s = ToleranceBuffDic[i].first;
        const BattleCells::ToleranceRule& rule = ToleranceBuffDic[i].second;
        if (engine::Random::Range(0.0f, 1.0f) > rule.probability) continue;
        if (!AnyOf(rule.buffIds, buffId)) continue;
        if (!CampMatches(rule.camp, skillCaster, fromCharacter)) continue;
        if (rule.immediate || rule.time == 0) {
            ReleaseToleranceBuffSkill(s);
            continue;
        }
        const float due = Now() + rule.time;
        bool found = false;
        for (auto& [k, d] : CurWaitToleranceBuffSkillDict)
            if (k == s) {
                // As with the trigger skills, a skill already waiting gets the newer due time
                // instead of a second entry.
                d = due;
                found = true;
            }
        if (!found) CurWaitToleranceBuffSkillDict.emplace_back(s, due);
    }
}

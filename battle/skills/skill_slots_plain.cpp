// The cast-cycle and animation-event slots in their plain form: a cast starts, runs until it is
// finished or cut, and reports through the finish callback; no events are bound. The full cycle
// and the event binding replace these bodies.

#include "battle/skills/skill.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

void Skill::ResetCastCD() {
    RW_PATCH(Skill, ResetCastCD);
    lastCastTime = 0;
}

bool Skill::CanUseSkill() {
    RW_PATCH(Skill, CanUseSkill);
    return On_CanUseSkill_Default();
}

bool Skill::On_CanUseSkill_Default() {
    RW_PATCH(Skill, On_CanUseSkill_Default);
    if (mInert || !characterScript || characterScript->Hp() <= 0 || isRunning) return false;
    if (lastCastTime == 0) return true;
    return CoolTime() <= time() - lastCastTime;
}

void Skill::UseSkill(bool bImmediateRelease) {
    RW_PATCH(Skill, UseSkill, bImmediateRelease);
    if (characterScript)
        TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(
            characterScript->CharacterType(), characterScript->GetCharacterKind(),
            static_cast<std::int32_t>(GetSkillType()), skillId, characterScript, SkillPhase::None);
    isRunning = true;
    mSkillPhase = SkillPhase::Skilling;
    lastCastTime = time();
}

void Skill::InterruptSkill() {
    RW_PATCH(Skill, InterruptSkill);
    mSkillPhase = SkillPhase::Interrupted;
    SkillFinished(false, nullptr);
    isRunning = false;
}

void Skill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(Skill, SkillFinished, sucesse, evt);
    if (!isRunning) return;
    isRunning = false;
    if (sucesse) mSkillPhase = SkillPhase::Finish;
    if (OnSkillFinished) OnSkillFinished(skillId, sucesse, evt);
}

void Skill::OnSkillUpdate() {
    RW_PATCH(Skill, OnSkillUpdate);
}

void Skill::SkillUpdateSpec() {
    RW_PATCH(Skill, SkillUpdateSpec);
}

void Skill::ApplySkill() {
    RW_PATCH(Skill, ApplySkill);
}
